// One property of a control bound to a data source.
#include <corvexwin/olectl/data_source_control.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl/control_site.h>

namespace Ryk {
namespace {

/// The put of a cursor into a property is by reference.
constexpr VARTYPE PutByReference = 0x8000;

} // namespace

void YEX_BOUND_PROPERTY::SetDSCSite(COleControlSite* site)
{
    if (m_pDSCSite == site)
        return;
    m_pDSCSite = site;
    Notify();
}

void YEX_BOUND_PROPERTY::RemoveSource()
{
    m_pDSCSite = nullptr;
    Notify();
}

IUnknown* YEX_BOUND_PROPERTY::GetCursor()
{
    if (!m_pDSCSite)
        return nullptr;
    m_pDSCSite->EnableDataSourceControl();
    CDataSourceControl* source = m_pDSCSite->m_pDataSourceControl;
    if (!source)
        return nullptr;
    source->BindProp(this, TRUE);
    return source->GetCursor();
}

void YEX_BOUND_PROPERTY::Notify()
{
    if (m_dispid == COleControlSite::DefaultBindingMarker || !m_pClientSite)
        return;
    CInterfacePtr<IBoundObject> bound;
    if (SUCCEEDED(bound.QueryFrom(m_pClientSite->m_pObject, IID_IBoundObject))) {
        bound->OnSourceChanged(m_dispid, m_pDSCSite != nullptr, &m_bOwnXferOut);
        return;
    }
    CInterfacePtr<IUnknown> cursor;
    cursor.Attach(GetCursor());
    if (!cursor.IsEmpty())
        m_pClientSite->SetProperty(m_dispid, VT_UNKNOWN | PutByReference, cursor.Get());
}

} // namespace Ryk
