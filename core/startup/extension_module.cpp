#include <corvexwin/core/extension_module.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/wnd.h>

#include "core/startup/library_entry.h"

#include <utility>

namespace Ryk {
namespace {

/// Gives the list another chain and returns the one that it had.
template <class Element>
Element* SwapChain(CIntrusiveList<Element>& list, std::type_identity_t<Element*> head) noexcept
{
    Element* previous = list.GetHead();
    list.SetHead(head);
    return previous;
}

void DeleteLibraries(HMODULE module, bool all)
{
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    CDynLinkLibrary* next = YexGetModuleState()->m_libraries.GetHead();
    while (CDynLinkLibrary* library = next) {
        next = library->m_pNextInList;
        if (all || library->m_hModule == module)
            delete library;
    }
}

} // namespace

YEX_DEFINE_CLASS(CDynLinkLibrary)

CDynLinkLibrary::CDynLinkLibrary(const YEX_EXTENSION_MODULE& extension, BOOL isSystem)
    : m_hModule(extension.m_hModule), m_hResources(extension.m_hResources), m_bIsSystem(isSystem)
{
    m_classes.SetHead(extension.m_pFirstClass);
    m_factories.SetHead(extension.m_pFirstFactory);

    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    GetModuleState()->m_libraries.AddHead(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resources)
    : CDynLinkLibrary(YEX_EXTENSION_MODULE{.m_hModule = module, .m_hResources = resources})
{}

CDynLinkLibrary::~CDynLinkLibrary()
{
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    GetModuleState()->m_libraries.Remove(this);
}

void YexBeginExtensionModule()
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    state->m_pClassesAtInit = SwapChain(state->m_classes, nullptr);
    state->m_pFactoriesAtInit = SwapChain(state->m_factories, nullptr);
}

BOOL YexInitExtensionModule(YEX_EXTENSION_MODULE& extension, HMODULE module)
{
    if (extension.m_bStarted) {
        YexAssignSlotsToInstance(module);
        return TRUE;
    }

    YEX_MODULE_STATE* state = YexGetModuleState();
    extension = {.m_bStarted = TRUE,
                 .m_hModule = module,
                 .m_hResources = module,
                 .m_pFirstClass = SwapChain(state->m_classes, state->m_pClassesAtInit),
                 .m_pFirstFactory = SwapChain(state->m_factories, state->m_pFactoriesAtInit)};
    return TRUE;
}

void YexTermExtensionModule(YEX_EXTENSION_MODULE& extension, BOOL all)
{
    if (!extension.m_bStarted)
        return;

    DeleteLibraries(extension.m_hModule, all);
    YexDeleteThreadValues(extension.m_hModule, TRUE);
    // The cache may point into the DLL's maps.
    YexClearMessageCache();
}

void YexCoreInitModule()
{
    auto* library = new CDynLinkLibrary(YexGetLibraryExtension(), TRUE);
    library->m_factories.SetHead(nullptr);

    YEX_MODULE_STATE* state = YexGetModuleState();
    if (!state->m_hLanguageLibrary)
        state->m_hLanguageLibrary = YexGetBaseModuleState()->m_hLanguageLibrary;
}

void YexCoreTermModule()
{
    YexTermExtensionModule(YexGetLibraryExtension(), TRUE);
}

HINSTANCE YexLoadLibrary(const wchar_t* fileName)
{
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    return LoadLibraryW(fileName);
}

BOOL YexFreeLibrary(HINSTANCE module)
{
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    return FreeLibrary(module);
}

} // namespace Ryk
