// The About box: its dialog procedure, its fonts and the links; the page
// below them is help/about_page.cpp's.
#include "help/about.h"

#include <commctrl.h>

#include <initializer_list>

#include "base/dpi_scale.h"
#include "base/focus_keys.h"
#include "base/handles.h"
#include "base/system_colours.h"
#include "base/window_dpi.h"
#include "help/about_page.h"
#include "help/help.h"
#include "help/web_address.h"
#include "help/web_host.h"
#include "resources/resource.h"

namespace {

// The links: control, page of the site (null: the support mailbox).
struct AboutLink {
  int control;
  const char* page;
};
constexpr AboutLink kLinks[] = {
    {IDC_ABOUT_WEB, ""},
    {IDC_ABOUT_FORUM, "forum/"},
    {IDC_ABOUT_CONTACT, "contact.html"},
    {IDC_ABOUT_MAIL, nullptr},
};

// What the open box owns; one box at a time, it is modal.
struct AboutBoxState {
  HFONT dialogFont;  // the template's font, the base of the two below
  HFONT linkFont;
  HFONT titleFont;
};
AboutBoxState aboutBox{};  // owned by help/about.cpp

const AboutLink* FindLink(int control) {
  for (const AboutLink& link : kLinks) {
    if (link.control == control) {
      return &link;
    }
  }
  return nullptr;
}

// The title is 16 pixels high at 96 DPI, in proportion at any other.
HFONT DeriveFont(HFONT base, bool title, int32_t dpi) {
  LOGFONTA font{};
  if (base == nullptr || GetObjectA(base, sizeof font, &font) == 0) {
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  }
  if (title) {
    font.lfHeight = -ScaleToDpi(16, dpi);
    font.lfWeight = FW_BOLD;
    font.lfItalic = TRUE;
    lstrcpynA(font.lfFaceName, "Arial Black", LF_FACESIZE);
  } else {
    font.lfUnderline = TRUE;
  }
  return CreateFontIndirectA(&font);
}

void DeleteAboutFonts() {
  for (HFONT* font : {&aboutBox.linkFont, &aboutBox.titleFont}) {
    if (*font != nullptr) {
      DeleteObject(*font);
      *font = nullptr;
    }
  }
}

void OpenLink(const AboutLink& link) {
  char address[512];
  bool built = link.page != nullptr ? BuildSiteAddress(link.page, address, sizeof address)
                                    : BuildSupportMailAddress(address, sizeof address);
  if (built) {
    OpenAddress(address);
  }
}

// The hand shows over the links. It becomes the cursor of the whole static
// class of the process, so every static text of the program shows it from
// now on, not only the links.
void SetLinkCursor(HWND box) {
  HCURSOR hand = LoadCursorA(ProgramInstance(), MAKEINTRESOURCEA(IDC_HAND_LINK));
  if (hand == nullptr) {
    // The program's own cursor failed to load (out of memory): the system's.
    hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
  }
  SetClassLongPtrA(GetDlgItem(box, IDC_ABOUT_WEB), GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hand));
}

// A static text draws no focus: a focused link gets a rectangle round its
// text.
bool LinkFocusRect(HWND link, HDC dc, RECT* r) {
  char text[256] = "";
  GetWindowTextA(link, text, sizeof text);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)));
  *r = RECT{};
  DrawTextA(dc, text, -1, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  RECT client;
  GetClientRect(link, &client);
  r->right = r->right < client.right ? r->right + 1 : client.right;
  r->bottom = client.bottom;
  return true;
}

// A link with the focus opens with Space or Enter, as a button would; the
// dialog manager would take Enter for the default button ("Close").
LRESULT CALLBACK LinkKeysProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  switch (message) {
    case WM_GETDLGCODE:
      return DialogCodeWithEnter(link, wParam, lParam, 0);
    case WM_KEYDOWN:
      if (wParam == VK_SPACE || wParam == VK_RETURN) {
        if (FirstPress(lParam)) {  // a held key opens one page
          SendMessageA(GetParent(link), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(link), STN_CLICKED),
                       reinterpret_cast<LPARAM>(link));
        }
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(link, nullptr, TRUE);
      break;
    case WM_PAINT:
      PaintWithFocusRect(link, LinkFocusRect);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(link, LinkKeysProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(link, message, wParam, lParam);
}

BOOL OnInitDialog(HWND box) {
  const int32_t dpi = WindowDpi(box);
  aboutBox.linkFont = DeriveFont(aboutBox.dialogFont, false, dpi);
  for (const AboutLink& link : kLinks) {
    char text[256];
    BuildLinkText(link.page, text, sizeof text);
    SetDlgItemTextA(box, link.control, text);
    SendDlgItemMessageA(box, link.control, WM_SETFONT, reinterpret_cast<WPARAM>(aboutBox.linkFont), FALSE);
    SetWindowSubclass(GetDlgItem(box, link.control), LinkKeysProc, 1, 0);
  }
  SetLinkCursor(box);
  aboutBox.titleFont = DeriveFont(aboutBox.dialogFont, true, dpi);
  SendDlgItemMessageA(box, IDC_ABOUT_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(aboutBox.titleFont), FALSE);

  char address[512];
  if (BuildSiteAddress("aboutt.html", address, sizeof address)) {
    NavigateAboutPage(GetDlgItem(box, IDC_ABOUT_BROWSER), address, box);
  }
  return TRUE;
}

// The links in blue and the note in navy, unless the colour scheme makes
// them unreadable; asked at each paint, so a change of the scheme shows at
// once.
INT_PTR OnColourStatic(HDC dc, HWND control) {
  int id = GetDlgCtrlID(control);
  SchemeText kind;
  if (FindLink(id) != nullptr) {
    kind = SchemeText::Link;
  } else if (id == IDC_ABOUT_SIBLING) {
    kind = SchemeText::SecondText;
  } else {
    return 0;
  }
  SetTextColor(dc, SystemTextColours(kind).text);
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

INT_PTR OnCommand(HWND box, int id, int code) {
  if (id == IDCANCEL) {
    EndDialog(box, IDCANCEL);
    return TRUE;
  }
  const AboutLink* link = FindLink(id);
  if (link == nullptr) {
    return FALSE;
  }
  // A double click sends STN_DBLCLK after its first click: one open only.
  if (code == STN_CLICKED) {
    OpenLink(*link);
  }
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK AboutDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      aboutBox.dialogFont = reinterpret_cast<HFONT>(wParam);
      return FALSE;
    case WM_INITDIALOG:
      return OnInitDialog(box);
    case WM_CTLCOLORSTATIC:
      return OnColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      if (IsSchemeChange(message, wParam)) {
        RepaintForScheme(box);
      }
      return FALSE;
    case WM_COMMAND:
      return OnCommand(box, LOWORD(wParam), HIWORD(wParam));
    case WM_TIMER:
      if (wParam == TIMER_ABOUT_FIT) {
        FitAboutBoxToPage(box, GetDlgItem(box, IDC_ABOUT_BROWSER));
      }
      return FALSE;
    case WM_DESTROY:
      ReleaseAboutPageSink();
      DeleteAboutFonts();
      return FALSE;
    default:
      return FALSE;
  }
}

void ShowAboutBox(HWND owner) {
  // The browser needs an apartment with OLE for its in-place activation.
  HRESULT ole = OleInitialize(nullptr);
  RegisterWebHostClass(ProgramInstance());
  DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutDialogProc, 0);
  if (SUCCEEDED(ole)) {
    OleUninitialize();
  }
}
