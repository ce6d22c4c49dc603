// The About box in-process: its controls, fonts and colours, the links and
// the addresses they open, the hand cursor, the browser emulation value, the
// browser's host, the event sink, and the fitting of the box to its page
// (under Wine the embedded browser never completes a document).
#include <windows.h>
#include <exdisp.h>
#include <ocidl.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/handles.h"
#include "help/about.h"
#include "help/about_page.h"
#include "help/help.h"
#include "help/web_host.h"
#include "resources/resource.h"

namespace {

constexpr char kEmulationKey[] = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

std::vector<std::string> opened;  // what the links handed to the shell
void RecordAddress(const char* address) { opened.push_back(address); }

void Pump(DWORD ms) {
  DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

HWND FindOwnDialog(const char* title) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", title); w != nullptr;
       w = FindWindowExA(nullptr, w, "#32770", title)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) {
      return w;
    }
  }
  return nullptr;
}

// The modal box runs its own loop; the scenario runs inside it from a thread
// timer once the box is there, and then the box is closed with Escape's
// command.
std::function<void(HWND)> scenario;
HWND lastBox = nullptr;
void CALLBACK RunScenario(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = FindOwnDialog("About Tolva Timer");
  if (box == nullptr || !IsWindowVisible(box)) {
    return;
  }
  KillTimer(nullptr, id);
  lastBox = box;
  scenario(box);
  PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
}

void OpenAboutBox(std::function<void(HWND)> s) {
  scenario = std::move(s);
  lastBox = nullptr;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, RunScenario);
  ShowAboutBox(nullptr);
  KillTimer(nullptr, timer);
}

std::string Text(HWND w) {
  char text[512] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

std::string ClassOf(HWND w) {
  char name[64] = {};
  GetClassNameA(w, name, sizeof name);
  return name;
}

HWND ChildWithText(HWND box, const char* text) {
  for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (Text(c) == text) {
      return c;
    }
  }
  return nullptr;
}

LOGFONTA FontOf(HWND control) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// A rectangle of the box's client area in pixels, from dialog units.
RECT Units(HWND box, int left, int top, int right, int bottom) {
  RECT r{left, top, right, bottom};
  MapDialogRect(box, &r);
  return r;
}

RECT ClientRectOf(HWND box, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT WorkArea(HWND w) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

// Moves the box so that its top edge is at `top` and runs one refit tick.
void RefitWithTopAt(HWND box, int top) {
  RECT rect;
  GetWindowRect(box, &rect);
  SetWindowPos(box, nullptr, rect.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageA(box, WM_TIMER, TIMER_ABOUT_FIT, 0);
}

struct AboutBox : ::testing::Test {
  void (*savedOpen)(const char*) = nullptr;
  std::string program;

  void SetUp() override {
    SetProgramInstance(GetModuleHandleA(nullptr));
    savedOpen = OpenAddress;
    OpenAddress = RecordAddress;
    opened.clear();
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    program = PathFindFileNameA(path);
  }
  void TearDown() override { OpenAddress = savedOpen; }
};

}  // namespace

TEST_F(AboutBox, ShowsItsControlsWithTheSitesAddresses) {
  OpenAboutBox([](HWND box) {
    EXPECT_EQ(Text(box), "About Tolva Timer");
    struct Case {
      int id;
      const char* text;
    } cases[] = {
        {IDCANCEL, "Close"},
        {IDC_ABOUT_TITLE, "Tolva Timer"},
        {IDC_ABOUT_WEB, "tolva.example.com/"},
        {IDC_ABOUT_FORUM, "tolva.example.com/forum/"},
        {IDC_ABOUT_CONTACT, "tolva.example.com/contact.html"},
        {IDC_ABOUT_MAIL, "support@tolva.example.com"},
    };
    for (const Case& c : cases) {
      HWND control = GetDlgItem(box, c.id);
      ASSERT_NE(control, nullptr) << c.id;
      EXPECT_EQ(Text(control), c.text) << c.id;
    }
    for (const char* label : {"Version 1.12", "Web:", "Forum:", "Contact:", "E-Mail:"}) {
      EXPECT_NE(ChildWithText(box, label), nullptr) << label;
    }
    EXPECT_NE(Text(GetDlgItem(box, IDC_ABOUT_SIBLING)).find("Tolva Stopwatch"), std::string::npos);
    // Every link reacts to clicks.
    for (int id : {IDC_ABOUT_WEB, IDC_ABOUT_FORUM, IDC_ABOUT_CONTACT, IDC_ABOUT_MAIL}) {
      EXPECT_TRUE(GetWindowLongA(GetDlgItem(box, id), GWL_STYLE) & SS_NOTIFY) << id;
    }
    // The browser's host: below the fixed part, no height yet.
    HWND browser = GetDlgItem(box, IDC_ABOUT_BROWSER);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(ClassOf(browser), "AtlAxWin90");
    RECT expected = Units(box, 7, 116, 381, 116);
    RECT actual = ClientRectOf(box, browser);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, actual.top);
    RECT client;
    GetClientRect(box, &client);
    EXPECT_EQ(client.bottom, Units(box, 0, 0, 0, 116).bottom);
  });
  ASSERT_NE(lastBox, nullptr);
  EXPECT_FALSE(IsWindow(lastBox));  // Escape's command closed it
}

