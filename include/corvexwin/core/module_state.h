// The state of each program or DLL that uses the library, and the choice of the current one.
#pragma once

#include <corvexwin/core/intrusive_list.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/core/local_values.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/core/type_lib_cache.h>

#include <cstddef>
#include <utility>

namespace Ryk {

class CDynLinkLibrary;
class CFrameWnd;
class CHandleTable;
class COccManager;
class COleObjectFactory;
class CTypeLibCacheMap;
class CWinApp;
class CWinThread;
class COleControlLock;
struct CRuntimeClass;

/// A frame links the list of its thread's frames through a field of its own name.
template <>
struct CIntrusiveLink<CFrameWnd>;

using YEX_NEW_HANDLER = int (*)(std::size_t bytes);

/// One module on one thread.
class YEX_API YEX_MODULE_THREAD_STATE : public CNoTrackObject {
public:
    YEX_MODULE_THREAD_STATE();
    ~YEX_MODULE_THREAD_STATE() noexcept override;

    CWinThread* m_pThread = nullptr;
    CIntrusiveList<CFrameWnd> m_frames;

    /// While this is not zero, idle time leaves temporary wrappers alone.
    DWORD m_nTemporaryLocks = 0;
    // Owned, and made on demand.
    CHandleTable* m_pWindowTable = nullptr;
    CHandleTable* m_pMenuTable = nullptr;
    CHandleTable* m_pDCTable = nullptr;
    CHandleTable* m_pGdiTable = nullptr;
    CHandleTable* m_pImageListTable = nullptr;

    YEX_NEW_HANDLER m_pfnAllocationFailed;

    // The sockets of the thread: their notification window, which exists while a handle is
    // mapped; handle -> socket object; closed handle -> count of its pending "dead" messages; and
    // the notifications that arrived during a blocking call (MSG records, owned).
    HWND m_hSocketWindow = nullptr;
    CMapPtrToPtr m_socketHandles;
    CMapPtrToPtr m_deadSocketHandles;
    CPtrList m_pendingSocketNotifications;
};

/// One module.
class YEX_API YEX_MODULE_STATE : public CNoTrackObject {
public:
    static constexpr int UnregisterListLength = 4096;

    /// The window procedure must install this state and then run YexWndProc.
    constexpr YEX_MODULE_STATE(bool isDll, WNDPROC windowProcedure, DWORD version,
                               bool isSystem = false) noexcept
        : m_bIsDll(isDll),
          m_bIsSystem(isSystem),
          m_pfnWindowProcedure(windowProcedure),
          m_dwBuiltAgainst(version)
    {}
    ~YEX_MODULE_STATE() override;

    CWinApp* m_pApplication = nullptr;
    HINSTANCE m_hModuleInstance = nullptr;
    HINSTANCE m_hResources = nullptr;
    const wchar_t* m_pszApplicationName = nullptr;
    bool m_bIsDll;
    /// Set for the library's own states.
    bool m_bIsSystem;
    /// The groups of library window classes that this module has registered.
    DWORD m_dwRegisteredClasses = 0;

    // While an extension DLL starts, the lists hold only its own entries, and the "at init"
    // pointers the module's.
    CRuntimeClass* m_pClassesAtInit = nullptr;
    CIntrusiveList<CRuntimeClass> m_classes;
    COleObjectFactory* m_pFactoriesAtInit = nullptr;
    CIntrusiveList<COleObjectFactory> m_factories;

    /// Objects and locks that keep the module alive for COM clients.
    LONG m_nLiveObjects = 0;
    /// The user, and not a COM client, controls the application.
    BOOL m_bUserControl = TRUE;

    /// The window classes to unregister at the end, each name followed by a line feed.
    wchar_t m_szClassesToUnregister[UnregisterListLength] = {};
    WNDPROC m_pfnWindowProcedure;
    DWORD m_dwBuiltAgainst;
    void (*m_pfnToolTipFilter)(MSG* message, CWnd* window) = nullptr;

    /// The extension libraries in which the module looks for classes and factories.
    CIntrusiveList<CDynLinkLibrary> m_libraries;
    HINSTANCE m_hLanguageLibrary = nullptr;

    COccManager* m_pControlManager = nullptr;
    CIntrusiveList<COleControlLock> m_controlLocks;

    /// Owned.
    CNoTrackObject* m_pDatabaseEngineState = nullptr;

    CTypeLibCache m_firstTypeLibCache;
    /// Owned; made when a second cache is needed.
    CTypeLibCacheMap* m_pTypeLibCaches = nullptr;

    CPerThread<YEX_MODULE_THREAD_STATE> m_threadState;
};

/// The state of every thread that has installed no other.
class YEX_API _YEX_BASE_MODULE_STATE : public YEX_MODULE_STATE {
public:
    _YEX_BASE_MODULE_STATE() noexcept;
    ~_YEX_BASE_MODULE_STATE() override;
};

/// The state that the library's hidden parking window for controls belongs to.
extern YEX_API YEX_MODULE_STATE YexControlModuleState;

YEX_API _YEX_BASE_MODULE_STATE* YexGetBaseModuleState();

/// The state that the calling thread has installed, or else the base state.
YEX_API YEX_MODULE_STATE* YexGetModuleState();

/// Installs a state (null: the base state) and returns the one that was installed before.
YEX_API YEX_MODULE_STATE* YexSetModuleState(YEX_MODULE_STATE* state);

YEX_API YEX_MODULE_THREAD_STATE* YexGetModuleThreadState();
YEX_API HINSTANCE YexGetInstanceHandle();
YEX_API const wchar_t* YexGetAppName();

/// Installs a module state for a scope. Every function that can be entered from another module
/// starts with one.
class [[nodiscard]] YEX_MODULE_STATE_GUARD : CNonCopyable {
public:
    explicit YEX_MODULE_STATE_GUARD(YEX_MODULE_STATE* state)
        : m_pThreadState(YexGetThreadState()),
          m_pSaved(std::exchange(m_pThreadState->m_pInstalledModule, state))
    {}
    ~YEX_MODULE_STATE_GUARD() { m_pThreadState->m_pInstalledModule = m_pSaved; }

private:
    _YEX_THREAD_STATE* m_pThreadState;
    YEX_MODULE_STATE* m_pSaved;
};

/// The same, for a scope in which the thread's state may be deleted.
class [[nodiscard]] YEX_MODULE_STATE_SWITCH : CNonCopyable {
public:
    explicit YEX_MODULE_STATE_SWITCH(YEX_MODULE_STATE* state) : m_pSaved(YexSetModuleState(state))
    {}
    ~YEX_MODULE_STATE_SWITCH() { YexSetModuleState(m_pSaved); }

private:
    YEX_MODULE_STATE* m_pSaved;
};

/// Runs YexWndProc in a module's state: the body of every module's window procedure.
YEX_API LRESULT YexWndProcInModule(YEX_MODULE_STATE* state, HWND window, UINT message,
                                   WPARAM wParam, LPARAM lParam);

YEX_API LRESULT CALLBACK YexWndProcBase(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
YEX_API LRESULT CALLBACK YexWndProcControlModule(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam);

/// The state of the program or ordinary DLL that calls it. Its start-up code defines this.
YEX_MODULE_STATE* YexGetOwnModuleState();

} // namespace Ryk
