/*
 * Plays the container's side of OLE embedding with fixed or preset answers and logs most calls as
 * text, arguments in parentheses. A test sets flags and values on the site, drives the control,
 * then compares the logs. The site hands its frame to the control through GetWindowContext, and
 * the frame keeps a log of its own plus the menu texts it was shown. Ambient properties and events
 * travel through IDispatch instead: the site answers from a map, while the event sink turns each
 * argument into a number. Callbacks run after the call is logged, so whatever they trigger appears
 * later in the log.
 */
#include "test_site.h"

#include <algorithm>

namespace Test {

namespace {

// Gives left, top, right, bottom: a rectangle from 10,20 to 110,70 becomes "10,20,110,70", not a
// width and height.
std::string RectText(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

} // namespace

CTestSite::CTestSite()
{
    // The window is visible because a child window counts as visible only when its parents are.
    // STATIC is a system class, so nothing has to be registered first.
    m_hWindow = CreateWindowExW(0, L"STATIC", L"container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
}

CTestSite::~CTestSite()
{
    DestroyWindow(m_hWindow);
}

STDMETHODIMP CTestSite::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    // The flags decide which site a control sees: m_bWindowless also grants IOleInPlaceSiteEx,
    // whereas m_bExtended alone doesn't grant the windowless interface. Each cast picks the
    // matching base, since the bases have separate vtables. IUnknown has one fixed answer, as COM
    // identity demands.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *object = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *object = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleInPlaceSiteEx && (m_bExtended || m_bWindowless))
        *object = static_cast<IOleInPlaceSiteEx*>(this);
    else if (iid == IID_IOleInPlaceSiteWindowless && m_bWindowless)
        *object = static_cast<IOleInPlaceSiteWindowless*>(this);
    else if (iid == IID_IDispatch)
        *object = static_cast<IDispatch*>(this);
    else if (iid == IID_IOleControlSite && m_bControlSite)
        *object = static_cast<IOleControlSite*>(this);
    if (!*object)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

std::vector<std::string> CTestSite::CallsNamed(const std::vector<std::string>& names) const
{
    std::vector<std::string> named;
    for (const std::string& call : calls) {
        // Cuts the arguments off: "OnFocus(1)" gives "OnFocus". Without a parenthesis find returns
        // npos and substr keeps the whole text. The full call, arguments included, is what gets
        // returned, in the order logged.
        const std::string name = call.substr(0, call.find('('));
        if (std::find(names.begin(), names.end(), name) != names.end())
            named.push_back(call);
    }
    return named;
}

STDMETHODIMP CTestSite::SaveObject()
{
    calls.push_back("SaveObject");
    return S_OK;
}

STDMETHODIMP CTestSite::GetMoniker(DWORD, DWORD, IMoniker** moniker)
{
    *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CTestSite::GetContainer(IOleContainer** container)
{
    *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CTestSite::ShowObject()
{
    calls.push_back("ShowObject");
    return S_OK;
}

STDMETHODIMP CTestSite::OnShowWindow(BOOL show)
{
    calls.push_back("OnShowWindow(" + std::to_string(show) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

STDMETHODIMP CTestSite::GetWindow(HWND* window)
{
    *window = m_hWindow;
    return S_OK;
}

STDMETHODIMP CTestSite::CanInPlaceActivate()
{
    calls.push_back("CanInPlaceActivate");
    return m_canInPlaceActivate;
}

STDMETHODIMP CTestSite::OnInPlaceActivate()
{
    calls.push_back("OnInPlaceActivate");
    return S_OK;
}

STDMETHODIMP CTestSite::OnUIActivate()
{
    calls.push_back("OnUIActivate");
    return S_OK;
}

STDMETHODIMP CTestSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                         LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info)
{
    // The cb value is read from the caller's structure, so the log shows whether the size was
    // filled in before the call.
    calls.push_back("GetWindowContext(" + std::to_string(info->cb) + ")");
    *frame = m_pFrame;
    // The caller receives its own reference to the frame and must release it. With no frame set it
    // gets null, still with S_OK.
    if (m_pFrame)
        m_pFrame->AddRef();
    *document = nullptr;
    *position = m_rcPosition;
    *clip = m_bClip ? m_rcClip : RECT{};
    return S_OK;
}

STDMETHODIMP CTestSite::OnUIDeactivate(BOOL undoable)
{
    calls.push_back("OnUIDeactivate(" + std::to_string(undoable) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::OnInPlaceDeactivate()
{
    calls.push_back("OnInPlaceDeactivate");
    return S_OK;
}

STDMETHODIMP CTestSite::OnPosRectChange(LPCRECT position)
{
    calls.push_back("OnPosRectChange(" + RectText(*position) + ")");
    // The callback lets a test act while the control is still inside its position request.
    if (onPosRectChange)
        onPosRectChange();
    return S_OK;
}

STDMETHODIMP CTestSite::OnInPlaceActivateEx(BOOL* noRedraw, DWORD flags)
{
    calls.push_back("OnInPlaceActivateEx(" + std::to_string(flags) + ")");
    *noRedraw = FALSE;
    return S_OK;
}

STDMETHODIMP CTestSite::OnInPlaceDeactivateEx(BOOL noRedraw)
{
    calls.push_back("OnInPlaceDeactivateEx(" + std::to_string(noRedraw) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::RequestUIActivate()
{
    calls.push_back("RequestUIActivate");
    return S_OK;
}

STDMETHODIMP CTestSite::CanWindowlessActivate()
{
    calls.push_back("CanWindowlessActivate");
    return S_OK;
}

STDMETHODIMP CTestSite::GetCapture()
{
    // S_FALSE is a success code too, so a caller has to compare with S_OK; SUCCEEDED would be true
    // either way.
    return m_bCapture ? S_OK : S_FALSE;
}

STDMETHODIMP CTestSite::SetCapture(BOOL capture)
{
    calls.push_back("SetCapture(" + std::to_string(capture) + ")");
    // Remembered so that GetCapture agrees with the last request.
    m_bCapture = capture != FALSE;
    return S_OK;
}

STDMETHODIMP CTestSite::GetFocus()
{
    // Stays S_FALSE even after SetFocus(TRUE), which is only logged.
    return S_FALSE;
}

STDMETHODIMP CTestSite::SetFocus(BOOL focus)
{
    calls.push_back("SetFocus(" + std::to_string(focus) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::GetDC(LPCRECT rect, DWORD, HDC* dc)
{
    calls.push_back("GetDC");
    // A null rectangle is stored as 0,0,0,0, the same as an empty one.
    m_rcDC = rect ? *rect : RECT{};
    // A memory DC keeps the drawing off the screen.
    m_hDC = CreateCompatibleDC(nullptr);
    *dc = m_hDC;
    return m_hDC ? S_OK : E_FAIL;
}

STDMETHODIMP CTestSite::ReleaseDC(HDC dc)
{
    calls.push_back("ReleaseDC");
    // The origin has to be read before DeleteDC, after which the handle is invalid. It shows
    // whether the control put the viewport back before returning the DC.
    GetViewportOrgEx(dc, &m_ptReturnedOrigin);
    DeleteDC(dc);
    return S_OK;
}

STDMETHODIMP CTestSite::InvalidateRect(LPCRECT rect, BOOL erase)
{
    calls.push_back("InvalidateRect(" + std::to_string(erase) + ")");
    // One entry per call keeps this list in step with the InvalidateRect log entries; null,
    // meaning the whole area, is stored as an empty rectangle.
    invalidated.push_back(rect ? *rect : RECT{});
    return S_OK;
}

STDMETHODIMP CTestSite::InvalidateRgn(HRGN region, BOOL erase)
{
    RECT box{};
    // Only the bounding box is logged, so an L-shaped region looks like a full rectangle. A null
    // region with erase set gives "InvalidateRgn(0,0,0,0,1)".
    if (region)
        GetRgnBox(region, &box);
    calls.push_back("InvalidateRgn(" + RectText(box) + "," + std::to_string(erase) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::ScrollRect(INT dx, INT dy, LPCRECT scroll, LPCRECT)
{
    calls.push_back("ScrollRect(" + std::to_string(dx) + "," + std::to_string(dy) + "," +
                    RectText(scroll ? *scroll : RECT{}) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::AdjustRect(LPRECT rect)
{
    // The rectangle is logged and left unchanged, so the caller goes on with the one it passed.
    calls.push_back("AdjustRect(" + RectText(*rect) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::OnControlInfoChanged()
{
    calls.push_back("OnControlInfoChanged");
    return S_OK;
}

STDMETHODIMP CTestSite::LockInPlaceActive(BOOL lock)
{
    calls.push_back("LockInPlaceActive(" + std::to_string(lock) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::GetExtendedControl(IDispatch** extended)
{
    *extended = this;
    // The site acts as its own extended control, and the pointer handed out needs a reference for
    // the caller to release.
    AddRef();
    return S_OK;
}

STDMETHODIMP CTestSite::TransformCoords(POINTL* himetric, POINTF* container, DWORD)
{
    // Twice the units, so that the answer cannot be mistaken for the control's own.
    container->x = static_cast<float>(2 * himetric->x);
    // A point of 100,250 comes back as 200,500. The flags are ignored, so the conversion runs from
    // himetric to container whatever direction was asked.
    container->y = static_cast<float>(2 * himetric->y);
    return S_OK;
}

STDMETHODIMP CTestSite::TranslateAccelerator(MSG* message, DWORD shift)
{
    calls.push_back("TranslateAccelerator(" + std::to_string(message->wParam) + "," +
                    std::to_string(shift) + ")");
    // S_OK tells the control that the site has handled the key.
    return S_OK;
}

STDMETHODIMP CTestSite::OnFocus(BOOL focus)
{
    calls.push_back("OnFocus(" + std::to_string(focus) + ")");
    return S_OK;
}

STDMETHODIMP CTestSite::ShowPropertyFrame()
{
    calls.push_back("ShowPropertyFrame");
    return S_OK;
}

STDMETHODIMP CTestSite::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

STDMETHODIMP CTestSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                               EXCEPINFO*, UINT*)
{
    // Noted before the lookup, so properties the site doesn't answer are listed as well.
    ambientsAsked.push_back(id);
    const auto found = ambients.find(id);
    // The end check must come before found->second is read below. An id missing from the map gives
    // an error rather than FALSE, which leaves the control to its default.
    if (!(flags & DISPATCH_PROPERTYGET) || found == ambients.end() || !result)
        return DISP_E_MEMBERNOTFOUND;
    V_VT(result) = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the stored value is mapped rather than copied.
    V_BOOL(result) = found->second ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// The frame.

STDMETHODIMP CTestFrame::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IOleWindow && iid != IID_IOleInPlaceUIWindow &&
        iid != IID_IOleInPlaceFrame)
        return E_NOINTERFACE;
    *object = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP CTestFrame::GetWindow(HWND* window)
{
    *window = nullptr;
    // The frame has no window of its own, and callers must cope with that failure.
    return E_FAIL;
}

STDMETHODIMP CTestFrame::SetBorderSpace(LPCBORDERWIDTHS widths)
{
    calls.push_back(widths ? "SetBorderSpace" : "SetBorderSpace(null)");
    return S_OK;
}

STDMETHODIMP CTestFrame::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR)
{
    calls.push_back(object ? "SetActiveObject" : "SetActiveObject(null)");
    return S_OK;
}

STDMETHODIMP CTestFrame::InsertMenus(HMENU menu, LPOLEMENUGROUPWIDTHS widths)
{
    calls.push_back("InsertMenus");
    AppendMenuW(menu, MF_STRING, 1, L"&File");
    // The count must match the single item appended above, because the control uses the group
    // widths to place its own menus after the container's.
    widths->width[0] = 1;
    return S_OK;
}

STDMETHODIMP CTestFrame::SetMenu(HMENU menu, HOLEMENU descriptor, HWND)
{
    // Either argument missing is logged as "(null)", so a plain "SetMenu" means both were given.
    calls.push_back(std::string("SetMenu") + (menu && descriptor ? "" : "(null)"));
    // The texts are copied now because the menu may be destroyed later. Each call replaces the
    // previous list, and a null menu leaves it empty.
    menuItems.clear();
    for (int index = 0; menu && index < GetMenuItemCount(menu); ++index) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(index), text, 64, MF_BYPOSITION);
        menuItems.push_back(text);
    }
    return S_OK;
}

STDMETHODIMP CTestFrame::RemoveMenus(HMENU)
{
    calls.push_back("RemoveMenus");
    return S_OK;
}

STDMETHODIMP CTestFrame::EnableModeless(BOOL enable)
{
    calls.push_back("EnableModeless(" + std::to_string(enable) + ")");
    return S_OK;
}

// The sink.

STDMETHODIMP CEventSink::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    // The events interface's own IID is refused, so a connection point must settle for IDispatch
    // to connect this sink.
    if (iid != IID_IUnknown && iid != IID_IDispatch)
        return E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP CEventSink::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

STDMETHODIMP CEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                EXCEPINFO*, UINT*)
{
    FiredEvent fired{id, {}};
    // The arguments come last to first.
    for (UINT index = parameters->cArgs; index-- > 0;) {
        // With three arguments the index runs 2, 1, 0, which restores the declared order. Testing
        // before decrementing keeps the unsigned index from wrapping when there are none.
        VARIANT number{};
        // VT_ERROR, which also marks an omitted optional argument, is read directly because
        // VariantChangeType won't convert it. Text such as "12" becomes 12, and a value that can't
        // be converted is stored as 0 so that later arguments keep their positions.
        if (V_VT(&parameters->rgvarg[index]) == VT_ERROR)
            fired.arguments.push_back(V_ERROR(&parameters->rgvarg[index]));
        else if (SUCCEEDED(VariantChangeType(&number, &parameters->rgvarg[index], 0, VT_I4)))
            fired.arguments.push_back(V_I4(&number));
        else
            fired.arguments.push_back(0);
    }
    events.push_back(fired);
    // Runs after the event is stored, so the callback finds it last in the list, and changes it
    // makes through the parameters don't alter the record.
    if (onInvoke)
        onInvoke(id, parameters);
    return S_OK;
}

STDMETHODIMP CAdviseSink::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IAdviseSink)
        return E_NOINTERFACE;
    *object = static_cast<IAdviseSink*>(this);
    AddRef();
    return S_OK;
}

// Ids come in firing order with repeats kept, so a test can compare whole sequences.
std::vector<DISPID> CEventSink::Ids() const
{
    std::vector<DISPID> ids;
    for (const FiredEvent& fired : events)
        ids.push_back(fired.id);
    return ids;
}

} // namespace Test
