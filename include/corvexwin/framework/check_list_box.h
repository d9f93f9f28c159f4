// A list box with a check box in front of every item.
#pragma once

#include <corvexwin/core/local_values.h>
#include <corvexwin/framework/controls.h>

#include <functional>

namespace Ryk {

/// The pictures of the check boxes, one set for the process.
class YEX_API _YEX_CHECKLIST_STATE : public CNoTrackObject {
public:
    /// Loads the flat set on newer systems and where three-dimensional controls are in use.
    _YEX_CHECKLIST_STATE();
    ~_YEX_CHECKLIST_STATE() override;

    /// Unchecked, checked and indeterminate, side by side. Owned.
    HBITMAP m_hBitmapCheck = nullptr;
    /// The size of one check box.
    Cvx::CSize m_sizeCheck;
};

/// Made on first use.
YEX_API _YEX_CHECKLIST_STATE* YexGetCheckListState();

/// The states of a check box.
namespace CheckState {

inline constexpr int Unchecked = 0;
inline constexpr int Checked = 1;
inline constexpr int Indeterminate = 2;

} // namespace CheckState

/// An owner-drawn list box whose items each have a check box. The item data that callers store
/// and read stays theirs: the control keeps its own record per item behind it. A click or the
/// space bar on a check box changes it and sends the parent WM_COMMAND with CLBN_CHKCHANGE.
class YEX_API CCheckListBox : public CListBox {
    YEX_EXPORTED_CLASS(CCheckListBox, CListBox)
    YEX_HANDLES_MESSAGES

public:
    CCheckListBox() = default;
    /// Destroys a window that still exists while the object can still free its item records.
    ~CCheckListBox() override;

    /// An owner-drawn list, fixed in height unless LBS_OWNERDRAWVARIABLE is given.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    /// BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE or BS_AUTO3STATE; 0 behaves as BS_AUTOCHECKBOX.
    void SetCheckStyle(UINT style) { m_nStyle = style; }
    UINT GetCheckStyle() const { return m_nStyle; }

    /// Indeterminate is refused for two-state styles; an invalid index changes nothing.
    void SetCheck(int index, int state);
    /// Unchecked for an invalid index.
    int GetCheck(int index) const;
    /// An invalid index changes nothing.
    void Enable(int index, BOOL enabled = TRUE);
    /// TRUE for an invalid index.
    BOOL IsEnabled(int index) const;
    /// The item under the point, with whether it lies on its check box; -1 for none.
    int CheckFromPoint(Cvx::CPoint point, BOOL& inCheck);
    /// Gives every selected item that is enabled the state.
    void SetSelectionCheck(int state);
    void InvalidateCheck(int index);
    void InvalidateItem(int index);
    /// The height that an item needs for the check box and, with strings, the font.
    int CalcMinimumItemHeight();

    /// Draws the item's text; a derived class that draws more overrides it.
    void DrawItem(DRAWITEMSTRUCT* item) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    /// Where the check box of an item goes; the base keeps the default place.
    virtual Cvx::CRect GetCheckBoxRect(const RECT& item, const RECT& defaultCheck);

protected:
    void OnLButtonDown(UINT keys, Cvx::CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    int OnCreate(CREATESTRUCTW* create);
    void OnLButtonDblClk(UINT keys, Cvx::CPoint point);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBFindString(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBFindStringExact(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBGetItemData(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBSelectString(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBSetItemData(WPARAM wParam, LPARAM lParam);
    LRESULT OnLBSetItemHeight(WPARAM wParam, LPARAM lParam);

    /// The height of the list's font; 0 until it is measured.
    int m_cyText = 0;
    UINT m_nStyle = 0;

private:
    struct CItemRecord;

    /// In the base library's memory. Raises Cvx::CMemoryException.
    static CItemRecord* MakeRecord(DWORD_PTR userData);
    static void FreeRecord(CItemRecord* record);
    CItemRecord* ReadRecord(int index) const;
    /// Changes the item's record, made when the item has none, and writes it back: the list's
    /// answer, LB_ERR for an invalid index or a failed write, which frees a record made here.
    LRESULT UpdateRecord(int index, const std::function<void(CItemRecord&)>& change);
    int NextState(int state) const;
    bool IsTwoStateManual() const;
    bool AllowsIndeterminate() const;
    void NotifyCheckChange();
    int FindData(int start, DWORD_PTR data) const;
    void ToggleFromKey(int caret);
    void DrawCheck(DRAWITEMSTRUCT* item, int state, bool enabled);
    void ForwardDraw(DRAWITEMSTRUCT* item);
    void ForwardMeasure(MEASUREITEMSTRUCT* item);
    void ForwardDelete(DELETEITEMSTRUCT* item);
    LRESULT ForwardCompare(COMPAREITEMSTRUCT* item);
    LRESULT AddWithRecord(UINT message, WPARAM wParam, LPARAM lParam);
    int CheckWidth() const;
};

} // namespace Ryk
