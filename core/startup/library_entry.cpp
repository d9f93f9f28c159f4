// What happens when the library is loaded and unloaded, and when a thread ends.
#include "core/startup/library_entry.h"

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/win_app.h>

#include <corvex/resources.h>

#include <cstring>

extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, void* reserved);

namespace Ryk {
namespace {

constinit HINSTANCE libraryInstance = nullptr;
constinit HMODULE pinnedRuntime = nullptr;
constinit YEX_EXTENSION_MODULE libraryExtension;

bool HasMemoryToStart()
{
    constexpr SIZE_T trialBytes = 8192;
    return static_cast<bool>(COwnedLocalMemory<void>(LocalAlloc(LMEM_FIXED, trialBytes)));
}

BOOL AttachRaw(HINSTANCE instance)
{
    YEX_EXPECT(!libraryInstance || libraryInstance == instance);
    libraryInstance = instance;

    // Set first, so that a missing DLL never brings up one of the system's boxes.
    SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    pinnedRuntime = LoadLibraryA("MSVCR71.DLL");

    YexThreadStorageAddRef();
    return HasMemoryToStart() && YexInitGlobalLocks();
}

void DetachRaw()
{
    // The destructors of the last thread values may still take locks.
    YexThreadStorageRelease();
    YexTermGlobalLocks();
    if (pinnedRuntime)
        FreeLibrary(std::exchange(pinnedRuntime, nullptr));
}

/// Runs before the static constructors and after the static destructors.
BOOL YexRawDllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        return AttachRaw(instance);
    if (reason == DLL_PROCESS_DETACH)
        DetachRaw();
    return TRUE;
}

/// Registered after the library's own module, the localized resources are found first.
void LoadLanguageLibrary(YEX_MODULE_STATE& state)
{
    constexpr char fileName[] = "\\Ryk42LOC.DLL";
    char path[MAX_PATH + sizeof(fileName)];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;

    std::memcpy(path + length, fileName, sizeof(fileName));
    state.m_hLanguageLibrary = LoadLibraryA(path);
    if (state.m_hLanguageLibrary)
        Cvx::AddNotUnloadingResourceModule(state.m_hLanguageLibrary);
}

void FreeLanguageLibrary(YEX_MODULE_STATE& state)
{
    if (const HINSTANCE library = std::exchange(state.m_hLanguageLibrary, nullptr)) {
        Cvx::RemoveResourceModule(library);
        FreeLibrary(library);
    }
}

void Attach(HINSTANCE instance)
{
    YexInitExtensionModule(libraryExtension, instance);
    YexCoreInitModule();
    LoadLanguageLibrary(*YexGetModuleState());
    static wchar_t noCommandLine[] = L"";
    YexInitModule(instance, nullptr, noCommandLine, 0);
}

void Detach()
{
    // The state of the module that ran last on this thread may be gone by now.
    YexSetModuleState(nullptr);
    FreeLanguageLibrary(*YexGetModuleState());
    YexCoreTermModule();
    YexDeleteThreadValues(nullptr, TRUE);
}

/// Runs after the static constructors and before the static destructors.
BOOL YexDllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        Attach(instance);
    else if (reason == DLL_PROCESS_DETACH)
        Detach();
    else if (reason == DLL_THREAD_DETACH)
        YexReleaseThreadState(nullptr);
    return TRUE;
}

} // namespace

HINSTANCE YexGetLibraryInstance()
{
    if (!libraryInstance)
        libraryInstance = GetModuleHandleW(nullptr);
    return libraryInstance;
}

YEX_EXTENSION_MODULE& YexGetLibraryExtension() noexcept
{
    return libraryExtension;
}

} // namespace Ryk

/// Called by the C runtime's entry point.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved)
{
    try {
        return Ryk::YexDllMain(instance, reason, reserved);
    } catch (...) {
        Ryk::YexConsumeCurrentException();
        return FALSE;
    }
}

/// The DLL's entry point.
extern "C" BOOL WINAPI YexDllEntry(HINSTANCE instance, DWORD reason, void* reserved)
{
    if (reason == DLL_PROCESS_ATTACH || reason == DLL_THREAD_ATTACH) {
        return Ryk::YexRawDllMain(instance, reason, reserved) &&
               DllMainCRTStartup(instance, reason, reserved);
    }
    DllMainCRTStartup(instance, reason, reserved);
    return Ryk::YexRawDllMain(instance, reason, reserved);
}
