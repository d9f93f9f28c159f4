// How the check list box answers the mouse and the keyboard, and sets its item height.
#include "framework/controls/check_list/check_record.h"

namespace Ryk {
namespace {

using CheckList::CheckMargin;
using CheckList::MeasuredStyles;

/// A fixed-height list in one column, whose items lie at multiples of the item height.
constexpr DWORD LayoutStyles = LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN;

} // namespace

int CCheckListBox::CheckFromPoint(Cvx::CPoint point, BOOL& inCheck)
{
    // The answer is the item's index or -1, and inCheck stays FALSE whenever the answer is -1.
    inCheck = FALSE;
    const int checkArea = CheckWidth() + CheckMargin;
    const int count = GetCount();
    if ((GetStyle() & LayoutStyles) == LBS_OWNERDRAWFIXED) {
        const int height = GetItemHeight(0);
        // A height of 0 or LB_ERR must not reach the division. A negative y needs its own test,
        // because -5 / 16 is 0 and would hit the top item.
        if (height <= 0 || point.y < 0 || point.y >= height * count)
            return -1;
        // With 5 items 16 high and item 3 on top, y = 40 passes the test against 80 but gives 3 +
        // 2 = 5, which is no item.
        const int index = GetTopIndex() + point.y / height;
        // Scrolled down, a point below the last item still lies inside the band above.
        if (index >= count)
            return -1;
        inCheck = point.x < checkArea;
        return index;
    }
    for (int index = GetTopIndex(); index >= 0 && index < count; ++index) {
        RECT rect = {};
        if (GetItemRect(index, &rect) == LB_ERR)
            break;
        if (PtInRect(&rect, point)) {
            // In a list with several columns an item need not start at x = 0, so the check column
            // is measured from its own left edge.
            inCheck = point.x < rect.left + checkArea;
            return index;
        }
    }
    return -1;
}

void CCheckListBox::NotifyCheckChange()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(), CheckList::CheckChangeCode),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::OnLButtonDown(UINT /*keys*/, Cvx::CPoint point)
{
    SetFocus();
    BOOL inCheck = FALSE;
    const int index = CheckFromPoint(point, inCheck);
    // A click on a disabled item ends here without the default handling, so it does not change the
    // selection. Index -1 has no record, counts as enabled and goes on to Default.
    if (!IsEnabled(index))
        return;
    if (IsTwoStateManual() || !inCheck) {
        Default();
        return;
    }
    const int state = NextState(GetCheck(index));
    SetCheck(index, state);
    // A click on the check of a selected item gives the whole selection the same new state: 0, 1,
    // 0 becomes 1, 1, 1 after a click on the first. Default is left out here, since it would
    // reduce the selection in an extended list.
    if ((GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) && GetSel(index) > 0)
        SetSelectionCheck(state);
    else
        Default();
    // The parent hears once per click, after checks and selection have changed, so it can read the
    // new states.
    NotifyCheckChange();
}

void CCheckListBox::OnLButtonDblClk(UINT keys, Cvx::CPoint point)
{
    BOOL inCheck = FALSE;
    // The second of two quick clicks arrives as a double click. Treating it as a plain one lets
    // the check change twice.
    if (CheckFromPoint(point, inCheck) != -1 && inCheck)
        OnLButtonDown(keys, point);
    else
        Default();
}

void CCheckListBox::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/)
{
    const int caret = GetCaretIndex();
    if (key != VK_SPACE || caret == LB_ERR || IsTwoStateManual()) {
        Default();
        return;
    }
    ToggleFromKey(caret);
}

void CCheckListBox::ToggleFromKey(int caret)
{
    const DWORD style = GetStyle();
    // The space bar does not check a disabled item but takes away its selection.
    if (!IsEnabled(caret)) {
        if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            SetSel(caret, FALSE);
        else
            SetCurSel(-1);
        return;
    }
    // In this style the space bar also toggles the selection: the first press on an unselected
    // item selects it, and the next one changes its check and deselects it.
    if (style & LBS_MULTIPLESEL) {
        const bool selected = GetSel(caret) > 0;
        if (selected) {
            SetCheck(caret, NextState(GetCheck(caret)));
            NotifyCheckChange();
        }
        SetSel(caret, !selected);
        return;
    }
    const int state = NextState(GetCheck(caret));
    SetCheck(caret, state);
    // The item at the caret sets the state for the whole selection, and it changes even when it is
    // not itself selected.
    if (style & LBS_EXTENDEDSEL)
        SetSelectionCheck(state);
    NotifyCheckChange();
}

int CCheckListBox::OnCreate(CREATESTRUCTW* /*create*/)
{
    if (Default() == -1)
        return -1;
    // In a list of fixed height, index 0 stands for all items.
    if ((GetStyle() & MeasuredStyles) == MeasuredStyles)
        SetItemHeight(0, CalcMinimumItemHeight());
    return 0;
}

LRESULT CCheckListBox::OnSetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The list must take the new font first, because CalcMinimumItemHeight asks for it with
    // WM_GETFONT and would otherwise measure the old one.
    Default();
    if ((GetStyle() & MeasuredStyles) == MeasuredStyles)
        SetItemHeight(0, CalcMinimumItemHeight());
    return 0;
}

} // namespace Ryk
