// Connecting the data bindings of a dialog's controls to their data sources.
#include "olectl/binding/dialog_bindings.h"

#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/data_source_control.h>

namespace Ryk {
namespace {

template <class Visit>
void ForEachSite(COleControlContainer* container, Visit visit)
{
    YEX_POSITION position = container->m_sites.GetStartPosition();
    while (position) {
        void* window = nullptr;
        void* site = nullptr;
        container->m_sites.GetNextEntry(position, window, site);
        visit(static_cast<COleControlSite*>(site));
    }
}

void ConnectPropertyBindings(COleControlContainer* container, COleControlSite* site)
{
    for (YEX_BOUND_PROPERTY* binding = site->m_pBindings; binding; binding = binding->GetNext()) {
        binding->SetClientSite(site);
        if (binding->m_nDSCCtrlID == 0)
            continue;
        // An id that names no control of the dialog binds to nothing.
        COleControlSite* source = container->FindItem(binding->m_nDSCCtrlID);
        if (source && source != binding->m_pDSCSite)
            binding->SetDSCSite(source);
    }
}

void ConnectDefaultBinding(COleControlContainer* container, COleControlSite* site)
{
    const WORD sourceId = site->m_nDefaultSourceId;
    if (sourceId == 0)
        return;
    site->m_nDefaultSourceId = 0;
    COleControlSite* source = container->FindItem(sourceId);
    if (!source)
        return;
    source->EnableDataSourceControl();
    if (!source->m_pDataSourceControl)
        return;
    site->m_pDefaultSource = source;
    source->m_pDataSourceControl->BindProp(site, TRUE);
}

} // namespace

void ConnectDialogBindings(CWnd* dialog)
{
    COleControlContainer* container = dialog->GetControlContainer();
    if (!container)
        return;
    ForEachSite(container, [&](COleControlSite* site) {
        ConnectPropertyBindings(container, site);
        ConnectDefaultBinding(container, site);
    });
    ForEachSite(container, [](COleControlSite* site) {
        if (site->m_pDataSourceControl)
            site->m_pDataSourceControl->BindColumns();
    });
}

} // namespace Ryk