TEST_F(AboutBox, DerivesTheLinkAndTitleFontsFromItsOwn) {
  OpenAboutBox([](HWND box) {
    LOGFONTA base = FontOf(box);
    for (int id : {IDC_ABOUT_WEB, IDC_ABOUT_FORUM, IDC_ABOUT_CONTACT, IDC_ABOUT_MAIL}) {
      LOGFONTA link = FontOf(GetDlgItem(box, id));
      EXPECT_TRUE(link.lfUnderline) << id;
      EXPECT_EQ(link.lfHeight, base.lfHeight) << id;
      EXPECT_STREQ(link.lfFaceName, base.lfFaceName) << id;
    }
    LOGFONTA title = FontOf(GetDlgItem(box, IDC_ABOUT_TITLE));
    EXPECT_EQ(title.lfHeight, -16);
    EXPECT_EQ(title.lfWeight, 700);
    EXPECT_TRUE(title.lfItalic);
    EXPECT_FALSE(title.lfUnderline);
    EXPECT_STREQ(title.lfFaceName, "Arial Black");
  });
}

// The rectangle `control`'s text needs in `font`, wrapped to the control's
// width as a static control wraps it.
RECT NeededFor(HWND control, HFONT font) {
  RECT client;
  GetClientRect(control, &client);
  RECT needed{0, 0, client.right, 0};
  const UINT lines = (GetWindowLongA(control, GWL_STYLE) & SS_CENTERIMAGE) != 0 ? DT_SINGLELINE : DT_WORDBREAK;
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  DrawTextA(dc, Text(control).c_str(), -1, &needed, DT_CALCRECT | DT_EXPANDTABS | lines);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return needed;
}

void ExpectFits(HWND control, HFONT font, const char* face) {
  RECT client;
  GetClientRect(control, &client);
  RECT needed = NeededFor(control, font);
  EXPECT_LE(needed.right, client.right) << Text(control) << " in " << face;
  EXPECT_LE(needed.bottom, client.bottom) << Text(control) << " in " << face;
}

// Each static text wraps as the control draws it and still fits the
// control. The sibling note, the one text of several lines, fits in DejaVu
// Sans too, the face Wine draws the template's "MS Sans Serif" in where the
// Liberation fonts are not installed: there it wrapped to six lines of
// 13 pixels and lost its last one, "serial port.", at 96 DPI. Run at 144 and
// 192 DPI too (TOLVA_DPI for the harness).
TEST_F(AboutBox, EveryTextShowsWhole) {
  OpenAboutBox([](HWND box) {
    int texts = 0;
    for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      if (ClassOf(c) != "Static" || Text(c).empty() || (GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        continue;
      }
      ++texts;
      ExpectFits(c, reinterpret_cast<HFONT>(SendMessageA(c, WM_GETFONT, 0, 0)), "its own font");
    }
    EXPECT_GE(texts, 12) << "the title, the version, the copyright, four labels, four links and the note";

    HWND note = GetDlgItem(box, IDC_ABOUT_SIBLING);
    LOGFONTA fallback{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(note, WM_GETFONT, 0, 0)), sizeof fallback, &fallback);
    lstrcpynA(fallback.lfFaceName, "DejaVu Sans", LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&fallback);
    ExpectFits(note, font, "DejaVu Sans");
    DeleteObject(font);
  });
}

