// Dock bars: the rows of docked bars, and docking, re-docking and removing a bar.

#include "../bars/bar_steps.h"
#include "dock_steps.h"

#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>

namespace Ryk {

using namespace DockSteps;

YEX_DEFINE_CLASS(CDockBar)

YEX_MESSAGE_MAP(CDockBar, On::NcCalcSize<&CDockBar::OnNcCalcSize>(),
                On::NcPaint<&CDockBar::OnNcPaint>(),
                On::WindowPosChanging<&CDockBar::OnWindowPosChanging>(),
                On::Paint<&CDockBar::OnPaint>(),
                On::Message<&CDockBar::OnSizeParent>(WM_YEX_SIZEPARENT))

namespace {

constexpr UINT MoveOnlyFlags = BarSteps::MoveFlags | SWP_NOCOPYBITS;
constexpr UINT PlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;

} // namespace

CDockBar::CDockBar(BOOL floating) : m_bFloating(floating)
{
    m_bAutoDelete = TRUE;
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 0;
    m_arrBars.Add(nullptr);
}

CDockBar::~CDockBar()
{
    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        CControlBar* bar = GetDockedControlBar(index);
        if (bar && bar->m_pDockBar == this)
            bar->m_pDockBar = nullptr;
    }
    m_arrBars.RemoveAll();
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id)
{
    m_dwStyle = style & BAR_ALL_STYLES;
    YexEnsureWndClassesRegistered(WndClass::ControlBar);
    return CWnd::Create(BarSteps::ControlBarClassName, nullptr, style | WS_CHILD, Cvx::CRect(),
                        parent, id);
}

BOOL CDockBar::IsDockBar() const
{
    return TRUE;
}

void CDockBar::OnUpdateCmdUI(CFrameWnd* /*target*/, BOOL /*disableIfNoHandler*/) {}

void CDockBar::DoPaint(CDC* /*dc*/) {}

int CDockBar::GetDockedCount() const
{
    int count = 0;
    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        if (GetDockedControlBar(index))
            ++count;
    }
    return count;
}

int CDockBar::GetDockedVisibleCount() const
{
    int count = 0;
    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        CControlBar* bar = GetDockedControlBar(index);
        if (bar && bar->IsVisible())
            ++count;
    }
    return count;
}

int CDockBar::FindBar(const void* element, int exclude) const
{
    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        if (index != exclude && m_arrBars.GetAt(index) == element)
            return index;
    }
    return -1;
}

CControlBar* CDockBar::GetDockedControlBar(int index) const
{
    void* element = m_arrBars.GetAt(index);
    return ValueOf(element) > MaxPlaceHolder ? static_cast<CControlBar*>(element) : nullptr;
}

CFrameWnd* CDockBar::LayoutFrame() const
{
    return GetDockingFrame();
}

void CDockBar::DelayLayout()
{
    if (CFrameWnd* frame = LayoutFrame())
        frame->m_nIdleFlags |= IdleFlag::Layout | IdleFlag::Notify;
}

int CDockBar::Insert(CControlBar* bar, const RECT& rect, POINT mid)
{
    const BOOL horz = BarSteps::IsHorizontal(m_dwStyle);
    int total = 0;
    int thickness = 0;
    int insertAfter = 0;
    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        CControlBar* docked = GetDockedControlBar(index);
        if (docked && docked->IsVisible()) {
            Cvx::CRect window;
            docked->GetWindowRect(&window);
            ScreenToClient(&window);
            thickness = std::max(thickness, horz ? window.Height() : window.Width() - 1);
            if (horz ? rect.left > window.left : rect.top > window.top)
                insertAfter = index;
            continue;
        }
        total += thickness - YexSystemData.m_cyThinBorder;
        thickness = 0;
        if ((horz ? mid.y : mid.x) < total) {
            if (index == 0)
                m_arrBars.InsertAt(insertAfter + 1, nullptr);
            m_arrBars.InsertAt(insertAfter + 1, bar);
            return insertAfter + 1;
        }
        insertAfter = index;
    }
    m_arrBars.InsertAt(insertAfter + 1, nullptr);
    m_arrBars.InsertAt(insertAfter + 1, bar);
    return insertAfter + 1;
}

