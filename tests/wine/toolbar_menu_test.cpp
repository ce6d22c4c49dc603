// The toolbar and the context menu in process: the Start/Stop button and the
// inserted menu items follow the engine's state, the marks follow the modes.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/toolbar.h"
#include "app/tray.h"
#include "app/window_modes.h"
#include "base/handles.h"
#include "display/display.h"
#include "engine/engine.h"
#include "resources/resource.h"
#include "results/results.h"
#include "tests/support/driver.h"

namespace {

struct ButtonFace {
  std::string text;
  int image;
  bool enabled;
};

ButtonFace StartStopButton() {
  char text[32] = "";
  TBBUTTONINFOA info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_TEXT | TBIF_IMAGE | TBIF_STATE;
  info.pszText = text;
  info.cchText = sizeof text;
  SendMessageA(app.toolbar, TB_GETBUTTONINFOA, CMD_START_STOP, reinterpret_cast<LPARAM>(&info));
  return {text, info.iImage, (info.fsState & TBSTATE_ENABLED) != 0};
}

bool Enabled(int command) {
  return SendMessageA(app.toolbar, TB_ISBUTTONENABLED, command, 0) != 0;
}

// A stand-in main window with the program's toolbar and digits window.
class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    SetMainWindowHandle(CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 620, 160, nullptr, nullptr,
                                     ProgramInstance(), nullptr));
    CreateToolbar(MainWindowHandle());
    CreateDigitsWindow(MainWindowHandle());
    ResizeDrawingArea(600, 80);
    engine = Engine{};
    engine.startTime = 5000;
    Compact = 0;
    AlwaysOnTop = 0;
    MinimizeToTray = 0;
  }
  void TearDown() override {
    DestroyWindow(MainWindowHandle());
    app = AppState{};
    SetMainWindowHandle(nullptr);
  }
  EventStamp At(uint64_t tick) { return EventStamp{tick, {}}; }
};

TEST_F(ToolbarTest, TheFirstButtonReadsStartOrStopByTheState) {
  EXPECT_EQ(StartStopButton().text, "");  // as created: the engine's first reset labels it
  EngineReset(ResetSource::Internal);
  EXPECT_EQ(StartStopButton().text, "Start");
  EXPECT_EQ(StartStopButton().image, 0);
  EXPECT_FALSE(Enabled(CMD_RESET));

  EventStamp start = At(1000), stop = At(2000);
  EngineStartStop(&start, 1);
  EXPECT_EQ(StartStopButton().text, "Stop");
  EXPECT_EQ(StartStopButton().image, 1);
  EXPECT_TRUE(Enabled(CMD_RESET));
  EXPECT_TRUE(Enabled(CMD_SNAP));

  EngineStartStop(&stop, 1);
  EXPECT_EQ(StartStopButton().text, "Start");
  EXPECT_TRUE(StartStopButton().enabled);

  engine.mode = ModeClock;
  EngineReset(ResetSource::Command);  // the clock starts again at once and cannot be stopped
  EXPECT_EQ(StartStopButton().text, "Stop");
  EXPECT_FALSE(StartStopButton().enabled);
  EXPECT_NE(engine.refreshTimer, 0u);

  engine.mode = ModeStopwatch;
  EngineReset(ResetSource::Command);
  EXPECT_EQ(StartStopButton().text, "Start");
  EXPECT_TRUE(StartStopButton().enabled);
  EXPECT_EQ(engine.refreshTimer, 0u);
}

