// The tool bar's layout: wrapping the buttons into rows for a length, and committing the rows to
// the control together with the child controls placed on separators.
#include <corvexwin/docview/tool_bar.h>

#include "tool_bar_steps.h"

#include <algorithm>
#include <vector>

namespace Ryk {

using namespace ToolBarSteps;

namespace {

/// The right-to-left window layout, which mirrors item rectangles.
constexpr DWORD RightToLeftLayout = WS_EX_LAYOUTRTL;
/// Raised buttons of older common controls wrap with this part of a button's image width.
constexpr int RaisedWrapGapThirds = 2;
constexpr int Thirds = 3;

// Where a child control's separator stood, in screen coordinates, before the new rows were
// written. CommitLayout needs it to keep the control's offset from the separator.
struct CPlacedControl {
    int index;
    int id;
    RECT separator;
};

} // namespace

int CToolBar::WrapGap(const TBBUTTON& button) const
{
    const bool full = (GetStyle() & TBSTYLE_FLAT) || YexGetComCtlVersion() == ComCtlVersion471;
    return full ? button.iBitmap : button.iBitmap * RaisedWrapGapThirds / Thirds;
}

int CToolBar::ItemWidth(const TBBUTTON& button) const
{
    if (IsSeparator(button))
        return button.iBitmap;
    int width = m_sizeButton.cx;
    if ((button.fsStyle & TBSTYLE_DROPDOWN) &&
        (::SendMessageW(m_hWnd, TB_GETEXTENDEDSTYLE, 0, 0) & TBSTYLE_EX_DRAWDDARROWS))
        width += YexGetDropDownWidth();
    return width;
}

// Measures the rows that the wrap bits describe, without asking the control for rectangles. With
// buttons of 23 by 22 and a wrap on the second of three, the rows end at x 46 and 23, and the
// result is 46 by 44.
Cvx::CSize CToolBar::CalcSize(const TBBUTTON* buttons, int count) const
{
    Cvx::CPoint pen(0, 0);
    Cvx::CSize size(0, 0);
    for (int index = 0; index < count; ++index) {
        const TBBUTTON& button = buttons[index];
        if (IsHidden(button))
            continue;
        const int gap = WrapGap(button);
        const int width = ItemWidth(button);
        if (IsSeparator(button)) {
            // A separator that ends a row becomes a gap beneath it and adds to the height, not the
            // width. With buttons 22 high, a flat one of 6 starts the next row 28 below this one.
            if (Wraps(button))
                size.cy = std::max<int>(size.cy, pen.y + m_sizeButton.cy + gap);
            else
                size.cx = std::max<int>(size.cx, pen.x + width);
        } else {
            size.cx = std::max<int>(size.cx, pen.x + width);
            size.cy = std::max<int>(size.cy, pen.y + m_sizeButton.cy);
        }
        pen.x += width;
        if (Wraps(button)) {
            pen.x = 0;
            pen.y += m_sizeButton.cy + (IsSeparator(button) ? gap : 0);
        }
    }
    return size;
}

// Both looks back stop at the previous wrap: otherwise a width that no button fits would wrap
// the same item again and again.
int CToolBar::WrapToolBar(TBBUTTON* buttons, int count, int width) const
{
    int rows = 1;
    int x = 0;
    int lastWrap = -1;
    for (int index = 0; index < count; ++index) {
        TBBUTTON& button = buttons[index];
        // Old wraps are cleared as the loop goes, so the same array can be wrapped repeatedly for
        // different widths, as SizeToolBar does.
        button.fsState &= ~TBSTATE_WRAP;
        if (IsHidden(button))
            continue;
        const int advance = IsSeparator(button) ? button.iBitmap : m_sizeButton.cx;
        if (x + advance <= width) {
            x += advance;
            continue;
        }
        int wrapAt = -1;
        // First choice is the last plain separator on the row, the overflowing item itself
        // included.
        for (int back = index; back > lastWrap && wrapAt < 0; --back) {
            const TBBUTTON& candidate = buttons[back];
            if (IsSeparator(candidate) && !IsHidden(candidate) && candidate.idCommand == 0)
                wrapAt = back;
        }
        // Failing that, the row ends after the nearest visible item before this one that is not a
        // control separator. With buttons 23 wide and a width of 50, the third would reach 69, so
        // the second gets the wrap.
        for (int back = index - 1; back > lastWrap && wrapAt < 0; --back) {
            const TBBUTTON& candidate = buttons[back];
            if (!IsHidden(candidate) && !IsControlSeparator(candidate))
                wrapAt = back;
        }
        // The row has no place to break, so the item stays and sticks out past the width.
        if (wrapAt < 0) {
            x += advance;
            continue;
        }
        buttons[wrapAt].fsState |= TBSTATE_WRAP;
        lastWrap = wrapAt;
        x = 0;
        ++rows;
        index = wrapAt;
    }
    return rows;
}

void CToolBar::SizeToolBar(TBBUTTON* buttons, int count, int length, BOOL vertical) const
{
    if (!vertical) {
        const int target = WrapToolBar(buttons, count, length);
        if (WrapToolBar(buttons, count, 0) != target) {
            // Halving between a width that misses the target row count and one that meets it finds
            // the narrowest that still does. Three buttons of 23 at length 60 make two rows, and
            // the search closes in on 46: at 45 they need three.
            int low = 0;
            int high = length;
            for (;;) {
                const int middle = (low + high) / 2;
                if (WrapToolBar(buttons, count, middle) == target) {
                    high = middle;
                } else if (low == middle) {
                    WrapToolBar(buttons, count, high);
                    break;
                } else {
                    low = middle;
                }
            }
        }
        WrapToolBar(buttons, count, CalcSize(buttons, count).cx);
        return;
    }
    // Here length is a height, and the width is searched between the narrowest layout and the
    // single row. Too high a layout raises low, too flat a one lowers high. When no width is left
    // between them, high is taken, since low was still too high.
    WrapToolBar(buttons, count, 0);
    int low = CalcSize(buttons, count).cx;
    WrapToolBar(buttons, count, CControlBar::StretchLength);
    int high = CalcSize(buttons, count).cx;
    for (;;) {
        const int middle = (low + high) / 2;
        WrapToolBar(buttons, count, middle);
        const int height = CalcSize(buttons, count).cy;
        if (height > length) {
            if (low == middle) {
                WrapToolBar(buttons, count, high);
                return;
            }
            low = middle;
        } else if (height < length && high != middle) {
            high = middle;
        } else {
            return;
        }
    }
}

// The rectangle starts empty and CalcInsideRect moves its edges inwards, which makes the size
// negative. Insets of 3 on both sides leave a width of -6, so the border is 6.
Cvx::CSize CToolBar::BorderSpace(BOOL horz) const
{
    Cvx::CRect inside;
    CalcInsideRect(inside, horz);
    return {-inside.Width(), -inside.Height()};
}

// The first matching case wins. A bar without BAR_SIZE_DYNAMIC ignores the requested length and
// gets one row or one column; for the others that length counts only when no remembered width or
// dock mode comes first.
void CToolBar::FitButtons(TBBUTTON* buttons, int count, DWORD mode, int length) const
{
    const int fixedLength = (mode & LAYOUT_HORZ) ? CControlBar::StretchLength : 0;
    if (!(m_dwStyle & BAR_SIZE_DYNAMIC)) {
        SizeToolBar(buttons, count, fixedLength, FALSE);
    } else if (mode & LAYOUT_MRUWIDTH) {
        SizeToolBar(buttons, count, static_cast<int>(m_nMRUWidth), FALSE);
    } else if (mode & LAYOUT_HORZDOCK) {
        SizeToolBar(buttons, count, CControlBar::StretchLength, FALSE);
    } else if (mode & LAYOUT_VERTDOCK) {
        SizeToolBar(buttons, count, 0, FALSE);
    } else if (length != LAYOUT_OWN_LENGTH) {
        const Cvx::CSize border = BorderSpace(mode & LAYOUT_HORZ);
        const BOOL vertical = (mode & LAYOUT_LENGTHY) != 0;
        // The caller's length includes the borders, so the buttons get what is left.
        SizeToolBar(buttons, count, length - (vertical ? border.cy : border.cx), vertical);
    } else if (m_dwStyle & BAR_FLOATING) {
        SizeToolBar(buttons, count, static_cast<int>(m_nMRUWidth), FALSE);
    } else {
        SizeToolBar(buttons, count, fixedLength, FALSE);
    }
}

// Works on a copy of the buttons, so the new rows reach the control only with LAYOUT_COMMIT.
// Without a window or buttons, the result comes from the borders and the base class size alone.
Cvx::CSize CToolBar::CalcLayout(DWORD mode, int length)
{
    Cvx::CSize size(0, 0);
    const int count = m_hWnd ? ButtonCount() : 0;
    if (count > 0) {
        std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
        for (int index = 0; index < count; ++index)
            ReadButton(index, &buttons[static_cast<size_t>(index)]);
        if (!(m_dwStyle & BAR_SIZE_FIXED))
            FitButtons(buttons.data(), count, mode, length);
        size = CalcSize(buttons.data(), count);
        if (mode & LAYOUT_COMMIT)
            CommitLayout(buttons.data(), count, size);
    }
    const Cvx::CSize border = BorderSpace(mode & LAYOUT_HORZ);
    size.cx += border.cx;
    size.cy += border.cy;
    const Cvx::CSize fixed =
        CControlBar::CalcFixedLayout((mode & LAYOUT_STRETCH) != 0, (mode & LAYOUT_HORZ) != 0);
    return {std::max<int>(size.cx, fixed.cx), std::max<int>(size.cy, fixed.cy)};
}

void CToolBar::CommitLayout(TBBUTTON* buttons, int count, Cvx::CSize size)
{
    // CalcDynamicLayout can lead here with the flag still set, and GetItemRect would then start a
    // nested layout. The old value returns at the end.
    const BOOL wasPending = m_bLayoutPending;
    m_bLayoutPending = FALSE;
    const bool mirrored = (GetExStyle() & RightToLeftLayout) != 0;
    std::vector<CPlacedControl> controls;
    for (int index = 0; index < count; ++index) {
        if (!IsControlSeparator(buttons[index]))
            continue;
        CPlacedControl placed = {index, buttons[index].idCommand, {}};
        GetItemRect(index, &placed.separator);
        ClientToScreen(&placed.separator);
        if (mirrored)
            std::swap(placed.separator.left, placed.separator.right);
        controls.push_back(placed);
    }
    // The size has no borders added yet, so the remembered width can later go to SizeToolBar as it
    // is.
    if ((m_dwStyle & BAR_FLOATING) && (m_dwStyle & BAR_SIZE_DYNAMIC))
        m_nMRUWidth = static_cast<UINT>(size.cx);
    // All buttons are written before a control moves, since the wraps of earlier items decide
    // where a separator ends up.
    for (int index = 0; index < count; ++index)
        WriteButton(index, buttons[index]);
    for (const CPlacedControl& placed : controls) {
        CWnd* control = GetDlgItem(placed.id);
        if (!control)
            continue;
        Cvx::CRect now;
        control->GetWindowRect(&now);
        const Cvx::CSize offset(now.left - placed.separator.left, now.top - placed.separator.top);
        Cvx::CRect separator;
        GetItemRect(placed.index, &separator);
        ClientToScreen(&separator);
        if (mirrored)
            std::swap(separator.left, separator.right);
        // The offset is kept: a control at 102, 5 beside a separator at 100, 3 goes to 42, 32 when
        // the separator lands at 40, 30.
        POINT target = {separator.left + offset.cx, separator.top + offset.cy};
        ScreenToClient(&target);
        control->SetWindowPos(nullptr, target.x, target.y, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_bLayoutPending = wasPending;
}

Cvx::CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    const DWORD mode = (stretch ? LAYOUT_STRETCH : 0) | (horz ? LAYOUT_HORZ : 0);
    return CalcLayout(mode, LAYOUT_OWN_LENGTH);
}

Cvx::CSize CToolBar::CalcDynamicLayout(int length, DWORD mode)
{
    if (length == LAYOUT_OWN_LENGTH && !(mode & (LAYOUT_MRUWIDTH | LAYOUT_COMMIT)) &&
        (mode & (LAYOUT_HORZDOCK | LAYOUT_VERTDOCK)))
        return CalcFixedLayout((mode & LAYOUT_STRETCH) != 0, (mode & LAYOUT_HORZDOCK) != 0);
    return CalcLayout(mode, length);
}

void CToolBar::Layout()
{
    // Cleared first, because the commit calls GetItemRect, which would otherwise come back here.
    m_bLayoutPending = FALSE;
    CalcLayout(BarSteps::DockedLayoutMode(m_dwStyle) | LAYOUT_COMMIT, 0);
}

} // namespace Ryk