void CDockBar::TakeStyleOf(CControlBar* bar)
{
    if (m_bFloating && (bar->m_dwDockStyle & BAR_FLOAT_MULTI))
        m_dwStyle |= BAR_FLOAT_MULTI;
    m_dwStyle &= ~(BAR_SIZE_FIXED | BAR_SIZE_DYNAMIC);
    m_dwStyle |= bar->m_dwStyle & (BAR_SIZE_FIXED | BAR_SIZE_DYNAMIC);
    if (!(m_dwStyle & BAR_FLOAT_MULTI))
        BarSteps::CopyWindowText(this, bar);
}

void CDockBar::SetBarPlacement(CControlBar* bar)
{
    DWORD style = bar->m_dwStyle & ~(BAR_ALIGN_ANY | BAR_FLOATING);
    style |= (m_dwStyle & BAR_ALIGN_ANY) | BAR_BORDER_ANY;
    if (m_bFloating)
        style |= BAR_FLOATING;
    bar->SetBarStyle(style);
}

void CDockBar::AdoptBar(CControlBar* bar)
{
    if (::GetParent(bar->m_hWnd) != m_hWnd)
        ::SetParent(bar->m_hWnd, m_hWnd);
}

int CDockBar::PlaceBar(CControlBar* bar, const RECT* screenRect, BOOL keepElement)
{
    int index = -1;
    if (screenRect) {
        Cvx::CRect rect = *screenRect;
        ScreenToClient(&rect);
        if (!keepElement)
            index = Insert(bar, rect, rect.Center());
        bar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), PlaceFlags);
        return index;
    }
    if (!keepElement) {
        index = m_arrBars.Add(bar);
        m_arrBars.Add(nullptr);
    }
    bar->SetWindowPos(nullptr, -YexSystemData.m_cxThinBorder, -YexSystemData.m_cyThinBorder, 0, 0,
                      MoveOnlyFlags);
    return index;
}

BOOL CDockBar::IsPlacedAt(CControlBar* bar, const RECT* screenRect) const
{
    if (bar->m_pDockBar != this)
        return FALSE;
    Cvx::CRect window;
    bar->GetWindowRect(&window);
    return !screenRect || window == Cvx::CRect(*screenRect);
}

void CDockBar::LeaveOldPlace(CControlBar* bar, int index, int placeHolder)
{
    if (bar->m_pDockBar == this) {
        RemoveControlBar(bar, index, 0);
    } else if (CDockBar* old = bar->m_pDockBar) {
        // The old dock bar may be that of a floating frame, which goes away with its last bar.
        old->RemoveControlBar(bar, -1, placeHolder);
    }
    bar->m_pDockBar = this;
}

void CDockBar::DockControlBar(CControlBar* bar, const RECT* screenRect)
{
    if (IsPlacedAt(bar, screenRect))
        return;
    TakeStyleOf(bar);
    SetBarPlacement(bar);

    const BOOL hidden = bar->m_pDockBar != this && (bar->GetStyle() & WS_VISIBLE);
    if (hidden)
        BarSteps::ShowQuietly(bar, FALSE);
    const int index = PlaceBar(bar, screenRect, FALSE);
    AdoptBar(bar);
    // Floating keeps the bar's place in a fixed dock bar for its return.
    const BOOL keepPlace = m_bFloating && bar->m_pDockBar && !bar->m_pDockBar->m_bFloating;
    LeaveOldPlace(bar, index, keepPlace ? 1 : 0);
    if (hidden)
        BarSteps::ShowQuietly(bar, TRUE);
    RemovePlaceHolder(bar);
    DelayLayout();
}

