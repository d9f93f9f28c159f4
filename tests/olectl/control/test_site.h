// A container's site for one control, which records what the control asks of it, and a sink that
// records the events that the control fires.
#pragma once

#include <support/testing.h>

#include <corvexwin/olectl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Test {

/// The container's frame, which records the calls that it gets.
class CTestFrame : public IOleInPlaceFrame {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetBorder(LPRECT) override { return E_NOTIMPL; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override;
    STDMETHODIMP InsertMenus(HMENU menu, LPOLEMENUGROUPWIDTHS widths) override;
    STDMETHODIMP SetMenu(HMENU menu, HOLEMENU descriptor, HWND window) override;
    STDMETHODIMP RemoveMenus(HMENU menu) override;
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL enable) override;
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    std::vector<std::string> calls;
    /// The texts of the shared menu's items when SetMenu last got one.
    std::vector<std::wstring> menuItems;
    ULONG m_nReferences = 1;
};

/// A client site that is also an in-place site, optionally an extended or windowless one, and
/// the ambient-property dispatch of its container.
class CTestSite : public IOleClientSite,
                  public IOleInPlaceSiteWindowless,
                  public IDispatch,
                  public IOleControlSite {
public:
    /// The site's window is a top-level window of the test's own.
    CTestSite();
    ~CTestSite();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }

    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
    STDMETHODIMP GetContainer(IOleContainer** container) override;
    STDMETHODIMP ShowObject() override;
    STDMETHODIMP OnShowWindow(BOOL show) override;
    STDMETHODIMP RequestNewObjectLayout() override;

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override;
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override;
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                  LPRECT position, LPRECT clip,
                                  LPOLEINPLACEFRAMEINFO info) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT position) override;

    // IOleInPlaceSiteEx
    STDMETHODIMP OnInPlaceActivateEx(BOOL* noRedraw, DWORD flags) override;
    STDMETHODIMP OnInPlaceDeactivateEx(BOOL noRedraw) override;
    STDMETHODIMP RequestUIActivate() override;

    // IOleInPlaceSiteWindowless
    STDMETHODIMP CanWindowlessActivate() override;
    STDMETHODIMP GetCapture() override;
    STDMETHODIMP SetCapture(BOOL capture) override;
    STDMETHODIMP GetFocus() override;
    STDMETHODIMP SetFocus(BOOL focus) override;
    STDMETHODIMP GetDC(LPCRECT rect, DWORD flags, HDC* dc) override;
    STDMETHODIMP ReleaseDC(HDC dc) override;
    STDMETHODIMP InvalidateRect(LPCRECT rect, BOOL erase) override;
    STDMETHODIMP InvalidateRgn(HRGN region, BOOL erase) override;
    STDMETHODIMP ScrollRect(INT dx, INT dy, LPCRECT scroll, LPCRECT clip) override;
    STDMETHODIMP AdjustRect(LPRECT rect) override;
    STDMETHODIMP OnDefWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }

    // IDispatch, for the ambient properties.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                        EXCEPINFO*, UINT*) override;

    // IOleControlSite, when it is switched on.
    STDMETHODIMP OnControlInfoChanged() override;
    STDMETHODIMP LockInPlaceActive(BOOL lock) override;
    STDMETHODIMP GetExtendedControl(IDispatch** extended) override;
    STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
    STDMETHODIMP TranslateAccelerator(MSG* message, DWORD shift) override;
    STDMETHODIMP OnFocus(BOOL focus) override;
    STDMETHODIMP ShowPropertyFrame() override;

    /// The calls in order, as "Name" or "Name(argument)".
    std::vector<std::string> calls;
    /// The calls with those names only, in order.
    std::vector<std::string> CallsNamed(const std::vector<std::string>& names) const;

    HWND m_hWindow = nullptr;
    RECT m_rcPosition = {10, 10, 110, 60};
    /// Null: no clip.
    bool m_bClip = true;
    RECT m_rcClip = {0, 0, 400, 300};
    HRESULT m_canInPlaceActivate = S_OK;
    /// Given to the control by GetWindowContext when set.
    CTestFrame* m_pFrame = nullptr;
    bool m_bExtended = false;
    bool m_bWindowless = false;
    bool m_bControlSite = false;
    /// Boolean ambients by id; the others are not given.
    std::map<DISPID, BOOL> ambients{{DISPID_AMBIENT_AUTOCLIP, TRUE},
                                    {DISPID_AMBIENT_MESSAGEREFLECT, TRUE},
                                    {DISPID_AMBIENT_USERMODE, TRUE},
                                    {DISPID_AMBIENT_SHOWGRABHANDLES, FALSE},
                                    {DISPID_AMBIENT_SHOWHATCHING, FALSE}};

    // What the windowless services were given.
    bool m_bCapture = false;
    std::vector<RECT> invalidated;
    RECT m_rcDC = {};
    /// The DC handed out, and its viewport origin when it came back.
    HDC m_hDC = nullptr;
    POINT m_ptReturnedOrigin = {};
    /// The ambient properties asked for, in order.
    std::vector<DISPID> ambientsAsked;
    /// Runs inside OnPosRectChange.
    std::function<void()> onPosRectChange;
    ULONG m_nReferences = 1;
};

/// A view and data advise sink that counts what it is told.
class CAdviseSink : public IAdviseSink {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { ++dataChanges; }
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { ++viewChanges; }
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override {}
    STDMETHODIMP_(void) OnClose() override {}

    int dataChanges = 0;
    int viewChanges = 0;
    ULONG m_nReferences = 1;
};

/// One event as a sink received it: its id and its arguments, first to last, as numbers.
struct FiredEvent {
    DISPID id;
    std::vector<long> arguments;
};

/// A sink of any outgoing dispatch interface.
class CEventSink : public IDispatch {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO*, UINT*) override;

    std::vector<DISPID> Ids() const;

    std::vector<FiredEvent> events;
    /// Runs inside each event, after it was recorded, and may change the arguments.
    std::function<void(DISPID, DISPPARAMS*)> onInvoke;
    ULONG m_nReferences = 1;
};

} // namespace Test
