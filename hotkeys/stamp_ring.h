// The stamps of posted hotkey commands, handed from the hooks' thread to the
// main window. Portable: no <windows.h>.
#pragma once
#include <atomic>
#include <cstdint>

#include "base/time_base.h"

// The hooks' thread keeps each matched command's stamp in a slot and posts
// the command with the slot's ticket; the main window takes the stamp back
// with the ticket when it handles the command. The ticket is a number, not
// an address: any program can post to the main window, and a message that
// does not name a slot waiting for exactly that command is ignored.
//
// Each slot has two counters with one writer each: `written`, the hooks'
// thread's, counts the stamps the slot has held (its sequence number), and
// `read`, the main window's, how many of them were taken. The slot waits to
// be read while the two differ; only then does the ticket's sequence number
// match. The writer fills the stamp before it publishes `written` (release),
// the reader copies it before it publishes `read` (release), and each reads
// the other's counter with acquire: a slot is never rewritten before it is
// read, so a burst of presses keeps every press's own time. When all slots
// wait (the main window has not taken a message for 64 commands), a new
// command is not posted.
constexpr uint32_t kHookStampCount = 64;

struct HookStampSlot {
  std::atomic<uint32_t> written;  // the hooks' thread's
  std::atomic<uint32_t> read;     // the main window's
  int32_t command;                // the command the stamp belongs to
  EventStamp stamp;
};

struct HookStampRing {
  HookStampSlot slots[kHookStampCount];
  uint32_t next;  // the hooks' thread's: where the search for a free slot starts
};

// A ticket: the slot in the low 8 bits, the slot's sequence number (1 to
// 0xFFFFFF, then 1 again) above them. 0 names no stamp.
constexpr uint32_t kNoTicket = 0;

// The hooks' thread: keeps `stamp` for `command` and returns its ticket, or
// kNoTicket when every slot still waits to be read.
uint32_t KeepStamp(HookStampRing* ring, int32_t command, const EventStamp& stamp);

// The main window: the stamp of `command` under `ticket` (as it came in the
// message, any 64-bit value), which the slot then no longer holds. False for
// a ticket of no slot, of a slot not waiting, of an older or newer stamp of
// the slot, or of another command.
bool TakeStamp(HookStampRing* ring, uint64_t ticket, int32_t command, EventStamp* stamp);
