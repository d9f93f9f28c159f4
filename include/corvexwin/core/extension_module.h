// Extension DLLs, and the end of a module's use of the window system.
#pragma once

#include <corvexwin/core/intrusive_list.h>
#include <corvexwin/framework/cmd_target.h>

namespace Ryk {

class COleObjectFactory;

/// One static record for each DLL that offers classes, factories and resources to its users.
struct YEX_EXTENSION_MODULE {
    BOOL m_bStarted = FALSE;
    HMODULE m_hModule = nullptr;
    HMODULE m_hResources = nullptr;
    CRuntimeClass* m_pFirstClass = nullptr;
    COleObjectFactory* m_pFirstFactory = nullptr;
};

/// An extension DLL's entry in the list of the module state that was current when it was made.
/// Allocate it with `new`; YexTermExtensionModule deletes it.
class YEX_API CDynLinkLibrary : public CCmdTarget {
    YEX_EXPORTED_CLASS(CDynLinkLibrary, CCmdTarget)

public:
    explicit CDynLinkLibrary(const YEX_EXTENSION_MODULE& extension, BOOL isSystem = FALSE);
    CDynLinkLibrary(HINSTANCE module, HINSTANCE resources);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResources;
    CIntrusiveList<CRuntimeClass> m_classes;
    CIntrusiveList<COleObjectFactory> m_factories;
    /// Set for the library's own entry.
    BOOL m_bIsSystem;
    CDynLinkLibrary* m_pNextInList = nullptr;
};

/// Call before an extension DLL's static constructors: it sets the current module's own classes
/// and factories aside until YexInitExtensionModule.
YEX_API void YexBeginExtensionModule();

/// Moves the classes and factories that the DLL has registered into its record. A repeated call
/// makes the DLL the owner of the thread-local variables that have none. Always TRUE.
YEX_API BOOL YexInitExtensionModule(YEX_EXTENSION_MODULE& extension, HMODULE module);

/// Deletes the DLL's entries (or all entries) in the current module state, and its thread values.
YEX_API void YexTermExtensionModule(YEX_EXTENSION_MODULE& extension, BOOL all = FALSE);

/// Makes the library's own classes and resources reachable from the current module state.
YEX_API void YexCoreInitModule();

/// Undoes YexCoreInitModule, and drops the current module state's other entries with it.
YEX_API void YexCoreTermModule();

/// Load and free a DLL while no list of libraries is being walked.
YEX_API HINSTANCE YexLoadLibrary(const wchar_t* fileName);
YEX_API BOOL YexFreeLibrary(HINSTANCE module);

/// Unregisters the current module's window classes, ends its use of OLE, destroys the thread's
/// tool tip and, in a program, removes the thread's hooks.
YEX_API void YexTerminateWindowing();

/// Revokes the module's class objects, then posts the quit message.
YEX_API void YexPostQuitMessage(int exitCode);

[[noreturn]] YEX_API void YexAbort();

/// The record of the extension DLL that calls it. Its start-up code defines this. To offer the
/// DLL to a further module, make a CDynLinkLibrary from the record in that module's state.
YEX_EXTENSION_MODULE& YexGetOwnExtensionModule();

} // namespace Ryk
