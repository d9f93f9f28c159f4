// Gathering a frame's bars into a dock state and applying one: each bar's visibility and place,
// each dock bar's rows, and the floating frames that the state needs.

#include "../bars/bar_steps.h"
#include "dock_steps.h"

#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/docview/dock_state.h>
#include <corvexwin/docview/frame_wnd.h>

namespace Ryk {

using namespace DockSteps;

namespace {

/// The client size of a new floating frame before its first layout.
constexpr int FloatingClientSize = 10;
// A saved element with a bit set here is a place holder, and its low word is the bar's id. Bar ids
// must therefore fit in 16 bits.
constexpr UINT_PTR PlaceHolderMask = 0xFFFF0000;

} // namespace

void CControlBar::GetCommonBarInfo(CControlBarState* info)
{
    info->m_nBarID = static_cast<UINT>(GetDlgCtrlID());
    info->m_pBar = this;
    info->m_bVisible = IsVisible();
    info->m_nMRUWidth = m_nMRUWidth;
    // An undocked bar leaves the record's place as it was. A docked one saves it relative to the
    // dock bar, and SetBarInfo later passes it to SetWindowPos unchanged.
    if (!m_pDockBar)
        return;
    Cvx::CRect window;
    GetWindowRect(&window);
    m_pDockBar->ScreenToClient(&window);
    info->m_pointPos = window.TopLeft();
    if (!m_pDockContext)
        return;
    info->m_bDocking = TRUE;
    info->m_uMRUDockID = m_pDockContext->m_uMRUDockID;
    info->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
    info->m_dwMRUFloatStyle = m_pDockContext->m_dwMRUFloatStyle;
    info->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
}

void CControlBar::GetBarInfo(CControlBarState* info)
{
    if (IsDockBar()) {
        static_cast<CDockBar*>(this)->GetBarInfo(info);
        return;
    }
    GetCommonBarInfo(info);
}

void CDockBar::GetBarInfo(CControlBarState* info)
{
    GetCommonBarInfo(info);
    info->m_bDockBar = TRUE;
    info->m_bFloating = m_bFloating;
    if (m_bFloating) {
        Cvx::CRect window;
        GetWindowRect(&window);
        info->m_pointPos = window.TopLeft();
    }
    info->m_bHorz = BarSteps::IsHorizontal(m_dwStyle);
    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        // An element is null at the end of a row, a bar pointer, or the bare id of a place holder.
        // Pointers are saved as ids: null, bar 200, place holder 201, null become 0, 200, flag +
        // 201, 0.
        const UINT_PTR element = ValueOf(m_arrBars.GetAt(index));
        UINT_PTR saved = element;
        if (CControlBar* bar = GetDockedControlBar(index))
            saved = static_cast<UINT>(bar->GetDlgCtrlID());
        else if (element)
            saved = CControlBarState::PlaceHolderFlag + element;
        info->m_arrBarID.Add(AsElement(saved));
    }
}

void CControlBar::SetBarInfo(CControlBarState* info, CFrameWnd* frame)
{
    // A loaded record never says that it describes a dock bar; the bar itself knows.
    if (IsDockBar()) {
        static_cast<CDockBar*>(this)->SetBarInfo(info, frame);
        return;
    }
    // The width is set before the layout that works from it: under LAYOUT_MRUWIDTH a dynamic
    // CToolBar wraps its buttons to this width.
    m_nMRUWidth = info->m_nMRUWidth;
    CalcDynamicLayout(0, LAYOUT_HORZ | LAYOUT_MRUWIDTH | LAYOUT_COMMIT);
    if (info->m_bDocking && m_pDockContext) {
        m_pDockContext->m_uMRUDockID = info->m_uMRUDockID;
        m_pDockContext->m_rectMRUDockPos = info->m_rectMRUDockPos;
        m_pDockContext->m_dwMRUFloatStyle = info->m_dwMRUFloatStyle;
        m_pDockContext->m_ptMRUFloatPos = info->m_ptMRUFloatPos;
    }
    UINT flags = BarSteps::MoveFlags | (info->m_bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    // The saved place is relative to a dock bar and means nothing without one.
    if (!m_pDockBar)
        flags |= SWP_NOMOVE;
    SetWindowPos(nullptr, info->m_pointPos.x, info->m_pointPos.y, 0, 0, flags);
}

void CDockBar::SetBarInfo(CControlBarState* info, CFrameWnd* frame)
{
    CPtrList placed;
    SetBarInfo(info, frame, placed);
}

// Only the first match goes, and the search begins at start so that elements already restored are
// left alone.
void CDockBar::RemovePlaceHolderFrom(UINT_PTR id, int start)
{
    for (int index = start; index < m_arrBars.GetSize(); ++index) {
        if (ValueOf(m_arrBars.GetAt(index)) == id) {
            RemoveElement(index);
            return;
        }
    }
}

void CDockBar::SetBarInfo(CControlBarState* info, CFrameWnd* frame, CPtrList& placed)
{
    // Row ends and empty place holders at the tail are not restored: 0, 200, 0, 0 leaves 2 used
    // elements.
    int used = info->m_arrBarID.GetSize();
    while (used > 0) {
        const UINT_PTR last = ValueOf(info->m_arrBarID.GetAt(used - 1));
        if (last != 0 && last != CControlBarState::PlaceHolderFlag)
            break;
        --used;
    }
    // Element 0 is skipped, so the array's own first element stays. Each turn inserts one element
    // at index, null for a bar that is not found or refused, which keeps the record and the array
    // in step.
    for (int index = 1; index < used; ++index) {
        const UINT_PTR element = ValueOf(info->m_arrBarID.GetAt(index));
        if (element & PlaceHolderMask) {
            const UINT_PTR id = LOWORD(element);
            RemovePlaceHolderFrom(id, index);
            m_arrBars.InsertAt(index, AsElement(id));
            continue;
        }
        // A dock bar is never docked, and a bar placed already stays where it went: moving it
        // could destroy a floating frame that an earlier record still uses.
        CControlBar* bar = frame->GetControlBar(static_cast<UINT>(element));
        if (bar && (bar->IsDockBar() || placed.Find(bar)))
            bar = nullptr;
        if (bar) {
            placed.AddTail(bar);
            RestoreBar(index, bar);
        }
        m_arrBars.InsertAt(index, bar);
    }
    // Older elements are pushed behind the restored ones and must begin on a row of their own.
    // With bar X left over, null, 200, X, null becomes null, 200, null, X, null.
    const int after = std::max(used, 1);
    if (after < m_arrBars.GetSize() && m_arrBars.GetAt(after))
        m_arrBars.InsertAt(after, nullptr);
    if (m_arrBars.GetAt(m_arrBars.GetSize() - 1))
        m_arrBars.Add(nullptr);
}

void CDockBar::RestoreBar(int index, CControlBar* bar)
{
    AdoptBar(bar);
    // A bar may hold just one place, so it leaves its old one first, whether that is in this dock
    // bar or another.
    if (bar->m_pDockBar == this) {
        // Its old element lies beyond the ones restored so far.
        const int old = FindBar(bar);
        if (old >= index)
            RemoveElement(old);
    } else if (CDockBar* old = bar->m_pDockBar) {
        old->RemoveControlBar(bar, -1, -1);
    }
    RemovePlaceHolderFrom(static_cast<UINT>(bar->GetDlgCtrlID()), index);
    bar->m_pDockBar = this;
    SetBarPlacement(bar);
    if (m_bFloating) {
        // Taken over before the title check below, so that a first bar with BAR_FLOAT_MULTI
        // already prevents the text copy.
        m_dwStyle |= bar->m_dwDockStyle & BAR_FLOAT_MULTI;
        CWnd* floating = GetParent();
        HWND& owner = floating->m_hWndOwner;
        if (!owner)
            owner = bar->m_hWnd;
        if (bar->m_dwStyle & BAR_SIZE_DYNAMIC)
            floating->ModifyStyle(MINIFRAME_MOVEFRAME, 0);
    }
    if (index == 1 && !(m_dwStyle & BAR_FLOAT_MULTI))
        BarSteps::CopyWindowText(this, bar);
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    for (YEX_POSITION position = m_listControlBars.GetHeadPosition(); position;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(position));
        auto* record = new CControlBarState;
        state.m_arrBarInfo.Add(record);
        bar->GetBarInfo(record);
    }
}