void CDockBar::ReDockControlBar(CControlBar* bar, const RECT* screenRect)
{
    if (IsPlacedAt(bar, screenRect))
        return;
    TakeStyleOf(bar);
    SetBarPlacement(bar);

    const int holder = FindBar(AsElement(static_cast<UINT_PTR>(bar->GetDlgCtrlID())));
    const BOOL restored = holder > 0;
    if (restored)
        m_arrBars.SetAt(holder, bar);
    const int placed = PlaceBar(bar, screenRect, restored);
    AdoptBar(bar);
    LeaveOldPlace(bar, restored ? holder : placed, 0);
    DelayLayout();
}

void CDockBar::RemoveElement(int index)
{
    m_arrBars.RemoveAt(index);
    if (index > 0 && index < m_arrBars.GetSize() && !m_arrBars.GetAt(index - 1) &&
        !m_arrBars.GetAt(index))
        m_arrBars.RemoveAt(index);
}

BOOL CDockBar::RemoveControlBar(CControlBar* bar, int exclude, int placeHolder)
{
    const int index = FindBar(bar, exclude);
    if (index > 0) {
        if (placeHolder == 1) {
            void* id = AsElement(static_cast<UINT_PTR>(bar->GetDlgCtrlID()));
            m_arrBars.SetAt(index, id);
            if (FindBar(id, index) >= 0)
                RemoveElement(index);
        } else {
            RemoveElement(index);
            if (placeHolder != -1)
                RemovePlaceHolder(bar);
        }
    }
    if (!bar->m_pDockContext)
        return FALSE;
    return AfterRemoval();
}

BOOL CDockBar::AfterRemoval()
{
    CFrameWnd* frame = LayoutFrame();
    if (m_bFloating && GetDockedVisibleCount() == 0 && frame) {
        if (GetDockedCount() == 0) {
            // The frame's end deletes this dock bar too.
            frame->DestroyWindow();
            return TRUE;
        }
        frame->ShowWindow(SW_HIDE);
        return FALSE;
    }
    DelayLayout();
    return FALSE;
}

void CDockBar::RemovePlaceHolder(CControlBar* bar)
{
    UINT_PTR id = ValueOf(bar);
    if (id > MaxPlaceHolder)
        id = static_cast<UINT_PTR>(bar->GetDlgCtrlID());
    if (id == 0)
        return;
    const int index = FindBar(AsElement(id));
    if (index > 0)
        RemoveElement(index);
}

int CDockBar::ShowAll(BOOL show)
{
    int visited = 0;
    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        CControlBar* bar = GetDockedControlBar(index);
        if (!bar)
            continue;
        if (CFrameWnd* frame = bar->GetDockingFrame())
            frame->ShowControlBar(bar, show, TRUE);
        ++visited;
    }
    return visited;
}

void CDockBar::OnNcCalcSize(BOOL /*validRects*/, NCCALCSIZE_PARAMS* sizes)
{
    Cvx::CRect inside;
    CalcInsideRect(inside, BarSteps::IsHorizontal(m_dwStyle));
    RECT& proposed = sizes->rgrc[0];
    proposed.left += inside.left;
    proposed.top += inside.top;
    proposed.right += inside.right;
    proposed.bottom += inside.bottom;
}

void CDockBar::OnNcPaint()
{
    EraseNonClient();
}

void CDockBar::OnWindowPosChanging(WINDOWPOS* position)
{
    BarSteps::PositionWithoutBorders(this, position);
}

void CDockBar::OnPaint()
{
    CPaintDC dc(this);
    if (IsVisible() && GetDockedVisibleCount() > 0)
        DoPaint(&dc);
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    auto* layout = reinterpret_cast<YEX_BAR_LAYOUT*>(lParam);
    const CScopedValue<BOOL> query(m_bLayoutQuery, layout->m_hDeferredPositions == nullptr);
    const CScopedValue<Cvx::CRect> offered(m_rectLayout, layout->m_remaining);
    return CControlBar::OnSizeParent(wParam, lParam);
}

} // namespace Ryk