TEST_F(AboutBox, ColoursTheLinksAndTheRecommendationOnly) {
  OpenAboutBox([](HWND box) {
    HDC dc = CreateCompatibleDC(nullptr);
    struct Case {
      HWND control;
      bool coloured;
      COLORREF colour;
    } cases[] = {
        {GetDlgItem(box, IDC_ABOUT_WEB), true, RGB(0, 0, 255)},
        {GetDlgItem(box, IDC_ABOUT_FORUM), true, RGB(0, 0, 255)},
        {GetDlgItem(box, IDC_ABOUT_CONTACT), true, RGB(0, 0, 255)},
        {GetDlgItem(box, IDC_ABOUT_MAIL), true, RGB(0, 0, 255)},
        {GetDlgItem(box, IDC_ABOUT_SIBLING), true, RGB(0, 0, 128)},
        {GetDlgItem(box, IDC_ABOUT_TITLE), false, 0},
        {ChildWithText(box, "Version 1.12"), false, 0},
    };
    for (const Case& c : cases) {
      SetTextColor(dc, RGB(1, 2, 3));
      SetBkMode(dc, OPAQUE);
      LRESULT brush = SendMessageA(box, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(c.control));
      if (c.coloured) {
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE))) << Text(c.control);
        EXPECT_EQ(GetTextColor(dc), c.colour) << Text(c.control);
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT) << Text(c.control);
      } else {
        // Left to the dialog manager's default colours.
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT)) << Text(c.control);
        EXPECT_EQ(GetBkMode(dc), OPAQUE) << Text(c.control);
      }
    }
    DeleteDC(dc);
  });
}

TEST_F(AboutBox, LinksOpenTheirExactAddressesOncePerClick) {
  OpenAboutBox([](HWND box) {
    for (int id : {IDC_ABOUT_WEB, IDC_ABOUT_FORUM, IDC_ABOUT_CONTACT, IDC_ABOUT_MAIL}) {
      HWND link = GetDlgItem(box, id);
      SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    // A double click on the web link: its second click is a double click,
    // which opens nothing more.
    HWND web = GetDlgItem(box, IDC_ABOUT_WEB);
    SendMessageA(web, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(web, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    SendMessageA(web, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(web, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // Commands of other controls open nothing.
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_ABOUT_SIBLING, STN_CLICKED), 0);
  });
  std::vector<std::string> expected = {
      "https://tolva.example.com/?ver=t112",
      "https://tolva.example.com/forum/?ver=t112",
      "https://tolva.example.com/contact.html?ver=t112",
      "mailto:support@tolva.example.com?Subject=Tolva%20Timer%20t1.12",
      "https://tolva.example.com/?ver=t112",
  };
  EXPECT_EQ(opened, expected);
}

TEST_F(AboutBox, TabGoesOverCloseAndTheFourLinksAndEnterOrSpaceOpensOne) {
  OpenAboutBox([](HWND box) {
    // The order the dialog manager's Tab takes, from the Close button round.
    std::vector<int> order;
    HWND control = GetDlgItem(box, IDCANCEL);
    for (int i = 0; i < 6; ++i) {
      order.push_back(GetDlgCtrlID(control));
      control = GetNextDlgTabItem(box, control, FALSE);
    }
    EXPECT_EQ(order, (std::vector<int>{IDCANCEL, IDC_ABOUT_WEB, IDC_ABOUT_FORUM, IDC_ABOUT_CONTACT, IDC_ABOUT_MAIL,
                                       IDCANCEL}));
    // Keys posted to the focused link go through the box's own loop and its
    // dialog manager, as typed ones do, before the Close that ends it.
    SetFocus(GetDlgItem(box, IDC_ABOUT_FORUM));
    PostMessageA(GetDlgItem(box, IDC_ABOUT_FORUM), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(GetDlgItem(box, IDC_ABOUT_FORUM), WM_KEYUP, VK_RETURN, 0xC0000001);
    PostMessageA(GetDlgItem(box, IDC_ABOUT_FORUM), WM_KEYDOWN, VK_SPACE, 1);
    PostMessageA(GetDlgItem(box, IDC_ABOUT_FORUM), WM_KEYUP, VK_SPACE, 0xC0000001);
  });
  EXPECT_EQ(opened, (std::vector<std::string>{"https://tolva.example.com/forum/?ver=t112",
                                              "https://tolva.example.com/forum/?ver=t112"}));
  EXPECT_FALSE(IsWindow(lastBox));
}

TEST_F(AboutBox, LeavesTheHandOverEveryStaticTextOfTheProgram) {
  HCURSOR hand = LoadCursorA(ProgramInstance(), MAKEINTRESOURCEA(IDC_HAND_LINK));
  if (hand == nullptr) {
    hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND, until the program's own cursor exists
  }
  OpenAboutBox([hand](HWND box) {
    EXPECT_EQ(GetClassLongPtrA(GetDlgItem(box, IDC_ABOUT_WEB), GCLP_HCURSOR), reinterpret_cast<LONG_PTR>(hand));
  });
  // A static text made afterwards, anywhere in the program.
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, ProgramInstance(), nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(GetClassLongPtrA(other, GCLP_HCURSOR), reinterpret_cast<LONG_PTR>(hand));
  DestroyWindow(other);
}

TEST_F(AboutBox, WritesTheBrowserEmulationValueForTheProgram) {
  // Other tests open the box too, but only write the value, never remove it.
  SHDeleteValueA(HKEY_CURRENT_USER, kEmulationKey, program.c_str());
  OpenAboutBox([](HWND) {});
  DWORD type = 0;
  DWORD value = 12345;
  DWORD size = sizeof value;
  ASSERT_EQ(SHGetValueA(HKEY_CURRENT_USER, kEmulationKey, program.c_str(), &type, &value, &size), ERROR_SUCCESS)
      << program;
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 0u);
  SHDeleteValueA(HKEY_CURRENT_USER, kEmulationKey, program.c_str());
}

TEST_F(AboutBox, HostsAWebBrowserAndKeepsItsUpperPartWhileThePageNeverLoads) {
  OpenAboutBox([](HWND box) {
    HWND browser = GetDlgItem(box, IDC_ABOUT_BROWSER);
    IUnknown* control = GetHostedControl(browser);
    ASSERT_NE(control, nullptr);
    IWebBrowser2* web = nullptr;
    EXPECT_EQ(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&web)), S_OK);
    if (web != nullptr) {
      web->Release();
    }
    control->Release();
    RECT before;
    GetWindowRect(box, &before);
    Pump(1500);  // time for a page that will not come
    RECT after;
    GetWindowRect(box, &after);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    RECT area = ClientRectOf(box, browser);
    EXPECT_EQ(area.bottom, area.top);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(box, IDCANCEL)));
  });
  EXPECT_FALSE(IsWindow(lastBox));
}