TEST_F(ToolbarTest, TheToolbarHoldsItsFourButtonsAndIsCentredAtTheBottom) {
  int w = 0;
  int h = 0;
  ToolbarButtonSize(&w, &h);
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  EXPECT_EQ(SendMessageA(app.toolbar, TB_ISBUTTONHIDDEN, CMD_SNAP, 0), 0);
  RECT snap{};
  ASSERT_TRUE(SendMessageA(app.toolbar, TB_GETRECT, CMD_SNAP, reinterpret_cast<LPARAM>(&snap)));
  EXPECT_GT(snap.right - snap.left, 0);
  RECT r;
  GetWindowRect(app.toolbar, &r);
  EXPECT_EQ(r.right - r.left, 4 * w + 20);
  EXPECT_EQ(r.bottom - r.top, h);
  RECT more{};
  SendMessageA(app.toolbar, TB_GETRECT, CMD_MORE, reinterpret_cast<LPARAM>(&more));
  EXPECT_EQ(more.right, r.right - r.left);  // the last button ends where the toolbar does

  PlaceToolbar(700, 200);
  GetWindowRect(app.toolbar, &r);
  MapWindowPoints(nullptr, MainWindowHandle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, (700 - 4 * w - 20) / 2);
  EXPECT_EQ(r.top, 200 - h - 5);

  PlaceToolbar(4 * w, 200);  // narrower than the toolbar: placed by the formula, partly outside
  GetWindowRect(app.toolbar, &r);
  MapWindowPoints(nullptr, MainWindowHandle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, -10);
}

// A change of the system colours reloads the images mapped to them: with
// the colours unchanged, the toolbar looks exactly as before. Loaded without
// the mapping, the bitmap's own grey showed behind every image.
TEST_F(ToolbarTest, ImagesReloadedForTheSystemColoursKeepTheButtonFace) {
  driver::ScreenLock screen;
  SetWindowPos(MainWindowHandle(), HWND_TOPMOST, 300, 300, 620, 160, SWP_SHOWWINDOW);
  PlaceToolbar(600, 120);
  ShowWindow(app.toolbar, SW_SHOWNA);
  UpdateWindow(MainWindowHandle());
  driver::Picture before = driver::CaptureClient(app.toolbar);
  ASSERT_GT(before.rgb.size(), 0u);
  for (int reload = 0; reload < 2; ++reload) {  // the second replaces the first's images
    ReloadToolbarImages();
    RedrawWindow(app.toolbar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    driver::Picture after = driver::CaptureClient(app.toolbar);
    ASSERT_EQ(after.rgb.size(), before.rgb.size());
    size_t changed = 0;
    for (size_t i = 0; i < before.rgb.size(); ++i) {
      changed += before.rgb[i] != after.rgb[i] ? 1 : 0;
    }
    EXPECT_EQ(changed, 0u) << "of " << before.rgb.size() << " pixels, reload " << reload;
  }
}

struct MenuItem {
  UINT id;
  std::string text;
  bool greyed;
  bool checked;
};

MenuItem Item(HMENU menu, int position) {
  char text[64] = "";
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_FTYPE;
  info.dwTypeData = text;
  info.cch = sizeof text;
  GetMenuItemInfoA(menu, position, TRUE, &info);
  return {info.wID, (info.fType & MFT_SEPARATOR) ? "-" : text, (info.fState & MFS_GRAYED) != 0,
          (info.fState & MFS_CHECKED) != 0};
}

// Which of the three mode items carries the mark (0: none, 1: several).
UINT ModeMark(HMENU menu) {
  UINT marked = 0;
  for (UINT id : {CMD_STOPWATCH, CMD_TIMER, CMD_CLOCK}) {
    if (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) {
      marked = marked == 0 ? id : 1;
    }
  }
  return marked;
}

TEST_F(ToolbarTest, TheMenuGetsStartStopResetAndSnapWhereTheToolbarIsNotAtHand) {
  struct Case {
    int32_t compact;
    MenuKind kind;
    int32_t state;
    bool inserted;
    const char* startStop;
    bool startStopGreyed;
    bool resetGreyed;
    bool snapGreyed;
  };
  const Case cases[] = {
      {0, MenuKind::MoreButton, StateRunning, false, "", false, false, false},
      {0, MenuKind::Mouse, StateRunning, false, "", false, false, false},
      {0, MenuKind::Keyboard, StateRunning, true, "Stop", false, false, false},
      {0, MenuKind::Tray, StateReset, true, "Start", false, true, true},
      {1, MenuKind::Mouse, StateExpired, true, "Start", true, false, true},
      {1, MenuKind::Mouse, StateClock, true, "Stop", true, false, false},
      {1, MenuKind::Mouse, StateSnapped, true, "Start", false, false, true},
  };
  HMENU plain = BuildContextMenu(MainWindowHandle(), MenuKind::Mouse);
  const int plainCount = GetMenuItemCount(GetSubMenu(plain, 0));
  DestroyMenu(plain);
  for (const Case& c : cases) {
    Compact = c.compact;
    engine.engineState = c.state;
    HMENU bar = BuildContextMenu(MainWindowHandle(), c.kind);
    HMENU menu = GetSubMenu(bar, 0);
    SCOPED_TRACE(testing::Message() << "compact " << c.compact << ", kind " << static_cast<int>(c.kind) << ", state "
                                     << c.state);
    ASSERT_EQ(GetMenuItemCount(menu), plainCount + (c.inserted ? 4 : 0));
    if (c.inserted) {
      MenuItem startStop = Item(menu, 0), reset = Item(menu, 1), snap = Item(menu, 2), separator = Item(menu, 3);
      EXPECT_EQ(startStop.id, static_cast<UINT>(CMD_START_STOP));
      EXPECT_EQ(startStop.text, c.startStop);
      EXPECT_EQ(startStop.greyed, c.startStopGreyed);
      EXPECT_EQ(reset.id, static_cast<UINT>(CMD_RESET));
      EXPECT_EQ(reset.text, "&Reset");
      EXPECT_EQ(reset.greyed, c.resetGreyed);
      EXPECT_EQ(snap.id, static_cast<UINT>(CMD_SNAP));
      EXPECT_EQ(snap.text, "&Snap");
      EXPECT_EQ(snap.greyed, c.snapGreyed);
      EXPECT_EQ(separator.text, "-");
    } else {
      EXPECT_EQ(Item(menu, 0).id, static_cast<UINT>(CMD_STOPWATCH));
    }
    DestroyMenu(bar);
  }
}

// The items of a menu top to bottom as "text" (a separator "-"), a
// submenu's after its own text in brackets.
std::vector<std::string> Texts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    texts.push_back(Item(menu, i).text);
    if (HMENU sub = GetSubMenu(menu, i)) {
      texts.push_back("[");
      for (const std::string& t : Texts(sub)) {
        texts.push_back(t);
      }
      texts.push_back("]");
    }
  }
  return texts;
}

