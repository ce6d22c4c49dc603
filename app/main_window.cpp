// The main window "qolt_main" and the dispatch of every command.
#include "app/main_window.h"

#include <commctrl.h>
#include <mmsystem.h>

#include "app/alarm.h"
#include "app/app.h"
#include "app/shell_settings.h"
#include "app/startup.h"
#include "app/titles.h"
#include "app/toolbar.h"
#include "app/tray.h"
#include "app/window_modes.h"
#include "base/clock_win.h"
#include "base/handles.h"
#include "base/settings.h"
#include "base/window_dpi.h"
#include "display/colours.h"
#include "display/display.h"
#include "display/font.h"
#include "display/transparency.h"
#include "engine/countdown_settings.h"
#include "engine/engine.h"
#include "engine/refresh_rate.h"
#include "format/custom_time.h"
#include "format/format_win.h"
#include "format/time_format.h"
#include "help/about.h"
#include "help/help.h"
#include "hotkeys/hotkeys.h"
#include "resources/resource.h"
#include "results/journal_win.h"
#include "results/results.h"
#include "results/stopwatch_file_win.h"

namespace {

const char kStopwatchErrorTitle[] = "Tolva Stopwatch - Error";

LRESULT OnCreate(HWND window) {
  SetMainWindowHandle(window);
  app.dpi = WindowDpi(window);  // before any size is laid down
  ReadGeneralSettings();
  ReadWindowPos();
  ReadDisplaySettings();
  LoadFontSettings();
  LoadColourSettings();
  LoadTimeFormat();
  ReadCountdownSettings();
  // "LastTime" only primes the first display text: the start-up reset
  // replaces both before the window is shown.
  lstrcpynA(displayText, FormatTime(static_cast<int64_t>(engine.engineTime)), sizeof displayText);
  CreateToolbar(window);
  KeepStartRectanglesVisible();
  CreateDigitsWindow(window);
  PostMessageA(window, WM_APP_STARTUP, 0, 0);
  return 0;
}

LRESULT OnSize(HWND window, WPARAM kind, LPARAM lParam) {
  int width = LOWORD(lParam);
  int height = HIWORD(lParam);
  switch (kind) {
    case SIZE_RESTORED:
      PlaceToolbar(height, width);
      LayoutClient(width, height);
      return 0;
    case SIZE_MAXIMIZED:
      LayoutClient(width, height);
      return 0;
    case SIZE_MINIMIZED:
      if (MinimizeToTray != 0) {
        HideInTray();
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, WM_SIZE, kind, lParam);
}

// The window moved to a monitor of another scaling (or the scaling
// changed): the system suggests a rectangle of the same physical size.
LRESULT OnDpiChanged(HWND window, WPARAM wParam, const RECT* suggested) {
  int32_t oldDpi = app.dpi;
  app.dpi = HIWORD(wParam);
  if (app.dpi == oldDpi) {
    return 0;
  }
  RescaleHiddenModeRect(oldDpi, app.dpi);
  RescaleToolbar();
  // Taken as suggested: snapping it to an edge could move it back onto the
  // monitor it left.
  SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
               suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
  // Laid out again whether or not the size changed: the margins, the
  // toolbar and so the digits' room did.
  RECT client;
  GetClientRect(window, &client);
  PlaceToolbar(client.bottom, client.right);  // only in the normal mode
  LayoutClient(client.right, client.bottom);
  RedrawAll();
  return 0;
}

LRESULT OnSysColourChange() {
  OnSystemColoursChanged();
  ReloadToolbarImages();
  return 0;
}

LRESULT OnSettingChange(HWND window, WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case 0:
      if (lParam != 0 && lstrcmpA(reinterpret_cast<const char*>(lParam), "intl") == 0) {
        loadLocaleSeparators();
        EngineRefresh(0);
        RecomputeResults();
      }
      return 0;  // other sections are swallowed
    case SPI_SETHIGHCONTRAST:
      return OnSysColourChange();
    case SPI_SETFONTSMOOTHING:
    case SPI_SETFONTSMOOTHINGTYPE:
    case SPI_SETFONTSMOOTHINGCONTRAST:
    case SPI_SETFONTSMOOTHINGORIENTATION:
      RedrawAll();
      return 0;
    default:
      return DefWindowProcA(window, WM_SETTINGCHANGE, wParam, lParam);
  }
}

LRESULT OnDisplayChange(HWND window, WPARAM wParam, LPARAM lParam) {
  BOOL screenSaverRunning = FALSE;
  SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &screenSaverRunning, 0);
  if (screenSaverRunning) {
    return DefWindowProcA(window, WM_DISPLAYCHANGE, wParam, lParam);
  }
  RedrawAll();
  if (!OnScreenCheck(window)) {
    return DefWindowProcA(window, WM_DISPLAYCHANGE, wParam, lParam);
  }
  return 0;
}

