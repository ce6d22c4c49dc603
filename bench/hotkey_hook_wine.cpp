// The real hook procedures timed under Wine: each call as the system makes it
// (matching and not, keyboard and mouse, with the post and CallNextHookEx),
// then SendInput round trips with the hooks in place and without them.
// Built and run by bench/hotkey_hook_wine.sh.
#include <windows.h>

#include <cstdio>

#include "base/handles.h"
#include "hotkeys/hotkeys.h"
#include "resources/resource.h"

namespace {

double Microseconds(LONGLONG ticks) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(ticks) * 1e6 / static_cast<double>(f.QuadPart);
}

LONGLONG Now() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

// Takes every waiting message, and the stamps of the commands posted, as the
// main window does.
void Drain() {
  MSG msg;
  EventStamp stamp;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_APP_HOTKEY) {
      TakeHotkeyStamp(msg.wParam, msg.lParam, &stamp);
    }
  }
}

// Mean time of one hook call, in batches that stay below the stamp ring's 64
// slots; the queue is emptied between batches, untimed.
template <typename Call>
double TimeCalls(Call call) {
  constexpr int kBatches = 1000, kPerBatch = 60;
  LONGLONG total = 0;
  for (int b = 0; b < kBatches; ++b) {
    LONGLONG start = Now();
    for (int i = 0; i < kPerBatch; ++i) {
      call();
    }
    total += Now() - start;
    Drain();
  }
  return Microseconds(total) / (kBatches * kPerBatch);
}

double KeyboardCall(DWORD message, DWORD vk) {
  KBDLLHOOKSTRUCT record{vk, 0, 0, GetTickCount(), 0};
  return TimeCalls([&] { KeyboardHookProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&record)); });
}

double MouseCall(DWORD message, DWORD mouseData) {
  MSLLHOOKSTRUCT record{{10, 10}, mouseData, 0, GetTickCount(), 0};
  return TimeCalls([&] { MouseHookProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&record)); });
}

// SendInput of one unbound key press and release: under Wine the call returns
// once the low-level hooks, here those of the hooks' thread, have seen both.
double RoundTrip() {
  constexpr int kCount = 300;
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = VK_F8;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  LONGLONG total = 0;
  for (int i = 0; i < kCount; ++i) {
    LONGLONG start = Now();
    SendInput(2, in, sizeof(INPUT));
    total += Now() - start;
    Drain();
  }
  return Microseconds(total) / kCount;
}

}  // namespace

int main() {
  SetProgramInstance(GetModuleHandleA(nullptr));
  SetMainWindowHandle(CreateWindowA("STATIC", "bench", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ProgramInstance(), nullptr));
  hotkeys = HotkeyTable{{{0, VK_F9, MouseRight}, {HotkeyShift, VK_F10, MouseX1}, {0, VK_F11, 0}, {0, 0, 0}}, 1, 1};
  // The hook procedures called here on the main thread, as the hooks' thread
  // would call them.
  hookThread.table = hotkeys;
  hookThread.target = MainWindowHandle();

  std::printf("hook procedure, one call (microseconds):\n");
  std::printf("  keyboard, key press matching (posts)  %8.3f\n", KeyboardCall(WM_KEYDOWN, VK_F9));
  std::printf("  keyboard, key press not matching      %8.3f\n", KeyboardCall(WM_KEYDOWN, 'A'));
  std::printf("  keyboard, key release                 %8.3f\n", KeyboardCall(WM_KEYUP, VK_F9));
  // Shift+F10 with Shift held as far as the hook knows: the press confirms
  // it with the key state first (and, as it is up, matches no binding).
  KBDLLHOOKSTRUCT shifted{VK_F10, 0, 0, GetTickCount(), 0};
  std::printf("  keyboard, press with a modifier held  %8.3f\n", TimeCalls([&] {
                TrackModifierKey(&hookThread.modifiers, KeyEvent{InputPress, VK_LSHIFT, false});
                KeyboardHookProc(HC_ACTION, WM_KEYDOWN, reinterpret_cast<LPARAM>(&shifted));
              }));
  std::printf("  mouse, button press matching (posts)  %8.3f\n", MouseCall(WM_RBUTTONDOWN, 0));
  std::printf("  mouse, button press not matching      %8.3f\n", MouseCall(WM_LBUTTONDOWN, 0));
  std::printf("  mouse, pointer move                   %8.3f\n", MouseCall(WM_MOUSEMOVE, 0));

  // The platform calls a hook makes, each alone: what is left of a hook call
  // above them is the program's own matching.
  KBDLLHOOKSTRUCT record{'A', 0, 0, GetTickCount(), 0};
  std::printf("platform calls alone (microseconds):\n");
  std::printf("  CallNextHookEx                        %8.3f\n", TimeCalls([&] {
                CallNextHookEx(nullptr, HC_ACTION, WM_KEYDOWN, reinterpret_cast<LPARAM>(&record));
              }));
  std::printf("  GetLocalTime                          %8.3f\n", TimeCalls([] {
                SYSTEMTIME t;
                GetLocalTime(&t);
              }));
  std::printf("  GetTickCount64                        %8.3f\n", TimeCalls([] { GetTickCount64(); }));
  std::printf("  GetAsyncKeyState                      %8.3f\n", TimeCalls([] { GetAsyncKeyState(VK_SHIFT); }));
  std::printf("  PostMessageA                          %8.3f\n",
              TimeCalls([] { PostMessageA(MainWindowHandle(), WM_APP + 5, 2001, 0); }));

  double without = RoundTrip();
  InstallHotkeyHooks();
  double with = RoundTrip();
  RemoveHotkeyHooks();
  std::printf("SendInput of a key press and release through Wine (microseconds):\n");
  std::printf("  no hook installed                     %8.1f\n", without);
  std::printf("  with the hotkey hooks                 %8.1f\n", with);
  DestroyWindow(MainWindowHandle());
  return 0;
}
