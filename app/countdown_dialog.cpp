// The countdown options dialog 116: the start time, the alarm actions with
// their Test, on copies that are written back on OK only.
#include "engine/countdown_settings.h"

#include <commdlg.h>
#include <shlwapi.h>

#include <cstdio>

#include "app/alarm.h"
#include "app/app.h"
#include "base/handles.h"
#include "display/colours.h"
#include "format/custom_time.h"
#include "help/help.h"
#include "resources/resource.h"

namespace {

// The check boxes that stand for one bit of AlarmFlags each.
struct FlagBox {
  int id;
  uint32_t bit;
};
const FlagBox kFlagBoxes[] = {
    {IDC_CD_SOUND, AlarmFlag::Sound},       {IDC_CD_PLAY_WAVE, AlarmFlag::PlayWave},
    {IDC_CD_EXEC_FILE, AlarmFlag::ExecFile}, {IDC_CD_PORT_SIGNAL, AlarmFlag::PortSignal},
    {IDC_CD_FLASH, AlarmFlag::AlarmFlash},   {IDC_CD_CLOSE, AlarmFlag::Close},
    {IDC_CD_RESTART, AlarmFlag::Restart},    {IDC_CD_COUNT_UP, AlarmFlag::RestartInStopwatch},
};

// What happens after the countdown's end: at most one of the three.
const int kEndingBoxes[] = {IDC_CD_CLOSE, IDC_CD_RESTART, IDC_CD_COUNT_UP};
// Unchecked and disabled while Close or Restart is checked.
const int kLoopAndFlashBoxes[] = {IDC_CD_LOOP, IDC_CD_FLASH};

constexpr uint32_t kLowestFrequency = 37;  // the range Beep accepts
constexpr uint32_t kHighestFrequency = 32767;
constexpr int kPortCount = 16;

// owned by the options dialog: one description per file chooser for the
// whole run, so that the last filter chosen is offered again.
OPENFILENAMEA audioChooser{};
char audioCustomFilter[64];
OPENFILENAMEA programChooser{};
char programCustomFilter[64];

bool Checked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void Check(HWND dialog, int id, bool checked) {
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void FillPortList(HWND dialog) {
  for (int n = 1; n <= kPortCount; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "COM%d", n);
    COMMCONFIG config{};
    DWORD size = sizeof config;
    if (GetDefaultCommConfigA(name, &config, &size)) {
      SendDlgItemMessageA(dialog, IDC_CD_PORT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
  }
}

void ShowSettings(HWND dialog, const CountdownSettings& s) {
  for (const FlagBox& box : kFlagBoxes) {
    Check(dialog, box.id, (s.AlarmFlags & box.bit) != 0);
  }
  Check(dialog, IDC_CD_LOOP, (s.SndLoop & 1) != 0);
  SetDlgItemInt(dialog, IDC_CD_SOUND_FREQ, s.SoundFreq, FALSE);
  SetDlgItemInt(dialog, IDC_CD_SOUND_DURATION, s.SoundDuration, FALSE);
  SetDlgItemTextA(dialog, IDC_CD_WAVE_FILE, s.WaveFile);
  SetDlgItemTextA(dialog, IDC_CD_EXEC_FILE_FILE, s.ExecFileFile);
  SendDlgItemMessageA(dialog, IDC_CD_PORT, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(s.SignalPort));
}

void ReadSettings(HWND dialog, CountdownSettings* s) {
  s->AlarmFlags = 0;
  for (const FlagBox& box : kFlagBoxes) {
    if (Checked(dialog, box.id)) {
      s->AlarmFlags |= box.bit;
    }
  }
  s->SndLoop = Checked(dialog, IDC_CD_LOOP) ? 1 : 0;
  s->SoundFreq = static_cast<uint16_t>(GetDlgItemInt(dialog, IDC_CD_SOUND_FREQ, nullptr, FALSE));
  s->SoundDuration = static_cast<uint16_t>(GetDlgItemInt(dialog, IDC_CD_SOUND_DURATION, nullptr, FALSE));
  GetDlgItemTextA(dialog, IDC_CD_WAVE_FILE, s->WaveFile, sizeof s->WaveFile);
  GetDlgItemTextA(dialog, IDC_CD_EXEC_FILE_FILE, s->ExecFileFile, sizeof s->ExecFileFile);
  // The list holds only the ports this machine has: a port it lacks stays
  // as configured instead of becoming empty.
  if (SendDlgItemMessageA(dialog, IDC_CD_PORT, CB_GETCURSEL, 0, 0) != CB_ERR) {
    GetDlgItemTextA(dialog, IDC_CD_PORT, s->SignalPort, sizeof s->SignalPort);
  }
}

// Close, Restart and Count up exclude each other; a program that closes or
// restarts neither loops its audio to the end nor flashes.
void ApplyExclusion(HWND dialog, int clicked) {
  if (Checked(dialog, clicked)) {
    for (int id : kEndingBoxes) {
      if (id != clicked) {
        Check(dialog, id, false);
      }
    }
  }
  const bool ends = Checked(dialog, IDC_CD_CLOSE) || Checked(dialog, IDC_CD_RESTART);
  for (int id : kLoopAndFlashBoxes) {
    if (ends) {
      Check(dialog, id, false);
    }
    EnableWindow(GetDlgItem(dialog, id), ends ? FALSE : TRUE);
  }
}

void OnFrequencyLeft(HWND dialog) {
  UINT frequency = GetDlgItemInt(dialog, IDC_CD_SOUND_FREQ, nullptr, FALSE);
  if (frequency < kLowestFrequency) {
    frequency = kLowestFrequency;
  } else if (frequency > kHighestFrequency) {
    frequency = kHighestFrequency;
  }
  SetDlgItemInt(dialog, IDC_CD_SOUND_FREQ, frequency, FALSE);
}

bool ChooseFile(HWND dialog, OPENFILENAMEA* chooser, char* customFilter, const char* filter, char* path) {
  chooser->lStructSize = sizeof *chooser;
  chooser->hwndOwner = dialog;
  chooser->lpstrFilter = filter;
  chooser->lpstrCustomFilter = customFilter;
  chooser->nMaxCustFilter = 64;
  chooser->lpstrFile = path;
  chooser->nMaxFile = MAX_PATH;
  chooser->Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  return GetOpenFileNameA(chooser) != 0;
}

void BrowseAudio(HWND dialog) {
  static const char kFilter[] = "Audio files (*.mp3; *.wma; *.wav; *.mid)\0*.mp3;*.wma;*.wav;*.mid\0"
                                "All files (*.*)\0*.*\0";
  char path[MAX_PATH];
  GetDlgItemTextA(dialog, IDC_CD_WAVE_FILE, path, MAX_PATH);
  if (ChooseFile(dialog, &audioChooser, audioCustomFilter, kFilter, path)) {
    SetDlgItemTextA(dialog, IDC_CD_WAVE_FILE, path);
  }
}

// The user's arguments survive a change of program: they follow the chosen
// path (quoted when it holds spaces) after one space.
void BrowseProgram(HWND dialog) {
  static const char kFilter[] = "Executable files (*.exe)\0*.exe\0All files (*.*)\0*.*\0";
  char typed[MAX_PATH];
  GetDlgItemTextA(dialog, IDC_CD_EXEC_FILE_FILE, typed, MAX_PATH);
  char path[MAX_PATH];
  lstrcpynA(path, typed, MAX_PATH);
  PathRemoveArgsA(path);
  PathUnquoteSpacesA(path);
  if (!ChooseFile(dialog, &programChooser, programCustomFilter, kFilter, path)) {
    return;
  }
  PathQuoteSpacesA(path);
  const char* arguments = PathGetArgsA(typed);
  if (*arguments != '\0') {
    StrCatBuffA(path, " ", MAX_PATH);
    StrCatBuffA(path, arguments, MAX_PATH);
  }
  SetDlgItemTextA(dialog, IDC_CD_EXEC_FILE_FILE, path);
}

CountdownEdit* Edited(HWND dialog) {
  return reinterpret_cast<CountdownEdit*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void ShowControl(HWND dialog, int id, bool shown) {
  ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

void StopTestFlash(HWND dialog) {
  StopFlashing();
  ShowControl(dialog, IDC_CD_STOP_FLASH, false);
}

void StopTestAudio(HWND dialog) {
  CloseAudio(AudioSlot::Test);
  ShowControl(dialog, IDC_CD_STOP_PLAY, false);
}

// The alarm actions as the dialog stands, without closing, restarting or
// counting up. What the previous Test (or an expiry) left running ends first.
void RunTest(HWND dialog) {
  if (colours.flashing) {
    StopTestFlash(dialog);
  }
  if (alarmAudio.testDevice != 0 || alarmAudio.testRequest != 0) {
    StopTestAudio(dialog);
  }
  CountdownSettings tried = Edited(dialog)->settings;
  ReadSettings(dialog, &tried);
  AlarmTestStarted started = RunAlarmTest(dialog, tried);
  if (started.flashing) {
    ShowControl(dialog, IDC_CD_STOP_FLASH, true);
  }
}

// OK and Cancel both end what a Test (or an expiry) left running.
void EndDialogWith(HWND dialog, int id) {
  if (colours.flashing) {
    StopFlashing();
  }
  CloseAudio(AudioSlot::Test);
  EndDialog(dialog, id);
}

void OnInitDialog(HWND dialog, CountdownEdit* edit) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(edit));
  SetupTimeFields(dialog);
  ShowTimeFields(dialog, static_cast<int64_t>(edit->startTime));
  FillPortList(dialog);
  ShowSettings(dialog, edit->settings);
  // Of several ending boxes checked in the settings, Close wins over the
  // other two and Restart over Count up.
  ApplyExclusion(dialog, IDC_CD_CLOSE);
  ApplyExclusion(dialog, IDC_CD_RESTART);
}

void OnOk(HWND dialog) {
  CountdownEdit* edit = Edited(dialog);
  if (!ReadCheckedTimeFields(dialog, &edit->startTime)) {
    return;  // the dialog stays open, at the field to mend
  }
  ReadSettings(dialog, &edit->settings);
  EndDialogWith(dialog, IDOK);
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  switch (id) {
    case IDOK:
      OnOk(dialog);
      return TRUE;
    case IDCANCEL:
      EndDialogWith(dialog, IDCANCEL);
      return TRUE;
    case IDC_CD_SOUND_FREQ:
      if (HIWORD(wParam) == EN_KILLFOCUS) {
        OnFrequencyLeft(dialog);
      }
      return TRUE;
    case IDC_CD_WAVE_BROWSE:
      BrowseAudio(dialog);
      return TRUE;
    case IDC_CD_EXEC_BROWSE:
      BrowseProgram(dialog);
      return TRUE;
    case IDC_CD_CLOSE:
    case IDC_CD_RESTART:
    case IDC_CD_COUNT_UP:
      ApplyExclusion(dialog, id);
      return TRUE;
    case IDC_CD_TEST:
      RunTest(dialog);
      return TRUE;
    case IDC_CD_STOP_PLAY:
      StopTestAudio(dialog);
      return TRUE;
    case IDC_CD_STOP_FLASH:
      StopTestFlash(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK CountdownOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog, reinterpret_cast<CountdownEdit*>(lParam));
      return TRUE;
    case WM_COMMAND:
      return OnCommand(dialog, wParam);
    case MM_MCINOTIFY:
      if (OnTestAudioDone(dialog, wParam, lParam)) {
        ShowControl(dialog, IDC_CD_STOP_PLAY, false);
      }
      return FALSE;  // the dialog manager has nothing to do with it either way
    case WM_APP_AUDIO:
      OnTestAudioStarted(wParam, lParam);
      ShowControl(dialog, IDC_CD_STOP_PLAY, alarmAudio.testDevice != 0);
      return TRUE;
    case WM_HELP:
      ShowWindowHelp(HELP_TOPIC_COUNTDOWN_OPTIONS, kHelpWindowContext, "help/countdown_options.htm");
      return TRUE;
    default:
      return FALSE;
  }
}

bool ShowCountdownOptions(HWND owner, uint64_t* startTime) {
  CountdownEdit edit{*startTime, countdownSettings};
  if (DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_COUNTDOWN), owner, CountdownOptionsProc,
                      reinterpret_cast<LPARAM>(&edit)) != IDOK) {
    return false;
  }
  *startTime = edit.startTime;
  countdownSettings = edit.settings;
  return true;
}
