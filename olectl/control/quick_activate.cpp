// IQuickActivate: a container sets the control up in one call.
#include "olectl/control/ambient_cache.h"
#include "olectl/control/control_internal.h"

namespace Ryk {

// Hooks the control up in one call: it finds the control's IOleObject, stores the container's
// ambient values, sets the client site, connects the sinks and reports cookies and status through
// the QACONTROL structure. A null container clears the site and connects nothing. The two extent
// methods forward to the IOleObject part for the content aspect.
STDMETHODIMP COleControl::XQuickActivate::QuickActivate(QACONTAINER* container, QACONTROL* control)
{
    return ComMethod([&](COleControl& owner) {
        if (!control)
            return E_POINTER;
        CInterfacePtr<IOleObject> object;
        const HRESULT found = owner.QueryOuter(IID_IOleObject, object.ReceiveVoid());
        if (FAILED(found))
            return found;
        // Filled before SetClientSite, so that whatever runs on the site change can already use
        // the values the container passed.
        YexFillAmbientCache(container);
        IAdviseSink* adviseSink = container ? container->pAdviseSink : nullptr;
        object->SetClientSite(container ? container->pClientSite : nullptr);
        if (adviseSink) {
            // QACONTROL has fields for the property and event cookies but none for this one, so it
            // is dropped.
            DWORD ignored = 0;
            object->Advise(adviseSink, &ignored);
        }
        if (container && container->pPropertyNotifySink)
            owner.m_xPropConnPt.m_xConnPt.Advise(container->pPropertyNotifySink,
                                                 &control->dwPropNotifyCookie);
        if (container && container->pUnkEventSink)
            owner.m_xEventConnPt.m_xConnPt.Advise(container->pUnkEventSink,
                                                  &control->dwEventCookie);
        CInterfacePtr<IViewObjectEx> view;
        if (SUCCEEDED(owner.QueryOuter(IID_IViewObjectEx, view.ReceiveVoid()))) {
            view->GetViewStatus(&control->dwViewStatus);
            if (adviseSink)
                view->SetAdvise(DVASPECT_CONTENT, 0, adviseSink);
        } else {
            // Without IViewObjectEx the status reads zero, and the advise sink gets no view
            // connection.
            control->dwViewStatus = 0;
        }
        object->GetMiscStatus(DVASPECT_CONTENT, &control->dwMiscStatus);
        return S_OK;
    });
}

STDMETHODIMP COleControl::XQuickActivate::SetContentExtent(LPSIZEL size)
{
    return ComMethod([&](COleControl& control) {
        return control.m_xOleObject.SetExtent(DVASPECT_CONTENT, size);
    });
}

STDMETHODIMP COleControl::XQuickActivate::GetContentExtent(LPSIZEL size)
{
    return ComMethod([&](COleControl& control) {
        return control.m_xOleObject.GetExtent(DVASPECT_CONTENT, size);
    });
}

} // namespace Ryk