TEST_F(ToolbarTest, TheMenuKeepsItsItemsInOrderAndOffersEveryCommand) {
  HMENU bar = BuildContextMenu(MainWindowHandle(), MenuKind::Mouse);
  HMENU menu = GetSubMenu(bar, 0);
  const std::vector<std::string> expected = {
      "Stop&watch", "T&imer...", "C&lock", "-",
      "&Compact", "Full&-screen", "&Always on top", "Minimi&ze to tray", "-",
      "Hot&keys...", "-",
      "Res&ults window", "&Open stopwatch file...", "Sa&ve stopwatch file...", "Custom &time...", "Time &format...",
      "&Display", "[", "&Background colour...", "&Digits colour...", "&System colours", "-", "Digital &font",
      "&Choose font...", "-", "&Transparency...", "&Refresh rate...", "Window t&itle...", "]",
      "&Help contents", "-",
      "A&bout Tolva Timer", "-",
      "E&xit"};
  EXPECT_EQ(Texts(menu), expected);
  // Every command of the main window that is not the toolbar's has an item.
  for (UINT id : {CMD_RESULTS_WINDOW, CMD_HOTKEYS, CMD_ABOUT, CMD_OPEN_STOPWATCH, CMD_SAVE_STOPWATCH, CMD_CUSTOM_TIME,
                  CMD_TIME_FORMAT, CMD_STOPWATCH, CMD_TIMER, CMD_EXIT, CMD_HELP, CMD_BACKGROUND_COLOUR,
                  CMD_DIGITS_COLOUR, CMD_COMPACT, CMD_ALWAYS_ON_TOP, CMD_DIGITAL_FONT, CMD_CHOOSE_FONT,
                  CMD_TRANSPARENCY, CMD_SYSTEM_COLOURS, CMD_REFRESH_RATE, CMD_TITLE, CMD_MINIMIZE_TO_TRAY, CMD_CLOCK,
                  CMD_FULL_SCREEN}) {
    EXPECT_NE(GetMenuState(menu, id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
  }
  DestroyMenu(bar);
}

TEST_F(ToolbarTest, TheResultsItemIsCheckedWhileTheWindowShowsAndCustomTimeGreyedWhereRefused) {
  resultsWindow = CreateWindowExA(0, "STATIC", "results", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                      ProgramInstance(), nullptr);
  struct Case {
    bool shown;
    int32_t state;
    bool customTimeGreyed;
  };
  const Case cases[] = {{false, StateReset, false},  {true, StateStopped, false}, {false, StateRunning, true},
                        {true, StateClock, true},    {false, StateExpired, false}};
  for (const Case& c : cases) {
    ShowWindow(resultsWindow, c.shown ? SW_SHOWNA : SW_HIDE);
    engine.engineState = c.state;
    HMENU bar = BuildContextMenu(MainWindowHandle(), MenuKind::Mouse);
    HMENU menu = GetSubMenu(bar, 0);
    SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", state " << c.state);
    EXPECT_EQ((GetMenuState(menu, CMD_RESULTS_WINDOW, MF_BYCOMMAND) & MF_CHECKED) != 0, c.shown);
    EXPECT_EQ((GetMenuState(menu, CMD_CUSTOM_TIME, MF_BYCOMMAND) & MF_GRAYED) != 0, c.customTimeGreyed);
    DestroyMenu(bar);
  }
  DestroyWindow(resultsWindow);
}

TEST_F(ToolbarTest, TheMenuMarksTheModeAndTheWindowOptions) {
  struct Case {
    int32_t mode;
    UINT radio;
  };
  const Case cases[] = {{ModeStopwatch, CMD_STOPWATCH}, {ModeCountdown, CMD_TIMER}, {ModeCountUp, CMD_TIMER},
                        {ModeClock, CMD_CLOCK}};
  for (const Case& c : cases) {
    engine.mode = c.mode;
    HMENU bar = BuildContextMenu(MainWindowHandle(), MenuKind::Mouse);
    HMENU menu = GetSubMenu(bar, 0);
    EXPECT_EQ(ModeMark(menu), c.radio) << "mode " << c.mode;
    EXPECT_EQ(GetMenuState(menu, CMD_COMPACT, MF_BYCOMMAND) & MF_CHECKED, 0u);
    DestroyMenu(bar);
  }
  AlwaysOnTop = 1;
  MinimizeToTray = 1;
  HMENU bar = BuildContextMenu(MainWindowHandle(), MenuKind::Mouse);
  HMENU menu = GetSubMenu(bar, 0);
  EXPECT_NE(GetMenuState(menu, CMD_ALWAYS_ON_TOP, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_NE(GetMenuState(menu, CMD_MINIMIZE_TO_TRAY, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(menu, CMD_FULL_SCREEN, MF_BYCOMMAND) & MF_CHECKED, 0u);
  DestroyMenu(bar);
}

std::vector<WORD> commands;  // what the stand-in main window received
LRESULT CALLBACK RecordCommands(HWND w, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_COMMAND) {
    commands.push_back(LOWORD(wParam));
    return 0;
  }
  return DefSubclassProc(w, message, wParam, lParam);
}

int Hot() {
  return static_cast<int>(SendMessageA(app.toolbar, TB_GETHOTITEM, 0, 0));
}

void Key(WPARAM key, bool repeated = false) {
  SendMessageA(app.toolbar, WM_KEYDOWN, key, repeated ? (1 << 30) | 1 : 1);
}

TEST_F(ToolbarTest, TheKeyboardMovesOverTheButtonsThatCanBePressedAndPressesOne) {
  SetWindowSubclass(MainWindowHandle(), RecordCommands, 1, 0);
  commands.clear();
  ShowWindow(MainWindowHandle(), SW_SHOW);
  ShowWindow(app.toolbar, SW_SHOW);
  SetForegroundWindow(MainWindowHandle());
  EngineReset(ResetSource::Internal);  // only Start and More... can be pressed
  SetFocus(app.toolbar);
  ASSERT_EQ(GetFocus(), app.toolbar);
  EXPECT_EQ(Hot(), 0) << "the focus starts on Start/Stop";

  // Buttons by index: 0 Start/Stop, 1 Snap, 2 Reset, 3 the separator, 4 More...
  struct Step {
    WPARAM key;
    int hot;
  };
  const Step reset[] = {{VK_RIGHT, 4}, {VK_RIGHT, 0}, {VK_LEFT, 4}, {VK_LEFT, 0}};
  for (const Step& step : reset) {
    Key(step.key);
    EXPECT_EQ(Hot(), step.hot) << "reset, key " << step.key;
  }
  Key(VK_SPACE);
  ASSERT_EQ(commands, std::vector<WORD>{CMD_START_STOP});

  EventStamp start = At(1000);
  EngineStartStop(&start, 1);  // running: all four can be pressed
  const Step running[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 4}, {VK_LEFT, 2}};
  for (const Step& step : running) {
    Key(step.key);
    EXPECT_EQ(Hot(), step.hot) << "running, key " << step.key;
  }
  commands.clear();
  Key(VK_RETURN);
  Key(VK_RETURN, true);  // held down: one press only
  EXPECT_EQ(commands, std::vector<WORD>{CMD_RESET});

  EngineReset(ResetSource::Command);  // Reset greys out under the keyboard
  EXPECT_EQ(Hot(), 0) << "the focus moves on to a button that can be pressed";

  SetFocus(MainWindowHandle());
  EXPECT_EQ(Hot(), -1) << "no button looks focused without the focus";
  FocusToolbar();
  EXPECT_EQ(GetFocus(), app.toolbar);
  EXPECT_EQ(Hot(), 0);
  RemoveWindowSubclass(MainWindowHandle(), RecordCommands, 1);
}

// The letter after "&", lower case; 0 for a text without one.
char Mnemonic(const std::string& text) {
  size_t at = text.find('&');
  return at != std::string::npos && at + 1 < text.size()
             ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])))
             : '\0';
}

