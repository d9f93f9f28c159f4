#include "frames_fixture.h"

#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/window_messages.h>

namespace Test {

YEX_MESSAGE_MAP(CFramesApp, On::Command<&CWinApp::OnContextHelp>(YEX_CMD_CONTEXT_HELP),
                On::Command<&CFramesApp::OnApplicationOnly>(CmdApplicationOnly))

YEX_MESSAGE_MAP(CTestFrame, On::Command<&CTestFrame::OnFrameOnly>(CmdFrameOnly),
                On::Command<&CTestFrame::OnDefaultHelp>(YEX_CMD_DEFAULT_HELP))

YEX_MESSAGE_MAP(CLayoutProbe, On::Message<&CLayoutProbe::OnSizeParent>(Ryk::WM_YEX_SIZEPARENT))

bool CTestFrame::LoadEditor(DWORD style)
{
    if (!LoadFrame(IdEditor, style))
        return false;
    ShowWindow(SW_SHOWNORMAL);
    SetForegroundWindow(m_hWnd);
    Settle();
    return true;
}

void CTestFrame::OnFrameOnly()
{
    events.push_back("frame");
    routingDuringCommand = Ryk::YexGetRoutingFrame();
}

bool CLayoutProbe::CreateIn(Ryk::CFrameWnd* frame, UINT id)
{
    m_pFrame = frame;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

LRESULT CLayoutProbe::OnSizeParent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    ++layouts;
    if (relayout)
        m_pFrame->RecalcLayout();
    return 0;
}

bool CStatusProbe::CreateIn(Ryk::CWnd* frame)
{
    return CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, frame->m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(YEX_WND_STATUS_BAR)));
}

std::wstring CStatusProbe::Text() const
{
    return WindowText(m_hWnd);
}

void Settle()
{
    PumpPending();
}

} // namespace Test
