// The client site, in-place site and control site that a hosted control calls back into.
#include <corvexwin/olectl/control_site.h>

#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_container.h>

namespace Ryk {

namespace {

/// The container window's handle; null when it has none.
HWND ContainerWindow(const COleControlSite& site) noexcept
{
    const CWnd* window = site.m_pContainer ? site.m_pContainer->m_pWindow : nullptr;
    return window ? window->m_hWnd : nullptr;
}

// Without a window the call fails and the rectangle stays empty.
RECT ContainerClientRect(const COleControlSite& site) noexcept
{
    RECT client{};
    ::GetClientRect(ContainerWindow(site), &client);
    return client;
}

} // namespace

STDMETHODIMP COleControlSite::XOleClientSite::SaveObject()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleClientSite::GetMoniker(DWORD /*assign*/, DWORD /*which*/,
                                                         IMoniker** /*moniker*/)
{
    return E_NOTIMPL;
}

// The reference obtained by QuerySelf goes to the control, which has to release it.
STDMETHODIMP COleControlSite::XOleClientSite::GetContainer(IOleContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = nullptr;
    return Owner().m_pContainer->QuerySelf(IID_IOleContainer, reinterpret_cast<void**>(container));
}

// A control may call this in the middle of its activation verb, so AttachWindow can run here and
// once more in FinishActivation.
STDMETHODIMP COleControlSite::XOleClientSite::ShowObject()
{
    return ComMethod([](COleControlSite& site) {
        site.AttachWindow();
        return S_OK;
    });
}

STDMETHODIMP COleControlSite::XOleClientSite::OnShowWindow(BOOL /*show*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleClientSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

// The container's window is the parent for the control's window; without it the control gets
// E_FAIL and a null handle.
STDMETHODIMP COleControlSite::XOleIPSite::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = ContainerWindow(Owner());
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::XOleIPSite::ContextSensitiveHelp(BOOL /*enterMode*/)
{
    return E_NOTIMPL;
}

// Always agrees; a refusal here would stop the in-place activation that ActivateInPlace asks for.
STDMETHODIMP COleControlSite::XOleIPSite::CanInPlaceActivate()
{
    return S_OK;
}

// Nothing to do yet: the window is attached by ShowObject or at the end of the activation.
STDMETHODIMP COleControlSite::XOleIPSite::OnInPlaceActivate()
{
    return S_OK;
}

// The container keeps track of which control is active in the user interface, so the site only
// passes on the news, here and in OnUIDeactivate.
STDMETHODIMP COleControlSite::XOleIPSite::OnUIActivate()
{
    COleControlSite& site = Owner();
    site.m_pContainer->OnUIActivate(&site);
    return S_OK;
}

// Called by the control while it activates. The position is m_rect as it stands at that moment,
// which is how ActivateInPlace gets a hidden control to open off the screen. The clip is the
// container's whole client area.
STDMETHODIMP COleControlSite::XOleIPSite::GetWindowContext(IOleInPlaceFrame** frame,
                                                           IOleInPlaceUIWindow** document,
                                                           RECT* position, RECT* clip,
                                                           OLEINPLACEFRAMEINFO* frameInfo)
{
    if (!frame || !document || !position || !clip || !frameInfo)
        return E_POINTER;
    *frame = nullptr;
    *document = nullptr;
    // The document window stays null, which tells the control that it is the same as the frame.
    // The frame's reference passes to the control.
    return ComMethod([&](COleControlSite& site) {
        if (FAILED(site.m_pContainer->QuerySelf(IID_IOleInPlaceFrame,
                                                reinterpret_cast<void**>(frame)))) {
            *frame = nullptr;
            return E_FAIL;
        }
        *position = site.m_rect;
        *clip = ContainerClientRect(site);
        // The container offers no accelerators, so the table is null and its count 0.
        frameInfo->fMDIApp = FALSE;
        frameInfo->hwndFrame = ContainerWindow(site);
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
        return S_OK;
    });
}

// S_FALSE tells the control that nothing was scrolled.
STDMETHODIMP COleControlSite::XOleIPSite::Scroll(SIZE /*extent*/)
{
    return S_FALSE;
}

STDMETHODIMP COleControlSite::XOleIPSite::OnUIDeactivate(BOOL /*undoable*/)
{
    COleControlSite& site = Owner();
    site.m_pContainer->OnUIDeactivate(&site);
    return S_OK;
}

// The control's window goes away with the in-place state, so the site lets go of it here.
STDMETHODIMP COleControlSite::XOleIPSite::OnInPlaceDeactivate()
{
    return ComMethod([](COleControlSite& site) {
        site.DetachWindow();
        return S_OK;
    });
}

STDMETHODIMP COleControlSite::XOleIPSite::DiscardUndoState()
{
    return S_OK;
}

// No undo is kept; the control only leaves its user-interface state. Before the activation, or for
// a control without the in-place interface, there is nothing to call.
STDMETHODIMP COleControlSite::XOleIPSite::DeactivateAndUndo()
{
    if (IOleInPlaceObject* object = Owner().m_pInPlaceObject)
        object->UIDeactivate();
    return S_OK;
}

// A control that wants another place only asks; it moves when the site calls SetObjectRects. The
// place is recorded first, so m_rect has it even when E_UNEXPECTED is returned. MoveWindow can
// cause this call through SetExtent and therefore sets its rectangle again afterwards.
STDMETHODIMP COleControlSite::XOleIPSite::OnPosRectChange(const RECT* position)
{
    if (!position)
        return E_POINTER;
    COleControlSite& site = Owner();
    site.m_rect = *position;
    if (!site.m_pInPlaceObject)
        return E_UNEXPECTED;
    const RECT client = ContainerClientRect(site);
    return site.m_pInPlaceObject->SetObjectRects(&site.m_rect, &client);
}

// What was read at the end of the activation is out of date now, so it is read again.
STDMETHODIMP COleControlSite::XOleControlSite::OnControlInfoChanged()
{
    Owner().GetControlInfo();
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleControlSite::LockInPlaceActive(BOOL /*lock*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleControlSite::GetExtendedControl(IDispatch** /*extended*/)
{
    return E_NOTIMPL;
}

// Converts a point or a size between HIMETRIC and the pixels of the container. It needs one
// direction and one kind in `flags`: to the container wins over to HIMETRIC, and size over
// position. Without either pair the call is refused.
STDMETHODIMP COleControlSite::XOleControlSite::TransformCoords(POINTL* himetric, POINTF* container,
                                                               DWORD flags)
{
    if (!himetric || !container)
        return E_POINTER;
    const BOOL toContainer = (flags & XFORMCOORDS_HIMETRICTOCONTAINER) != 0;
    const BOOL toHimetric = !toContainer && (flags & XFORMCOORDS_CONTAINERTOHIMETRIC);
    const BOOL asSize = (flags & XFORMCOORDS_SIZE) != 0;
    const BOOL asPosition = !asSize && (flags & XFORMCOORDS_POSITION);
    if ((!toContainer && !toHimetric) || (!asSize && !asPosition))
        return E_INVALIDARG;

    // The origin travels with the value, so that a size is the difference of two points; y
    // grows upwards in HIMETRIC.
    POINT points[2] = {};
    // The container's floats lose their fraction here, since the device context converts whole
    // numbers only: 10.9 becomes 10.
    if (toContainer)
        points[1] = {himetric->x, himetric->y};
    else
        points[1] = {static_cast<LONG>(container->x), static_cast<LONG>(container->y)};
    // Before the control has a window the handle is null, and GetDC then gives the context of the
    // whole screen.
    HWND window = Owner().m_hWnd;
    HDC dc = GetDC(window);
    SetMapMode(dc, MM_HIMETRIC);
    if (toContainer)
        LPtoDP(dc, points, 2);
    else
        DPtoLP(dc, points, 2);
    ReleaseDC(window, dc);

    // If the device maps 2540 units to 96 pixels, (2540, 2540) comes out as (96, -96) with the
    // origin at (0, 0). As a size that is 96 - 0 by 0 - (-96), so 96 by 96; as a position it stays
    // (96, -96). The reversed y difference keeps sizes positive in both directions.
    const POINT converted =
        asSize ? POINT{points[1].x - points[0].x, points[0].y - points[1].y} : points[1];
    if (toContainer) {
        container->x = static_cast<float>(converted.x);
        container->y = static_cast<float>(converted.y);
    } else {
        *himetric = {converted.x, converted.y};
    }
    return S_OK;
}

// Keys that the control passes up are not translated by the site, and the control is told so.
STDMETHODIMP COleControlSite::XOleControlSite::TranslateAccelerator(MSG* /*message*/,
                                                                    DWORD /*modifiers*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleControlSite::OnFocus(BOOL /*gotFocus*/)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleControlSite::ShowPropertyFrame()
{
    return E_NOTIMPL;
}

} // namespace Ryk
