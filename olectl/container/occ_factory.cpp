// The control manager as the factory of containers and sites, and its installation in a module.
#include <corvexwin/olectl/occ_manager.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>

namespace Ryk {

namespace {

/// Made by the first module that asks for the default manager; freed when the process ends.
constinit CPerProcess<COccManager> defaultManager;

} // namespace

COccManager::~COccManager() = default;

COleControlContainer* COccManager::CreateContainer(CWnd* window)
{
    return new COleControlContainer(window);
}

COleControlSite* COccManager::CreateSite(COleControlContainer* container)
{
    return new COleControlSite(container);
}

void YexEnableControlContainer(COccManager* manager)
{
    YexGetModuleState()->m_pControlManager = manager ? manager : defaultManager.Get();
}

} // namespace Ryk
