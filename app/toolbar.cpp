// The toolbar under the digits, its keyboard handling, and the context menu.
#include "app/toolbar.h"

#include <commctrl.h>
#include <windowsx.h>

#include "app/app.h"
#include "app/tray.h"
#include "app/window_modes.h"
#include "base/dpi_scale.h"
#include "base/focus_keys.h"
#include "base/handles.h"
#include "base/system_colours.h"
#include "base/window_dpi.h"
#include "base/window_geometry.h"
#include "engine/engine.h"
#include "resources/resource.h"
#include "results/results.h"

namespace {

constexpr int kStartStopIndex = 0;
constexpr int kMoreButtonIndex = 4;
constexpr int kButtonCount = 5;
constexpr int kImageCount = 5;
constexpr UINT_PTR kKeysSubclass = 1;
const char* const kStartStopText[2] = {"Start", "Stop"};

struct ToolbarState {
  int imageSize;   // 16, 24 or 32: the images in use
  HFONT font;      // made for the window's DPI; null: the control's own
  HBITMAP images;  // the images of the last colour change; null: those the toolbar loaded itself
  HIMAGELIST disabledImages;  // drawn in the scheme's grey; null: the toolbar etches its images
};

ToolbarState toolbar{};  // owned here

const char* StartStopText(int32_t label) {
  return kStartStopText[label == 1 ? 1 : 0];
}

int SeparatorWidth() {
  return ScaleToDpi(20, app.dpi);
}

// The buttons that show (all but hidden ones; the separator counts as
// itself) side by side: the toolbar is exactly as wide as they are.
int VisibleWidth() {
  int buttonWidth = 0;
  int buttonHeight = 0;
  ToolbarButtonSize(&buttonWidth, &buttonHeight);
  int width = 0;
  for (int index = 0; index < kButtonCount; ++index) {
    TBBUTTON button{};
    SendMessageA(app.toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    if ((button.fsState & TBSTATE_HIDDEN) != 0) {
      continue;
    }
    width += (button.fsStyle & BTNS_SEP) != 0 ? SeparatorWidth() : buttonWidth;
  }
  return width;
}

int BitmapOfSize(int imageSize) {
  return imageSize == 32 ? IDB_TOOLBAR_32 : (imageSize == 24 ? IDB_TOOLBAR_24 : IDB_TOOLBAR);
}

int SystemDpi() {
  return WindowDpi(nullptr);
}

// The control makes its font for the system's DPI. A window on a monitor
// of another DPI gives it the same font made for that DPI.
HFONT FontForWindowDpi() {
  LOGFONTA font{};
  if (app.dpi == SystemDpi() || !IconTitleFontForDpi(app.dpi, &font)) {
    return nullptr;
  }
  return CreateFontIndirectA(&font);
}

// The control pads a button's image by 6 pixels in height at any DPI
// (Wine's list-style toolbar does, and holds TB_SETPADDING to the edge
// width): the buttons would come out flatter than at 96 DPI, 30 pixels high
// against 22 at 144 DPI. Every measuring of the buttons (a new text, new
// images) sets their height again to the padding scaled, unless the
// control already gives that much.
void KeepButtonProportions() {
  int width = 0;
  int height = 0;
  ToolbarButtonSize(&width, &height);
  int wanted = toolbar.imageSize + ScaleToDpi(6, app.dpi);
  if (height < wanted) {
    SendMessageA(app.toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, wanted));
  }
}

// A new toolbar shows what the engine's state row says, as the old one did.
void ApplyButtonRow(const int32_t* row) {
  if (row[ColumnLabel] >= 0) {
    SetStartStopButton(row[ColumnLabel]);
  }
  for (int column = ColumnStartStop; column <= ColumnReset; ++column) {
    EnableToolbarButton(kButtonCommands[column], row[column]);
  }
}

int HotItem() {
  return static_cast<int>(SendMessageA(app.toolbar, TB_GETHOTITEM, 0, 0));
}

// A button that the keyboard can be on: shown, enabled, not the separator.
bool Focusable(int index) {
  TBBUTTON button{};
  if (SendMessageA(app.toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button)) == 0) {
    return false;
  }
  return (button.fsStyle & BTNS_SEP) == 0 && (button.fsState & TBSTATE_HIDDEN) == 0 &&
         (button.fsState & TBSTATE_ENABLED) != 0;
}

