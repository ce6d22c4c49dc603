// Input and the clipboard: keys and pointer moves and clicks through
// SendInput, the clipboard's text, and the one lock that tests sharing the
// desktop take.
#include "tests/support/driver_input.h"

#include <cstdio>
#include <vector>

namespace driver {

std::string ClipboardText() {
  std::string text;
  for (int attempt = 0; attempt < 50 && !OpenClipboard(nullptr); ++attempt) {
    Sleep(20);
  }
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void PressKey(WORD vk) {
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = vk;
  inputs[1] = inputs[0];
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

void SendKeys(std::initializer_list<KeyStroke> strokes) {
  std::vector<INPUT> inputs;
  for (const KeyStroke& s : strokes) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = s.vk;
    in.ki.dwFlags = s.up ? KEYEVENTF_KEYUP : 0;
    in.ki.time = s.time;
    inputs.push_back(in);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void SendMouse(POINT at, DWORD buttonFlags, DWORD mouseData) {
  // Absolute coordinates run from 0 to 65535 across the primary screen.
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_MOUSE;
  inputs[0].mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  inputs[0].mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].type = INPUT_MOUSE;
  inputs[1].mi.dx = inputs[0].mi.dx;
  inputs[1].mi.dy = inputs[0].mi.dy;
  inputs[1].mi.dwFlags = buttonFlags | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.mouseData = mouseData;
  SendInput(2, inputs, sizeof(INPUT));
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) {
      return true;
    }
    if (GetTickCount() - start >= timeoutMs) {
      return false;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

DesktopLock::DesktopLock(DWORD timeoutMs) : mutex_(CreateMutexA(nullptr, FALSE, "tolva-test-input")) {
  DWORD waited = mutex_ != nullptr ? WaitForSingleObject(mutex_, timeoutMs) : WAIT_FAILED;
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  if (!held_) {
    std::fprintf(stderr, "driver: the desktop lock was not free within %lu ms; going on without it\n",
                 static_cast<unsigned long>(timeoutMs));
  }
}

DesktopLock::~DesktopLock() {
  if (held_) {
    ReleaseMutex(mutex_);
  }
  if (mutex_ != nullptr) {
    CloseHandle(mutex_);
  }
}

void MoveMouse(int x, int y) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

void ClickAt(int x, int y, bool right) {
  MoveMouse(x, y);
  Sleep(50);
  POINT at{x + 1, y};
  SendMouse(at, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
  Sleep(30);
  SendMouse(at, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

}  // namespace driver
