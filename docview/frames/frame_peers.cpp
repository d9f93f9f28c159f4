// The frames' questions to their peers.

#include "frame_peers.h"

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/view.h>

namespace Ryk::FramePeers {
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

void HookRecalcLayout(COleFrameHook* /*hook*/)
{
    // TODO(ole): the in-place frame hook's OnRecalcLayout.
}

BOOL HookPreTranslate(COleFrameHook* /*hook*/, MSG* /*message*/)
{
    // TODO(ole): the in-place frame hook's OnPreTranslateMessage.
    return FALSE;
}

void HookActivate(COleFrameHook* /*hook*/, BOOL /*active*/)
{
    // TODO(ole): the in-place frame hook's OnActivate.
}

BOOL HookDocActivate(COleFrameHook* /*hook*/, BOOL /*activate*/)
{
    // TODO(ole): the in-place frame hook's OnDocActivate.
    return FALSE;
}

BOOL HookContextHelp(COleFrameHook* /*hook*/, BOOL /*enter*/)
{
    // TODO(ole): the in-place frame hook's OnContextHelp.
    return TRUE;
}

BOOL HookUpdateFrameTitle(COleFrameHook* /*hook*/)
{
    // TODO(ole): the in-place frame hook's OnUpdateFrameTitle.
    return FALSE;
}

void HookPaletteChanged(COleFrameHook* /*hook*/, CWnd* /*focus*/)
{
    // TODO(ole): the in-place frame hook's OnPaletteChanged.
}

BOOL HookQueryNewPalette(COleFrameHook* /*hook*/)
{
    // TODO(ole): the in-place frame hook's OnQueryNewPalette.
    return FALSE;
}

BOOL HookInitMenuPopup(COleFrameHook* /*hook*/, CMenu* /*menu*/, UINT /*index*/, BOOL /*system*/)
{
    // TODO(ole): the in-place frame hook's OnInitMenuPopup.
    return FALSE;
}

void HookInitMenu(COleFrameHook* /*hook*/, CMenu* /*menu*/)
{
    // TODO(ole): the in-place frame hook's OnInitMenu.
}

LRESULT HookMenuSelect(COleFrameHook* /*hook*/, UINT /*item*/, UINT /*flags*/, HMENU /*menu*/)
{
    // TODO(ole): the in-place frame hook's OnMenuSelect.
    return 0;
}

} // namespace Ryk::FramePeers
