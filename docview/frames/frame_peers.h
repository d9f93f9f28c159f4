// What frames ask of the views, documents, templates, control bars and in-place hooks that they
// hold. Each question is one small function, so that the frames themselves stay free of the
// peers' details.
#pragma once

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/cmd_ui.h>

namespace Ryk::FramePeers {

// Views.

/// The view of a window, or null when the window is none.
CView* AsView(CWnd* window);
CWnd* WindowOf(CView* view);
BOOL RouteToView(CView* view, UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo);
CDocument* DocumentOf(CView* view);
void ActivateView(CView* view, BOOL activate, CView* activated, CView* deactivated);
void ActivateViewFrame(CView* view, UINT state, CFrameWnd* frame);

// Documents.

CString TitleOf(CDocument* document);
HMENU MenuOf(CDocument* document);
HACCEL AcceleratorsOf(CDocument* document);
BOOL CanCloseFrame(CDocument* document, CFrameWnd* frame);
void PreCloseFrame(CDocument* document, CFrameWnd* frame);
BOOL DeletesItself(CDocument* document);
/// Whether every view of the document, if it has any, is inside the frame.
BOOL HasViewsOnlyIn(CDocument* document, CFrameWnd* frame);
void CloseDocument(CDocument* document);
void UpdateFrameCounts(CDocument* document);
CDocTemplate* TemplateOf(CDocument* document);

// Templates.

/// Null when the frame cannot be made.
CFrameWnd* CreateNewFrame(CDocTemplate* docTemplate, CDocument* document, CFrameWnd* other);
void InitialUpdateFrame(CDocTemplate* docTemplate, CFrameWnd* frame, CDocument* document);
/// The menu and accelerators that the children of a multiple-document template share; both
/// stay null for other templates.
void SharedHandlesOf(CDocTemplate* docTemplate, HMENU* menu, HACCEL* accelerators);

// Control bars.

CWnd* WindowOf(CControlBar* bar);
BOOL IsDockBar(CControlBar* bar);
BOOL IsFloating(CControlBar* bar);
/// The frame that the bar sits in, else its dock site.
CFrameWnd* FrameOf(CControlBar* bar);
void DelayShow(CControlBar* bar, BOOL show);
/// The visible docked bars of the bar's dock bar; -1 when it has none.
int DockedVisibleCount(CControlBar* bar);

// The in-place frame hook.

void HookRecalcLayout(COleFrameHook* hook);
BOOL HookPreTranslate(COleFrameHook* hook, MSG* message);
void HookActivate(COleFrameHook* hook, BOOL active);
BOOL HookDocActivate(COleFrameHook* hook, BOOL activate);
BOOL HookContextHelp(COleFrameHook* hook, BOOL enter);
BOOL HookUpdateFrameTitle(COleFrameHook* hook);
void HookPaletteChanged(COleFrameHook* hook, CWnd* focus);
BOOL HookQueryNewPalette(COleFrameHook* hook);
BOOL HookInitMenuPopup(COleFrameHook* hook, CMenu* menu, UINT index, BOOL system);
void HookInitMenu(COleFrameHook* hook, CMenu* menu);
LRESULT HookMenuSelect(COleFrameHook* hook, UINT item, UINT flags, HMENU menu);

} // namespace Ryk::FramePeers
