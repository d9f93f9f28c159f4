// A frame's docking: its dock bars, docking and re-docking bars, floating them, and the test of
// where a rectangle may dock.

#include "../bars/bar_steps.h"
#include "dock_sites.h"
#include "dock_steps.h"

#include <corvex/exceptions.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/frame_wnd.h>

namespace Ryk {

using namespace DockSteps;

namespace {

constexpr DWORD DockBarWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

} // namespace

// Makes a dock bar for each side named in the style that has none yet, so a later call can add
// sides without doubling existing ones. The floating frame class is set whatever the style.
void CFrameWnd::EnableDocking(DWORD dockStyle)
{
    m_pFloatingFrameClass = CMiniDockFrameWnd::GetThisClass();
    for (const DockSites::YEX_DOCK_SITE& site : DockSites::Sites) {
        if (!(site.m_dwStyle & dockStyle & BAR_ALIGN_ANY) || GetControlBar(site.m_nId))
            continue;
        auto* dockBar = new CDockBar(FALSE);
        // A window that cannot be made has deleted its auto-delete object already.
        if (!dockBar->Create(this, site.m_dwStyle | DockBarWindowStyle, site.m_nId))
            YexThrowResourceException();
    }
}

// An id of 0, or one that does not name a dock bar, leads to the choice by alignment in the other
// overload.
void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect)
{
    CDockBar* dockBar = dockBarId ? AsDockBar(GetControlBar(dockBarId)) : nullptr;
    DockControlBar(bar, dockBar, rect);
}

void CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect)
{
    if (!dockBar) {
        for (const DockSites::YEX_DOCK_SITE& site : DockSites::Sites) {
            // The whole alignment must be equal, not merely overlap. The search ends at the
            // matching side even if the frame has no dock bar there.
            if ((site.m_dwStyle & BAR_ALIGN_ANY) == (bar->m_dwStyle & BAR_ALIGN_ANY)) {
                dockBar = AsDockBar(GetControlBar(site.m_nId));
                break;
            }
        }
    }
    // Without a dock bar for its alignment the bar stays where it is.
    if (dockBar)
        dockBar->DockControlBar(bar, rect);
}

// Puts a bar back where it was. A dock bar that still keeps a place holder with the bar's id wins,
// even on another side than the bar's alignment; failing that, the first dock bar with the same
// alignment is taken.
void CFrameWnd::ReDockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect)
{
    if (!dockBar) {
        void* holder = reinterpret_cast<void*>(static_cast<UINT_PTR>(bar->GetDlgCtrlID()));
        CDockBar* fallback = nullptr;
        for (const DockSites::YEX_DOCK_SITE& site : DockSites::Sites) {
            CDockBar* candidate = AsDockBar(GetControlBar(site.m_nId));
            if (!candidate)
                continue;
            // Only a position above 0 counts as found; FirstBar in the floating frame likewise
            // starts at index 1.
            if (candidate->FindBar(holder) > 0) {
                dockBar = candidate;
                break;
            }
            if (!fallback && (site.m_dwStyle & BAR_ALIGN_ANY) == (bar->m_dwStyle & BAR_ALIGN_ANY))
                fallback = candidate;
        }
        if (!dockBar)
            dockBar = fallback;
    }
    if (dockBar)
        dockBar->ReDockControlBar(bar, rect);
}