TEST_F(AboutBox, WithoutADocumentTheRefitGivesThePageItsFullRoom) {
  OpenAboutBox([](HWND box) {
    HWND browser = GetDlgItem(box, IDC_ABOUT_BROWSER);
    SendMessageA(box, WM_TIMER, TIMER_ABOUT_FIT, 0);
    RECT lines = Units(box, 0, 108, 0, 116);
    RECT area = ClientRectOf(box, browser);
    EXPECT_EQ(area.bottom, area.top + lines.top + lines.bottom);  // about 224 units of page
    RECT client;
    GetClientRect(box, &client);
    EXPECT_EQ(client.bottom, area.bottom + lines.bottom - lines.top);  // and the 8-unit margin
    // A second tick changes nothing.
    SendMessageA(box, WM_TIMER, TIMER_ABOUT_FIT, 0);
    EXPECT_EQ(ClientRectOf(box, browser).bottom, area.bottom);
  });
}

TEST_F(AboutBox, NeverEndsPastTheWorkArea) {
  OpenAboutBox([](HWND box) {
    HWND browser = GetDlgItem(box, IDC_ABOUT_BROWSER);
    RECT work = WorkArea(box);
    RECT rect;
    GetWindowRect(box, &rect);
    // Room for some page, but less than the full 224 units.
    RefitWithTopAt(box, work.bottom - (rect.bottom - rect.top) - 60);
    GetWindowRect(box, &rect);
    EXPECT_EQ(rect.bottom, work.bottom);
    RECT area = ClientRectOf(box, browser);
    EXPECT_GT(area.bottom, area.top);
    EXPECT_LT(area.bottom - area.top, Units(box, 0, 0, 0, 224).bottom);
  });
}