// The next focusable button from `from` in `step` (+1 or -1), wrapping
// round; `from` itself when no other is focusable.
int NextFocusable(int from, int step) {
  for (int n = 1; n <= kButtonCount; ++n) {
    int index = ((from + step * n) % kButtonCount + kButtonCount) % kButtonCount;
    if (Focusable(index)) {
      return index;
    }
  }
  return from;
}

// The button the keyboard is on is the toolbar's hot item. It is set only
// while the toolbar has the focus, so the hot look is the focus's.
void SetKeyboardButton(int index) {
  SendMessageA(app.toolbar, TB_SETHOTITEM, static_cast<WPARAM>(index), 0);
}

// Start/Stop, or the first button after it that can be pressed.
int FirstKeyboardButton() {
  return Focusable(kStartStopIndex) ? kStartStopIndex : NextFocusable(kStartStopIndex, 1);
}

void PressKeyboardButton(HWND bar) {
  int index = HotItem();
  if (index < 0 || !Focusable(index)) {
    return;
  }
  if (index == kMoreButtonIndex) {
    // The key's character is queued already; the menu would take it as
    // the choice of its (not yet selected) item and close at once.
    MSG typed;
    PeekMessageA(&typed, bar, WM_CHAR, WM_CHAR, PM_REMOVE);
    ShowContextMenu(GetParent(bar), MenuKind::Keyboard, 0);
    return;
  }
  TBBUTTON button{};
  SendMessageA(bar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
  SendMessageA(GetParent(bar), WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED), reinterpret_cast<LPARAM>(bar));
}

bool OnToolbarKey(HWND bar, WPARAM key, LPARAM flags) {
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      SetKeyboardButton(NextFocusable(HotItem() < 0 ? kStartStopIndex : HotItem(), -1));
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      SetKeyboardButton(NextFocusable(HotItem() < 0 ? kMoreButtonIndex : HotItem(), 1));
      return true;
    case VK_SPACE:
    case VK_RETURN:
      // A held key presses once: Start/Stop must not flicker on and off.
      if (FirstPress(flags)) {
        PressKeyboardButton(bar);
      }
      return true;
    default:
      return false;
  }
}

// The control draws the hot button raised but no focus rectangle: one goes
// inside the hot button while the toolbar has the focus.
bool HotButtonFocusRect(HWND bar, HDC, RECT* r) {
  int index = HotItem();
  if (index < 0 || !SendMessageA(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(r))) {
    return false;
  }
  int inset = ScaleToDpi(3, app.dpi);
  InflateRect(r, -inset, -inset);
  return true;
}

