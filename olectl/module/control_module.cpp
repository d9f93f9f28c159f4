// The application object of a control DLL.
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/olectl/control_module.h>

#include "core/startup/library_entry.h"

namespace Ryk {
namespace {

/// The library's own entry in the chain leaves its class objects out, so that programs never
/// offer them; a control DLL offers them (the stock property pages) through an entry of its own.
bool IsLibraryFactoriesEntry(const CDynLinkLibrary& library)
{
    return !library.m_bIsSystem && library.m_hModule == YexGetLibraryInstance() &&
           library.m_factories.GetHead() == YexGetLibraryExtension().m_pFirstFactory;
}

void OfferLibraryFactories()
{
    auto* entry = new CDynLinkLibrary(YexGetLibraryInstance(), YexGetLibraryInstance());
    entry->m_factories.SetHead(YexGetLibraryExtension().m_pFirstFactory);
}

/// The library's class objects serve every control DLL of the process, so one DLL that ends
/// must not revoke them for the others.
void WithdrawLibraryFactories()
{
    CDynLinkLibrary* found = nullptr;
    {
        const CGlobalLockScope lock(GlobalLockId::ModuleLists);
        for (CDynLinkLibrary* library : YexGetModuleState()->m_libraries) {
            if (IsLibraryFactoriesEntry(*library))
                found = library;
        }
    }
    delete found;
}

} // namespace

YEX_DEFINE_CLASS(COleControlModule)

COleControlModule::COleControlModule()
{
    OfferLibraryFactories();
}

BOOL COleControlModule::InitInstance()
{
    COleObjectFactory::RegisterAllFactories();
    return TRUE;
}

int COleControlModule::ExitInstance()
{
    WithdrawLibraryFactories();
    COleObjectFactory::RevokeAllFactories();
    return CWinApp::ExitInstance();
}

} // namespace Ryk
