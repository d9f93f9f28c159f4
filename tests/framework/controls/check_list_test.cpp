#include "controls_fixture.h"

#include <corvexwin/framework/check_list_box.h>

using namespace Ryk;
using Test::CControlParent;
using Test::Click;
using Test::ItemRect;

namespace {

constexpr UINT IdList = 100;
constexpr UINT CheckChange = 40;
constexpr RECT ListPlace = {10, 10, 200, 120};

/// Notes the data that its items hand back when they are deleted.
class CNotingCheckList : public CCheckListBox {
    YEX_RUNTIME_CLASS(CNotingCheckList, CCheckListBox)

public:
    void DeleteItem(DELETEITEMSTRUCT* item) override { deleted.push_back(item->itemData); }
    int CompareItem(COMPAREITEMSTRUCT* item) override
    {
        return static_cast<int>(item->itemData1) - static_cast<int>(item->itemData2);
    }

    std::vector<ULONG_PTR> deleted;
};

constexpr DWORD WithStrings = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_HASSTRINGS;

/// The check-change notifications among those that the parent got.
std::vector<UINT> CheckChanges(const CControlParent& parent)
{
    std::vector<UINT> changes;
    for (const UINT code : parent.notifications) {
        if (code == CheckChange)
            changes.push_back(code);
    }
    return changes;
}

/// A point inside the check box of an item, and one on its text.
POINT InCheck(const CCheckListBox& list, int index)
{
    const RECT rect = ItemRect(list.m_hWnd, index);
    return {rect.left + 2, (rect.top + rect.bottom) / 2};
}

POINT OnText(const CCheckListBox& list, int index)
{
    const RECT rect = ItemRect(list.m_hWnd, index);
    return {rect.left + 60, (rect.top + rect.bottom) / 2};
}

void ClickAt(CCheckListBox& list, POINT point)
{
    Click(list.m_hWnd, point.x, point.y);
}

} // namespace

TEST_CASE("clicks on a three-state check box cycle it and tell the parent, and item data stays the "
          "caller's")
{
    CControlParent parent;
    CNotingCheckList list;
    REQUIRE(list.Create(WithStrings, ListPlace, &parent, IdList));
    list.SetCheckStyle(BS_AUTO3STATE);
    REQUIRE(list.AddString(L"first") == 0);
    list.AddString(L"second");
    REQUIRE(list.SetItemData(0, 7) != LB_ERR);

    std::vector<int> states;
    for (int click = 0; click < 3; ++click) {
        ClickAt(list, InCheck(list, 0));
        states.push_back(list.GetCheck(0));
    }
    CHECK(states == std::vector<int>{1, 2, 0});
    CHECK(CheckChanges(parent) == std::vector<UINT>{CheckChange, CheckChange, CheckChange});
    CHECK(list.SendMessage(LB_GETITEMDATA, 0) == 7);
    CHECK(list.GetItemData(1) == 0);

    SUBCASE("a click on the text selects the item without touching its check box")
    {
        parent.notifications.clear();
        ClickAt(list, OnText(list, 1));
        CHECK(list.GetCurSel() == 1);
        CHECK(list.GetCheck(1) == 0);
        CHECK(CheckChanges(parent).empty());
    }
}

TEST_CASE("check states follow the list's check style")
{
    CControlParent parent;
    CCheckListBox list;
    REQUIRE(list.Create(WithStrings, ListPlace, &parent, IdList));
    list.AddString(L"only");

    SUBCASE("an automatic two-state box goes from indeterminate to unchecked")
    {
        list.SetCheckStyle(BS_AUTO3STATE);
        list.SetCheck(0, 2);
        list.SetCheckStyle(BS_AUTOCHECKBOX);
        ClickAt(list, InCheck(list, 0));
        CHECK(list.GetCheck(0) == 0);
    }
    SUBCASE("a two-state box refuses the indeterminate state")
    {
        list.SetCheckStyle(BS_AUTOCHECKBOX);
        list.SetCheck(0, 1);
        list.SetCheck(0, 2);
        CHECK(list.GetCheck(0) == 1);
    }
    SUBCASE("a manual box leaves clicks to the program")
    {
        list.SetCheckStyle(BS_CHECKBOX);
        ClickAt(list, InCheck(list, 0));
        CHECK(list.GetCheck(0) == 0);
        CHECK(CheckChanges(parent).empty());
    }
    SUBCASE("invalid indexes change nothing and answer the defaults")
    {
        list.SetCheck(5, 1);
        list.Enable(5, FALSE);
        CHECK(list.GetCheck(5) == 0);
        CHECK(list.IsEnabled(5));
        CHECK(list.GetCount() == 1);
    }
}

