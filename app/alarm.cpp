// What happens when a countdown ends, and the end of the alarm's audio.
#include "app/alarm.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <cstdio>

#include "app/app.h"
#include "app/startup.h"
#include "app/tray.h"
#include "base/handles.h"
#include "display/colours.h"
#include "engine/countdown_settings.h"
#include "engine/engine.h"

AlarmAudio alarmAudio{};

namespace {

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

// Opens and starts the audio file with its end notified to `window`; the
// device id, or 0 when the file did not open or play.
MCIDEVICEID PlayAudioFile(HWND window, const char* path) {
  // The alias is the window's handle, as the device is that window's.
  char alias[16];
  std::snprintf(alias, sizeof alias, "%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
  MCI_OPEN_PARMSA open{};
  open.lpstrElementName = path;  // no device type: the system picks it from the file
  open.lpstrAlias = alias;
  if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS, reinterpret_cast<DWORD_PTR>(&open)) != 0) {
    return 0;
  }
  MCIDEVICEID device = open.wDeviceID;
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  if (mciSendCommandA(device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) != 0) {
    CloseAudio(&device);
    return 0;
  }
  return device;
}

// The expiry's audio: a device still open from an earlier expiry would hold
// the alias.
bool PlayAlarmAudio(HWND window, const char* path) {
  CloseAlarmAudio();
  alarmAudio.alarmDevice = PlayAudioFile(window, path);
  alarmAudio.alarmPlaying = alarmAudio.alarmDevice != 0;
  return alarmAudio.alarmPlaying;
}

// The waiting Close ends here: the audio is closed before the program goes.
void EndWaitingClose() {
  alarmAudio.closeWaiting = false;
  CloseAudio(&alarmAudio.alarmDevice);
  CloseProgram();
}

}  // namespace

void OnAlarmDue(HWND window) {
  EventStamp zero;
  if (!EngineTakeAlarm(&zero)) {
    return;  // a reset or a mode command came first: that alarm is over
  }
  UpdateWindow(window);  // the zero and its row are on screen before the actions
  RunAlarmActions(window, zero);
}

namespace {

// Carries out the plan for `run`; an expiry's steps are timed from `zero`.
AlarmTestStarted CarryOut(HWND window, const CountdownSettings& s, AlarmRun run, const EventStamp& zero) {
  const AlarmPlan plan = PlanAlarm(s.AlarmFlags, run);
  AlarmTestStarted started{};
  for (int i = 0; i < plan.count; ++i) {
    switch (plan.steps[i]) {
      case AlarmStep::Restart:
        EngineRestartCountdown(zero);
        break;
      case AlarmStep::CountUp:
        EngineCountUpFrom(zero);
        break;
      case AlarmStep::Flash:
        RestoreFromTray();
        StartFlashing();
        started.flashing = true;
        break;
      case AlarmStep::Launch:
        Launch(window, s.ExecFileFile);
        break;
      case AlarmStep::Beep:
        Beep(s.SoundFreq, s.SoundDuration);  // holds this thread meanwhile
        break;
      case AlarmStep::PlayAudio:
        if (run == AlarmRun::Test) {
          alarmAudio.testDevice = PlayAudioFile(window, s.WaveFile);
          alarmAudio.testLoop = (s.SndLoop & 1) != 0 ? 1 : 0;
          started.audio = alarmAudio.testDevice != 0;
        } else {
          started.audio = PlayAlarmAudio(window, s.WaveFile);
        }
        break;
      case AlarmStep::Close:
        if (started.audio) {
          // The end of the playback ends the program; until then nothing
          // else may be done with the window.
          alarmAudio.closeWaiting = true;
          EnableWindow(window, FALSE);
        } else {
          CloseProgram();
        }
        break;
    }
  }
  return started;
}

}  // namespace

void RunAlarmActions(HWND window, const EventStamp& zero) {
  CarryOut(window, countdownSettings, AlarmRun::Expiry, zero);
}

AlarmTestStarted RunAlarmTest(HWND dialog, const CountdownSettings& settings) {
  return CarryOut(dialog, settings, AlarmRun::Test, EventStamp{});
}

void OnAlarmAudioDone(WPARAM flags, LPARAM lParam) {
  const MCIDEVICEID device = static_cast<MCIDEVICEID>(lParam);
  if (flags == MCI_NOTIFY_ABORTED && device == alarmAudio.abortedDevice) {
    alarmAudio.abortedDevice = 0;  // the end of a playback closed before
    return;
  }
  if (alarmAudio.alarmDevice == 0 || device != alarmAudio.alarmDevice || flags == MCI_NOTIFY_SUPERSEDED) {
    return;  // a superseded notification is followed by another one
  }
  alarmAudio.alarmPlaying = false;
  if (flags == MCI_NOTIFY_SUCCESSFUL) {
    if (alarmAudio.closeWaiting) {
      EndWaitingClose();
    } else if (ReplayIfLooping(alarmAudio.alarmDevice, MainWindowHandle())) {
      alarmAudio.alarmPlaying = true;
    } else {
      CloseAudio(&alarmAudio.alarmDevice);
    }
    return;
  }
  // A playback that failed or was aborted has ended all the same: a waiting
  // Close must not leave a disabled window behind for ever.
  if (alarmAudio.closeWaiting) {
    EndWaitingClose();
  }
}

bool OnTestAudioDone(HWND dialog, WPARAM flags, LPARAM device) {
  if (alarmAudio.testDevice == 0 || static_cast<MCIDEVICEID>(device) != alarmAudio.testDevice ||
      flags != MCI_NOTIFY_SUCCESSFUL) {
    return false;
  }
  if (ReplayIfLooping(alarmAudio.testDevice, dialog)) {
    return false;
  }
  CloseAudio(&alarmAudio.testDevice);
  return true;
}

void OnAlarmEndTimer() {
  // Timer 2 ends a port signal, which this program never raises; a Close
  // that waits for nothing but it ends here.
  if ((countdownSettings.AlarmFlags & AlarmFlag::Close) != 0 && alarmAudio.alarmDevice == 0) {
    CloseProgram();
  }
}

bool ReplayIfLooping(MCIDEVICEID device, HWND window) {
  if (device == 0) {
    return false;
  }
  if (device == alarmAudio.alarmDevice && (countdownSettings.SndLoop & 1) == 0) {
    return false;
  }
  if (device == alarmAudio.testDevice && alarmAudio.testLoop == 0) {
    return false;
  }
  MCI_SEEK_PARMS seek{};
  mciSendCommandA(device, MCI_SEEK, MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&seek));
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  return mciSendCommandA(device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) == 0;
}

void CloseAudio(MCIDEVICEID* device) {
  if (*device == 0) {
    return;
  }
  MCI_GENERIC_PARMS close{};
  mciSendCommandA(*device, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&close));
  *device = 0;
}

void CloseAlarmAudio() {
  if (alarmAudio.alarmPlaying) {
    alarmAudio.abortedDevice = alarmAudio.alarmDevice;
    alarmAudio.alarmPlaying = false;
  }
  CloseAudio(&alarmAudio.alarmDevice);
  if (alarmAudio.closeWaiting) {
    // A reset (a hotkey still reaches a disabled window's engine) stopped the
    // playback a Close waited for: the alarm is over, and so is the wait.
    alarmAudio.closeWaiting = false;
    if (MainWindowHandle() != nullptr) {
      EnableWindow(MainWindowHandle(), TRUE);
    }
  }
}
