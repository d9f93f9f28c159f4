// A site's life, its link to the application's window object, and its dialog services.
#include <corvexwin/olectl/control_site.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_container.h>

#include <corvex/memory.h>

#include <olectl.h>

#include <memory>

namespace Ryk {

namespace {

/// The bits of an accelerator's flags that a mnemonic compares; FNOINVERT does not count.
constexpr BYTE MnemonicFlagMask = static_cast<BYTE>(~FNOINVERT);

/// The notification code with which a control's events are routed.
constexpr int ControlEventCode = -2;

} // namespace

YEX_INTERFACE_MAP(COleControlSite,
                  Answer::With<&COleControlSite::m_xOleClientSite>(IID_IOleClientSite),
                  Answer::With<&COleControlSite::m_xOleIPSite>(IID_IOleInPlaceSite),
                  Answer::With<&COleControlSite::m_xOleControlSite>(IID_IOleControlSite),
                  Answer::With<&COleControlSite::m_xAmbientProps>(IID_IDispatch),
                  Answer::With<&COleControlSite::m_xBoundObjectSite>(IID_IBoundObjectSite),
                  Answer::With<&COleControlSite::m_xNotifyDBEvents>(IID_INotifyDBEvents),
                  Answer::With<&COleControlSite::m_xRowsetNotify>(IID_IRowsetNotify))

COleControlSite::COleControlSite(COleControlContainer* container) : m_pContainer(container)
{
    VariantInit(&m_boundValue);
}

COleControlSite::~COleControlSite()
{
    // Leaving a data source may write a pending edit, which reads the control and the bound
    // value; both must still be there.
    LeaveDataSources();
    DetachWindow();
    ReleaseControl();
    VariantClear(&m_boundValue);
    m_dispatch.ReleaseDispatch();
}

void COleControlSite::ReleaseControl()
{
    DisconnectSink(m_eventIid, m_dwEventCookie);
    DisconnectSink(IID_IPropertyNotifySink, m_dwPropertyCookie);
    DisconnectSink(IID_INotifyDBEvents, m_dwDbEventsCookie);
    m_dwEventCookie = 0;
    m_dwPropertyCookie = 0;
    m_dwDbEventsCookie = 0;
    if (m_pInPlaceObject) {
        m_pInPlaceObject->InPlaceDeactivate();
        m_pInPlaceObject->Release();
        m_pInPlaceObject = nullptr;
    }
    if (m_pActiveObject) {
        m_pActiveObject->Release();
        m_pActiveObject = nullptr;
    }
    if (m_pObject) {
        m_pObject->SetClientSite(nullptr);
        m_pObject->Close(OLECLOSE_NOSAVE);
        m_pObject->Release();
        m_pObject = nullptr;
    }
}

BOOL COleControlSite::DestroyControl()
{
    m_pContainer->RemoveSite(this);
    ShowWindow(SW_HIDE);
    delete this;
    return TRUE;
}

HRESULT COleControlSite::DoVerb(LONG verb, MSG* message)
{
    if (!m_pObject)
        return E_UNEXPECTED;
    return m_pObject->DoVerb(verb, message, &m_xOleClientSite, 0, m_pContainer->m_pWindow->m_hWnd,
                             &m_rect);
}

void COleControlSite::LinkWindowObject(CWnd* windowObject)
{
    if (m_pWindow == windowObject) {
        windowObject->m_pControlSite = this;
        return;
    }
    if (m_pWindow && m_pWindow->m_pControlSite == this)
        m_pWindow->m_pControlSite = nullptr;
    m_pWindow = windowObject;
    if (windowObject)
        windowObject->m_pControlSite = this;
}

void COleControlSite::AttachWindow()
{
    HWND window = nullptr;
    if (m_pInPlaceObject && FAILED(m_pInPlaceObject->GetWindow(&window)))
        window = nullptr;
    if (window == m_hWnd)
        return;
    m_hWnd = window;
    if (window)
        m_pContainer->OnSiteWindowChanged(this, window);
    if (!m_pWindow)
        return;
    // The object may still name a window that the control has destroyed meanwhile.
    if (m_pWindow->m_hWnd && m_pWindow->m_hWnd != window)
        m_pWindow->Detach();
    if (window)
        m_pWindow->Attach(window);
    m_pWindow->m_pControlSite = this;
}

void COleControlSite::DetachWindow()
{
    m_hWnd = nullptr;
    if (!m_pWindow)
        return;
    if (m_pWindow->m_hWnd) {
        if (IsWindow(m_pWindow->m_hWnd) && *m_pWindow->GetOldWndProcAddr())
            m_pWindow->UnsubclassWindow();
        m_pWindow->Detach();
    }
    // Also without a handle: a creation that failed must not leave the object pointing here.
    m_pWindow->m_pControlSite = nullptr;
}

BOOL COleControlSite::RouteEvent(YEX_CONTROL_EVENT* event)
{
    const UINT id = static_cast<UINT>(m_nId);
    if (m_pWindow && m_pWindow->RouteCommand(id, ControlEventCode, event, nullptr))
        return TRUE;
    CWnd* container = m_pContainer->m_pWindow;
    return container && container->RouteCommand(id, ControlEventCode, event, nullptr);
}

HRESULT COleControlSite::GetControlInfo()
{
    m_controlInfo = {sizeof(CONTROLINFO), nullptr, 0, 0};
    CInterfacePtr<IOleControl> control;
    if (!m_pObject || FAILED(control.QueryFrom(m_pObject)))
        return E_NOINTERFACE;
    return control->GetControlInfo(&m_controlInfo);
}

BOOL COleControlSite::IsMatchingMnemonic(const MSG* message)
{
    const int count = m_controlInfo.cAccel;
    if (count == 0 || !m_controlInfo.hAccel)
        return FALSE;
    std::unique_ptr<ACCEL, void (*)(void*)> table(
        static_cast<ACCEL*>(YexAllocate(sizeof(ACCEL) * count)), Cvx::doFree);
    const int copied = CopyAcceleratorTableW(m_controlInfo.hAccel, table.get(), count);
    const BYTE wanted = message->message == WM_SYSCHAR ? FALT : 0;
    const auto key = static_cast<WORD>(message->wParam);
    for (int index = 0; index < copied; ++index) {
        const ACCEL& entry = table.get()[index];
        if ((entry.fVirt & MnemonicFlagMask) == wanted && entry.key == key)
            return TRUE;
    }
    return FALSE;
}

HRESULT COleControlSite::SendMnemonic(MSG* message)
{
    if (!(m_dwMiscStatus & OLEMISC_NOUIACTIVATE))
        SetFocus();
    CInterfacePtr<IOleControl> control;
    if (!m_pObject || FAILED(control.QueryFrom(m_pObject)))
        return E_NOINTERFACE;
    return control->OnMnemonic(message);
}

BOOL COleControlSite::IsDefaultButton() const noexcept
{
    return (m_dwMiscStatus & OLEMISC_ACTSLIKEBUTTON) && (m_dwStyle & DefaultButtonBit);
}

DWORD COleControlSite::GetDefButtonCode() const noexcept
{
    if (!(m_dwMiscStatus & OLEMISC_ACTSLIKEBUTTON))
        return 0;
    return (m_dwStyle & DefaultButtonBit) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
}

HRESULT COleControlSite::SetDefaultButton(BOOL isDefault)
{
    if (!(m_dwMiscStatus & OLEMISC_ACTSLIKEBUTTON))
        return S_OK;
    if (((m_dwStyle & DefaultButtonBit) != 0) == (isDefault != FALSE))
        return S_OK;
    m_dwStyle ^= DefaultButtonBit;
    CInterfacePtr<IOleControl> control;
    if (!m_pObject || FAILED(control.QueryFrom(m_pObject)))
        return E_NOINTERFACE;
    return control->OnAmbientPropertyChange(DISPID_AMBIENT_DISPLAYASDEFAULT);
}

HRESULT COleControlSite::FreezeEvents(BOOL freeze)
{
    CInterfacePtr<IOleControl> control;
    if (!m_pObject || FAILED(control.QueryFrom(m_pObject)))
        return E_NOINTERFACE;
    return control->FreezeEvents(freeze);
}

} // namespace Ryk
