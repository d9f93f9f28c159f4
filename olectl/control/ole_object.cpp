// IOleObject: how a container embeds the control, sets its site and size, and runs its verbs.
#include <corvexwin/core/resources.h>
#include <corvexwin/ole/ole_module.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// The most characters of a user type name.
constexpr int UserTypeNameLength = 256;

/// The index that DoVerb is given with the primary verb when another one is not known.
constexpr LONG PrimaryIndex = 0;

bool HasContentAspect(DWORD aspect)
{
    return (aspect & DVASPECT_CONTENT) != 0;
}

} // namespace

CString COleControl::UserTypeName()
{
    wchar_t name[UserTypeNameLength];
    YexLoadString(GetUserTypeNameID(), name, UserTypeNameLength);
    return CString(name);
}

void COleControl::ReadAmbientFlag(DISPID id, DWORD bit)
{
    BOOL value = FALSE;
    if (!GetAmbientProperty(id, VT_BOOL, &value))
        value = FALSE;
    if (value)
        m_nState |= bit;
    else
        m_nState &= ~bit;
}

BOOL COleControl::OnClose(DWORD saveOption)
{
    if (m_nState & ControlState::InPlaceActive)
        m_xOleInPlaceObject.InPlaceDeactivate();
    const bool saves = saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE;
    if (saves && IsModified()) {
        if (m_pClientSite)
            m_pClientSite->SaveObject();
        SendAdvise(ControlAdvise::Saved);
    }
    return TRUE;
}

HRESULT COleControl::DoVerbCommon(LONG verb, MSG* message, HWND parent, const RECT* rect)
{
    switch (verb) {
    case OLEIVERB_PROPERTIES:
        return OnProperties(message, parent, rect) ? S_OK : E_FAIL;
    case OLEIVERB_UIACTIVATE:
    case OLEIVERB_INPLACEACTIVATE:
        if (m_nState & ControlState::Open)
            return OLE_E_NOT_INPLACEACTIVE;
        [[fallthrough]];
    case OLEIVERB_PRIMARY:
        if (rect)
            m_rcPos = *rect;
        else
            m_rcPos = {};
        return OnActivateInPlace(verb != OLEIVERB_INPLACEACTIVATE, message);
    case OLEIVERB_HIDE:
        m_xOleInPlaceObject.UIDeactivate();
        return OnHide();
    case OLEIVERB_OPEN:
        return OnOpen(FALSE, message);
    case OLEIVERB_SHOW:
        return OnOpen(UIActivateWithoutFocus, message);
    default:
        break;
    }
    if (verb < 0)
        return E_NOTIMPL;
    const HRESULT primary = m_xOleObject.DoVerb(OLEIVERB_PRIMARY, message, m_pClientSite.Get(),
                                                PrimaryIndex, parent, rect);
    return FAILED(primary) ? primary : OLEOBJ_S_INVALIDVERB;
}

