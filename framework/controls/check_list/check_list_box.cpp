// The check list box: its item records, check states and item-data messages.
#include <corvexwin/framework/window_messages.h>

#include "framework/controls/check_list/check_record.h"

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <new>
#include <type_traits>
#include <vector>

namespace Ryk {

using CheckList::IsRecord;

// Keeps a check state and an enabled flag for the items of an owner-drawn list by storing a
// pointer to a heap record as the list's own item data. The caller's value moves into that record,
// and the item-data messages translate between the two, so callers see only their own values. In a
// list without strings the record is made when the item is added; in one with strings, at the
// first change through UpdateRecord. Reads make no record and fall back to unchecked and enabled.
// ForwardDelete frees a record when its item goes.
YEX_DEFINE_CLASS(CCheckListBox)

YEX_MESSAGE_MAP(CCheckListBox, On::LButtonDown<&CCheckListBox::OnLButtonDown>(),
                On::KeyDown<&CCheckListBox::OnKeyDown>(), On::Create<&CCheckListBox::OnCreate>(),
                On::LButtonDblClk<&CCheckListBox::OnLButtonDblClk>(),
                On::Message<&CCheckListBox::OnSetFont>(WM_SETFONT),
                On::Message<&CCheckListBox::OnLBAddString>(LB_ADDSTRING),
                On::Message<&CCheckListBox::OnLBFindString>(LB_FINDSTRING),
                On::Message<&CCheckListBox::OnLBFindStringExact>(LB_FINDSTRINGEXACT),
                On::Message<&CCheckListBox::OnLBGetItemData>(LB_GETITEMDATA),
                On::Message<&CCheckListBox::OnLBGetText>(LB_GETTEXT),
                On::Message<&CCheckListBox::OnLBInsertString>(LB_INSERTSTRING),
                On::Message<&CCheckListBox::OnLBSelectString>(LB_SELECTSTRING),
                On::Message<&CCheckListBox::OnLBSetItemData>(LB_SETITEMDATA),
                On::Message<&CCheckListBox::OnLBSetItemHeight>(LB_SETITEMHEIGHT))

CCheckListBox::~CCheckListBox()
{
    // The window has to go while the object is still a CCheckListBox. Destroying it deletes the
    // items, and the WM_DELETEITEM messages must still reach this class's OnChildNotify for the
    // records to be freed.
    DestroyWindow();
}

BOOL CCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The list must be owner-drawn in one form or the other, since otherwise it would paint its
    // items itself and send no WM_DRAWITEM. A caller that asked for variable heights keeps them.
    if (!(style & LBS_OWNERDRAWVARIABLE))
        style |= LBS_OWNERDRAWFIXED;
    return CListBox::Create(style, rect, parent, id);
}

// Records are read and written past this class's own handlers of the item-data messages.

CCheckListBox::CItemRecord* CCheckListBox::MakeRecord(DWORD_PTR userData)
{
    void* block = Cvx::doAlloc(sizeof(CItemRecord));
    if (!block)
        Cvx::ThrowMemoryException();
    // The member initialisers make the new record unchecked and enabled, which matches what the
    // getters answer for an item without a record.
    auto* record = new (block) CItemRecord;
    record->m_dwUserData = userData;
    return record;
}

void CCheckListBox::FreeRecord(CItemRecord* record)
{
    // The block is given back without running a destructor. The assertion stops the build if a
    // record ever gains a member that needs one.
    static_assert(std::is_trivially_destructible_v<CItemRecord>);
    Cvx::doFree(record);
}

CCheckListBox::CItemRecord* CCheckListBox::ReadRecord(int index) const
{
    // Sent as a message, LB_GETITEMDATA would arrive at OnLBGetItemData and yield the caller's
    // value, which would then be taken for a record's address.
    const LRESULT data = const_cast<CCheckListBox*>(this)->DefWindowProc(LB_GETITEMDATA, index, 0);
    return IsRecord(data) ? reinterpret_cast<CItemRecord*>(data) : nullptr;
}