void OnDigitsOnlyTimer(HWND window) {
  if (!transparencyState.digitsOnlyOption) {
    KillTimer(window, TIMER_DIGITS_ONLY);  // the user turned the mode off meanwhile
    return;
  }
  POINT cursor;
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  if (under != window && under != app.digitsWindow && under != app.toolbar && !IsIconic(window)) {
    KillTimer(window, TIMER_DIGITS_ONLY);
    EnterDigitsOnly();
  }
}

LRESULT OnTimer(HWND window, WPARAM id, LPARAM lParam) {
  switch (id) {
    case TIMER_FLASH:
      ToggleFlash();
      return 0;
    case TIMER_ALARM_END:
      KillTimer(window, TIMER_ALARM_END);
      OnAlarmEndTimer();
      return 0;
    case TIMER_HOLD:
      KillTimer(window, TIMER_HOLD);
      EngineReset(ResetSource::Hold);
      return 0;
    case TIMER_DIGITS_ONLY:
      OnDigitsOnlyTimer(window);
      return 0;
    default:
      return DefWindowProcA(window, WM_TIMER, id, lParam);
  }
}

LRESULT OnHotkeyCommand(HWND window, WPARAM command, LPARAM lParam) {
  const EventStamp* stamp = reinterpret_cast<const EventStamp*>(lParam);
  switch (command) {
    case CMD_START_STOP:
      EngineStartStop(stamp, 2);
      return 0;
    case CMD_SNAP:
      EngineSnap(stamp);
      return 0;
    case CMD_RESET:
      EngineReset(ResetSource::Hotkey);
      return 0;
    default:
      return DefWindowProcA(window, WM_APP_HOTKEY, command, lParam);
  }
}

void OpenStopwatchFile(HWND window) {
  char path[MAX_PATH] = "";
  if (!ChooseStopwatchFile(window, false, path)) {
    return;
  }
  switch (LoadStopwatchFile(path)) {
    case StopwatchLoadResult::LoadUnreadable:
      MessageBoxA(window, "An error has occured while loading", kStopwatchErrorTitle, MB_ICONERROR);
      break;
    case StopwatchLoadResult::LoadNotStopwatch:
      MessageBoxA(window, "This is not a Tolva Stopwatch file", kStopwatchErrorTitle, MB_ICONERROR);
      break;
    case StopwatchLoadResult::LoadNewerVersion:
      MessageBoxA(window, "This file can be read by new versions of Tolva Stopwatch only", kStopwatchErrorTitle,
                  MB_ICONERROR);
      break;
    case StopwatchLoadResult::LoadDone:
      UpdateTitle();
      break;
  }
}

void SaveStopwatch(HWND window) {
  char path[MAX_PATH] = "";
  if (!ChooseStopwatchFile(window, true, path)) {
    return;
  }
  if (!SaveStopwatchFile(path)) {
    MessageBoxA(window, "An error has occured while saving", kStopwatchErrorTitle, MB_ICONERROR);
    return;
  }
  UpdateTitle();
}

// Not while the engine runs or shows the clock: the dialog does not open.
void EnterCustomTime(HWND window) {
  if (!EngineAcceptsCustomTime()) {
    return;
  }
  uint64_t value = engine.engineTime;
  if (ShowCustomTimeDialog(window, &value)) {
    EngineSetCustomTime(value);
  }
}

// A minimised window switches once it is back from the tray.
void ToggleCompactCommand(HWND window) {
  // The switch hides the window for a moment, and the system gives the
  // activation to another window: a window that had it takes it back, with
  // the keyboard focus where the new mode keeps it.
  bool active = GetActiveWindow() == window;
  if (IsIconic(window)) {
    RestoreFromTray(ToggleCompactMode);
    return;
  }
  if (IsZoomed(window)) {
    ShowWindow(window, SW_RESTORE);
  }
  ToggleCompactMode();
  if (active) {
    SetForegroundWindow(window);
    FocusToolbar();
  }
}

