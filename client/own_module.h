// What the start-up code of a program and of an ordinary DLL share. Include it once in a module.
#pragma once

#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/module_state.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace Ryk {

/// Made before the module's other static objects, and destroyed after them.
inline constexpr int BeforeAllStatics = 101;

/// The module's state, installed on the thread that starts the module.
class COwnModule : CNonCopyable {
public:
    explicit COwnModule(bool isDll) : m_state(isDll, WindowProcedure, LibraryVersion)
    {
        YexThreadStorageAddRef();
        m_state.m_hModuleInstance = reinterpret_cast<HINSTANCE>(&__ImageBase);
        m_state.m_hResources = m_state.m_hModuleInstance;
        Enter();
        YexCoreInitModule();
    }

    ~COwnModule()
    {
        if (YexGetModuleState() != &m_state)
            Enter();
        YexCoreTermModule();
        Leave();
        YexThreadStorageRelease();
    }

    YEX_MODULE_STATE* State() noexcept { return &m_state; }

    // Not a guard's scope, because the C runtime runs the static constructors and destructors
    // between the two.
    void Enter() { m_pOuter = YexSetModuleState(&m_state); }
    void Leave() { YexSetModuleState(m_pOuter); }

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return YexWndProcInModule(YexGetOwnModuleState(), window, message, wParam, lParam);
    }

    YEX_MODULE_STATE m_state;
    YEX_MODULE_STATE* m_pOuter = nullptr;
};

} // namespace Ryk
