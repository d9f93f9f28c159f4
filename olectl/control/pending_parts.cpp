// Members of the control whose subsystems are still being built. Each answers as the control
// does without that feature, until its own source takes its place.
#include "olectl/control/control_internal.h"

namespace Ryk {

// TODO(olectl): the property exchange: ExchangeExtent, then ExchangeStockProps.
void COleControl::DoPropExchange(CPropExchange* /*exchange*/) {}

// TODO(olectl): the status-bar text of a menu item, cut at its first newline.
void COleControl::GetMessageString(UINT /*id*/, CString& message) const
{
    message.Empty();
}

// TODO(olectl): give the window the stock font's handle (WM_SETFONT) before invalidating.
void COleControl::OnFontChanged()
{
    InvalidateControl(nullptr, TRUE);
}

// TODO(olectl): the browsing texts, pages and choices of the stock properties.
BOOL COleControl::OnGetDisplayString(DISPID /*id*/, CString& /*text*/)
{
    return FALSE;
}

BOOL COleControl::OnMapPropertyToPage(DISPID /*id*/, CLSID* /*page*/, BOOL* /*optional*/)
{
    return FALSE;
}

BOOL COleControl::OnGetPropertyChoices(DISPID /*id*/, CStringArray* /*strings*/,
                                       CDWordArray* /*cookies*/)
{
    return FALSE;
}

BOOL COleControl::OnGetChoiceValue(DISPID /*id*/, DWORD /*cookie*/, VARIANT* /*value*/)
{
    return FALSE;
}

// TODO(olectl): the custom verbs of the message maps.
BOOL COleControl::OnEnumVerbs(IEnumOLEVERB** verbs)
{
    *verbs = nullptr;
    return FALSE;
}

// TODO(olectl): the verb handlers of the message maps.
BOOL COleControl::OnDoVerb(LONG /*verb*/, MSG* /*message*/, HWND /*parent*/, const RECT* /*rect*/)
{
    return FALSE;
}

// TODO(olectl): the persistence interfaces. Until then they decline.
STDMETHODIMP COleControl::XPersistStorage::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XPersistStorage::IsDirty()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStorage::InitNew(IStorage* /*storage*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStorage::Load(IStorage* /*storage*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStorage::Save(IStorage* /*storage*/, BOOL /*sameAsLoad*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStorage::SaveCompleted(IStorage* /*storage*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStorage::HandsOffStorage()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStreamInit::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XPersistStreamInit::IsDirty()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStreamInit::Load(IStream* /*stream*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStreamInit::Save(IStream* /*stream*/, BOOL /*clearDirty*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStreamInit::GetSizeMax(ULARGE_INTEGER* /*size*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistStreamInit::InitNew()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistMemory::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XPersistMemory::IsDirty()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistMemory::Load(void* /*memory*/, ULONG /*size*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistMemory::Save(void* /*memory*/, BOOL /*clearDirty*/,
                                               ULONG /*size*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistMemory::GetSizeMax(ULONG* /*size*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistMemory::InitNew()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistPropertyBag::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XPersistPropertyBag::InitNew()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistPropertyBag::Load(IPropertyBag* /*bag*/, IErrorLog* /*log*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPersistPropertyBag::Save(IPropertyBag* /*bag*/, BOOL /*clearDirty*/,
                                                    BOOL /*saveAll*/)
{
    return E_NOTIMPL;
}

// TODO(olectl): the per-property browsing of the stock properties.
STDMETHODIMP COleControl::XPerPropertyBrowsing::GetDisplayString(DISPID /*id*/, BSTR* text)
{
    if (text)
        *text = nullptr;
    return S_FALSE;
}

STDMETHODIMP COleControl::XPerPropertyBrowsing::MapPropertyToPage(DISPID /*id*/, CLSID* page)
{
    if (page)
        *page = CLSID_NULL;
    return PERPROP_E_NOPAGEAVAILABLE;
}

STDMETHODIMP COleControl::XPerPropertyBrowsing::GetPredefinedStrings(DISPID /*id*/,
                                                                     CALPOLESTR* /*strings*/,
                                                                     CADWORD* /*cookies*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::XPerPropertyBrowsing::GetPredefinedValue(DISPID /*id*/, DWORD /*cookie*/,
                                                                   VARIANT* /*value*/)
{
    return E_NOTIMPL;
}

// TODO(olectl): the stock font's notifications.
STDMETHODIMP COleControl::XFontNotification::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    const bool answered = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyNotifySink);
    *object = answered ? this : nullptr;
    return answered ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleControl::XFontNotification::AddRef()
{
    return 1;
}

STDMETHODIMP_(ULONG) COleControl::XFontNotification::Release()
{
    return 0;
}

STDMETHODIMP COleControl::XFontNotification::OnChanged(DISPID /*id*/)
{
    return S_OK;
}

STDMETHODIMP COleControl::XFontNotification::OnRequestEdit(DISPID /*id*/)
{
    return S_OK;
}

} // namespace Ryk

namespace Ryk {

// TODO(olectl): the property set in a storage or stream medium.
BOOL COleControl::SavePropsetToMedium(const FORMATETC* /*format*/, STGMEDIUM* /*medium*/,
                                      REFCLSID /*formatId*/)
{
    return FALSE;
}

BOOL COleControl::LoadPropsetFromMedium(const STGMEDIUM* /*medium*/, REFCLSID /*formatId*/)
{
    return FALSE;
}

} // namespace Ryk

namespace Ryk {

// TODO(olectl): the class's stock-property mask, from its dispatch maps.
void COleControl::ComputeStockPropMask() const {}

} // namespace Ryk
