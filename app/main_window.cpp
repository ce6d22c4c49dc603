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

// The start-up message is the window's own, posted once from WM_CREATE;
// another program may post it again, and it would then put the hotkeys back
// to what the file says.
bool startupContinued = false;  // owned by MainWndProc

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
  EnginePrimeText();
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
      PlaceToolbar(width, height);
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
  PlaceToolbar(client.right, client.bottom);  // only in the normal mode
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
        LoadLocaleSeparators();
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

// The window takes the activation back after a mode switch hid it. Not at
// once: a window manager (openbox) maps the window again some time after
// the switch and gives the focus away meanwhile, and Wine takes no
// activation of a window that is not mapped yet. A timer tries a few times
// until the window is active with the focus in it.
constexpr UINT kTakeFocusPeriodMs = 100;
constexpr int kTakeFocusTries = 8;
int takeFocusTriesLeft = 0;  // owned here

void TakeFocusBack(HWND window) {
  takeFocusTriesLeft = kTakeFocusTries;
  SetTimer(window, TIMER_TAKE_FOCUS, kTakeFocusPeriodMs, nullptr);
}

void OnTakeFocusTimer(HWND window) {
  HWND focus = GetFocus();
  if (GetActiveWindow() == window && (focus == window || IsChild(window, focus))) {
    takeFocusTriesLeft = 0;
  } else {
    SetForegroundWindow(window);
    FocusToolbar();
  }
  if (--takeFocusTriesLeft <= 0) {
    KillTimer(window, TIMER_TAKE_FOCUS);
  }
}

// Any program can post this message; only a command the hooks posted, with
// its ticket still waiting, is carried out.
void OnHotkeyCommand(WPARAM command, LPARAM ticket) {
  EventStamp stamp;
  if (!TakeHotkeyStamp(command, ticket, &stamp)) {
    return;
  }
  switch (command) {
    case CMD_START_STOP:
      EngineStartStop(&stamp, 2);
      return;
    case CMD_SNAP:
      EngineSnap(&stamp);
      return;
    case CMD_RESET:
      EngineReset(ResetSource::Hotkey);
      return;
    default:
      return;
  }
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
    TakeFocusBack(window);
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
  FitDigitFont(drawingWidth, drawingHeight);
  RequestRepaint(1);
}

void ShowTransparency(HWND window) {
  if (transparencyDialog != nullptr) {
    BringWindowToTop(transparencyDialog);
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
    case CMD_OPEN_STOPWATCH: if (OpenStopwatch(window)) { UpdateTitle(); } return 0;
    case CMD_SAVE_STOPWATCH: if (SaveStopwatch(window)) { UpdateTitle(); } return 0;
    case CMD_CUSTOM_TIME: EnterCustomTime(window); return 0;
    case CMD_TIME_FORMAT:
      if (ShowTimeFormatDialog(window)) {
        EngineRefresh(0);
        RecomputeResults();
      }
      return 0;
    case CMD_STOPWATCH: EngineSetMode(ModeStopwatch); return 0;
    case CMD_TIMER: {
      uint64_t startTime = engine.startTime;
      if (ShowCountdownOptions(window, &startTime)) {
        EngineSetStartTime(startTime);
        EngineSetMode(ModeCountdown);
      }
      return 0;
    }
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
      // The toolbar notifies from this thread; another thread's record is a
      // stranger's address (posted ones never get here: base/posted_guard.h).
      if (!InSendMessage() && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(TBN_DROPDOWN)) {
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
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam) != 0 && Compact != 0) {
        AdjustWindowMenu(window);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      HideShownTip();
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
    case WM_RBUTTONDOWN:
      HideShownTip();
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_DESTROY:
      DestroyTooltip();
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
    case WM_TIMER:
      if (wParam == TIMER_TAKE_FOCUS) {
        OnTakeFocusTimer(window);
        return 0;
      }
      break;
    case WM_APP_AUDIO:
      OnAlarmAudioStarted(wParam, lParam);
      return 0;
    case WM_APP_STARTUP:
      if (!startupContinued) {
        startupContinued = true;
        ReadHotkeySettings();
      }
      return 0;
    case WM_APP_HOTKEY:
      OnHotkeyCommand(wParam, lParam);
      return 0;
    case WM_APP_TRAY:
      TrayCallback(wParam, lParam);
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
