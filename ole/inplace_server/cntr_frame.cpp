// The wrappers of the container's frame and document windows.
#include <corvexwin/ole/ip_frame.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/ole/server_doc.h>

namespace Ryk {

COleCntrFrameWnd::COleCntrFrameWnd(COleIPFrameWnd* inPlaceFrame) : m_pInPlaceFrame(inPlaceFrame)
{
    // A window of the container is none of ours to enumerate or to give idle time to.
    YexGetModuleThreadState()->m_frames.Remove(this);
}

COleCntrFrameWnd::~COleCntrFrameWnd()
{
    // The frame's destructor takes it out of the list again.
    YexGetModuleThreadState()->m_frames.AddHead(this);
    Detach();
}

BOOL COleCntrFrameWnd::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    const CRoutingFrameScope routing(this);
    return m_pInPlaceFrame->RouteCommand(id, code, extra, handlerInfo);
}

void COleCntrFrameWnd::RecalcLayout(BOOL /*notify*/)
{
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    const auto done = CScopeExit([&] { m_bInRecalcLayout = FALSE; });
    m_nIdleFlags &= ~(IdleFlag::Layout | IdleFlag::Notify);

    auto* document = YexDynamicDownCast<COleServerDoc>(m_pInPlaceFrame->GetActiveDocument());
    CWinThread* thread = YexGetThread();
    if (!document || !thread || thread->m_pActiveWindow != m_pInPlaceFrame)
        return;
    if (this == m_pInPlaceFrame->m_pMainFrame)
        document->OnResizeBorder(nullptr, m_pInPlaceFrame->m_lpFrame, TRUE);
    else if (this == m_pInPlaceFrame->m_pDocFrame)
        document->OnResizeBorder(nullptr, m_pInPlaceFrame->m_lpDocFrame, FALSE);
}

void COleCntrFrameWnd::PostNcDestroy() {}

} // namespace Ryk
