/*
 * Puts a view in a visible frame window and sends its commands through RouteCommand, either to run
 * them or to learn whether an update handler enables them.
 */
#include "view_host.h"

#include <corvexwin/framework/cmd_ui.h>

#include <doctest.h>

namespace Test {

namespace {

constexpr int HostLeft = 10;
constexpr int HostTop = 10;
constexpr int HostRight = 410;
constexpr int HostBottom = 310;

/// Remembers what the update handler decided.
struct CEnableProbe : Ryk::CCmdUI {
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = FALSE;
};

} // namespace

ViewHost::ViewHost() : m_pFrame(new Ryk::CFrameWnd)
{
    const Cvx::CRect rect(HostLeft, HostTop, HostRight, HostBottom);
    REQUIRE(m_pFrame->Create(nullptr, L"Views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
}

ViewHost::~ViewHost()
{
    m_pFrame->DestroyWindow();
}

bool ViewHost::Adopt(Ryk::CView* view)
{
    Ryk::YEX_CREATE_CONTEXT context;
    Cvx::CRect client;
    // Borders and title take part of the 400 by 300 frame.
    m_pFrame->GetClientRect(&client);
    return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, m_pFrame,
                        YEX_WND_FIRST_PANE, &context);
}

bool CommandProbe::Enabled(UINT id)
{
    CEnableProbe item;
    item.m_nId = id;
    // The probe starts disabled, so a handler that never calls Enable reads as disabled; a command
    // that routing does not accept fails the test instead.
    REQUIRE(m_view.RouteCommand(id, Ryk::RouteCode::Update, &item, nullptr));
    return item.enabled;
}

void CommandProbe::Run(UINT id)
{
    REQUIRE(m_view.RouteCommand(id, Ryk::RouteCode::Command, nullptr, nullptr));
}

} // namespace Test
