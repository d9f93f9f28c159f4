// The views of a document, the numbering of their frames, and closing.
#include <corvexwin/docview/document.h>

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>

namespace Ryk {

namespace {

/// The frame of a view that the user can see; null for a hidden view or one without a frame.
CFrameWnd* VisibleFrameOf(CView* view)
{
    if (!view->IsWindowVisible())
        return nullptr;
    return view->GetParentFrame();
}

} // namespace

YEX_POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(YEX_POSITION& position) const
{
    if (!position)
        return nullptr;
    return static_cast<CView*>(m_viewList.GetNext(position));
}

void CDocument::DisconnectViews()
{
    while (!m_viewList.IsEmpty())
        static_cast<CView*>(m_viewList.RemoveHead())->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view)
{
    m_viewList.AddTail(view);
    view->m_pDocument = this;
    OnViewListChanged();
}

void CDocument::RemoveView(CView* view)
{
    if (const YEX_POSITION position = m_viewList.Find(view))
        m_viewList.RemoveAt(position);
    view->m_pDocument = nullptr;
    OnViewListChanged();
}

void CDocument::OnViewListChanged()
{
    // Closing deletes an auto-deleting document: nothing of it is touched afterwards.
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();
    else
        UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    for (YEX_POSITION position = GetFirstViewPosition(); position;) {
        CView* view = GetNextView(position);
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::SendInitialUpdate()
{
    for (YEX_POSITION position = GetFirstViewPosition(); position;)
        GetNextView(position)->OnInitialUpdate();
}

void CDocument::UpdateFrameCounts()
{
    for (YEX_POSITION position = GetFirstViewPosition(); position;) {
        if (CFrameWnd* frame = VisibleFrameOf(GetNextView(position)))
            frame->m_nWindow = -1;
    }
    int frames = 0;
    for (YEX_POSITION position = GetFirstViewPosition(); position;) {
        CFrameWnd* frame = VisibleFrameOf(GetNextView(position));
        if (frame && frame->m_nWindow == -1)
            frame->m_nWindow = ++frames;
    }
    int next = 1;
    for (YEX_POSITION position = GetFirstViewPosition(); position;) {
        CFrameWnd* frame = VisibleFrameOf(GetNextView(position));
        if (frame && frame->m_nWindow == next) {
            if (frames == 1)
                frame->m_nWindow = 0;
            frame->OnUpdateFrameTitle(TRUE);
            ++next;
        }
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // Only another frame that still holds a view keeps the document open. Window numbers do
    // not tell: a hidden frame keeps the one it had when it was shown.
    for (YEX_POSITION position = GetFirstViewPosition(); position;) {
        CFrameWnd* other = GetNextView(position)->GetParentFrame();
        if (other && other != frame)
            return TRUE;
    }
    return SaveModified();
}

void CDocument::OnCloseDocument()
{
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        auto* view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* frame = view->GetParentFrame();
        PreCloseFrame(frame);
        // Destroying the frame destroys the view, which leaves the list. A view without a frame
        // is destroyed itself, and leaves the list here if its destruction did not take it out.
        if (frame) {
            frame->DestroyWindow();
        } else {
            view->DestroyWindow();
            if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view)
                RemoveView(view);
        }
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

} // namespace Ryk
