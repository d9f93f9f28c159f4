// The message-map entries for the system's window messages. Each gives the type of its handler.
#pragma once

#include <corvexwin/framework/message_map.h>

namespace Ryk {

class CDC;
class CMenu;
class CWnd;

// clang-format off
#define YEX_DETAIL_ENTRY(Name, message, signature, ...) \
    template <auto Handler> \
    using Name = Detail::WindowMessage<Handler, message, YexHandlerSig::signature, __VA_ARGS__>

namespace On {

// Life of a window
YEX_DETAIL_ENTRY(Create,        WM_CREATE,      IntLong,       int(CREATESTRUCTW*));
YEX_DETAIL_ENTRY(Destroy,       WM_DESTROY,     Void,          void());

// Painting
YEX_DETAIL_ENTRY(Paint,         WM_PAINT,       Void,          void());
YEX_DETAIL_ENTRY(EraseBkgnd,    WM_ERASEBKGND,  BoolDC,        BOOL(CDC*));

// Mouse
YEX_DETAIL_ENTRY(LButtonDown,   WM_LBUTTONDOWN, VoidWordPoint, void(UINT keys, Cvx::CPoint));

} // namespace On

#undef YEX_DETAIL_ENTRY
// clang-format on

} // namespace Ryk
