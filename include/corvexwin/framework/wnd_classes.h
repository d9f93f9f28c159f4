// The window classes that the library registers for its windows and for the common controls.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// The groups of library window classes, for YexEnsureWndClassesRegistered.
namespace WndClass {

inline constexpr LONG Plain = 0x01;
inline constexpr LONG ControlBar = 0x02;
inline constexpr LONG MdiFrame = 0x04;
inline constexpr LONG FrameOrView = 0x08;
/// Every class of the first common-control release.
inline constexpr LONG CommonControls = 0x10;
inline constexpr LONG OleControl = 0x20;
inline constexpr LONG UpDown = 0x40;
inline constexpr LONG TreeView = 0x80;
inline constexpr LONG Tab = 0x100;
inline constexpr LONG Progress = 0x200;
inline constexpr LONG ListView = 0x400;
inline constexpr LONG HotKey = 0x800;
inline constexpr LONG Bars = 0x1000;
inline constexpr LONG Animation = 0x2000;
inline constexpr LONG InternetAddress = 0x4000;
inline constexpr LONG Rebar = 0x8000;
inline constexpr LONG ExtendedComboBox = 0x10000;
inline constexpr LONG DateTime = 0x20000;

} // namespace WndClass

/// TRUE when the class exists or has been registered.
YEX_API BOOL YexRegisterClass(WNDCLASSW* windowClass);
/// A class name for those values, registered when needed; valid until the thread's next call.
/// Raises the resource exception when the class cannot be registered.
YEX_API const wchar_t* YexRegisterWndClass(UINT style, HCURSOR cursor = nullptr,
                                           HBRUSH background = nullptr, HICON icon = nullptr);
/// WndClass bits; TRUE when every group asked for is registered.
YEX_API BOOL YexEnsureWndClassesRegistered(LONG classes);

} // namespace Ryk
