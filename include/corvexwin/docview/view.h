// Views: the child windows of a frame that show one document each.
#pragma once

#include <corvexwin/framework/wnd.h>

namespace Ryk {

class CCmdUI;
class CDocument;
class CFrameWnd;
class COleDataReader;
struct CPreviewStateInfo;
class CPreviewView;
class CSplitterWnd;
struct CPrintJobInfo;

/// The scroll codes of CView::OnScroll: the low byte asks for a horizontal move, the high byte
/// for a vertical one, each a system scroll code (SB_LINEUP ... SB_BOTTOM) or None.
namespace ViewScroll {

inline constexpr UINT None = 0xFF;
/// Where the vertical byte lies.
inline constexpr UINT VerticalShift = 8;

constexpr UINT Horizontal(UINT code)
{
    return (None << VerticalShift) | (code & None);
}

constexpr UINT Vertical(UINT code)
{
    return ((code & None) << VerticalShift) | None;
}

} // namespace ViewScroll

/// The base of every view. A view belongs to its window: it is deleted when the window goes.
class YEX_API CView : public CWnd {
    YEX_EXPORTED_CLASS(CView, CWnd)
    YEX_HANDLES_MESSAGES

public:
    CView() noexcept;
    /// Leaves the document, which may close itself then.
    ~CView() override;

    /// Null when the view shows no document.
    CDocument* GetDocument() const noexcept { return m_pDocument; }

    /// The splitter that is the window's parent, or null. Without `anyState`, also null while any
    /// ancestor is minimised.
    static CSplitterWnd* GetParentSplitter(const CWnd* window, BOOL anyState);

    // Overridables.

    virtual BOOL IsSelected(const CObject* documentItem) const;
    /// `code` is made with ViewScroll. Returns whether the view scrolled, or would have.
    virtual BOOL OnScroll(UINT code, UINT position, BOOL doScroll = TRUE);
    virtual BOOL OnScrollBy(Cvx::CSize by, BOOL doScroll = TRUE);
    virtual DWORD OnDragEnter(COleDataReader* data, DWORD keyState, Cvx::CPoint point);
    virtual DWORD OnDragOver(COleDataReader* data, DWORD keyState, Cvx::CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataReader* data, DWORD effect, Cvx::CPoint point);
    /// -1: not handled, so that the caller falls back to OnDrop.
    virtual DWORD OnDropEx(COleDataReader* data, DWORD defaultEffect, DWORD allowedEffects,
                           Cvx::CPoint point);
    virtual DWORD OnDragScroll(DWORD keyState, Cvx::CPoint point);
    /// `job` is null on the screen.
    virtual void OnPrepareDC(CDC* dc, CPrintJobInfo* job = nullptr);
    virtual void OnInitialUpdate();
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);
    /// The sender may be null. The base repaints the whole view.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnDraw(CDC* dc) = 0;
    virtual BOOL OnPreparePrinting(CPrintJobInfo* job);
    virtual void OnBeginPrinting(CDC* dc, CPrintJobInfo* job);
    virtual void OnPrint(CDC* dc, CPrintJobInfo* job);
    virtual void OnEndPrinting(CDC* dc, CPrintJobInfo* job);
    /// Asks for the printer and page range of an interactive job, or finds the printer of a
    /// direct or preview job. TRUE when the job has a printer DC.
    BOOL DoPreparePrinting(CPrintJobInfo* job);
    /// The print and print-direct commands, which no map holds: applications enter them.
    void OnFilePrint();
    /// The preview command: previews this view in the main frame, or shows "Command failed.".
    void OnFilePrintPreview();
    /// Starts a preview of `printView` in the main frame with a bar from template `barTemplateId`
    /// and a preview view of class `previewClass`. The preview view owns `state` once this
    /// answers TRUE, also when the printing view refused to prepare and the preview closed at
    /// once; on FALSE the frame is back in its normal mode and the caller still owns it.
    BOOL DoPrintPreview(UINT barTemplateId, CView* printView, CRuntimeClass* previewClass,
                        CPreviewStateInfo* state);
    /// Called by the preview view as the preview ends; gives the frame back its views.
    virtual void OnEndPrintPreview(CDC* dc, CPrintJobInfo* job, POINT point, CPreviewView* preview);

    /// The view's own maps, then its document's.
    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    void CalcWindowRect(RECT* rect, UINT adjustType = 0) override;
    /// A pane's shared bar of its splitter.
    CWnd* GetScrollBarCtrl(int bar) const override;
    /// Deletes the view.
    void PostNcDestroy() override;

    // Handlers of the view's map, which derived classes call from theirs.

    void OnPaint();
    int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    BOOL OnSplitCmd(UINT id);
    void OnUpdateSplitCmd(CCmdUI* item);
    BOOL OnNextPaneCmd(UINT id);
    void OnUpdateNextPaneMenu(CCmdUI* item, UINT id);

    /// Set and cleared by the document as the view joins and leaves it. Not owned.
    CDocument* m_pDocument = nullptr;
};

} // namespace Ryk
