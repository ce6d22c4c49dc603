// The About box's page: the navigation with the browser's event sink, and
// the fit of the box to the page once it has loaded.
#include "help/about_page.h"

#include <exdisp.h>
#include <exdispid.h>
#include <mshtml.h>
#include <shlwapi.h>

#include "help/about_layout.h"
#include "help/web_host.h"
#include "resources/resource.h"

namespace {

constexpr char kEmulationKey[] = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
constexpr LONG kNavigateFlags = navNoHistory | navNoReadFromCache | navNoWriteToCache;  // 14
constexpr UINT kFitPeriodMs = 100;

BrowserEventSink* pageSink = nullptr;  // attached to the browser until its first navigation ends

// The page's root element and the measurements FitAboutBox needs. Moves the
// browser's bottom up one pixel first for a page in a standards mode above 7,
// so that its heights describe the content rather than the window.
bool MeasurePage(HWND host, IUnknown* control, AboutFitInput* in, IHTMLElement2** rootOut) {
  *rootOut = nullptr;
  IWebBrowser2* browser = nullptr;
  if (control == nullptr ||
      FAILED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser)))) {
    return false;
  }
  IDispatch* dispatch = nullptr;
  browser->get_Document(&dispatch);
  browser->Release();
  if (dispatch == nullptr) {
    return false;
  }
  IHTMLDocument3* document3 = nullptr;
  dispatch->QueryInterface(IID_IHTMLDocument3, reinterpret_cast<void**>(&document3));
  if (document3 == nullptr) {
    dispatch->Release();
    return false;
  }

  IHTMLElement* root = nullptr;
  bool backCompat = false;
  IHTMLDocument5* document5 = nullptr;
  if (SUCCEEDED(dispatch->QueryInterface(__uuidof(IHTMLDocument5), reinterpret_cast<void**>(&document5)))) {
    BSTR mode = nullptr;
    if (SUCCEEDED(document5->get_compatMode(&mode)) && mode != nullptr) {
      backCompat = lstrcmpW(mode, L"BackCompat") == 0;
    }
    SysFreeString(mode);
    document5->Release();
  }
  if (backCompat) {
    IHTMLDocument2* document2 = nullptr;
    if (SUCCEEDED(dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document2)))) {
      document2->get_body(&root);
      document2->Release();
    }
  } else {
    document3->get_documentElement(&root);
  }
  document3->Release();

  bool measured = false;
  if (root != nullptr) {
    IHTMLElement2* element = nullptr;
    if (SUCCEEDED(root->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&element)))) {
      IHTMLDocument6* document6 = nullptr;
      if (SUCCEEDED(dispatch->QueryInterface(__uuidof(IHTMLDocument6), reinterpret_cast<void**>(&document6)))) {
        VARIANT mode;
        VariantInit(&mode);
        if (SUCCEEDED(document6->get_documentMode(&mode)) && SUCCEEDED(VariantChangeType(&mode, &mode, 0, VT_R8)) &&
            mode.dblVal > 7) {
          RECT area;
          GetWindowRect(host, &area);
          in->browserBottom -= 1;
          SetWindowPos(host, nullptr, 0, 0, area.right - area.left, in->browserBottom - in->browserTop,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        VariantClear(&mode);
        document6->Release();
      }
      long scroll = 0;
      long client = 0;
      element->get_scrollHeight(&scroll);
      element->get_clientHeight(&client);
      in->scrollHeight = static_cast<int32_t>(scroll);
      in->clientHeight = static_cast<int32_t>(client);
      *rootOut = element;
      measured = true;
    } else {
      // A root without the element interface: the browser keeps its bottom.
      in->scrollHeight = 0;
      in->clientHeight = 0;
      measured = true;
    }
    root->Release();
  }
  dispatch->Release();
  return measured;
}

void StyleRoot(IHTMLElement2* element, bool pageScrolls) {
  IHTMLStyle* style = nullptr;
  if (FAILED(element->get_runtimeStyle(&style)) || style == nullptr) {
    return;
  }
  VARIANT face;
  face.vt = VT_BSTR;
  face.bstrVal = SysAllocString(L"buttonface");
  style->put_backgroundColor(face);
  VariantClear(&face);

  IHTMLStyle2* style2 = nullptr;
  if (SUCCEEDED(style->QueryInterface(IID_IHTMLStyle2, reinterpret_cast<void**>(&style2)))) {
    if (pageScrolls) {
      BSTR empty = SysAllocString(L"");
      style2->put_overflowY(empty);
      SysFreeString(empty);
    } else {
      bool keep = false;
      IHTMLCurrentStyle* current = nullptr;
      if (SUCCEEDED(element->get_currentStyle(&current)) && current != nullptr) {
        BSTR overflow = nullptr;
        if (SUCCEEDED(current->get_overflowY(&overflow)) && overflow != nullptr) {
          keep = lstrcmpW(overflow, L"hidden") == 0 || lstrcmpW(overflow, L"scroll") == 0;
        }
        SysFreeString(overflow);
        current->Release();
      }
      if (!keep) {
        BSTR hidden = SysAllocString(L"hidden");
        style2->put_overflowY(hidden);
        SysFreeString(hidden);
      }
    }
    style2->Release();
  }
  style->Release();
}

}  // namespace

