// The message-map entries for the system's window messages. Each gives the type of its handler:
//
//     On::Size<&CSketchView::OnSize>()      for   void OnSize(UINT type, int width, int height)
//
// A handler of another type does not compile. A message without an entry of its own takes
// On::Message. Windows, DCs and menus arrive as the library's objects for their handles, which
// may be temporary (see handle_table.h).
#pragma once

#include <corvexwin/framework/message_map.h>
#include <corvexwin/framework/private_messages.h>

#include <shellapi.h>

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
YEX_DETAIL_ENTRY(NcCreate,          WM_NCCREATE,          BoolLong,        BOOL(CREATESTRUCTW*));
YEX_DETAIL_ENTRY(Create,            WM_CREATE,            IntLong,         int(CREATESTRUCTW*));
YEX_DETAIL_ENTRY(Destroy,           WM_DESTROY,           Void,            void());
YEX_DETAIL_ENTRY(NcDestroy,         WM_NCDESTROY,         Void,            void());
YEX_DETAIL_ENTRY(Close,             WM_CLOSE,             Void,            void());
YEX_DETAIL_ENTRY(QueryEndSession,   WM_QUERYENDSESSION,   Result,          BOOL());
YEX_DETAIL_ENTRY(EndSession,        WM_ENDSESSION,        VoidWord,        void(BOOL ending));
YEX_DETAIL_ENTRY(QueryOpen,         WM_QUERYOPEN,         Result,          BOOL());
YEX_DETAIL_ENTRY(Enable,            WM_ENABLE,            VoidWord,        void(BOOL enabled));
YEX_DETAIL_ENTRY(ShowWindow,        WM_SHOWWINDOW,        VoidWordWord,    void(BOOL show, UINT status));
YEX_DETAIL_ENTRY(StyleChanging,     WM_STYLECHANGING,     VoidFlagLong,    void(int which, STYLESTRUCT*));
YEX_DETAIL_ENTRY(StyleChanged,      WM_STYLECHANGED,      VoidFlagLong,    void(int which, STYLESTRUCT*));

// Activation and focus
YEX_DETAIL_ENTRY(Activate,          WM_ACTIVATE,          VoidStateWndFlag, void(UINT state, CWnd* other, BOOL minimized));
YEX_DETAIL_ENTRY(ActivateApp,       WM_ACTIVATEAPP,       VoidWordLong,    void(BOOL active, DWORD threadId));
YEX_DETAIL_ENTRY(NcActivate,        WM_NCACTIVATE,        BoolWord,        BOOL(BOOL active));
YEX_DETAIL_ENTRY(MouseActivate,     WM_MOUSEACTIVATE,     IntWndPoint,     int(CWnd* top, UINT hitTest, UINT message));
YEX_DETAIL_ENTRY(SetFocus,          WM_SETFOCUS,          VoidWnd,         void(CWnd* previous));
YEX_DETAIL_ENTRY(KillFocus,         WM_KILLFOCUS,         VoidWnd,         void(CWnd* next));
YEX_DETAIL_ENTRY(CaptureChanged,    WM_CAPTURECHANGED,    VoidOtherWnd,    void(CWnd* capturing));
YEX_DETAIL_ENTRY(CancelMode,        WM_CANCELMODE,        Void,            void());
YEX_DETAIL_ENTRY(MDIActivate,       WM_MDIACTIVATE,       VoidMdiActivate, void(BOOL activate, CWnd* activated, CWnd* deactivated));

// Size and position
YEX_DETAIL_ENTRY(Size,              WM_SIZE,              VoidWordSize,    void(UINT type, int width, int height));
YEX_DETAIL_ENTRY(Move,              WM_MOVE,              VoidSize,        void(Cvx::CPoint clientOrigin));
YEX_DETAIL_ENTRY(Sizing,            WM_SIZING,            VoidFlagLong,    void(int edge, RECT*));
YEX_DETAIL_ENTRY(Moving,            WM_MOVING,            VoidFlagLong,    void(int edge, RECT*));
YEX_DETAIL_ENTRY(EnterSizeMove,     WM_ENTERSIZEMOVE,     Void,            void());
YEX_DETAIL_ENTRY(ExitSizeMove,      WM_EXITSIZEMOVE,      Void,            void());
YEX_DETAIL_ENTRY(GetMinMaxInfo,     WM_GETMINMAXINFO,     VoidLong,        void(MINMAXINFO*));
YEX_DETAIL_ENTRY(WindowPosChanging, WM_WINDOWPOSCHANGING, VoidLong,        void(WINDOWPOS*));
YEX_DETAIL_ENTRY(WindowPosChanged,  WM_WINDOWPOSCHANGED,  VoidLong,        void(WINDOWPOS*));
YEX_DETAIL_ENTRY(NcCalcSize,        WM_NCCALCSIZE,        TrueWordLong,    void(BOOL validRects, NCCALCSIZE_PARAMS*));

