#include <corvexwin/framework/ctl3d.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {
namespace {

namespace Ordinal {
constexpr WORD SubclassDialog = 3;
constexpr WORD ColorsChanged = 6;
constexpr WORD Register = 12;
constexpr WORD Unregister = 13;
constexpr WORD AutoDraw = 16;
constexpr WORD SubclassControl = 21;
constexpr WORD SettingsChanged = 22;
constexpr WORD ThreadEnd = 24;
constexpr WORD SubclassDialogWith = 25;
} // namespace Ordinal

constexpr char LibraryName[] = "CTL3D32.DLL";
/// The flags with which a dialog has all its controls subclassed.
constexpr DWORD AllControls = static_cast<DWORD>(-1);
/// Every kind of control.
constexpr LRESULT AllControlKinds = 0xFFFF;

constinit CPerProcess<_YEX_CTL3D_STATE> processState;
constinit CPerThread<_YEX_CTL3D_THREAD> threadState;

template <class Function>
void Bind(HMODULE library, WORD ordinal, Function& entry)
{
    entry = YexGetFunction<std::remove_pointer_t<Function>>(library, MAKEINTRESOURCEA(ordinal));
}

void BindAll(_YEX_CTL3D_STATE& state)
{
    const HMODULE library = state.m_hLibrary;
    Bind(library, Ordinal::Register, state.m_pfnRegister);
    Bind(library, Ordinal::Unregister, state.m_pfnUnregister);
    Bind(library, Ordinal::AutoDraw, state.m_pfnAutoDraw);
    Bind(library, Ordinal::ThreadEnd, state.m_pfnThreadEnd);
    Bind(library, Ordinal::ColorsChanged, state.m_pfnColorsChanged);
    Bind(library, Ordinal::SubclassControl, state.m_pfnSubclassControl);
    Bind(library, Ordinal::SettingsChanged, state.m_pfnSettingsChanged);
    Bind(library, Ordinal::SubclassDialog, state.m_pfnSubclassDialog);
    Bind(library, Ordinal::SubclassDialogWith, state.m_pfnSubclassDialogWith);
}

bool HasRequired(const _YEX_CTL3D_STATE& state)
{
    return state.m_pfnRegister && state.m_pfnUnregister && state.m_pfnAutoDraw &&
           state.m_pfnColorsChanged && state.m_pfnSubclassControl;
}

void Drop(_YEX_CTL3D_STATE& state)
{
    const HMODULE library = state.m_hLibrary;
    state.m_hLibrary = nullptr;
    state.m_pfnRegister = nullptr;
    state.m_pfnUnregister = nullptr;
    state.m_pfnAutoDraw = nullptr;
    state.m_pfnThreadEnd = nullptr;
    state.m_pfnColorsChanged = nullptr;
    state.m_pfnSubclassControl = nullptr;
    state.m_pfnSettingsChanged = nullptr;
    state.m_pfnSubclassDialog = nullptr;
    state.m_pfnSubclassDialogWith = nullptr;
    FreeLibrary(library);
}

void TryLoading(_YEX_CTL3D_STATE& state)
{
    state.m_hLibrary = LoadLibraryA(LibraryName);
    if (!state.m_hLibrary)
        return;
    BindAll(state);
    if (!HasRequired(state) || !state.m_pfnRegister(YexGetInstanceHandle()))
        Drop(state);
}

bool SubclassingAllowed()
{
    return !YexGetModuleState()->m_bIsDll;
}

} // namespace

_YEX_CTL3D_STATE::~_YEX_CTL3D_STATE()
{
    if (!m_hLibrary)
        return;
    m_pfnUnregister(nullptr);
    FreeLibrary(m_hLibrary);
}

_YEX_CTL3D_THREAD::~_YEX_CTL3D_THREAD()
{
    const _YEX_CTL3D_STATE* state = processState.GetIfCreated();
    if (state && state->m_pfnThreadEnd)
        state->m_pfnThreadEnd();
}

_YEX_CTL3D_STATE* YexGetCtl3dState()
{
    return processState.Get();
}

_YEX_CTL3D_THREAD* YexGetCtl3dThread()
{
    return threadState.Get();
}

BOOL YexEnable3dControls()
{
    if (YexSystemData.m_bNewShell)
        return TRUE;

    _YEX_CTL3D_STATE& state = *YexGetCtl3dState();
    if (!state.m_bAttempted) {
        TryLoading(state);
        state.m_bAttempted = TRUE;
    }
    if (!state.m_hLibrary)
        return FALSE;
    return state.m_pfnAutoDraw(YexGetInstanceHandle());
}

BOOL YexSubclassDialog3d(HWND dialog, DWORD flags)
{
    if (!SubclassingAllowed())
        return FALSE;
    const _YEX_CTL3D_STATE& state = *YexGetCtl3dState();
    if (flags == AllControls)
        return state.m_pfnSubclassDialog && state.m_pfnSubclassDialog(dialog);
    return state.m_pfnSubclassDialogWith &&
           state.m_pfnSubclassDialogWith(dialog, static_cast<WORD>(flags));
}

BOOL YexSubclassControl3d(HWND control, DWORD flags)
{
    if (!SubclassingAllowed())
        return FALSE;
    const _YEX_CTL3D_STATE& state = *YexGetCtl3dState();
    return state.m_pfnSubclassControl &&
           state.m_pfnSubclassControl(control, static_cast<WORD>(flags));
}

BOOL CWnd::SubclassDialog3d(DWORD flags)
{
    return YexSubclassDialog3d(m_hWnd, flags);
}

BOOL CWnd::SubclassControl3d(DWORD flags)
{
    return YexSubclassControl3d(m_hWnd, flags);
}

LRESULT YexAnswerQuery3dControls(CCmdTarget* /*target*/, const YEX_HANDLER_ARGUMENTS& /*arguments*/)
{
    return AllControlKinds;
}

} // namespace Ryk
