// The ring that carries the hotkey commands' stamps from the hooks' thread to
// the main window, and the tickets the commands carry.
#include "hotkeys/stamp_ring.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two different commands, so that a valid ticket can also be offered under the wrong one.
constexpr int32_t kStartStop = 2001, kSnap = 2002;

EventStamp At(uint64_t tick) {
  return EventStamp{tick, {}};
}

// A ticket for slot `slot` with sequence number `sequence`, as a message's
// lParam would carry it.
uint64_t Ticket(uint64_t slot, uint64_t sequence) {
  // The slot takes the low 8 bits and the sequence number the bits above: slot 0 with sequence 1
  // is 0x100.
  return sequence << 8 | slot;
}

// A ticket is honoured only if its slot, its sequence number and its command all match a stamp
// still waiting. The stranger's 0x10 names slot 16 with sequence 0, and the ticket beyond 32 bits
// has the right low half, so it must not be narrowed before it is compared.
TEST(HookStampRing, TicketsOfTheHooksAndOfStrangers) {
  auto ring = std::make_unique<HookStampRing>();
  uint32_t kept = KeepStamp(ring.get(), kStartStop, At(1000));
  ASSERT_NE(kept, kNoTicket);
  uint32_t slot = kept & 0xFF;
  struct Case {
    const char* name;
    uint64_t ticket;
    int32_t command;
  } refused[] = {
      {"no ticket", kNoTicket, kStartStop},
      {"a stranger's address", 0x10, kStartStop},
      {"a slot out of range", Ticket(64, 1), kStartStop},
      {"a slot out of range, past the slot bits", Ticket(0xFF, 1), kStartStop},
      {"another slot, never written", Ticket((slot + 1) % 64, 1), kStartStop},
      {"the slot's next sequence number", kept + 0x100, kStartStop},
      {"beyond 32 bits", kept | uint64_t{1} << 40, kStartStop},
      {"another command", kept, kSnap},
  };
  EventStamp out = At(7);
  // These run before the valid take, which also shows that a refusal does not use up the waiting
  // stamp.
  for (const Case& c : refused) {
    EXPECT_FALSE(TakeStamp(ring.get(), c.ticket, c.command, &out)) << c.name;
  }
  EXPECT_EQ(out.tick, 7u) << "a refused ticket writes nothing";
  ASSERT_TRUE(TakeStamp(ring.get(), kept, kStartStop, &out));
  EXPECT_EQ(out.tick, 1000u);
  EXPECT_FALSE(TakeStamp(ring.get(), kept, kStartStop, &out)) << "a stale ticket: its stamp was taken";
}

TEST(HookStampRing, TwoEventsBeforeOneReadKeepTheirOwnStamps) {
  auto ring = std::make_unique<HookStampRing>();
  uint32_t first = KeepStamp(ring.get(), kStartStop, At(1000));
  uint32_t second = KeepStamp(ring.get(), kStartStop, At(1500));
  ASSERT_NE(first, kNoTicket);
  ASSERT_NE(second, kNoTicket);
  EXPECT_NE(first, second);
  EventStamp a, b;
  ASSERT_TRUE(TakeStamp(ring.get(), first, kStartStop, &a));
  ASSERT_TRUE(TakeStamp(ring.get(), second, kStartStop, &b));
  EXPECT_EQ(a.tick, 1000u);
  EXPECT_EQ(b.tick, 1500u);
}

TEST(HookStampRing, ASlotWaitingToBeReadIsNeverRewritten) {
  auto ring = std::make_unique<HookStampRing>();
  uint32_t tickets[kHookStampCount];
  for (uint32_t i = 0; i < kHookStampCount; ++i) {
    tickets[i] = KeepStamp(ring.get(), kSnap, At(100 + i));
    ASSERT_NE(tickets[i], kNoTicket) << i;
  }
  EXPECT_EQ(KeepStamp(ring.get(), kSnap, At(999)), kNoTicket) << "every slot waits: the command is not kept";
  // One read frees exactly that slot, and the next stamp takes it with a new
  // sequence number: the old ticket no longer names it.
  EventStamp out;
  ASSERT_TRUE(TakeStamp(ring.get(), tickets[5], kSnap, &out));
  EXPECT_EQ(out.tick, 105u);
  // All other slots still wait, so the new stamp can only go into the one just freed.
  uint32_t again = KeepStamp(ring.get(), kSnap, At(2000));
  EXPECT_EQ(again & 0xFF, tickets[5] & 0xFF);
  // The slot is full again, but under a later sequence number. If the old ticket were accepted, it
  // would take the stamp of tick 2000 that the loop below expects.
  EXPECT_FALSE(TakeStamp(ring.get(), tickets[5], kSnap, &out));
  for (uint32_t i = 0; i < kHookStampCount; ++i) {
    uint32_t ticket = i == 5 ? again : tickets[i];
    ASSERT_TRUE(TakeStamp(ring.get(), ticket, kSnap, &out)) << i;
    EXPECT_EQ(out.tick, i == 5 ? 2000u : 100u + i) << i;
  }
}

TEST(HookStampRing, SequenceNumbersComeRoundWithoutZero) {
  auto ring = std::make_unique<HookStampRing>();
  // Equal numbers in written and read mean that nothing waits in the slot. 0xFFFFFF is the largest
  // sequence number that fits in the 24 bits above the slot, so the next one starts over, at 1 and
  // not at 0.
  ring->slots[0].written = 0xFFFFFF;
  ring->slots[0].read = 0xFFFFFF;
  uint32_t ticket = KeepStamp(ring.get(), kStartStop, At(5));
  EXPECT_EQ(ticket, Ticket(0, 1));
  EventStamp out;
  EXPECT_TRUE(TakeStamp(ring.get(), ticket, kStartStop, &out));
}

}  // namespace
