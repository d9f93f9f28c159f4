// The start and the end of an extension DLL.
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/extension_module.h>

#include <corvex/resources.h>

namespace Ryk {
namespace {

// Initialised at compile time, so it is ready before any constructor runs, even those with an
// early priority.
constinit YEX_EXTENSION_MODULE extension;

struct CBeforeRegistrations : CNonCopyable {
    CBeforeRegistrations()
    {
        YexThreadStorageAddRef();
        YexBeginExtensionModule();
    }
    ~CBeforeRegistrations() { YexThreadStorageRelease(); }
};

// The lowest priority number open to programs runs first. Ordinary statics are built after this
// object and destroyed before it, so its reference to the thread storage spans their whole lives.
[[gnu::init_priority(101)]] const CBeforeRegistrations beforeRegistrations;

void Attach(HINSTANCE instance)
{
    YexInitExtensionModule(extension, instance);
    new CDynLinkLibrary(extension);
    Cvx::AddNotUnloadingResourceModule(instance);
}

void Detach(HINSTANCE instance)
{
    // Undoes Attach in reverse order: the resource module goes before the extension module is
    // terminated.
    Cvx::RemoveResourceModule(instance);
    YexTermExtensionModule(extension);
}

} // namespace

YEX_EXTENSION_MODULE& YexGetOwnExtensionModule()
{
    return extension;
}

} // namespace Ryk

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/)
{
    try {
        if (reason == DLL_PROCESS_ATTACH)
            Ryk::Attach(instance);
        else if (reason == DLL_PROCESS_DETACH)
            Ryk::Detach(instance);
        return TRUE;
    } catch (...) {
        Ryk::YexConsumeCurrentException();
        return FALSE;
    }
}
