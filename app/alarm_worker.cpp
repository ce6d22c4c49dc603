// The alarm's worker thread and the beep's thread.
#include "app/alarm_worker.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstdio>

#include "resources/resource.h"

BOOL(WINAPI* beepSound)(DWORD, DWORD) = Beep;

namespace {

// One request, made on the interface thread and handed over whole to the
// worker, which frees it: the two threads share no record.
enum class WorkKind : uint32_t { Play, Replay, Stop, Launch, Quit };
struct Work {
  WorkKind kind;
  AudioSlot slot;
  HWND window;
  uint32_t request;
  char text[MAX_PATH];  // the audio file, or the command line to launch
  Work* next;           // in the worker's own list
};

// ---- The interface thread's side ----

HANDLE workerThread = nullptr;  // owned by Hand; started with the first request

// ---- The worker's side: touched by the worker thread alone ----

struct WorkerState {
  MCIDEVICEID devices[2];  // by AudioSlot; 0 none
  Work* first;             // requests not yet done, oldest first
  Work* last;
  bool ready;              // COM is up: requests may be done
  bool busy;               // a request is being done
  bool quitting;
};

WorkerState worker{};

void CloseSlot(AudioSlot slot) {
  MCIDEVICEID& device = worker.devices[static_cast<uint32_t>(slot)];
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
void Report(const Work& w) {
  MCIDEVICEID device = worker.devices[static_cast<uint32_t>(w.slot)];
  if (!PostMessageA(w.window, WM_APP_AUDIO, device, w.request)) {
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

void Do(Work& w) {
  MCIDEVICEID& device = worker.devices[static_cast<uint32_t>(w.slot)];
  switch (w.kind) {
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
    case WorkKind::Quit:
      worker.quitting = true;
      break;
  }
}

// The requests in the order they came. One that comes while another is
// being done (a platform call may wait alertably) joins the list.
void DoWaitingWork() {
  if (!worker.ready || worker.busy) {
    return;
  }
  worker.busy = true;
  while (worker.first != nullptr) {
    Work* w = worker.first;
    worker.first = w->next;
    if (worker.first == nullptr) {
      worker.last = nullptr;
    }
    Do(*w);
    delete w;
  }
  worker.busy = false;
}

// A request arrives as an asynchronous procedure call: queued to the thread
// at once, even before it first runs, with nothing for the caller to wait
// for; the thread takes them in order while it waits alertably.
void CALLBACK TakeWork(ULONG_PTR parameter) {
  Work* w = reinterpret_cast<Work*>(parameter);
  w->next = nullptr;
  if (worker.last != nullptr) {
    worker.last->next = w;
  } else {
    worker.first = w;
  }
  worker.last = w;
  DoWaitingWork();
}

DWORD WINAPI WorkerMain(LPVOID) {
  // The shell asks for a single-threaded apartment; its calls and the
  // audio's may use windows of this thread, so the thread takes messages.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  worker.ready = true;
  DoWaitingWork();
  while (!worker.quitting) {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    }
  }
  CloseSlot(AudioSlot::Alarm);
  CloseSlot(AudioSlot::Test);
  if (SUCCEEDED(com)) {
    CoUninitialize();
  }
  return 0;
}

bool Hand(WorkKind kind, AudioSlot slot, HWND window, uint32_t request, const char* text) {
  if (workerThread == nullptr) {
    workerThread = CreateThread(nullptr, 0, WorkerMain, nullptr, 0, nullptr);
    if (workerThread == nullptr) {
      return false;  // no thread, no alarm audio or launch: as a call that failed
    }
  }
  Work* w = new Work{kind, slot, window, request, {}, nullptr};
  if (text != nullptr) {
    lstrcpynA(w->text, text, MAX_PATH);
  }
  if (QueueUserAPC(TakeWork, workerThread, reinterpret_cast<ULONG_PTR>(w)) == 0) {
    delete w;
    return false;
  }
  return true;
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
  if (workerThread != nullptr) {
    Hand(WorkKind::Stop, slot, nullptr, 0, nullptr);
  }
}

void LaunchInWorker(HWND window, const char* commandLine) {
  Hand(WorkKind::Launch, AudioSlot::Alarm, window, 0, commandLine);
}

void EndAlarmWorker() {
  if (workerThread == nullptr) {
    return;
  }
  // The windows are gone by now: a wait here holds up nothing but the end
  // of the process, and lets a launch that was asked for happen.
  constexpr DWORD kLongestExitWaitMs = 3000;
  Hand(WorkKind::Quit, AudioSlot::Alarm, nullptr, 0, nullptr);
  WaitForSingleObject(workerThread, kLongestExitWaitMs);
  CloseHandle(workerThread);
  workerThread = nullptr;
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
