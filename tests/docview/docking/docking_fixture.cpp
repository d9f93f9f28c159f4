#include "docking_fixture.h"

#include <support/mouse_input.h>

using namespace Ryk;

namespace Test {

bool CShapeBar::Make(CFrameWnd* frame, UINT id, DWORD barStyle)
{
    m_dwStyle = barStyle;
    m_bAutoDelete = TRUE;
    return Create(nullptr, L"Shape", WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 10, 10), frame, id) !=
           FALSE;
}

Cvx::CSize CShapeBar::CalcFixedLayout(BOOL /*stretch*/, BOOL horz)
{
    return horz ? Cvx::CSize(BarLength, BarThickness) : Cvx::CSize(BarThickness, BarLength);
}

void CShapeBar::OnUpdateCmdUI(CFrameWnd* /*target*/, BOOL /*disableIfNoHandler*/)
{
    ++updates;
}

CDockingCase::CDockingCase()
{
    // The drags move the cursor onto the frame, which must not appear under it.
    ParkCursor();
    REQUIRE(frame->Create(nullptr, L"Docking", WS_OVERLAPPEDWINDOW, Cvx::CRect(50, 50, 650, 450)));
    frame->EnableDocking(BAR_ALIGN_ANY);
    frame->ShowWindow(SW_SHOWNORMAL);
    PumpPending();
}

CDockingCase::~CDockingCase()
{
    if (IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    PumpPending();
}

CShapeBar* CDockingCase::AddBar(UINT id, UINT dockBarId)
{
    auto* bar = new CShapeBar;
    REQUIRE(bar->Make(frame, id));
    bar->EnableDocking(BAR_ALIGN_ANY);
    if (dockBarId)
        frame->DockControlBar(bar, dockBarId);
    bars.push_back(bar);
    return bar;
}

CDockBar* CDockingCase::DockBar(UINT id) const
{
    return static_cast<CDockBar*>(frame->GetControlBar(id));
}

std::vector<UINT_PTR> RowsOf(const CDockBar& dockBar)
{
    std::vector<UINT_PTR> rows;
    for (int index = 0; index < dockBar.m_arrBars.GetSize(); ++index) {
        const auto element = reinterpret_cast<UINT_PTR>(dockBar.m_arrBars.GetAt(index));
        if (CControlBar* bar = dockBar.GetDockedControlBar(index))
            rows.push_back(static_cast<UINT>(bar->GetDlgCtrlID()));
        else
            rows.push_back(element ? CControlBarState::PlaceHolderFlag + element : 0);
    }
    return rows;
}

std::vector<UINT_PTR> CDockingCase::Rows(UINT dockBarId) const
{
    return RowsOf(*DockBar(dockBarId));
}

void CDockingCase::Layout()
{
    frame->RecalcLayout();
    PumpPending();
}

void PostMouseMove(HWND window, POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    POINT client = screen;
    ScreenToClient(window, &client);
    PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
}

void PostButtonUp(HWND window, POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    POINT client = screen;
    ScreenToClient(window, &client);
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

void PostKey(HWND window, UINT key, bool down)
{
    PostMessageW(window, down ? WM_KEYDOWN : WM_KEYUP, key, 0);
}

Cvx::CRect WindowRect(HWND window)
{
    Cvx::CRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace Test
