// The guard against posted messages that carry an address: another program
// can post any message to the program's windows, and a handler that reads
// lParam as a record of its own would read wherever the stranger points.
#pragma once
#include <windows.h>

// Whether `message` with `lParam` carries an address that its handlers read.
// The system and the program's own controls only ever send these, from the
// program's own thread or marshalled by the system; posted, one is a
// stranger's.
bool CarriesAnAddress(UINT message, LPARAM lParam);

// The program's own message loop drops such a posted message itself
// (`CarriesAnAddress` on what GetMessage gave). The loops of dialogs, menus
// and window moves dispatch what they take, so while one of them runs a
// message hook of the thread turns every posted message of that kind into
// WM_NULL first. The hook lives only while such a loop may run: under Wine a
// thread's message hook costs wineserver round trips for every message the
// thread takes, which a running display would pay at every tick.
//
// Installs the hook (once; a second call keeps the first).
void GuardPostedMessages();
// Installs it when `message` starts a loop of the kind above: a menu's or
// a move's, or a window disabled for a modal dialog or message box. Each
// window procedure of the program's top-level windows calls it first.
void GuardLoopsStartedBy(UINT message, WPARAM wParam);
// Takes it away; the program's own loop calls it whenever GetMessage
// returns, since no other loop of the thread runs then.
void EndPostedMessageGuard();

// The header of a WM_NOTIFY that one of `window`'s own controls sent, or
// nullptr. Sent from this thread it is the control's. While the thread
// answers a message sent from elsewhere (a screen reader asking the list
// for a cell's text), the controls' own notices arrive in that nesting too:
// so such a header is taken only when it lies in readable memory of this
// process and names a child of `window` on this thread. A stranger's
// address, which the system hands over unmarshalled, is never read further.
const NMHDR* OwnNotify(HWND window, LPARAM lParam);