TEST_F(AboutBox, WithNoRoomLeftTheBrowserStaysEmptyAndTheBoxMovesUp) {
  OpenAboutBox([](HWND box) {
    HWND browser = GetDlgItem(box, IDC_ABOUT_BROWSER);
    RECT work = WorkArea(box);
    // The box's lower part already hangs below the work area.
    RefitWithTopAt(box, work.bottom - 60);
    RECT area = ClientRectOf(box, browser);
    EXPECT_EQ(area.bottom, area.top);  // no height, never a negative one
    RECT rect;
    GetWindowRect(box, &rect);
    EXPECT_EQ(rect.bottom, work.bottom);
    EXPECT_GE(rect.top, work.top);
    RECT client;
    GetClientRect(box, &client);
    RECT lines = Units(box, 0, 108, 0, 116);
    EXPECT_EQ(client.bottom, area.bottom + lines.bottom - lines.top);  // the upper part is whole
  });
}

// The sink, on a control of our own that records what is advised.
namespace {

struct FakeControl final : IConnectionPointContainer, IConnectionPoint {
  IUnknown* advised = nullptr;
  std::vector<DWORD> unadvised;
  LONG refs = 1;

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPointContainer)) {
      *out = static_cast<IConnectionPointContainer*>(this);
    } else if (IsEqualIID(iid, IID_IConnectionPoint)) {
      *out = static_cast<IConnectionPoint*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  STDMETHODIMP_(ULONG) Release() override { return --refs; }
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
    if (!IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP GetConnectionInterface(IID* iid) override {
    *iid = DIID_DWebBrowserEvents2;
    return S_OK;
  }
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
    // As a browser does: it keeps the sink's events interface.
    if (FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(&advised)))) {
      return E_NOINTERFACE;
    }
    *cookie = 42;
    return S_OK;
  }
  STDMETHODIMP Unadvise(DWORD cookie) override {
    unadvised.push_back(cookie);
    if (advised != nullptr) {
      advised->Release();
      advised = nullptr;
    }
    return S_OK;
  }
  STDMETHODIMP EnumConnections(IEnumConnections** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
};

// Whether timer 1 of `window` fires within `ms`.
bool FitTimerFires(HWND window, DWORD ms) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MSG msg;
    if (PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE) && msg.wParam == TIMER_ABOUT_FIT) {
      return true;
    }
    Sleep(5);
  }
  return false;
}

}  // namespace

TEST(AboutSink, ListensUntilTheFirstNavigationEnds) {
  struct Case {
    DISPID event;
    bool detaches;
    bool startsTheRefit;
  } cases[] = {
      {252, true, true},    // NavigateComplete2
      {271, true, false},   // NavigateError: the box keeps its upper part
      {250, false, false},  // BeforeNavigate2: not an end
      {259, false, false},  // DocumentComplete: not listened to
  };
  for (const Case& c : cases) {
    HWND box = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    FakeControl control;
    BrowserEventSink* sink = new BrowserEventSink(box);
    ASSERT_TRUE(sink->Advise(static_cast<IConnectionPointContainer*>(&control)));
    ASSERT_NE(control.advised, nullptr);
    DISPPARAMS none{};
    control.advised->AddRef();
    IUnknown* events = control.advised;
    static_cast<IDispatch*>(events)->Invoke(c.event, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr,
                                            nullptr);
    EXPECT_EQ(control.unadvised, c.detaches ? std::vector<DWORD>{42} : std::vector<DWORD>{}) << c.event;
    EXPECT_EQ(sink->IsAdvised(), !c.detaches) << c.event;
    EXPECT_EQ(FitTimerFires(box, c.startsTheRefit ? 1000 : 300), c.startsTheRefit) << c.event;
    events->Release();
    sink->Unadvise();  // safe when already detached
    EXPECT_EQ(control.unadvised.size(), 1u) << c.event;
    sink->Release();
    KillTimer(box, TIMER_ABOUT_FIT);
    DestroyWindow(box);
  }
}

TEST(AboutSink, RefusesAControlWithoutBrowserEvents) {
  struct NoEvents final : IUnknown {
    STDMETHODIMP QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
  } control;
  BrowserEventSink* sink = new BrowserEventSink(nullptr);
  EXPECT_FALSE(sink->Advise(&control));
  EXPECT_FALSE(sink->Advise(nullptr));
  EXPECT_FALSE(sink->IsAdvised());
  sink->Release();
}