// A bar that is alone in a floating frame of a matching alignment just has that frame moved. In
// any other case a new frame is made and the bar is docked into it.
void CFrameWnd::FloatControlBar(CControlBar* bar, POINT point, DWORD style)
{
    CDockBar* current = bar->m_pDockBar;
    if (bar->m_pDockSite && current && current->m_bFloating && current->GetDockedCount() == 1 &&
        (style & current->m_dwStyle & BAR_ALIGN_ANY)) {
        CFrameWnd* floating = current->GetParentFrame();
        floating->SetWindowPos(nullptr, point.x, point.y, 0, 0, BarSteps::MoveFlags);
        floating->RecalcLayout(TRUE);
        floating->UpdateWindow();
        return;
    }
    if (bar->m_dwStyle & BAR_SIZE_DYNAMIC) {
        style |= BAR_SIZE_DYNAMIC;
        // A dynamic bar floats horizontally: BAR_ALIGN_LEFT, for example, is replaced by
        // BAR_ALIGN_TOP, while the other style bits stay.
        if (style & BAR_ORIENT_VERT) {
            style &= ~BAR_ALIGN_ANY;
            style |= BAR_ALIGN_TOP;
        }
    }
    CMiniFrameWnd* floating = CreateFloatingFrame(style);
    floating->SetWindowPos(nullptr, point.x, point.y, 0, 0, BarSteps::MoveFlags);
    if (!floating->m_hWndOwner)
        floating->m_hWndOwner = bar->m_hWnd;
    CDockBar* dockBar = FloatingDockBarOf(floating);
    if (!dockBar)
        return;
    dockBar->DockControlBar(bar, nullptr);
    // The layout comes before the frame is shown, so it first appears fitted to its bar. SW_SHOWNA
    // then leaves the activation where it was.
    floating->RecalcLayout(TRUE);
    if (bar->GetStyle() & WS_VISIBLE) {
        floating->ShowWindow(SW_SHOWNA);
        floating->UpdateWindow();
    }
}

// Failure is always an exception, so the caller uses the result without a test. The frame class
// must be CMiniDockFrameWnd or derive from it; an object of another class is deleted before the
// throw.
CMiniFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD style)
{
    CRuntimeClass* frameClass =
        m_pFloatingFrameClass ? m_pFloatingFrameClass : CMiniDockFrameWnd::GetThisClass();
    CObject* object = frameClass->CreateObject();
    if (!object)
        Cvx::ThrowMemoryException();
    auto* floating = dynamic_cast<CMiniDockFrameWnd*>(object);
    if (!floating) {
        delete object;
        YexThrowResourceException();
    }
    // A frame that fails has deleted itself.
    if (!floating->Create(this, style))
        YexThrowResourceException();
    return floating;
}

// Returns the style bits that the rectangle and the first matching dock bar share, or 0 when none
// matches. The order of m_listControlBars decides between overlapping dock bars. The dockBar
// argument may be null; otherwise it is cleared first, so it never keeps an old value.
DWORD CFrameWnd::CanDock(RECT rect, DWORD dockStyle, CDockBar** dockBar)
{
    const DWORD style = dockStyle & (BAR_ALIGN_ANY | BAR_FLOAT_MULTI);
    if (dockBar)
        *dockBar = nullptr;
    for (YEX_POSITION position = m_listControlBars.GetHeadPosition(); position;) {
        // GetNext moves the position on before any test, so each continue below goes to the next
        // bar.
        CDockBar* candidate =
            AsDockBar(static_cast<CControlBar*>(m_listControlBars.GetNext(position)));
        if (!candidate || !candidate->IsWindowVisible())
            continue;
        if (!(candidate->m_dwStyle & style & BAR_ALIGN_ANY))
            continue;
        // A floating dock bar takes further bars only if both sides carry BAR_FLOAT_MULTI.
        if (candidate->m_bFloating && !(candidate->m_dwStyle & style & BAR_FLOAT_MULTI))
            continue;
        Cvx::CRect window;
        candidate->GetWindowRect(&window);
        // An empty dock bar is a line, which a rectangle can still meet.
        if (window.Width() == 0)
            ++window.right;
        // An empty top dock bar from y 80 to 80 is tested as 80 to 81, so a rectangle from 60 to
        // 100 meets it.
        if (window.Height() == 0)
            ++window.bottom;
        if (window.Intersection(rect).IsEmpty())
            continue;
        if (dockBar)
            *dockBar = candidate;
        // Not 0, as the alignment test above found at least one common bit.
        return candidate->m_dwStyle & style;
    }
    return 0;
}

} // namespace Ryk
