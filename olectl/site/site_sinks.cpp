// The ambient properties that a control reads through its site, and the two sinks through which
// its property notifications and events reach the application.
#include <corvexwin/olectl/control_site.h>

#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/olectl/control_container.h>

namespace Ryk {

namespace {

// Answers the calls that a control makes to its site and turns them into calls on the container's
// window or into control events. Ambient property reads go to OnAmbientProperty, while property
// notifications and fired events are packed into a YEX_CONTROL_EVENT for RouteEvent, whose
// m_hResult goes back to the control. Change notifications also refresh m_boundValue for the one
// property whose dispid is m_defaultDispid. The methods work on the fields of the site that
// ComMethod hands them, and the two sinks do no reference counting.
void FreeExceptionTexts(EXCEPINFO& exception) noexcept
{
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

} // namespace

// Only Invoke does any work: a control asks for ambient properties by fixed dispids, so it needs
// neither type information nor names.
STDMETHODIMP COleControlSite::XAmbientProps::GetTypeInfoCount(UINT* /*count*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XAmbientProps::GetTypeInfo(UINT /*index*/, LCID /*locale*/,
                                                         ITypeInfo** /*info*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XAmbientProps::GetIDsOfNames(REFIID /*iid*/, LPOLESTR* /*names*/,
                                                           UINT /*count*/, LCID /*locale*/,
                                                           DISPID* /*ids*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XAmbientProps::Invoke(DISPID member, REFIID /*iid*/, LCID /*locale*/,
                                                    WORD /*flags*/, DISPPARAMS* /*parameters*/,
                                                    VARIANT* result, EXCEPINFO* /*exception*/,
                                                    UINT* /*argumentError*/)
{
    return ComMethod([&](COleControlSite& site) {
        CVariantHolder unwanted;
        // A caller may pass no result, yet OnAmbientProperty still gets a VARIANT to write into.
        VARIANT* answer = result ? result : &unwanted;
        CWnd* window = site.m_pContainer->m_pWindow;
        // DISP_E_MEMBERNOTFOUND tells the control that this ambient property isn't supplied, so
        // that it can fall back on its own default.
        return window->OnAmbientProperty(&site, member, answer) ? S_OK : DISP_E_MEMBERNOTFOUND;
    });
}

STDMETHODIMP COleControlSite::XPropertyNotifySink::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyNotifySink)) {
        *object = static_cast<IPropertyNotifySink*>(this);
        // No AddRef comes before the pointer is handed out, because AddRef and Release of this
        // sink count nothing.
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleControlSite::XPropertyNotifySink::AddRef()
{
    return 1;
}

STDMETHODIMP_(ULONG) COleControlSite::XPropertyNotifySink::Release()
{
    return 0;
}

STDMETHODIMP COleControlSite::XPropertyNotifySink::OnChanged(DISPID member)
{
    return ComMethod([&](COleControlSite& site) {
        if (site.m_bIgnoreNotifications)
            return S_OK;
        // With a data source control set, the application isn't told of the change; only the bound
        // value below is looked after.
        if (!site.m_pDataSourceControl) {
            YEX_CONTROL_EVENT event(ControlEventKind::PropertyChanged);
            event.m_dispid = member;
            site.RouteEvent(&event);
            // Any result but S_OK, S_FALSE included, goes straight back to the control, and the
            // bound value stays as it was.
            if (event.m_hResult != S_OK)
                return event.m_hResult;
        }
        if (member != site.m_defaultDispid)
            return S_OK;

        // The bound value is read again, to be written back to the data source later.
        VariantClear(&site.m_boundValue);
        CInterfacePtr<IDispatch> control;
        if (FAILED(control.QueryFrom(site.m_pObject, IID_IDispatch)))
            return S_OK;
        DISPPARAMS none{};
        // Zeroed first, since FreeExceptionTexts runs whether or not Invoke filled it in, and
        // SysFreeString accepts null.
        EXCEPINFO exception{};
        UINT argumentError = 0;
        // The old value had to be cleared before this call, because Invoke overwrites its result
        // without freeing what was there.
        const HRESULT read = control->Invoke(member, IID_NULL, 0, DISPATCH_PROPERTYGET, &none,
                                             &site.m_boundValue, &exception, &argumentError);
        FreeExceptionTexts(exception);
        if (SUCCEEDED(read))
            site.m_bBoundValueChanged = TRUE;
        return S_OK;
    });
}

STDMETHODIMP COleControlSite::XPropertyNotifySink::OnRequestEdit(DISPID member)
{
    return ComMethod([&](COleControlSite& site) {
        // The change is allowed without asking while notifications are ignored or a data source
        // control is set. Otherwise the event's result decides: S_OK lets the control change the
        // property, S_FALSE refuses.
        if (site.m_bIgnoreNotifications || site.m_pDataSourceControl)
            return S_OK;
        YEX_CONTROL_EVENT event(ControlEventKind::PropertyRequest);
        event.m_dispid = member;
        site.RouteEvent(&event);
        return event.m_hResult;
    });
}

STDMETHODIMP COleControlSite::XEventSink::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // The control's own event interface is answered with plain IDispatch, since the events of a
    // dispinterface arrive through Invoke.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, Owner().m_eventIid)) {
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleControlSite::XEventSink::AddRef()
{
    return 1;
}

STDMETHODIMP_(ULONG) COleControlSite::XEventSink::Release()
{
    return 0;
}

STDMETHODIMP COleControlSite::XEventSink::GetTypeInfoCount(UINT* /*count*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XEventSink::GetTypeInfo(UINT /*index*/, LCID /*locale*/,
                                                      ITypeInfo** /*info*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XEventSink::GetIDsOfNames(REFIID /*iid*/, LPOLESTR* /*names*/,
                                                        UINT /*count*/, LCID /*locale*/,
                                                        DISPID* /*ids*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XEventSink::Invoke(DISPID member, REFIID /*iid*/, LCID /*locale*/,
                                                 WORD /*flags*/, DISPPARAMS* parameters,
                                                 VARIANT* result, EXCEPINFO* exception,
                                                 UINT* argumentError)
{
    return ComMethod([&](COleControlSite& site) {
        YEX_CONTROL_EVENT event(ControlEventKind::Event);
        event.m_dispid = member;
        // The event only points at the caller's parameters, exception record and argument index,
        // so a handler must copy what it wants to keep after this call.
        event.m_pDispParams = parameters;
        event.m_pExcepInfo = exception;
        event.m_puArgError = argumentError;
        site.RouteEvent(&event);
        // Events return nothing.
        if (result)
            VariantClear(result);
        return event.m_hResult;
    });
}

} // namespace Ryk