// A minimised normal window goes full-screen once it is back from the tray.
void FullScreenCommand(HWND window) {
  if (IsZoomed(window)) {
    LeaveFullScreen();
    return;
  }
  if (Compact == 0 && IsIconic(window)) {
    RestoreFromTray(EnterFullScreen);
    return;
  }
  EnterFullScreen();
}

void RefitDigits() {
  FitDigitFont(drawingHeight, drawingWidth);
  RequestRepaint(1);
}

void ShowTransparency(HWND window) {
  if (app.transparencyDialog != nullptr) {
    BringWindowToTop(app.transparencyDialog);
    return;
  }
  ShowTransparencyDialog(window);
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case CMD_START_STOP: {
      EventStamp stamp = StampFromMessage();
      EngineStartStop(&stamp, 1);
      return 0;
    }
    case CMD_SNAP: {
      EventStamp stamp = StampFromMessage();
      EngineSnap(&stamp);
      return 0;
    }
    case CMD_RESET: EngineReset(ResetSource::Command); return 0;
    case CMD_RESULTS_WINDOW: ToggleResultsWindow(); return 0;
    case CMD_HOTKEYS: ShowHotkeysDialog(window); return 0;
    case CMD_ABOUT: ShowAboutBox(window); return 0;
    case CMD_OPEN_STOPWATCH: OpenStopwatchFile(window); return 0;
    case CMD_SAVE_STOPWATCH: SaveStopwatch(window); return 0;
    case CMD_CUSTOM_TIME: EnterCustomTime(window); return 0;
    case CMD_TIME_FORMAT:
      if (ShowTimeFormatDialog(window)) {
        EngineRefresh(0);
        RecomputeResults();
      }
      return 0;
    case CMD_STOPWATCH: EngineSetMode(ModeStopwatch); return 0;
    case CMD_TIMER:
      if (ShowCountdownOptions(window, &engine.startTime)) {
        EngineSetMode(ModeCountdown);
      }
      return 0;
    case CMD_EXIT:
      SaveSettingsOnExit();
      ExitProgram();
      return 0;
    case CMD_HELP: ShowHelpContents(); return 0;
    case CMD_BACKGROUND_COLOUR: ChooseColour(window, ColourKind::Background); return 0;
    case CMD_DIGITS_COLOUR: ChooseColour(window, ColourKind::Digits); return 0;
    case CMD_COMPACT: ToggleCompactCommand(window); return 0;
    case CMD_ALWAYS_ON_TOP: SetAlwaysOnTop(AlwaysOnTop == 0 ? 1 : 0, window); return 0;
    case CMD_DIGITAL_FONT: UseDigitalFont(); RefitDigits(); return 0;
    case CMD_CHOOSE_FONT: ChooseDigitFont(window); RefitDigits(); return 0;
    case CMD_TRANSPARENCY: ShowTransparency(window); return 0;
    case CMD_SYSTEM_COLOURS: RestoreSystemColours(); return 0;
    case CMD_REFRESH_RATE: ShowRefreshRateDialog(window); return 0;
    case CMD_TITLE: ShowTitleDialog(window); return 0;
    case CMD_MINIMIZE_TO_TRAY: MinimizeToTray = MinimizeToTray == 0 ? 1 : 0; return 0;
    case CMD_CLOCK: EngineSetMode(ModeClock); return 0;
    case CMD_FULL_SCREEN: FullScreenCommand(window); return 0;
    default: return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
  }
}

bool CompactFramePainted() {
  return Compact != 0 && !LooksLikeSystemColours();
}

}  // namespace

