// The recovery journal on disk, "tolvatimer.journal" beside the settings
// file: every change of the results list appended and flushed as it
// happens, emptied when the list is saved or reset, removed at a clean exit,
// and offered back at the next start when a run ended without one.
#pragma once
#include <cstdint>

#include "base/time_base.h"

// Start-up, once the main window shows and its list is empty: opens the
// journal for this run alone (a second copy of the program in the same
// folder keeps none) and reads what the last run left there. True when it
// holds rows to offer: the caller then asks with OfferJournalRows from a
// message of its own, not inside start-up.
bool OpenJournal();
// "Restore the N results of the last run?", owned by the main window: Yes
// puts the rows back as they were, No discards them.
void OfferJournalRows();
// The clean exit: the journal is closed and removed.
void CloseJournal();

// The list's changes, each appended and flushed before it returns.
void JournalRowAdded(int32_t live, uint64_t time, const LocalTime* localTime);
void JournalCommentSet(int row, const char* text);
void JournalRowDeleted(int row);
// A reset: the journal empties.
void JournalListCleared();
// The list was saved to a file or is a file's: the journal empties, and
// the next change writes the whole list again.
void JournalListSaved();
// Rows going in many at once (a file's): nothing is written meanwhile, and
// at the end the whole list, unless it was saved or is a file's.
void JournalBeginBatch();
void JournalEndBatch();