void ReleaseAboutPageSink() {
  if (pageSink != nullptr) {
    pageSink->Unadvise();
    pageSink->Release();
    pageSink = nullptr;
  }
}

bool BrowserEventSink::Advise(IUnknown* control) {
  if (control == nullptr || point_ != nullptr) {
    return false;
  }
  IConnectionPointContainer* container = nullptr;
  if (FAILED(control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) {
    return false;
  }
  IConnectionPoint* point = nullptr;
  container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point);
  container->Release();
  if (point == nullptr) {
    return false;
  }
  DWORD cookie = 0;
  if (FAILED(point->Advise(static_cast<IDispatch*>(this), &cookie))) {
    point->Release();
    return false;
  }
  point_ = point;
  cookie_ = cookie;
  return true;
}

void BrowserEventSink::Unadvise() {
  if (point_ == nullptr) {
    return;
  }
  IConnectionPoint* point = point_;
  point_ = nullptr;  // before the call: the browser may release us inside it
  AddRef();
  point->Unadvise(cookie_);
  point->Release();
  Release();
}

STDMETHODIMP BrowserEventSink::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) BrowserEventSink::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

STDMETHODIMP_(ULONG) BrowserEventSink::Release() {
  LONG left = InterlockedDecrement(&refs_);
  if (left == 0) {
    delete this;
  }
  return static_cast<ULONG>(left);
}

STDMETHODIMP BrowserEventSink::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

STDMETHODIMP BrowserEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** out) {
  *out = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP BrowserEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

STDMETHODIMP BrowserEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  switch (id) {
    case DISPID_NAVIGATEERROR:
      Unadvise();  // the box keeps its upper part only
      return S_OK;
    case DISPID_NAVIGATECOMPLETE2:
      Unadvise();
      SetTimer(box_, TIMER_ABOUT_FIT, kFitPeriodMs, nullptr);
      return S_OK;
    default:
      return S_OK;
  }
}

void NavigateAboutPage(HWND host, const char* address, HWND box) {
  IUnknown* control = GetHostedControl(host);
  if (control == nullptr) {
    return;  // no browser: the box keeps its upper part
  }
  ReleaseAboutPageSink();
  pageSink = new BrowserEventSink(box);
  pageSink->Advise(control);

  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  DWORD zero = 0;
  SHSetValueA(HKEY_CURRENT_USER, kEmulationKey, PathFindFileNameA(program), REG_DWORD, &zero, sizeof zero);

  IWebBrowser2* browser = nullptr;
  if (SUCCEEDED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser)))) {
    wchar_t wide[512] = {};
    MultiByteToWideChar(CP_ACP, 0, address, -1, wide, 512);
    BSTR url = SysAllocString(wide);
    VARIANT flags;
    VariantInit(&flags);
    flags.vt = VT_I4;
    flags.lVal = kNavigateFlags;
    VARIANT none;
    VariantInit(&none);
    browser->Navigate(url, &flags, &none, &none, &none);
    SysFreeString(url);
    browser->Release();
  }
  control->Release();
}

void FitAboutBoxToPage(HWND box, HWND host) {
  RECT boxRect;
  GetWindowRect(box, &boxRect);
  RECT lines{0, 108, 0, 116};
  MapDialogRect(box, &lines);
  RECT client;
  GetClientRect(box, &client);
  POINT clientBottom{client.right, client.bottom};
  ClientToScreen(box, &clientBottom);

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(host, MONITOR_DEFAULTTONEAREST), &monitor);
  POINT work[2] = {{monitor.rcWork.left, monitor.rcWork.top}, {monitor.rcWork.right, monitor.rcWork.bottom}};
  MapWindowPoints(nullptr, box, work, 2);
  POINT boxTop{boxRect.left, boxRect.top};
  ScreenToClient(box, &boxTop);

  RECT browserRect;
  GetWindowRect(host, &browserRect);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&browserRect), 2);

  AboutFitInput in{};
  in.lineA = lines.top;
  in.lineB = lines.bottom;
  in.frame = boxRect.bottom - clientBottom.y;
  in.boxTop = boxTop.y;
  in.workTop = work[0].y;
  in.workBottom = work[1].y;
  in.browserTop = browserRect.top;
  in.browserBottom = browserRect.bottom;

  IUnknown* control = GetHostedControl(host);
  IHTMLElement2* root = nullptr;
  in.hasPage = MeasurePage(host, control, &in, &root);
  AboutFit fit = FitAboutBox(in);
  if (root != nullptr) {
    StyleRoot(root, fit.pageScrolls);
    root->Release();
  }
  if (control != nullptr) {
    control->Release();
  }

  SetWindowPos(host, nullptr, 0, 0, browserRect.right - browserRect.left, fit.browserBottom - in.browserTop,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  POINT bottom{0, fit.boxBottom};
  ClientToScreen(box, &bottom);
  int top = boxRect.top - fit.boxShift;
  SetWindowPos(box, nullptr, boxRect.left, top, boxRect.right - boxRect.left, bottom.y - top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}
