// The About box's page: a live page of the product site in the embedded
// browser, which the box grows to show once it has loaded.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <ocidl.h>

// Attaches a BrowserEventSink to the browser in `host`, writes the browser emulation
// value for the program and starts the navigation to `address`.
void NavigateAboutPage(HWND host, const char* address, HWND box);

// The refit on each tick of timer 1: the box ends just below the page, at
// most about 224 dialog units of page and never past the work area.
void FitAboutBoxToPage(HWND box, HWND host);

// The browser's event sink: it listens to DWebBrowserEvents2 until the first
// navigation completes (then starts timer 1 on the box, 100 ms) or fails.
class BrowserEventSink final : public IDispatch {
 public:
  explicit BrowserEventSink(HWND box) : box_(box) {}
  bool Advise(IUnknown* control);  // on the control's DWebBrowserEvents2
  void Unadvise();                 // safe to call twice
  bool IsAdvised() const { return point_ != nullptr; }

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** out) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

 private:
  ~BrowserEventSink() = default;
  HWND box_;
  IConnectionPoint* point_ = nullptr;
  DWORD cookie_ = 0;
  LONG refs_ = 1;
};

// The box's end: the sink leaves the browser if the navigation never ended.
void ReleaseAboutPageSink();