TEST_CASE("a disabled item ignores clicks and is deselected by the space bar")
{
    CControlParent parent;
    CCheckListBox list;
    REQUIRE(list.Create(WithStrings, ListPlace, &parent, IdList));
    list.AddString(L"first");
    list.AddString(L"second");
    list.Enable(1, FALSE);

    ClickAt(list, InCheck(list, 1));
    ClickAt(list, OnText(list, 1));
    CHECK(list.GetCheck(1) == 0);
    CHECK(list.GetCurSel() == LB_ERR);

    list.SetCurSel(1);
    list.SendMessage(WM_KEYDOWN, VK_SPACE);
    CHECK(list.GetCurSel() == LB_ERR);
    CHECK(list.GetCheck(1) == 0);

    list.SetCurSel(0);
    list.SendMessage(WM_KEYDOWN, VK_SPACE);
    CHECK(list.GetCheck(0) == 1);
    CHECK(CheckChanges(parent).size() == 1);
}

TEST_CASE("a list without strings keeps the caller's values behind its records")
{
    CControlParent parent;
    CNotingCheckList list;
    const DWORD style = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED;

    SUBCASE("in the order added")
    {
        REQUIRE(list.Create(style, ListPlace, &parent, IdList));
        for (const LPARAM value : {5, 7, 9})
            list.SendMessage(LB_ADDSTRING, 0, value);
        CHECK(list.SendMessage(LB_GETITEMDATA, 1) == 7);
        CHECK(list.SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), 7) == 1);
        CHECK(list.SendMessage(LB_FINDSTRINGEXACT, 2, 7) == LB_ERR);
        CHECK(list.SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(-1), 9) == 2);
        CHECK(list.GetCurSel() == 2);

        list.DeleteString(1);
        CHECK(list.deleted == std::vector<ULONG_PTR>{7});
    }
    SUBCASE("sorted, where the list compares through the records")
    {
        REQUIRE(list.Create(style | LBS_SORT, ListPlace, &parent, IdList));
        for (const LPARAM value : {9, 5, 7})
            list.SendMessage(LB_ADDSTRING, 0, value);
        CHECK(list.GetItemData(0) == 5);
        CHECK(list.GetItemData(2) == 9);
        CHECK(list.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 7) == 1);
    }
    list.DestroyWindow();
    CHECK(list.deleted.size() >= 2);
}

TEST_CASE("a point below the last item of a scrolled list is on no item")
{
    CControlParent parent;
    CCheckListBox list;
    REQUIRE(list.Create(WithStrings | WS_VSCROLL, ListPlace, &parent, IdList));
    for (int i = 0; i < 20; ++i)
        list.AddString(L"item");
    list.SetTopIndex(15);
    const int height = list.GetItemHeight(0);
    BOOL inCheck = TRUE;

    CHECK(list.CheckFromPoint(Cvx::CPoint(2, height / 2), inCheck) == list.GetTopIndex());
    CHECK(inCheck);
    const int below = (list.GetCount() - list.GetTopIndex()) * height + 1;
    CHECK(list.CheckFromPoint(Cvx::CPoint(2, below), inCheck) == -1);
    CHECK_FALSE(inCheck);
}

TEST_CASE("items are at least as high as the check box and the font")
{
    CControlParent parent;
    CCheckListBox list;
    REQUIRE(list.Create(WS_CHILD | LBS_HASSTRINGS, ListPlace, &parent, IdList));
    const Cvx::CSize check = YexGetCheckListState()->m_sizeCheck;
    CHECK(check.cx * 3 == (check.cy == 11 ? 33 : 39));

    list.SetItemHeight(0, 2);
    CHECK(list.GetItemHeight(0) == list.CalcMinimumItemHeight());
    CHECK(list.CalcMinimumItemHeight() >= check.cy + 1);
}