bool CreateMainWindow() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = ProgramInstance();
  wc.hIcon = app.largeIcon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = "qolt_main";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "qolt_main", "",
                                WS_CLIPCHILDREN | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0,
                                0, 0, nullptr, nullptr, ProgramInstance(), nullptr);
  return window != nullptr;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(window);
    case WM_SIZE:
      return OnSize(window, wParam, lParam);
    case WM_CLOSE:
      CloseProgram();
      return 0;
    case WM_ACTIVATE:
      // The keyboard starts on Start/Stop whenever the window becomes
      // active (a minimised one takes no focus).
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
        FocusToolbar();
        return 0;
      }
      break;
    case WM_SYSCOLORCHANGE:
      return OnSysColourChange();
    case WM_ENDSESSION:
      if (wParam != 0) {
        SaveSettingsAtSessionEnd();
        return 0;
      }
      break;
    case WM_SETTINGCHANGE:
      return OnSettingChange(window, wParam, lParam);
    case WM_DPICHANGED:
      return OnDpiChanged(window, wParam, reinterpret_cast<const RECT*>(lParam));
    case WM_GETMINMAXINFO:
      if (app.toolbar == nullptr) {
        break;
      }
      OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGING:
      OnWindowPosChanging(window, reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(TBN_DROPDOWN)) {
        ShowContextMenu(window, MenuKind::MoreButton, 0);
        return TBDDRET_DEFAULT;
      }
      if (reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
          reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == app.toolbar) {
        return OnToolbarCustomDraw(reinterpret_cast<NMTBCUSTOMDRAW*>(lParam));
      }
      break;
    case WM_HELP:
      ShowWindowHelp(HELP_TOPIC_CONTENTS, kHelpWindowMain, "help/");
      return 0;
    case WM_CONTEXTMENU:
      if (LOWORD(lParam) == 0xFFFF && HIWORD(lParam) == 0xFFFF) {
        ShowContextMenu(window, MenuKind::Keyboard, 0);
      } else {
        ShowContextMenu(window, MenuKind::Mouse, lParam);
      }
      return 0;
    case WM_DISPLAYCHANGE:
      return OnDisplayChange(window, wParam, lParam);
    case WM_NCPAINT:
      if (CompactFramePainted()) {
        PaintCompactFrame(window);
        return 0;
      }
      break;
    case WM_NCACTIVATE:
      if (CompactFramePainted()) {
        PaintCompactFrame(window);
        return 1;
      }
      break;
    case WM_COMMAND:
      return OnCommand(window, wParam, lParam);
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MAXIMIZE && Compact == 0) {
        // Maximised from the normal mode means full-screen. Not switched
        // here: a window manager's maximise button arrives while it is
        // still placing its own frame, and a mode change inside that is
        // undone by its next move. The command runs once it is done.
        PostMessageA(window, WM_COMMAND, CMD_FULL_SCREEN, 0);
        return 0;
      }
      break;
    case WM_TIMER:
      return OnTimer(window, wParam, lParam);
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam) != 0 && Compact != 0) {
        AdjustWindowMenu(window);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      DismissAlarm();
      OnDragButtonDown(window);
      return 0;
    case WM_MOUSEMOVE:
      OnDragMouseMove(window, wParam);
      return 0;
    case WM_LBUTTONUP:
      OnDragButtonUp();
      return 0;
    case WM_CAPTURECHANGED:
      OnDragCaptureLost();
      return 0;
    case WM_LBUTTONDBLCLK:
      if (IsZoomed(window)) {
        ShowWindow(window, SW_RESTORE);
      }
      ToggleCompactMode();
      return 0;
    case WM_EXITSIZEMOVE:
      if (OnScreenCheck(window)) {
        return 0;
      }
      break;
    case MM_MCINOTIFY:
      OnAlarmAudioDone(wParam, lParam);
      return 0;
    case WM_APP_AUDIO:
      OnAlarmAudioStarted(wParam, lParam);
      return 0;
    case WM_APP_STARTUP:
      ReadHotkeySettings();
      return 0;
    case WM_APP_HOTKEY:
      return OnHotkeyCommand(window, wParam, lParam);
    case WM_APP_TRAY:
      TrayCallback(lParam);
      return 0;
    case WM_APP_ALARM:
      OnAlarmDue(window);
      return 0;
    case WM_APP_RESTORE_RESULTS:
      OfferJournalRows();  // once: a later one finds nothing to offer
      return 0;
    case WM_WTSSESSION_CHANGE:
      HandleSessionChange(wParam);
      return 0;
    case WM_HOTKEY:
      // The activation hotkey where the system refused WM_SETHOTKEY.
      if (HandleActivationHotkey(window, wParam)) {
        return 0;
      }
      break;
    default:
      // The shell restarted: an icon that was shown goes back in.
      if (HandleTaskbarCreated(message)) {
        return 0;
      }
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
