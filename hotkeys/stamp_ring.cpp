// The stamps of posted hotkey commands.
#include "hotkeys/stamp_ring.h"

namespace {

constexpr uint32_t kSlotBits = 8;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kLastSequence = 0xFFFFFF;
static_assert(kHookStampCount <= kSlotMask + 1, "a slot number fits its bits");

uint32_t NextSequence(uint32_t sequence) {
  return sequence >= kLastSequence ? 1 : sequence + 1;
}

}  // namespace

uint32_t KeepStamp(HookStampRing* ring, int32_t command, const EventStamp& stamp) {
  for (uint32_t i = 0; i < kHookStampCount; ++i) {
    uint32_t index = (ring->next + i) % kHookStampCount;
    HookStampSlot& slot = ring->slots[index];
    uint32_t written = slot.written.load(std::memory_order_relaxed);
    if (slot.read.load(std::memory_order_acquire) != written) {
      continue;  // still waiting for the main window
    }
    slot.command = command;
    slot.stamp = stamp;
    uint32_t sequence = NextSequence(written);
    slot.written.store(sequence, std::memory_order_release);
    ring->next = (index + 1) % kHookStampCount;
    return sequence << kSlotBits | index;
  }
  return kNoTicket;
}

bool TakeStamp(HookStampRing* ring, uint64_t ticket, int32_t command, EventStamp* stamp) {
  uint64_t index = ticket & kSlotMask;
  uint64_t sequence = ticket >> kSlotBits;
  if (index >= kHookStampCount || sequence == 0 || sequence > kLastSequence) {
    return false;
  }
  HookStampSlot& slot = ring->slots[index];
  if (slot.written.load(std::memory_order_acquire) != sequence ||
      slot.read.load(std::memory_order_relaxed) == sequence || slot.command != command) {
    return false;
  }
  *stamp = slot.stamp;
  slot.read.store(static_cast<uint32_t>(sequence), std::memory_order_release);
  return true;
}
