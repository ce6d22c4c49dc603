// The portable part of the hotkey hooks' work per input event: the record
// turned into an event, the modifier tracking and the scan of the table, for
// keys and mouse buttons that match and that do not, plus taking a stamp.
#include <benchmark/benchmark.h>

#include "hotkeys/hotkey_match.h"
#include "hotkeys/stamp_ring.h"

namespace {

constexpr uint32_t kKeyDown = 0x100, kKeyUp = 0x101;
constexpr uint32_t kRButtonDown = 0x204, kLButtonDown = 0x201, kWheel = 0x20A;

HotkeyTable BoundTable() {
  HotkeyTable t{};
  t.entries[HotkeyStartStop] = {HotkeyControl | HotkeyAlt, 0x78, MouseRight};  // Ctrl+Alt+F9
  t.entries[HotkeySnap] = {HotkeyShift, 0x79, MouseX1};                        // Shift+F10
  t.entries[HotkeyReset] = {0, 0x7A, 0};                                        // F11
  t.PreventKB = 1;
  t.PreventMouse = 1;
  return t;
}

// The key state as the benchmark has it: every modifier the hook tracks is
// really down, so a press of a bound key confirms each of them.
bool HeldAsTracked(uint16_t) {
  return true;
}

// The keyboard hook's portable path for one record.
HotkeyMatch KeyboardPath(const HotkeyTable& table, ModifierKeys* keys, uint32_t message, uint32_t vk) {
  return MatchHookedKey(table, keys, KeyEventFromHook(message, vk, 0), HeldAsTracked);
}

void KeyEvents(benchmark::State& state, uint32_t message, uint32_t vk, bool ctrlAltHeld) {
  HotkeyTable table = BoundTable();
  ModifierKeys keys{};
  if (ctrlAltHeld) {
    TrackModifierKey(&keys, KeyEvent{InputPress, 0xA2, false});
    TrackModifierKey(&keys, KeyEvent{InputPress, 0xA4, false});
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(table);
    HotkeyMatch m = KeyboardPath(table, &keys, message, vk);
    benchmark::DoNotOptimize(m);
  }
}

void MouseEvents(benchmark::State& state, uint32_t message) {
  HotkeyTable table = BoundTable();
  for (auto _ : state) {
    benchmark::DoNotOptimize(table);
    HotkeyMatch m = MatchMouse(table, MouseEventFromHook(message, 0));
    benchmark::DoNotOptimize(m);
  }
}

// The hooks' thread keeping a stamp and the main window taking it back.
void KeepAndTakeStamps(benchmark::State& state) {
  static HookStampRing ring{};
  EventStamp stamp{12345, {2024, 5, 3, 17, 12, 30, 45, 678}};
  EventStamp taken;
  for (auto _ : state) {
    uint32_t ticket = KeepStamp(&ring, 2001, stamp);
    benchmark::DoNotOptimize(TakeStamp(&ring, ticket, 2001, &taken));
  }
}

}  // namespace

BENCHMARK_CAPTURE(KeyEvents, press_matching, kKeyDown, 0x78, true);
BENCHMARK_CAPTURE(KeyEvents, press_wrong_modifiers, kKeyDown, 0x78, false);
BENCHMARK_CAPTURE(KeyEvents, press_unbound_key, kKeyDown, 0x41, false);
BENCHMARK_CAPTURE(KeyEvents, release, kKeyUp, 0x78, true);
BENCHMARK_CAPTURE(KeyEvents, modifier_press, kKeyDown, 0xA0, false);
BENCHMARK_CAPTURE(MouseEvents, press_matching, kRButtonDown);
BENCHMARK_CAPTURE(MouseEvents, press_unbound_button, kLButtonDown);
BENCHMARK_CAPTURE(MouseEvents, wheel, kWheel);
BENCHMARK(KeepAndTakeStamps);

BENCHMARK_MAIN();
