// Start-up, the message loop and the orderly end of the program.
#include "app/startup.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "app/alarm.h"
#include "app/alarm_worker.h"
#include "app/app.h"
#include "app/main_window.h"
#include "app/shell_settings.h"
#include "app/titles.h"
#include "app/toolbar.h"
#include "app/tray.h"
#include "app/window_modes.h"
#include "base/clock_win.h"
#include "base/handles.h"
#include "base/message.h"
#include "base/posted_guard.h"
#include "base/settings.h"
#include "display/colours.h"
#include "display/font.h"
#include "display/transparency.h"
#include "engine/countdown_settings.h"
#include "engine/engine.h"
#include "format/format_win.h"
#include "help/help.h"
#include "hotkeys/hotkeys.h"
#include "resources/resource.h"
#include "results/journal_win.h"
#include "results/results.h"

AppState app{};

namespace {

// The settings the program saves, in their order. Returns false when any
// write failed.
bool WriteSavedSettings() {
  BeginSettingsSave();
  // The shown value at the moment of the message that ends the program.
  WriteGeneralSettings(EngineShownValueAtCommand(TickFromEventTime(static_cast<DWORD>(GetMessageTime()))));
  WriteWindowPos();
  WriteCountdownSettings();
  WriteDisplaySettings();
  WriteHotkeySettings();
  // What only a dialog or command changes, when it did.
  WriteTimeFormatSettings();
  WriteColourSettings();
  WriteFontSettings();
  WriteResultsWindowSettings();
  return !SettingsSaveFailed();
}

int RunMessageLoop() {
  MSG msg{};
  for (;;) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      break;
    }
    // Escape in the main window leaves full-screen; outside it, it ends the
    // alarm's flashing and audio.
    HWND main = MainWindowHandle();
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && main != nullptr &&
        (msg.hwnd == main || IsChild(main, msg.hwnd))) {
      if (IsZoomed(main)) {
        LeaveFullScreen();
      } else {
        DismissAlarm();
      }
    }
    if ((MainWindowHandle() != nullptr && IsDialogMessageA(MainWindowHandle(), &msg)) ||
        (resultsWindow != nullptr && IsDialogMessageA(resultsWindow, &msg)) ||
        (transparencyDialog != nullptr && IsDialogMessageA(transparencyDialog, &msg))) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // WM_QUIT carries the exit code; a GetMessage error ends the loop the same
  // way, without saving.
  return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

// What the first picture of the main window does not need, once it is
// painted: the tooltip over the digits, the timer resolution, the help
// file's path, the results window (hidden unless the settings show it).
// The multimedia DLL is delay-loaded, so it too loads only here; the path
// helpers' DLL waits for its first use.
void FinishStartup() {
  CreateTooltip(MainWindowHandle());
  // Active in the compact window only, as SetCompactMode keeps it.
  SendMessageA(app.tooltip, TTM_ACTIVATE, Compact != 0 ? TRUE : FALSE, 0);
  timeBeginPeriod(1);  // for the life of the message loop
  BuildHelpFilePath();
  CreateResultsWindow();
  ClearResults();  // what the start-up reset did to it: no rows, no export
  // A journal with rows: the last run did not end cleanly. The question
  // comes from the loop, over the painted window.
  if (OpenJournal()) {
    PostMessageA(MainWindowHandle(), WM_APP_RESTORE_RESULTS, 0, 0);
  }
  UpdateTitle();   // its title and the tip's text
  ApplyResultsWindowPlacement();
  if (engine.mode == ModeClock) {
    EngineStart(&app.startupStamp);
  }
  SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
}

}  // namespace

int RunTolvaTimer(HINSTANCE instance, int showCommand) {
  // The system's millisecond counter extended as event times are; the
  // clock mode reads no tick from it, the random seed does.
  app.startupStamp.tick = TickFromEventTime(GetTickCount());
  app.startupStamp.localTime = CurrentLocalTime();
  SetProgramInstance(instance);

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_HOTKEY_CLASS | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);

  LoadLocaleSeparators();
  std::srand(static_cast<unsigned>(app.startupStamp.tick));
  lstrcpynA(SettingsPath, "tolvatimer.ini", MAX_PATH);
  app.largeIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_TOLVA));
  app.smallIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_TOLVA), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  ResolveSettingsPath();

  GuardPostedMessages();  // before the first window that a stranger could post to
  if (!CreateMainWindow()) {
    ShowMessage(MB_ICONERROR | MB_OK, "Tolva Timer could not create its main window.");
    return 1;
  }
  EngineReset(ResetSource::Internal);
  UpdateTitle();
  SetCompactMode(Compact, true);
  SetAlwaysOnTop(AlwaysOnTop, MainWindowHandle());
  ApplyDigitsOnly();
  ShowWindow(MainWindowHandle(), Compact == 2 ? SW_SHOWMAXIMIZED : showCommand);
  // The activation came while the window was still hidden, and with it
  // its toolbar: the keyboard starts on Start/Stop now that both show.
  if (GetActiveWindow() == MainWindowHandle()) {
    FocusToolbar();
  }
  // The window and its digits are painted now, not from the loop. Under
  // Wine the picture reaches the screen at the end of this paint, as the
  // process has not yet waited for input.
  UpdateWindow(MainWindowHandle());
  FinishStartup();

  int exitCode = RunMessageLoop();
  EndAlarmWorker();  // a launch or a close it was asked for still happens
  EndHelpWorker();   // and a page asked for still opens
  EndPostedMessageGuard();
  timeEndPeriod(1);
  return exitCode;
}

void SaveSettingsOnExit() {
  if (!WriteSavedSettings()) {
    ShowMessage(MB_ICONWARNING | MB_OK,
                "The settings could not be saved to\n%s\n\nCheck that the file and its folder are not read-only.",
                SettingsPath);
  }
}

void SaveSettingsAtSessionEnd() {
  WriteSavedSettings();  // nobody is left to read a message now
}

void ExitProgram() {
  CloseJournal();  // a clean end: nothing to offer next time
  RemoveHotkeyHooks();
  RemoveTrayIcon();
  CloseHelpWindows();
  DestroyWindow(MainWindowHandle());
  SetMainWindowHandle(nullptr);
  ReleaseToolbarFont();
  DestroyWindow(resultsWindow);
  resultsWindow = nullptr;
  // The tray icon is gone: its picture goes too. The large icon is the
  // system's shared copy (LoadIcon) and is not destroyed.
  if (app.smallIcon != nullptr) {
    DestroyIcon(app.smallIcon);
    app.smallIcon = nullptr;
  }
  PostQuitMessage(0);
}

void CloseProgram() {
  SaveSettingsOnExit();
  ExitProgram();
}
