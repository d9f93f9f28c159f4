// What the check list box keeps for each item behind the caller's item data.
#pragma once

#include <corvexwin/framework/check_list_box.h>

namespace Ryk {

struct CCheckListBox::CItemRecord {
    int m_nCheck = CheckState::Unchecked;
    BOOL m_bEnabled = TRUE;
    /// The value that the caller stored as the item's data.
    DWORD_PTR m_dwUserData = 0;
};

namespace CheckList {

/// The notification code with which the parent hears of a changed check box.
inline constexpr UINT CheckChangeCode = 40;

/// The styles of a list whose items are as high as its font, measured.
inline constexpr DWORD MeasuredStyles = LBS_HASSTRINGS | LBS_OWNERDRAWFIXED;

/// Between a check box and the item's own drawing.
inline constexpr int CheckMargin = 2;

/// An item's data is a record unless it is 0, or the list's error answer.
inline bool IsRecord(LRESULT data)
{
    return data != 0 && data != LB_ERR;
}

} // namespace CheckList
} // namespace Ryk
