// A frame around one view, for the windowed programs that show a view in a screenshot and for
// the containers of the in-place tests.
#pragma once

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/win_app.h>

namespace Test {

/// Makes a hidden frame of that title and place, the application's main window, with `view` as
/// its first pane, laid out and given its initial update. Null when the frame or the view could
/// not be made.
inline Ryk::CFrameWnd* FrameAroundView(Ryk::CWinApp& application, Ryk::CView* view,
                                       const wchar_t* title, const Cvx::CRect& place)
{
    auto* frame = new Ryk::CFrameWnd;
    if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW, place))
        return nullptr;
    application.m_pMainWindow = frame;
    Ryk::YEX_CREATE_CONTEXT context;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, Cvx::CRect(), frame,
                      YEX_WND_FIRST_PANE, &context))
        return nullptr;
    frame->SetActiveView(view);
    frame->RecalcLayout();
    view->OnInitialUpdate();
    return frame;
}

/// Makes a visible frame of that title and place with `view`, a view of `document`, as its first
/// pane at `viewPlace`, and lays it out. Null when the frame or the view could not be made.
inline Ryk::CFrameWnd* FrameAroundDocumentView(Ryk::CView* view, Ryk::CDocument* document,
                                               const wchar_t* title, const Cvx::CRect& framePlace,
                                               const Cvx::CRect& viewPlace)
{
    auto* frame = new Ryk::CFrameWnd;
    if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, framePlace))
        return nullptr;
    Ryk::YEX_CREATE_CONTEXT context;
    context.m_pCurrentDoc = document;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, viewPlace, frame, YEX_WND_FIRST_PANE,
                      &context))
        return nullptr;
    frame->RecalcLayout();
    return frame;
}

} // namespace Test
