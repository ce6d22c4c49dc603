// What a countdown's alarm does, and in which order: the plan of steps that
// the alarm's Win32 side (app/alarm.cpp) carries out. Portable: no
// <windows.h>.
#pragma once
#include <cstdint>

// Bits of CountdownSettings::AlarmFlags; only the low eight are used.
struct AlarmFlag {
  static constexpr uint32_t Sound = 1u << 0;               // beep the PC speaker
  static constexpr uint32_t PlayWave = 1u << 1;            // play an audio file
  static constexpr uint32_t ExecFile = 1u << 2;            // launch a file or program
  static constexpr uint32_t PortSignal = 1u << 3;          // raise a signal on a port; nothing sets it
  static constexpr uint32_t AlarmFlash = 1u << 4;          // flash the display
  static constexpr uint32_t Close = 1u << 5;               // close the program
  static constexpr uint32_t Restart = 1u << 6;             // restart the countdown
  static constexpr uint32_t RestartInStopwatch = 1u << 7;  // go on counting up
};

enum class AlarmStep : uint8_t {
  Restart,    // the countdown again, in phase with the zero that passed
  CountUp,    // count up from the zero
  Flash,      // bring the window back from the tray and flash the display
  FlashOnce,  // the same for one inverted second: the restarted countdown shows plainly
  Launch,     // open the file to launch with its arguments
  Beep,       // the PC speaker, holding the thread meanwhile
  PlayAudio,  // the audio file, once or in a loop
  Close,      // end the program, or once the audio that plays has ended
};

// A real expiry, or the options dialog's Test, which never restarts, counts
// up or closes the program.
enum class AlarmRun : uint8_t { Expiry, Test };

constexpr int kMostAlarmSteps = 6;  // Restart and CountUp exclude each other
struct AlarmPlan {
  AlarmStep steps[kMostAlarmSteps];
  int count;
};

// The steps of `flags`, in the order they are taken: the countdown's own end
// first (Restart wins over CountUp), so that the actions after it run on the
// restarted display; the flashing before the launch and the audio, which may
// take the focus; the Close last, so that it can wait for the audio. The
// flashing of a countdown that restarts is one inverted second: it marks the
// zero and ends as the next countdown runs. The port signal is never on in
// this program: no setting turns it on.
AlarmPlan PlanAlarm(uint32_t flags, AlarmRun run);