// Works in three passes: find or create the bar of each record, then place the bars, then show the
// floating frames. The new frames thus exist before the first bar is moved into one.
void CFrameWnd::SetDockState(const CDockState& state)
{
    const int count = state.m_arrBarInfo.GetSize();
    for (int index = 0; index < count; ++index) {
        CControlBarState* record = RecordAt(state.m_arrBarInfo, index);
        record->m_pBar = nullptr;
        if (record->m_bFloating) {
            CMiniFrameWnd* floating =
                CreateFloatingFrame(record->m_bHorz ? BAR_ALIGN_TOP : BAR_ALIGN_LEFT);
            Cvx::CRect rect(record->m_pointPos, Cvx::CSize(FloatingClientSize, FloatingClientSize));
            // The saved point is the client corner, and CalcWindowRect grows the rectangle by the
            // frame around it. With 3 on the left and 20 on top, a point of 100, 100 puts the
            // frame at 97, 80.
            floating->CalcWindowRect(&rect);
            floating->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, BarSteps::MoveFlags);
            record->m_pBar = FloatingDockBarOf(floating);
        } else {
            CControlBar* bar = GetControlBar(record->m_nBarID);
            // A floating dock bar comes only from a floating record.
            if (bar && !(bar->IsDockBar() && bar->IsFloating()))
                record->m_pBar = bar;
        }
        // CDockBar::SetBarInfo does not copy the width, so it is done here for both kinds of bar.
        if (record->m_pBar)
            record->m_pBar->m_nMRUWidth = record->m_nMRUWidth;
    }

    // One list serves all dock bars, so a bar named by two of their records is placed by the first
    // alone.
    CPtrList placed;
    for (int index = 0; index < count; ++index) {
        CControlBarState* record = RecordAt(state.m_arrBarInfo, index);
        if (CDockBar* dockBar = AsDockBar(record->m_pBar))
            dockBar->SetBarInfo(record, this, placed);
        else if (record->m_pBar)
            record->m_pBar->SetBarInfo(record, this);
    }

    for (int index = 0; index < count; ++index) {
        CControlBarState* record = RecordAt(state.m_arrBarInfo, index);
        CDockBar* dockBar = AsDockBar(record->m_pBar);
        // Counted only now, after the second pass has set each bar's visibility; a frame without a
        // visible bar is not shown.
        if (!record->m_bFloating || !dockBar || dockBar->GetDockedVisibleCount() == 0)
            continue;
        CFrameWnd* floating = dockBar->GetParentFrame();
        floating->RecalcLayout(TRUE);
        floating->ShowWindow(SW_SHOWNA);
    }
    m_nIdleFlags |= IdleFlag::Layout | IdleFlag::Notify;
}

void CFrameWnd::SaveBarState(const wchar_t* profileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(profileName);
}

// The bars have to exist already, with the ids they had when saved, because SetDockState finds
// them by id.
void CFrameWnd::LoadBarState(const wchar_t* profileName)
{
    CDockState state;
    state.LoadState(profileName);
    SetDockState(state);
}

} // namespace Ryk
