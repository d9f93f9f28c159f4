// Gives a program its own module state before its application object is constructed.
#include "own_module.h"

#include <corvexwin/core/global_locks.h>

namespace Ryk {
namespace {

class CProgramModule : public COwnModule {
public:
    CProgramModule() : COwnModule(false) { AdoptLinkedExtensions(); }

private:
    /// The extension DLLs that the program is linked to have started before it had a state.
    static void AdoptLinkedExtensions()
    {
        // A thread of a DLL may load or free another DLL meanwhile.
        const CGlobalLockScope lock(GlobalLockId::ModuleLists);
        for (const CDynLinkLibrary* library : YexGetBaseModuleState()->m_libraries) {
            if (library->m_bIsSystem)
                continue;
            auto* adopted = new CDynLinkLibrary(library->m_hModule, library->m_hResources);
            adopted->m_classes = library->m_classes;
            adopted->m_factories = library->m_factories;
        }
    }
};

[[gnu::init_priority(BeforeAllStatics)]] CProgramModule program;

} // namespace

YEX_MODULE_STATE* YexGetOwnModuleState()
{
    return program.State();
}

} // namespace Ryk