// Every item of `menu` that has a letter has one of its own in that menu;
// a submenu is a menu of its own. Returns how many letters `menu` uses.
size_t ExpectOwnLetters(HMENU menu, const std::string& where) {
  std::map<char, std::string> taken;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MenuItem item = Item(menu, i);
    if (HMENU sub = GetSubMenu(menu, i)) {
      ExpectOwnLetters(sub, item.text);
    }
    char letter = Mnemonic(item.text);
    if (letter == '\0') {
      continue;
    }
    auto [other, fresh] = taken.emplace(letter, item.text);
    EXPECT_TRUE(fresh) << where << ": \"" << item.text << "\" and \"" << other->second << "\" share the letter "
                       << letter;
  }
  return taken.size();
}

TEST_F(ToolbarTest, EveryMenuItemHasALetterOfItsOwn) {
  // The tray's menu holds every item there is, the inserted ones as well.
  HMENU bar = BuildContextMenu(MainWindowHandle(), MenuKind::Tray);
  HMENU menu = GetSubMenu(bar, 0);
  int items = 0;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    items += Item(menu, i).text != "-" ? 1 : 0;
  }
  EXPECT_EQ(ExpectOwnLetters(menu, "the menu"), static_cast<size_t>(items - 1));  // all but Start/Stop
  HMENU display = GetSubMenu(menu, GetMenuItemCount(menu) - 6);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(ExpectOwnLetters(display, "Display"), 8u);  // every item of it
  DestroyMenu(bar);
}

}  // namespace
