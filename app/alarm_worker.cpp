// The alarm's worker thread and the beep's thread.
#include "app/alarm_worker.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <cstdio>

#include "base/worker_thread.h"
#include "resources/resource.h"

BOOL(WINAPI* beepSound)(DWORD, DWORD) = Beep;

namespace {

// What a request of the alarm's asks; its `slot` is an AudioSlot, its
// `number` the caller's request number, its `text` the audio file or the
// command line to launch.
enum class WorkKind : uint32_t { Play, Replay, Stop, Launch };

WorkerThread alarmWorker{};  // owned by this file, on the interface thread

// ---- The worker's side: touched by the worker thread alone ----

MCIDEVICEID devices[2] = {};  // by AudioSlot; 0 none

void CloseSlot(uint32_t slot) {
  MCIDEVICEID& device = devices[slot];
  if (device != 0) {
    // This is the call that waits: closing a device that still plays took
    // some 0.7 s under Wine.
    MCI_GENERIC_PARMS close{};
    mciSendCommandA(device, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&close));
    device = 0;
  }
}

bool PlayFromStart(MCIDEVICEID device, HWND window) {
  MCI_SEEK_PARMS seek{};
  mciSendCommandA(device, MCI_SEEK, MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&seek));
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  return mciSendCommandA(device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) == 0;
}

// The device id, or 0 when the file did not open or play.
MCIDEVICEID OpenAndPlay(HWND window, const char* path) {
  // The alias is the window's handle, as the device is that window's.
  char alias[16];
  std::snprintf(alias, sizeof alias, "%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
  MCI_OPEN_PARMSA open{};
  open.lpstrElementName = path;  // no device type: the system picks it from the file
  open.lpstrAlias = alias;
  if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS, reinterpret_cast<DWORD_PTR>(&open)) != 0) {
    return 0;
  }
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  if (mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) != 0) {
    MCI_GENERIC_PARMS close{};
    mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&close));
    return 0;
  }
  return open.wDeviceID;
}

// The window hears what plays in the slot now; one that is gone leaves
// nobody to stop it, so it stops here.
void Report(const WorkRequest& w) {
  if (!PostMessageA(w.window, WM_APP_AUDIO, devices[w.slot], w.number)) {
    CloseSlot(w.slot);
  }
}

void Launch(HWND window, const char* commandLine) {
  // The command part keeps its quotes; the arguments go as they were typed.
  char file[MAX_PATH];
  lstrcpynA(file, commandLine, MAX_PATH);
  PathRemoveArgsA(file);
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_DOENVSUBST | SEE_MASK_CONNECTNETDRV;
  info.hwnd = window;
  info.lpVerb = "open";
  info.lpFile = file;
  info.lpParameters = PathGetArgsA(commandLine);
  info.nShow = SW_SHOWNORMAL;
  // A launch that fails is not reported: the later actions still run.
  ShellExecuteExA(&info);
}

void Do(const WorkRequest& w) {
  MCIDEVICEID& device = devices[w.slot];
  switch (static_cast<WorkKind>(w.kind)) {
    case WorkKind::Play:
      CloseSlot(w.slot);
      device = OpenAndPlay(w.window, w.text);
      Report(w);
      break;
    case WorkKind::Replay:
      if (device != 0 && !PlayFromStart(device, w.window)) {
        CloseSlot(w.slot);
      }
      Report(w);
      break;
    case WorkKind::Stop:
      CloseSlot(w.slot);
      break;
    case WorkKind::Launch:
      Launch(w.window, w.text);
      break;
  }
}

bool Hand(WorkKind kind, AudioSlot slot, HWND window, uint32_t request, const char* text) {
  WorkRequest w{Do, window, static_cast<uint32_t>(kind), static_cast<uint32_t>(slot), request, {}};
  if (text != nullptr) {
    lstrcpynA(w.text, text, MAX_PATH);
  }
  // No thread, no alarm audio or launch: as a call that failed.
  return HandToWorker(alarmWorker, w);
}

// ---- The beep ----

HANDLE beepThread = nullptr;  // the last beep's thread; owned by StartBeep

DWORD WINAPI BeepMain(LPVOID tone) {
  auto packed = reinterpret_cast<uintptr_t>(tone);
  beepSound(static_cast<DWORD>(packed >> 16), static_cast<DWORD>(packed & 0xFFFF));
  return 0;
}

}  // namespace

bool PlayInWorker(AudioSlot slot, HWND window, const char* path, uint32_t request) {
  return Hand(WorkKind::Play, slot, window, request, path);
}

void ReplayInWorker(AudioSlot slot, HWND window, uint32_t request) {
  Hand(WorkKind::Replay, slot, window, request, nullptr);
}

void StopInWorker(AudioSlot slot) {
  if (alarmWorker.thread != nullptr) {
    Hand(WorkKind::Stop, slot, nullptr, 0, nullptr);
  }
}

void LaunchInWorker(HWND window, const char* commandLine) {
  Hand(WorkKind::Launch, AudioSlot::Alarm, window, 0, commandLine);
}

void EndAlarmWorker() {
  if (alarmWorker.thread == nullptr) {
    return;
  }
  // What still plays is closed before the worker ends; a launch just asked
  // for still happens.
  constexpr DWORD kLongestExitWaitMs = 3000;
  StopInWorker(AudioSlot::Alarm);
  StopInWorker(AudioSlot::Test);
  EndWorker(alarmWorker, kLongestExitWaitMs);
}

bool StartBeep(uint16_t frequency, uint16_t durationMs) {
  if (beepThread != nullptr) {
    // Looked at, not waited for.
    if (WaitForSingleObject(beepThread, 0) == WAIT_TIMEOUT) {
      return false;
    }
    CloseHandle(beepThread);
    beepThread = nullptr;
  }
  // The tone travels in the thread's parameter: the thread shares nothing.
  auto tone = (static_cast<uintptr_t>(frequency) << 16) | durationMs;
  beepThread = CreateThread(nullptr, 0, BeepMain, reinterpret_cast<LPVOID>(tone), 0, nullptr);
  return beepThread != nullptr;
}