// Painting
YEX_DETAIL_ENTRY(Paint,             WM_PAINT,             Void,            void());
YEX_DETAIL_ENTRY(NcPaint,           WM_NCPAINT,           Void,            void());
YEX_DETAIL_ENTRY(EraseBkgnd,        WM_ERASEBKGND,        BoolDC,          BOOL(CDC*));
YEX_DETAIL_ENTRY(IconEraseBkgnd,    WM_ICONERASEBKGND,    VoidDC,          void(CDC*));
YEX_DETAIL_ENTRY(QueryDragIcon,     WM_QUERYDRAGICON,     Result,          HCURSOR());
YEX_DETAIL_ENTRY(SysColorChange,    WM_SYSCOLORCHANGE,    Void,            void());
YEX_DETAIL_ENTRY(PaletteIsChanging, WM_PALETTEISCHANGING, VoidWnd,         void(CWnd* realizing));
YEX_DETAIL_ENTRY(PaletteChanged,    WM_PALETTECHANGED,    VoidWnd,         void(CWnd* realizing));
YEX_DETAIL_ENTRY(QueryNewPalette,   WM_QUERYNEWPALETTE,   Result,          BOOL());
/// The framework's WM_CTLCOLOR, made from the seven WM_CTLCOLOR... messages.
YEX_DETAIL_ENTRY(CtlColor,          WM_CTLCOLOR,          BrushDCWndType,  HBRUSH(CDC*, CWnd* control, UINT type));

// Owner-drawn controls
YEX_DETAIL_ENTRY(DrawItem,          WM_DRAWITEM,          TrueOwnerItem,   void(int id, DRAWITEMSTRUCT*));
YEX_DETAIL_ENTRY(MeasureItem,       WM_MEASUREITEM,       TrueOwnerItem,   void(int id, MEASUREITEMSTRUCT*));
YEX_DETAIL_ENTRY(DeleteItem,        WM_DELETEITEM,        TrueOwnerItem,   void(int id, DELETEITEMSTRUCT*));
YEX_DETAIL_ENTRY(CompareItem,       WM_COMPAREITEM,       IntWordLong,     int(int id, COMPAREITEMSTRUCT*));
YEX_DETAIL_ENTRY(CharToItem,        WM_CHARTOITEM,        IntKeyWndIndex,  int(UINT key, CWnd* listBox, UINT caret));
YEX_DETAIL_ENTRY(VKeyToItem,        WM_VKEYTOITEM,        IntKeyWndIndex,  int(UINT key, CWnd* listBox, UINT caret));

// Keyboard
YEX_DETAIL_ENTRY(KeyDown,           WM_KEYDOWN,           VoidWordHalves,  void(UINT key, UINT repeat, UINT flags));
YEX_DETAIL_ENTRY(KeyUp,             WM_KEYUP,             VoidWordHalves,  void(UINT key, UINT repeat, UINT flags));
YEX_DETAIL_ENTRY(Char,              WM_CHAR,              VoidWordHalves,  void(UINT key, UINT repeat, UINT flags));
YEX_DETAIL_ENTRY(DeadChar,          WM_DEADCHAR,          VoidWordHalves,  void(UINT key, UINT repeat, UINT flags));
YEX_DETAIL_ENTRY(SysKeyDown,        WM_SYSKEYDOWN,        VoidWordHalves,  void(UINT key, UINT repeat, UINT flags));
YEX_DETAIL_ENTRY(SysKeyUp,          WM_SYSKEYUP,          VoidWordHalves,  void(UINT key, UINT repeat, UINT flags));
YEX_DETAIL_ENTRY(SysChar,           WM_SYSCHAR,           VoidWordHalves,  void(UINT key, UINT repeat, UINT flags));
YEX_DETAIL_ENTRY(SysDeadChar,       WM_SYSDEADCHAR,       VoidWordHalves,  void(UINT key, UINT repeat, UINT flags));
YEX_DETAIL_ENTRY(GetDlgCode,        WM_GETDLGCODE,        Result,          UINT());