// Each change to a check, an enabled flag or the caller's data comes through here. The record is
// changed in place, so the fields that the callback leaves alone keep their values: new item data
// does not uncheck an item.
LRESULT CCheckListBox::UpdateRecord(int index, const std::function<void(CItemRecord&)>& change)
{
    // An index that holds no item must not make a record that nothing would free.
    if (DefWindowProc(LB_GETITEMDATA, index, 0) == LB_ERR)
        return LB_ERR;
    CItemRecord* record = ReadRecord(index);
    // A record made here starts with user data 0, the value the caller has been reading from an
    // item without one.
    CItemRecord* made = record ? nullptr : MakeRecord(0);
    if (made)
        record = made;
    change(*record);
    // DefWindowProc is needed here as well, because OnLBSetItemData would call back into this
    // method.
    const LRESULT result = DefWindowProc(LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(record));
    // Only a record made in this call is given up; one that was there before still belongs to its
    // item.
    if (result == LB_ERR)
        FreeRecord(made);
    return result;
}

void CCheckListBox::SetCheck(int index, int state)
{
    // The request is dropped without a repaint when the style has no third state.
    if (state == CheckState::Indeterminate && !AllowsIndeterminate())
        return;
    if (UpdateRecord(index, [state](CItemRecord& record) { record.m_nCheck = state; }) != LB_ERR)
        InvalidateCheck(index);
}

int CCheckListBox::GetCheck(int index) const
{
    const CItemRecord* record = ReadRecord(index);
    return record ? record->m_nCheck : CheckState::Unchecked;
}

void CCheckListBox::Enable(int index, BOOL enabled)
{
    // The whole item is repainted, not just its check column as in SetCheck, because DrawItem
    // picks the text and background colours by this flag too.
    if (UpdateRecord(index, [enabled](CItemRecord& record) { record.m_bEnabled = enabled; }) !=
        LB_ERR)
        InvalidateItem(index);
}

BOOL CCheckListBox::IsEnabled(int index) const
{
    const CItemRecord* record = ReadRecord(index);
    return record ? record->m_bEnabled : TRUE;
}

int CCheckListBox::NextState(int state) const
{
    // With three states the order is 0, 1, 2, 0. With two it is 0, 1, 0.
    const int states = m_nStyle == BS_AUTO3STATE ? 3 : 2;
    // This catches a state of 2 in a two-state list: (2 + 1) % 2 would give 1, whereas the item is
    // to become unchecked.
    if (state == states)
        return CheckState::Unchecked;
    return (state + 1) % states;
}

bool CCheckListBox::IsTwoStateManual() const
{
    // In these two styles a click or the space bar leaves the check alone and goes to the list's
    // default handling.
    return m_nStyle == BS_CHECKBOX || m_nStyle == BS_3STATE;
}

bool CCheckListBox::AllowsIndeterminate() const
{
    return m_nStyle != BS_CHECKBOX && m_nStyle != BS_AUTOCHECKBOX;
}

void CCheckListBox::SetSelectionCheck(int state)
{
    const int count = GetSelCount();
    // GetSelCount answers LB_ERR for a single-selection list, so negative counts end here along
    // with an empty selection.
    if (count <= 0)
        return;
    std::vector<int> selected(static_cast<std::size_t>(count));
    const int filled = GetSelItems(count, selected.data());
    for (int i = 0; i < filled; ++i) {
        // Disabled items keep their check even when they are part of the selection.
        if (IsEnabled(selected[i]))
            SetCheck(selected[i], state);
    }
}

void CCheckListBox::InvalidateCheck(int index)
{
    RECT rect = {};
    if (GetItemRect(index, &rect) == LB_ERR)
        return;
    // This is the same column that DrawCheck fills: a picture 13 wide gives 15 pixels from the
    // item's left edge.
    rect.right = rect.left + CheckWidth() + CheckList::CheckMargin;
    InvalidateRect(m_hWnd, &rect, FALSE);
}

void CCheckListBox::InvalidateItem(int index)
{
    RECT rect = {};
    if (GetItemRect(index, &rect) == LB_ERR)
        return;
    InvalidateRect(m_hWnd, &rect, FALSE);
}

int CCheckListBox::CheckWidth() const
{
    return YexGetCheckListState()->m_sizeCheck.cx;
}

// The item-data messages keep the caller's data in the records.

