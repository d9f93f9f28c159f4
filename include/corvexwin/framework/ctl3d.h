// Three-dimensional controls on systems before version 4, through the optional CTL3D32.DLL.
// Later systems draw them themselves, and the DLL is never loaded there.
#pragma once

#include <corvexwin/core/local_values.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/private_messages.h>

namespace Ryk {

/// The process's use of CTL3D32.DLL. Every entry is null unless the DLL loaded with all that is
/// required, and registered the module.
class YEX_API _YEX_CTL3D_STATE : public CNoTrackObject {
public:
    /// Unregisters and frees the DLL.
    ~_YEX_CTL3D_STATE() override;

    using Instance = BOOL(WINAPI*)(HINSTANCE module);
    using Plain = BOOL(WINAPI*)();
    using Window = BOOL(WINAPI*)(HWND window);
    using WindowAndFlags = BOOL(WINAPI*)(HWND window, WORD flags);

    /// Whether loading was tried; it is tried once for the process.
    BOOL m_bAttempted;
    HMODULE m_hLibrary;
    Instance m_pfnRegister;
    Instance m_pfnUnregister;
    /// Draws every dialog of the calling thread three-dimensionally.
    Instance m_pfnAutoDraw;
    Plain m_pfnThreadEnd;
    Plain m_pfnColorsChanged;
    WindowAndFlags m_pfnSubclassControl;
    Plain m_pfnSettingsChanged;
    /// All controls of a dialog.
    Window m_pfnSubclassDialog;
    WindowAndFlags m_pfnSubclassDialogWith;
};

/// A user-interface thread's use of the DLL; it ends the thread's use when it is deleted.
class YEX_API _YEX_CTL3D_THREAD : public CNoTrackObject {
public:
    ~_YEX_CTL3D_THREAD() override;
};

/// Made on first use. The DLL is loaded only by YexEnable3dControls.
YEX_API _YEX_CTL3D_STATE* YexGetCtl3dState();

/// The calling thread's record, made on first use.
YEX_API _YEX_CTL3D_THREAD* YexGetCtl3dThread();

/// TRUE on version 4 or later at once. Elsewhere loads the DLL on first use and switches on
/// automatic drawing for the calling thread; FALSE without the DLL.
YEX_API BOOL YexEnable3dControls();

/// Subclasses a dialog (flags -1: all its controls) or one control. FALSE without the DLL, and in
/// a DLL's module state, which never subclasses for the effect.
YEX_API BOOL YexSubclassDialog3d(HWND dialog, DWORD flags);
YEX_API BOOL YexSubclassControl3d(HWND control, DWORD flags);

/// The handler of WM_YEX_QUERY3DCONTROLS for windows whose controls all want the effect.
YEX_API LRESULT YexAnswerQuery3dControls(CCmdTarget* target,
                                         const YEX_HANDLER_ARGUMENTS& arguments);

namespace On {

/// A message-map entry that answers WM_YEX_QUERY3DCONTROLS with every kind of control.
constexpr Detail::CEntryOf<YEX_MSGMAP_ENTRY, CCmdTarget> Query3dControls()
{
    return {{WM_YEX_QUERY3DCONTROLS, 0, 0, 0, YexHandlerSig::ResultWordLong,
             &YexAnswerQuery3dControls}};
}

} // namespace On
} // namespace Ryk
