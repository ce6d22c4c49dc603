// What happens when a countdown ends, and the end of the alarm's audio.
#include "app/alarm.h"

#include "app/alarm_worker.h"
#include "app/app.h"
#include "app/startup.h"
#include "app/tray.h"
#include "base/handles.h"
#include "display/colours.h"
#include "engine/countdown_settings.h"
#include "engine/engine.h"

AlarmAudio alarmAudio{};

namespace {

// A request number that no earlier request had; 0 stands for none.
uint32_t NextRequest() {
  if (++alarmAudio.lastRequest == 0) {
    ++alarmAudio.lastRequest;
  }
  return alarmAudio.lastRequest;
}

// Asks the worker to play `path` in the slot; the request whose answer
// tells whether it plays, or 0 when nothing could be asked.
uint32_t AskToPlay(AudioSlot slot, HWND window, const char* path) {
  uint32_t request = NextRequest();
  return PlayInWorker(slot, window, path, request) ? request : 0;
}

// The expiry's audio: what an earlier expiry left playing goes first.
// True if the audio was asked for; whether it plays is heard later.
bool PlayAlarmAudio(HWND window, const char* path) {
  CloseAlarmAudio();
  alarmAudio.alarmRequest = AskToPlay(AudioSlot::Alarm, window, path);
  return alarmAudio.alarmRequest != 0;
}

// The waiting Close ends here: the audio is closed before the program goes.
void EndWaitingClose() {
  alarmAudio.closeWaiting = false;
  CloseAudio(AudioSlot::Alarm);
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
  bool audioAsked = false;
  for (int i = 0; i < plan.count; ++i) {
    switch (plan.steps[i]) {
      case AlarmStep::Restart:
        EngineRestartCountdown(zero);
        break;
      case AlarmStep::CountUp:
        EngineCountUpFrom(zero);
        break;
      case AlarmStep::Flash:
      case AlarmStep::FlashOnce:
        RestoreFromTray();
        StartFlashing(plan.steps[i] == AlarmStep::FlashOnce ? FlashLength::OneSecond : FlashLength::UntilStopped);
        started.flashing = true;
        break;
      case AlarmStep::Launch:
        LaunchInWorker(window, s.ExecFileFile);
        break;
      case AlarmStep::Beep:
        StartBeep(s.SoundFreq, s.SoundDuration);  // dropped while an earlier beep plays
        break;
      case AlarmStep::PlayAudio:
        if (run == AlarmRun::Test) {
          CloseAudio(AudioSlot::Test);
          alarmAudio.testLoop = (s.SndLoop & 1) != 0 ? 1 : 0;
          alarmAudio.testRequest = AskToPlay(AudioSlot::Test, window, s.WaveFile);
        } else {
          audioAsked = PlayAlarmAudio(window, s.WaveFile);
        }
        break;
      case AlarmStep::Close:
        // The audio's opening is heard of later: one that fails ends the
        // program then.
        if (audioAsked) {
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

void DismissAlarm() {
  if (colours.flashing) {
    StopFlashing();
  }
  CloseAlarmAudio();
}

void OnAlarmAudioStarted(WPARAM device, LPARAM request) {
  if (request == 0 || static_cast<uint32_t>(request) != alarmAudio.alarmRequest) {
    return;  // stopped or replaced since: the worker closes that one itself
  }
  alarmAudio.alarmDevice = static_cast<MCIDEVICEID>(device);
  alarmAudio.alarmPlaying = device != 0;
  if (device == 0) {
    // It did not open, or did not play again for its loop: nothing plays.
    alarmAudio.alarmRequest = 0;
    if (alarmAudio.closeWaiting) {
      EndWaitingClose();
    }
  }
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
    } else if (ReplayIfLooping(AudioSlot::Alarm, MainWindowHandle())) {
      alarmAudio.alarmPlaying = true;
    } else {
      CloseAudio(AudioSlot::Alarm);
    }
    return;
  }
  // A playback that failed or was aborted has ended all the same: a waiting
  // Close must not leave a disabled window behind for ever.
  if (alarmAudio.closeWaiting) {
    EndWaitingClose();
  }
}

void OnTestAudioStarted(WPARAM device, LPARAM request) {
  if (request == 0 || static_cast<uint32_t>(request) != alarmAudio.testRequest) {
    return;
  }
  alarmAudio.testDevice = static_cast<MCIDEVICEID>(device);
  if (device == 0) {
    alarmAudio.testRequest = 0;
  }
}

bool OnTestAudioDone(HWND dialog, WPARAM flags, LPARAM device) {
  if (alarmAudio.testDevice == 0 || static_cast<MCIDEVICEID>(device) != alarmAudio.testDevice ||
      flags != MCI_NOTIFY_SUCCESSFUL) {
    return false;
  }
  if (ReplayIfLooping(AudioSlot::Test, dialog)) {
    return false;
  }
  CloseAudio(AudioSlot::Test);
  return true;
}

bool ReplayIfLooping(AudioSlot slot, HWND window) {
  bool alarm = slot == AudioSlot::Alarm;
  MCIDEVICEID device = alarm ? alarmAudio.alarmDevice : alarmAudio.testDevice;
  bool loops = alarm ? (countdownSettings.SndLoop & 1) != 0 : alarmAudio.testLoop != 0;
  if (device == 0 || !loops) {
    return false;
  }
  // Rewound and played again by the worker, which opened it; a play that
  // fails is heard of as a device of 0, and the device is closed then.
  ReplayInWorker(slot, window, alarm ? alarmAudio.alarmRequest : alarmAudio.testRequest);
  return true;
}

void CloseAudio(AudioSlot slot) {
  if (slot == AudioSlot::Alarm) {
    alarmAudio.alarmDevice = 0;
    alarmAudio.alarmRequest = 0;
  } else {
    alarmAudio.testDevice = 0;
    alarmAudio.testRequest = 0;
  }
  StopInWorker(slot);  // also a device whose opening is still to come
}

void CloseAlarmAudio() {
  if (alarmAudio.alarmPlaying) {
    alarmAudio.abortedDevice = alarmAudio.alarmDevice;
    alarmAudio.alarmPlaying = false;
  }
  CloseAudio(AudioSlot::Alarm);
  if (alarmAudio.closeWaiting) {
    // A reset (a hotkey still reaches a disabled window's engine) stopped the
    // playback a Close waited for: the alarm is over, and so is the wait.
    alarmAudio.closeWaiting = false;
    if (MainWindowHandle() != nullptr) {
      EnableWindow(MainWindowHandle(), TRUE);
    }
  }
}