LRESULT CCheckListBox::AddWithRecord(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With LBS_HASSTRINGS lParam is the text, not item data, so the message passes unchanged and
    // the item starts with data 0 and no record.
    if (GetStyle() & LBS_HASSTRINGS)
        return DefWindowProc(message, wParam, lParam);
    // The record must exist before the item does, because a sorted list compares the new item
    // during the call and ForwardCompare reads the caller's value out of it.
    CItemRecord* record = MakeRecord(static_cast<DWORD_PTR>(lParam));
    const LRESULT index = DefWindowProc(message, wParam, reinterpret_cast<LPARAM>(record));
    // LB_ERRSPACE added nothing either.
    if (index < 0)
        FreeRecord(record);
    return index;
}

LRESULT CCheckListBox::OnLBAddString(WPARAM wParam, LPARAM lParam)
{
    return AddWithRecord(LB_ADDSTRING, wParam, lParam);
}

LRESULT CCheckListBox::OnLBInsertString(WPARAM wParam, LPARAM lParam)
{
    return AddWithRecord(LB_INSERTSTRING, wParam, lParam);
}

LRESULT CCheckListBox::OnLBGetItemData(WPARAM wParam, LPARAM lParam)
{
    const LRESULT data = DefWindowProc(LB_GETITEMDATA, wParam, lParam);
    // Data 0 and the answer LB_ERR are passed on as they are; neither may be dereferenced.
    if (!IsRecord(data))
        return data;
    return static_cast<LRESULT>(reinterpret_cast<CItemRecord*>(data)->m_dwUserData);
}

LRESULT CCheckListBox::OnLBSetItemData(WPARAM wParam, LPARAM lParam)
{
    const auto data = static_cast<DWORD_PTR>(lParam);
    return UpdateRecord(static_cast<int>(wParam),
                        [data](CItemRecord& record) { record.m_dwUserData = data; });
}

int CCheckListBox::FindData(int start, DWORD_PTR data) const
{
    const int count = GetCount();
    // A start of -1 means the first item. If GetCount fails, its negative answer keeps the loop
    // from running.
    for (int index = start == -1 ? 0 : start; index >= 0 && index < count; ++index) {
        const CItemRecord* record = ReadRecord(index);
        if (record && record->m_dwUserData == data)
            return index;
    }
    return LB_ERR;
}

LRESULT CCheckListBox::OnLBFindString(WPARAM wParam, LPARAM lParam)
{
    if (GetStyle() & LBS_HASSTRINGS)
        return DefWindowProc(LB_FINDSTRING, wParam, lParam);
    return FindData(static_cast<int>(wParam), static_cast<DWORD_PTR>(lParam));
}

LRESULT CCheckListBox::OnLBFindStringExact(WPARAM wParam, LPARAM lParam)
{
    const DWORD style = GetStyle();
    if (style & LBS_HASSTRINGS)
        return DefWindowProc(LB_FINDSTRINGEXACT, wParam, lParam);
    if (style & LBS_SORT) {
        // The list compares the value with its items through WM_COMPAREITEM, which reads both
        // sides as records.
        CItemRecord probe;
        // The probe can live on the stack because the search only compares it and stores it in no
        // item.
        probe.m_dwUserData = static_cast<DWORD_PTR>(lParam);
        return DefWindowProc(LB_FINDSTRINGEXACT, wParam, reinterpret_cast<LPARAM>(&probe));
    }
    return FindData(static_cast<int>(wParam), static_cast<DWORD_PTR>(lParam));
}

LRESULT CCheckListBox::OnLBSelectString(WPARAM wParam, LPARAM lParam)
{
    if (GetStyle() & LBS_HASSTRINGS)
        return DefWindowProc(LB_SELECTSTRING, wParam, lParam);
    const int index = FindData(static_cast<int>(wParam), static_cast<DWORD_PTR>(lParam));
    // The selection stays as it was when nothing matches.
    if (index != LB_ERR)
        SetCurSel(index);
    return index;
}

LRESULT CCheckListBox::OnLBGetText(WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(LB_GETTEXT, wParam, lParam);
}

LRESULT CCheckListBox::OnLBSetItemHeight(WPARAM wParam, LPARAM lParam)
{
    const int minimum = CalcMinimumItemHeight();
    // A request of 10 with a minimum of 14 sets 14, so an item cannot become too low for its check
    // box or, in a measured list, its text.
    const int height = std::max(static_cast<int>(LOWORD(lParam)), minimum);
    return DefWindowProc(LB_SETITEMHEIGHT, wParam, MAKELPARAM(height, 0));
}

} // namespace Ryk
