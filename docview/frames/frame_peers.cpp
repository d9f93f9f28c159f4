// The frames' questions to their peers.

#include "frame_peers.h"

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/ole/frame_hook.h>

namespace Ryk::FramePeers {

BOOL PreTranslateAsWindow(CFrameWnd* frame, MSG* message)
{
    if (message->message == WM_LBUTTONDOWN || message->message == WM_NCLBUTTONDOWN)
        YexCloseComboDropDown(message->hwnd);
    return frame->CWnd::PreTranslateMessage(message);
}

CView* AsView(CWnd* window)
{
    return dynamic_cast<CView*>(window);
}

CWnd* WindowOf(CView* view)
{
    return view;
}

BOOL RouteToView(CView* view, UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    return view->RouteCommand(id, code, extra, handlerInfo);
}

CDocument* DocumentOf(CView* view)
{
    return view->GetDocument();
}

void ActivateView(CView* view, BOOL activate, CView* activated, CView* deactivated)
{
    view->OnActivateView(activate, activated, deactivated);
}

void ActivateViewFrame(CView* view, UINT state, CFrameWnd* frame)
{
    view->OnActivateFrame(state, frame);
}

CString TitleOf(CDocument* document)
{
    return document->m_strTitle;
}

HMENU MenuOf(CDocument* document)
{
    return document->GetDefaultMenu();
}

HACCEL AcceleratorsOf(CDocument* document)
{
    return document->GetDefaultAccelerator();
}

BOOL CanCloseFrame(CDocument* document, CFrameWnd* frame)
{
    return document->CanCloseFrame(frame);
}

void PreCloseFrame(CDocument* document, CFrameWnd* frame)
{
    document->PreCloseFrame(frame);
}

BOOL DeletesItself(CDocument* document)
{
    return document->m_bAutoDelete;
}

BOOL HasViewsOnlyIn(CDocument* document, CFrameWnd* frame)
{
    YEX_POSITION position = document->GetFirstViewPosition();
    while (position) {
        CView* view = document->GetNextView(position);
        if (view && !frame->IsChild(view))
            return FALSE;
    }
    return TRUE;
}

void CloseDocument(CDocument* document)
{
    document->OnCloseDocument();
}

void UpdateFrameCounts(CDocument* document)
{
    document->UpdateFrameCounts();
}

CDocTemplate* TemplateOf(CDocument* document)
{
    return document->m_pDocTemplate;
}

CFrameWnd* CreateNewFrame(CDocTemplate* docTemplate, CDocument* document, CFrameWnd* other)
{
    return docTemplate->CreateNewFrame(document, other);
}

void InitialUpdateFrame(CDocTemplate* docTemplate, CFrameWnd* frame, CDocument* document)
{
    docTemplate->InitialUpdateFrame(frame, document, TRUE);
}

void SharedHandlesOf(CDocTemplate* docTemplate, HMENU* menu, HACCEL* accelerators)
{
    auto* multiple = dynamic_cast<CMultiDocTemplate*>(docTemplate);
    *menu = multiple ? multiple->m_hMenuShared : nullptr;
    *accelerators = multiple ? multiple->m_hAccelTable : nullptr;
}

CWnd* WindowOf(CControlBar* bar)
{
    return bar;
}

BOOL IsDockBar(CControlBar* bar)
{
    return bar->IsDockBar();
}

BOOL IsFloating(CControlBar* bar)
{
    return bar->IsFloating();
}

CFrameWnd* FrameOf(CControlBar* bar)
{
    return bar->GetDockingFrame();
}

void DelayShow(CControlBar* bar, BOOL show)
{
    bar->DelayShow(show);
}

int DockedVisibleCount(CControlBar* bar)
{
    return bar->m_pDockBar ? bar->m_pDockBar->GetDockedVisibleCount() : -1;
}

void HookRecalcLayout(COleFrameHook* hook)
{
    hook->OnRecalcLayout();
}

BOOL HookPreTranslate(COleFrameHook* hook, MSG* message)
{
    return hook->OnPreTranslateMessage(message);
}

void HookActivate(COleFrameHook* hook, BOOL active)
{
    hook->OnActivate(active);
}

BOOL HookDocActivate(COleFrameHook* hook, BOOL activate)
{
    return hook->OnDocActivate(activate);
}

BOOL HookContextHelp(COleFrameHook* hook, BOOL enter)
{
    return hook->OnContextHelp(enter);
}

BOOL HookUpdateFrameTitle(COleFrameHook* hook)
{
    return hook->OnUpdateFrameTitle();
}

void HookPaletteChanged(COleFrameHook* hook, CWnd* focus)
{
    hook->OnPaletteChanged(focus);
}

BOOL HookQueryNewPalette(COleFrameHook* hook)
{
    return hook->OnQueryNewPalette();
}

BOOL HookInitMenuPopup(COleFrameHook* hook, CMenu* menu, UINT index, BOOL system)
{
    return hook->OnInitMenuPopup(menu, index, system);
}

void HookInitMenu(COleFrameHook* hook, CMenu* menu)
{
    hook->OnInitMenu(menu);
}

LRESULT HookMenuSelect(COleFrameHook* hook, UINT item, UINT flags, HMENU menu)
{
    return hook->OnMenuSelect(item, flags, menu);
}

} // namespace Ryk::FramePeers