// Mouse
YEX_DETAIL_ENTRY(MouseMove,         WM_MOUSEMOVE,         VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(LButtonDown,       WM_LBUTTONDOWN,       VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(LButtonUp,         WM_LBUTTONUP,         VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(LButtonDblClk,     WM_LBUTTONDBLCLK,     VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(RButtonDown,       WM_RBUTTONDOWN,       VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(RButtonUp,         WM_RBUTTONUP,         VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(RButtonDblClk,     WM_RBUTTONDBLCLK,     VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(MButtonDown,       WM_MBUTTONDOWN,       VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(MButtonUp,         WM_MBUTTONUP,         VoidWordPoint,   void(UINT keys, Cvx::CPoint));
YEX_DETAIL_ENTRY(MButtonDblClk,     WM_MBUTTONDBLCLK,     VoidWordPoint,   void(UINT keys, Cvx::CPoint));
/// A zero result leaves the message to default processing.
YEX_DETAIL_ENTRY(MouseWheel,        WM_MOUSEWHEEL,        BoolWheel,       BOOL(UINT keys, short delta, Cvx::CPoint));
YEX_DETAIL_ENTRY(SetCursor,         WM_SETCURSOR,         BoolWndHalves,   BOOL(CWnd* window, UINT hitTest, UINT message));
YEX_DETAIL_ENTRY(NcHitTest,         WM_NCHITTEST,         ResultPoint,     LRESULT(Cvx::CPoint));
YEX_DETAIL_ENTRY(NcMouseMove,       WM_NCMOUSEMOVE,       VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcLButtonDown,     WM_NCLBUTTONDOWN,     VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcLButtonUp,       WM_NCLBUTTONUP,       VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcLButtonDblClk,   WM_NCLBUTTONDBLCLK,   VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcRButtonDown,     WM_NCRBUTTONDOWN,     VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcRButtonUp,       WM_NCRBUTTONUP,       VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcRButtonDblClk,   WM_NCRBUTTONDBLCLK,   VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcMButtonDown,     WM_NCMBUTTONDOWN,     VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcMButtonUp,       WM_NCMBUTTONUP,       VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(NcMButtonDblClk,   WM_NCMBUTTONDBLCLK,   VoidWordPoint,   void(UINT hitTest, Cvx::CPoint));
YEX_DETAIL_ENTRY(ContextMenu,       WM_CONTEXTMENU,       VoidWndPoint,    void(CWnd* window, Cvx::CPoint screen));
YEX_DETAIL_ENTRY(DropFiles,         WM_DROPFILES,         VoidWord,        void(HDROP));

// Scrolling
YEX_DETAIL_ENTRY(HScroll,           WM_HSCROLL,           VoidScrollWnd,   void(int code, int position, CWnd* scrollBar));
YEX_DETAIL_ENTRY(VScroll,           WM_VSCROLL,           VoidScrollWnd,   void(int code, int position, CWnd* scrollBar));

// Menus and system commands
YEX_DETAIL_ENTRY(InitMenu,          WM_INITMENU,          VoidMenu,        void(CMenu*));
YEX_DETAIL_ENTRY(InitMenuPopup,     WM_INITMENUPOPUP,     VoidMenuHalves,  void(CMenu*, UINT index, BOOL system));
YEX_DETAIL_ENTRY(MenuSelect,        WM_MENUSELECT,        VoidHalvesLong,  void(UINT item, UINT flags, HMENU));
YEX_DETAIL_ENTRY(MenuChar,          WM_MENUCHAR,          ResultHalvesMenu, LRESULT(UINT key, UINT flags, CMenu*));
YEX_DETAIL_ENTRY(EnterMenuLoop,     WM_ENTERMENULOOP,     VoidWord,        void(BOOL trackPopup));
YEX_DETAIL_ENTRY(ExitMenuLoop,      WM_EXITMENULOOP,      VoidWord,        void(BOOL trackPopup));
YEX_DETAIL_ENTRY(EnterIdle,         WM_ENTERIDLE,         VoidWordWnd,     void(UINT reason, CWnd* window));
YEX_DETAIL_ENTRY(SysCommand,        WM_SYSCOMMAND,        VoidWordLong,    void(UINT command, LPARAM));
YEX_DETAIL_ENTRY(Timer,             WM_TIMER,             VoidWord,        void(UINT_PTR id));
YEX_DETAIL_ENTRY(HelpInfo,          WM_HELP,              BoolLong,        BOOL(HELPINFO*));

// Children and the system
YEX_DETAIL_ENTRY(ParentNotify,      WM_PARENTNOTIFY,      VoidWordLong,    void(UINT message, LPARAM));
YEX_DETAIL_ENTRY(CopyData,          WM_COPYDATA,          BoolWndLong,     BOOL(CWnd* sender, COPYDATASTRUCT*));
YEX_DETAIL_ENTRY(SettingChange,     WM_SETTINGCHANGE,     VoidWordText,    void(UINT flags, const wchar_t* section));
YEX_DETAIL_ENTRY(DevModeChange,     WM_DEVMODECHANGE,     VoidText,        void(const wchar_t* device));
YEX_DETAIL_ENTRY(DisplayChange,     WM_DISPLAYCHANGE,     ResultWordLong,  LRESULT(WPARAM, LPARAM));
YEX_DETAIL_ENTRY(TimeChange,        WM_TIMECHANGE,        Void,            void());
YEX_DETAIL_ENTRY(FontChange,        WM_FONTCHANGE,        Void,            void());
YEX_DETAIL_ENTRY(Compacting,        WM_COMPACTING,        VoidWord,        void(UINT ratio));
YEX_DETAIL_ENTRY(SpoolerStatus,     WM_SPOOLERSTATUS,     VoidWordHalves,  void(UINT status, UINT jobs, UINT unused));

// The clipboard
YEX_DETAIL_ENTRY(RenderFormat,      WM_RENDERFORMAT,      VoidWord,        void(UINT format));
YEX_DETAIL_ENTRY(RenderAllFormats,  WM_RENDERALLFORMATS,  Void,            void());
YEX_DETAIL_ENTRY(DestroyClipboard,  WM_DESTROYCLIPBOARD,  Void,            void());
YEX_DETAIL_ENTRY(DrawClipboard,     WM_DRAWCLIPBOARD,     Void,            void());
YEX_DETAIL_ENTRY(ChangeCbChain,     WM_CHANGECBCHAIN,     VoidWndLong,     void(CWnd* removed, LPARAM next));
YEX_DETAIL_ENTRY(HScrollClipboard,  WM_HSCROLLCLIPBOARD,  VoidWndHalves,   void(CWnd* viewer, UINT code, UINT position));
YEX_DETAIL_ENTRY(VScrollClipboard,  WM_VSCROLLCLIPBOARD,  VoidWndHalves,   void(CWnd* viewer, UINT code, UINT position));

// The library's own messages
YEX_DETAIL_ENTRY(ActivateTopLevel,  WM_YEX_ACTIVATETOPLEVEL, ResultWordLong, LRESULT(WPARAM, LPARAM));
YEX_DETAIL_ENTRY(IdleUpdateCmdUI,   WM_YEX_IDLEUPDATECMDUI,  VoidWordLong,   void(WPARAM, LPARAM));
YEX_DETAIL_ENTRY(InitialUpdate,     WM_YEX_INITIALUPDATE,    Void,           void());

// A control's own notifications, handed back by its parent
YEX_DETAIL_ENTRY(ReflectedCtlColor, WM_CTLCOLOR + ReflectedMessageBase,   BrushDCType,   HBRUSH(CDC*, UINT type));
YEX_DETAIL_ENTRY(ReflectedHScroll,  WM_HSCROLL + ReflectedMessageBase,    VoidScroll,    void(int code, int position));
YEX_DETAIL_ENTRY(ReflectedVScroll,  WM_VSCROLL + ReflectedMessageBase,    VoidScroll,    void(int code, int position));
YEX_DETAIL_ENTRY(ReflectedDrawItem, WM_DRAWITEM + ReflectedMessageBase,   VoidLong,      void(DRAWITEMSTRUCT*));
YEX_DETAIL_ENTRY(ReflectedMeasureItem, WM_MEASUREITEM + ReflectedMessageBase, VoidLong,  void(MEASUREITEMSTRUCT*));
YEX_DETAIL_ENTRY(ReflectedDeleteItem, WM_DELETEITEM + ReflectedMessageBase, VoidLong,    void(DELETEITEMSTRUCT*));
YEX_DETAIL_ENTRY(ReflectedCompareItem, WM_COMPAREITEM + ReflectedMessageBase, IntLong,   int(COMPAREITEMSTRUCT*));
YEX_DETAIL_ENTRY(ReflectedCharToItem, WM_CHARTOITEM + ReflectedMessageBase, IntHalves,   int(UINT key, UINT caret));
YEX_DETAIL_ENTRY(ReflectedVKeyToItem, WM_VKEYTOITEM + ReflectedMessageBase, IntHalves,   int(UINT key, UINT caret));
YEX_DETAIL_ENTRY(ReflectedParentNotify, WM_PARENTNOTIFY + ReflectedMessageBase, VoidWordLong, void(UINT message, LPARAM));

} // namespace On

#undef YEX_DETAIL_ENTRY
// clang-format on

} // namespace Ryk