// The dialog manager (the main window goes through IsDialogMessage) would
// take the arrows to move the focus within a group and Enter to press a
// default button; on the toolbar they move between and press its buttons.
LRESULT CALLBACK ToolbarKeysProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  switch (message) {
    case WM_GETDLGCODE:
      return DialogCodeWithEnter(bar, wParam, lParam, DLGC_WANTARROWS);
    case WM_KEYDOWN:
      if (OnToolbarKey(bar, wParam, lParam)) {
        return 0;
      }
      break;
    case WM_SETFOCUS:
      DefSubclassProc(bar, message, wParam, lParam);
      SetKeyboardButton(FirstKeyboardButton());
      InvalidateRect(bar, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      SetKeyboardButton(-1);
      InvalidateRect(bar, nullptr, TRUE);
      break;
    case WM_MOUSELEAVE: {
      // The highlight is anchored, so the pointer leaving does not take the
      // keyboard's button away; without the focus nothing stays raised.
      LRESULT result = DefSubclassProc(bar, message, wParam, lParam);
      if (GetFocus() != bar) {
        SetKeyboardButton(-1);
      }
      return result;
    }
    case WM_PAINT:
      PaintWithFocusRect(bar, HotButtonFocusRect);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(bar, ToolbarKeysProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(bar, message, wParam, lParam);
}

// The toolbar's images mapped to the system colours, every pixel that is not
// the button face painted `colour`: an image list masked by the face.
HIMAGELIST OneColourImages(COLORREF colour) {
  const int size = toolbar.imageSize;
  const int width = size * kImageCount;
  HBITMAP mapped = CreateMappedBitmap(ProgramInstance(), BitmapOfSize(size), 0, nullptr, 0);
  if (mapped == nullptr) {
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -size;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP recoloured = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool read = recoloured != nullptr && GetDIBits(screen, mapped, 0, static_cast<UINT>(size), bits, &info,
                                                 DIB_RGB_COLORS) == size;
  ReleaseDC(nullptr, screen);
  DeleteObject(mapped);
  if (!read) {
    DeleteObject(recoloured);
    return nullptr;
  }
  // DIB pixels are 0x00RRGGBB.
  auto pixel = [](COLORREF c) { return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  uint32_t* p = static_cast<uint32_t*>(bits);
  for (int i = 0; i < width * size; ++i) {
    p[i] = (p[i] & 0xFFFFFF) == pixel(face) ? pixel(face) : pixel(colour);
  }
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kImageCount, 0);
  if (list != nullptr) {
    ImageList_AddMasked(list, recoloured, face);
  }
  DeleteObject(recoloured);
  return list;
}

// The images of a disabled button. The toolbar etches them from the images'
// outlines in the highlight and shadow colours, which in a high-contrast or
// dark scheme makes a disabled button look enabled, or its image vanish
// into the face; there they are the images in one colour, the scheme's grey
// (see base/colour_scheme.h), and a disabled text loses the etching's light
// copy.
void ApplyDisabledImages() {
  TextColours disabled = SystemTextColours(SchemeText::DisabledText);
  HIMAGELIST list = nullptr;
  if (!disabled.own) {
    list = OneColourImages(disabled.text);
  }
  SendMessageA(app.toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  if (toolbar.disabledImages != nullptr) {
    ImageList_Destroy(toolbar.disabledImages);  // the toolbar does not own the lists it is given
  }
  toolbar.disabledImages = list;
}

}  // namespace

LRESULT OnToolbarCustomDraw(NMTBCUSTOMDRAW* draw) {
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return toolbar.disabledImages != nullptr ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT:
      if ((draw->nmcd.uItemState & CDIS_DISABLED) != 0) {
        draw->clrBtnHighlight = draw->clrBtnFace;
        return TBCDRF_NOETCHEDEFFECT;
      }
      return CDRF_DODEFAULT;
    default:
      return CDRF_DODEFAULT;
  }
}

void CreateToolbar(HWND parent) {
  // The text of Start/Stop comes from the engine's first button state.
  const TBBUTTON buttons[] = {
      {0, CMD_START_STOP, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, -1},
      {2, CMD_SNAP, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
      {3, CMD_RESET, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 1},
      {SeparatorWidth(), 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, -1},
      {4, CMD_MORE, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 0, 2},
  };
  toolbar.imageSize = ToolbarImageSize(app.dpi);
  // The record size is the platform's own: a 64-bit TBBUTTON is 32 bytes,
  // not the 20 of the 32-bit layout, and a wrong size misreads the array.
  app.toolbar = CreateToolbarEx(parent,
                                WS_CHILD | WS_TABSTOP | TBSTYLE_LIST | TBSTYLE_FLAT | CCS_NODIVIDER |
                                    CCS_NOPARENTALIGN | CCS_NORESIZE,
                                IDC_TOOLBAR, kImageCount, ProgramInstance(), BitmapOfSize(toolbar.imageSize), buttons,
                                kButtonCount, 0,
                                0, toolbar.imageSize, toolbar.imageSize, sizeof(TBBUTTON));
  HFONT font = FontForWindowDpi();
  if (font != nullptr) {
    SendMessageA(app.toolbar, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  if (toolbar.font != nullptr) {
    DeleteObject(toolbar.font);  // the toolbar that had it is gone
  }
  toolbar.font = font;
  SendMessageA(app.toolbar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>("Snap\0Reset\0More...\0"));
  ApplyDisabledImages();
  KeepButtonProportions();
  SendMessageA(app.toolbar, TB_SETANCHORHIGHLIGHT, TRUE, 0);
  SetWindowSubclass(app.toolbar, ToolbarKeysProc, kKeysSubclass, 0);
  int width = 0;
  int height = 0;
  ToolbarButtonSize(&width, &height);
  MoveWindow(app.toolbar, 0, 0, VisibleWidth(), height, FALSE);
}

void ReleaseToolbarFont() {
  if (toolbar.font != nullptr) {
    DeleteObject(toolbar.font);
    toolbar.font = nullptr;
  }
}

void RescaleToolbar() {
  if (app.toolbar == nullptr) {
    return;
  }
  // A toolbar's image size is fixed once its images are in: a new DPI
  // takes a new toolbar with the images, font and separator of that DPI.
  HWND parent = GetParent(app.toolbar);
  bool visible = IsWindowVisible(app.toolbar) != 0;
  bool focused = GetFocus() == app.toolbar;
  DestroyWindow(app.toolbar);
  app.toolbar = nullptr;
  if (toolbar.images != nullptr) {
    DeleteObject(toolbar.images);  // the new toolbar loads its own
    toolbar.images = nullptr;
  }
  CreateToolbar(parent);
  ApplyButtonRow(ButtonStateTable[engine.engineState]);
  if (visible) {
    ShowWindow(app.toolbar, SW_SHOWNA);
  }
  if (focused) {
    SetFocus(app.toolbar);  // a keyboard user stays on the buttons
  }
}

void ReloadToolbarImages() {
  if (app.toolbar == nullptr) {
    return;
  }
  // Reloaded in place so that their grey maps to the new button face (and
  // black, dark grey and white to the text, shadow and highlight). The
  // toolbar maps the colours of the images it loads at its creation, but
  // not of those TB_REPLACEBITMAP loads from a resource: those come mapped
  // here, as a bitmap of their own.
  HBITMAP mapped = CreateMappedBitmap(ProgramInstance(), BitmapOfSize(toolbar.imageSize), 0, nullptr, 0);
  if (mapped == nullptr) {
    return;
  }
  TBREPLACEBITMAP replace{};
  if (toolbar.images != nullptr) {
    replace.nIDOld = reinterpret_cast<UINT_PTR>(toolbar.images);
  } else {
    replace.hInstOld = ProgramInstance();
    replace.nIDOld = static_cast<UINT_PTR>(BitmapOfSize(toolbar.imageSize));
  }
  replace.nIDNew = reinterpret_cast<UINT_PTR>(mapped);
  replace.nButtons = kImageCount;
  SendMessageA(app.toolbar, TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace));
  if (toolbar.images != nullptr) {
    DeleteObject(toolbar.images);
  }
  toolbar.images = mapped;
  // The control keeps the system's colours of its own: it hears of the change from here.
  SendMessageA(app.toolbar, WM_SYSCOLORCHANGE, 0, 0);
  ApplyDisabledImages();
  KeepButtonProportions();
  InvalidateRect(app.toolbar, nullptr, TRUE);
}

void ToolbarButtonSize(int* width, int* height) {
  if (app.toolbar == nullptr) {
    *width = 0;
    *height = 0;
    return;
  }
  DWORD size = static_cast<DWORD>(SendMessageA(app.toolbar, TB_GETBUTTONSIZE, 0, 0));
  *width = LOWORD(size);
  *height = HIWORD(size);
}

void PlaceToolbar(int width, int height) {
  if (Compact != 0 || app.toolbar == nullptr) {
    return;
  }
  int w = 0;
  int h = 0;
  ToolbarButtonSize(&w, &h);
  SetWindowPos(app.toolbar, nullptr, (width - VisibleWidth()) / 2, height - h - ClientMargin(app.dpi), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

void SetStartStopButton(int32_t label) {
  TBBUTTONINFOA info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_IMAGE | TBIF_TEXT;
  info.iImage = label;
  info.pszText = const_cast<char*>(StartStopText(label));
  SendMessageA(app.toolbar, TB_SETBUTTONINFOA, CMD_START_STOP, reinterpret_cast<LPARAM>(&info));
  KeepButtonProportions();
  // The button's accessible name is its text: a reader on the button hears
  // "Start" become "Stop". Children of the toolbar's client object count
  // from 1, and the button is the first.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, app.toolbar, OBJID_CLIENT, 1);
}

void EnableToolbarButton(int32_t command, int32_t enabled) {
  SendMessageA(app.toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(enabled != 0, 0));
  // The keyboard leaves a button that can no longer be pressed (Reset after
  // a reset) for one that can, so Space always does something.
  int hot = HotItem();
  if (enabled == 0 && hot >= 0 && GetFocus() == app.toolbar && !Focusable(hot)) {
    SetKeyboardButton(FirstKeyboardButton());
  }
}

void FocusToolbar() {
  HWND window = MainWindowHandle();
  if (app.toolbar != nullptr && IsWindowVisible(app.toolbar)) {
    if (GetFocus() == app.toolbar) {
      SetKeyboardButton(FirstKeyboardButton());
    }
    SetFocus(app.toolbar);
  } else if (window != nullptr) {
    SetFocus(window);
  }
}

HMENU BuildContextMenu(HWND window, MenuKind kind) {
  HMENU bar = LoadMenuA(ProgramInstance(), MAKEINTRESOURCEA(IDM_CONTEXT));
  HMENU menu = GetSubMenu(bar, 0);
  int32_t mode = engine.mode;
  UINT radio = mode == ModeStopwatch ? CMD_STOPWATCH : (mode == ModeClock ? CMD_CLOCK : CMD_TIMER);
  CheckMenuRadioItem(menu, CMD_STOPWATCH, CMD_CLOCK, radio, MF_BYCOMMAND);
  const struct {
    UINT command;
    bool checked;
  } marks[] = {
      {CMD_COMPACT, Compact != 0},
      {CMD_FULL_SCREEN, IsZoomed(window) != 0},
      {CMD_ALWAYS_ON_TOP, AlwaysOnTop != 0},
      {CMD_MINIMIZE_TO_TRAY, MinimizeToTray != 0},
      {CMD_RESULTS_WINDOW, resultsWindow != nullptr && IsWindowVisible(resultsWindow) != 0},
  };
  for (const auto& mark : marks) {
    CheckMenuItem(menu, mark.command, MF_BYCOMMAND | (mark.checked ? MF_CHECKED : MF_UNCHECKED));
  }
  // The dialog would not open: the engine takes no typed time now.
  EnableMenuItem(menu, CMD_CUSTOM_TIME, MF_BYCOMMAND | (EngineAcceptsCustomTime() ? MF_ENABLED : MF_GRAYED));
  // Where the toolbar is not at hand, the menu starts with its commands.
  if (Compact != 0 || kind == MenuKind::Keyboard || kind == MenuKind::Tray) {
    const int32_t* row = ButtonStateTable[engine.engineState];
    auto greyed = [row](int column) { return row[column] != 0 ? 0u : static_cast<UINT>(MF_GRAYED); };
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING | greyed(ColumnSnap), CMD_SNAP, "&Snap");
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING | greyed(ColumnReset), CMD_RESET, "&Reset");
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING | greyed(ColumnStartStop), CMD_START_STOP,
                StartStopText(row[ColumnLabel]));
  }
  return bar;
}

void ShowContextMenu(HWND window, MenuKind kind, LPARAM position) {
  HMENU bar = BuildContextMenu(window, kind);
  TPMPARAMS exclude{};
  exclude.cbSize = sizeof exclude;
  bool excluding = false;
  POINT at{};
  bool underMoreButton = kind == MenuKind::MoreButton || (kind == MenuKind::Keyboard && Compact == 0);
  int keyboardButton = HotItem();  // where the keyboard was on the toolbar
  if (underMoreButton) {
    SendMessageA(app.toolbar, TB_GETRECT, CMD_MORE, reinterpret_cast<LPARAM>(&exclude.rcExclude));
    MapWindowPoints(app.toolbar, nullptr, reinterpret_cast<POINT*>(&exclude.rcExclude), 2);
    excluding = true;
    if (kind == MenuKind::Keyboard) {
      SetKeyboardButton(kMoreButtonIndex);
    }
  } else if (kind == MenuKind::Mouse) {
    at = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  } else if (kind == MenuKind::Tray) {
    const POINT* point = reinterpret_cast<const POINT*>(position);
    if (point != nullptr) {
      at = *point;
    } else {
      GetCursorPos(&at);
    }
  } else {  // the keyboard in the compact mode: under the window
    GetWindowRect(window, &exclude.rcExclude);
    excluding = true;
  }
  if (excluding) {
    at = {exclude.rcExclude.left, exclude.rcExclude.bottom};
  }
  TrackPopupMenuEx(GetSubMenu(bar, 0), TPM_VERTICAL | TPM_RIGHTBUTTON, at.x, at.y, window,
                   excluding ? &exclude : nullptr);
  DestroyMenu(bar);
  if (kind == MenuKind::Keyboard) {
    // The keyboard goes back to the button it was on: a toolbar with the
    // focus and no hot item would show no focus and take no Space.
    bool focused = GetFocus() == app.toolbar;
    SetKeyboardButton(focused ? (keyboardButton >= 0 ? keyboardButton : FirstKeyboardButton()) : -1);
  }
}