STDMETHODIMP COleControl::XOleObject::SetClientSite(IOleClientSite* site)
{
    return ComMethod([&](COleControl& control) {
        control.m_pClientSite = site;
        control.m_ambientDispatch.ReleaseDispatch();
        if (site) {
            control.ReadAmbientFlag(DISPID_AMBIENT_AUTOCLIP, ControlState::AutoClip);
            control.ReadAmbientFlag(DISPID_AMBIENT_MESSAGEREFLECT, ControlState::MessageReflect);
            control.ReadAmbientFlag(DISPID_AMBIENT_UIDEAD, ControlState::UIDead);
        }
        control.m_pInPlaceSite.Release();
        control.m_pOleControlSite.QueryFrom(site);
        if (control.m_nState & ControlState::SimpleFrame)
            control.m_pSimpleFrameSite.QueryFrom(site);
        else
            control.m_pSimpleFrameSite.Release();
        control.OnSetClientSite();
        control.m_nState &= ~ControlState::LoadedSinceSiteSet;
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleObject::GetClientSite(IOleClientSite** site)
{
    return ComMethod([&](COleControl& control) {
        *site = control.m_pClientSite.NewReference();
        return *site ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleControl::XOleObject::SetHostNames(LPCOLESTR /*application*/, LPCOLESTR /*object*/)
{
    return S_OK;
}

STDMETHODIMP COleControl::XOleObject::Close(DWORD saveOption)
{
    return ComMethod([&](COleControl& control) {
        control.OnClose(saveOption);
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleObject::SetMoniker(DWORD /*which*/, IMoniker* /*moniker*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XOleObject::GetMoniker(DWORD /*assign*/, DWORD /*which*/,
                                                 IMoniker** moniker)
{
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XOleObject::InitFromData(IDataObject* /*data*/, BOOL /*creation*/,
                                                   DWORD /*reserved*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XOleObject::GetClipboardData(DWORD /*reserved*/, IDataObject** data)
{
    if (data)
        *data = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XOleObject::DoVerb(LONG verb, MSG* message,
                                             IOleClientSite* /*activeSite*/, LONG /*index*/,
                                             HWND parent, LPCRECT rect)
{
    return ComMethod([&](COleControl& control) {
        try {
            if (control.OnDoVerb(verb, message, parent, rect))
                return S_OK;
        } catch (...) {
            YexConsumeCurrentException();
            return E_FAIL;
        }
        return control.DoVerbCommon(verb, message, parent, rect);
    });
}

STDMETHODIMP COleControl::XOleObject::EnumVerbs(IEnumOLEVERB** verbs)
{
    return ComMethod([&](COleControl& control) {
        *verbs = nullptr;
        return control.OnEnumVerbs(verbs) && *verbs ? S_OK : OLEOBJ_E_NOVERBS;
    });
}

STDMETHODIMP COleControl::XOleObject::Update()
{
    return S_OK;
}

STDMETHODIMP COleControl::XOleObject::IsUpToDate()
{
    return S_OK;
}

STDMETHODIMP COleControl::XOleObject::GetUserClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XOleObject::GetUserType(DWORD /*form*/, LPOLESTR* type)
{
    return ComMethod([&](COleControl& control) {
        *type = YexCopyStringToTaskMem(control.UserTypeName());
        return *type ? S_OK : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XOleObject::SetExtent(DWORD aspect, SIZEL* size)
{
    return ComMethod([&](COleControl& control) {
        if (!HasContentAspect(aspect))
            return E_NOTIMPL;
        return control.OnSetExtent(size) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleControl::XOleObject::GetExtent(DWORD aspect, SIZEL* size)
{
    return ComMethod([&](COleControl& control) {
        if (!HasContentAspect(aspect))
            return E_NOTIMPL;
        *size = control.m_sizeExtent;
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleObject::Advise(IAdviseSink* sink, DWORD* connection)
{
    return ComMethod([&](COleControl& control) {
        if (!control.m_pOleAdviseHolder) {
            const HRESULT created = CreateOleAdviseHolder(control.m_pOleAdviseHolder.Receive());
            if (FAILED(created))
                return created;
        }
        return control.m_pOleAdviseHolder->Advise(sink, connection);
    });
}

STDMETHODIMP COleControl::XOleObject::Unadvise(DWORD connection)
{
    return ComMethod([&](COleControl& control) {
        return control.m_pOleAdviseHolder ? control.m_pOleAdviseHolder->Unadvise(connection)
                                          : E_FAIL;
    });
}

STDMETHODIMP COleControl::XOleObject::EnumAdvise(IEnumSTATDATA** advises)
{
    return ComMethod([&](COleControl& control) {
        *advises = nullptr;
        return control.m_pOleAdviseHolder ? control.m_pOleAdviseHolder->EnumAdvise(advises)
                                          : E_FAIL;
    });
}

STDMETHODIMP COleControl::XOleObject::GetMiscStatus(DWORD aspect, DWORD* status)
{
    return ComMethod([&](COleControl& control) {
        *status = aspect == DVASPECT_CONTENT ? control.GetMiscStatus() : 0;
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleObject::SetColorScheme(LOGPALETTE* /*palette*/)
{
    return E_NOTIMPL;
}

} // namespace Ryk
