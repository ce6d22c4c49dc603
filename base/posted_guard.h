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

// A message hook of the calling thread, for the life of its message loop,
// that turns every posted message of that kind into WM_NULL before any loop
// of the thread (its own, a dialog's, a menu's) dispatches it.
void GuardPostedMessages();
void EndPostedMessageGuard();

// The header of a WM_NOTIFY that one of `window`'s own controls sent, or
// nullptr. Sent from this thread it is the control's. While the thread
// answers a message sent from elsewhere (a screen reader asking the list
// for a cell's text), the controls' own notices arrive in that nesting too:
// so such a header is taken only when it lies in readable memory of this
// process and names a child of `window` on this thread. A stranger's
// address, which the system hands over unmarshalled, is never read further.
const NMHDR* OwnNotify(HWND window, LPARAM lParam);
