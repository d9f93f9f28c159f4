/*
 * Drives CDragListBox by sending its parent the drag list message with a DRAGLISTINFO, in place of
 * real mouse movement. Helpers fill the list, turn an item index into a screen point and read the
 * texts back. The cases then check the reply to the parent, the insertion mark, and the order,
 * data and selection of the items after a drop.
 */
#include "controls_fixture.h"

#include <corvexwin/framework/drag_list_box.h>

#include <string>

using namespace Ryk;
using Test::CControlParent;
using Test::ItemRect;

namespace {

constexpr UINT IdList = 100;
constexpr RECT Place = {10, 10, 200, 200};

class CMarkedDragList : public CDragListBox {
public:
    // Exposes the base class's record of the marked item; the cases expect -1 when no item is
    // marked.
    int Marked() const { return m_nLast; }
};

/// Five items "0" to "4", with the data 100 to 104.
void Fill(CDragListBox& list)
{
    for (int i = 0; i < 5; ++i) {
        list.AddString(std::to_wstring(i).c_str());
        // The index i belongs to the item just added, since the digits are added in an order that
        // sorting would also give.
        list.SetItemData(i, 100 + i);
    }
}

/// The middle of an item, on the screen.
Cvx::CPoint OnItem(const CDragListBox& list, int index)
{
    const RECT rect = ItemRect(list.m_hWnd, index);
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Item rectangles are in client coordinates, but the drag notifications carry screen points.
    ClientToScreen(list.m_hWnd, &point);
    return Cvx::CPoint(point);
}

/// The parent hears of the drag and hands it to the list, as the system's drag support does.
LRESULT Notify(CWnd& parent, const CDragListBox& list, UINT code, Cvx::CPoint point)
{
    DRAGLISTINFO drag = {code, list.m_hWnd, point};
    return parent.SendMessage(YexDragListMessage, IdList, reinterpret_cast<LPARAM>(&drag));
}

std::vector<std::wstring> Texts(const CDragListBox& list)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.emplace_back(text);
    }
    return texts;
}

} // namespace

TEST_CASE("a dropped item moves before the item under the point, with its data, and is selected")
{
    CControlParent parent;
    CMarkedDragList list;
    REQUIRE(list.Create(WS_CHILD | WS_VISIBLE, Place, &parent, IdList));
    Fill(list);
    list.SetCurSel(2);
    // FALSE asks for the item without scrolling the list.
    CHECK(list.ItemFromPt(OnItem(list, 2), FALSE) == 2);
    CHECK(Notify(parent, list, DL_BEGINDRAG, OnItem(list, 2)) == TRUE);
    CHECK(list.Marked() == 2);
    CHECK(Notify(parent, list, DL_DRAGGING, OnItem(list, 4)) == DL_MOVECURSOR);
    CHECK(list.Marked() == 4);
    Notify(parent, list, DL_DROPPED, OnItem(list, 4));

    CHECK(list.Marked() == -1);
    // Item "2" goes before "4". Taking it out moves "4" from index 4 to 3, so the item lands at
    // index 3 and not 4, and its data 102 must be found there.
    CHECK(Texts(list) == std::vector<std::wstring>{L"0", L"1", L"3", L"2", L"4"});
    CHECK(list.GetCurSel() == 3);
    CHECK(list.GetItemData(3) == 102);
}

TEST_CASE("dropping an item on itself or on the one below it moves nothing")
{
    CControlParent parent;
    CDragListBox list;
    REQUIRE(list.Create(WS_CHILD | WS_VISIBLE, Place, &parent, IdList));
    Fill(list);
    // Dropping on 2 means before itself, and on 3 before its present neighbour; both are the place
    // it already has.
    for (const int target : {2, 3}) {
        list.SetCurSel(2);
        Notify(parent, list, DL_DROPPED, OnItem(list, target));
        CHECK(Texts(list) == std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4"});
    }
}

TEST_CASE("dragging outside the list stops, and cancelling takes the mark away")
{
    CControlParent parent;
    CMarkedDragList list;
    REQUIRE(list.Create(WS_CHILD | WS_VISIBLE, Place, &parent, IdList));
    Fill(list);
    Notify(parent, list, DL_BEGINDRAG, OnItem(list, 1));
    Notify(parent, list, DL_DRAGGING, OnItem(list, 3));
    // Repeats the same point: a mark that is already on the item must stay.
    Notify(parent, list, DL_DRAGGING, OnItem(list, 3));
    CHECK(list.Marked() == 3);

    RECT window = {};
    list.GetWindowRect(&window);
    // 50 pixels right of the window, but level with its items, so it is the horizontal position
    // that puts it outside.
    const Cvx::CPoint beside(window.right + 50, window.top + 5);
    CHECK(Notify(parent, list, DL_DRAGGING, beside) == DL_STOPCURSOR);
    CHECK(list.Marked() == -1);
    // Marks an item again, so that the cancel has something to take away.
    Notify(parent, list, DL_DRAGGING, OnItem(list, 0));
    Notify(parent, list, DL_CANCELDRAG, OnItem(list, 0));
    CHECK(list.Marked() == -1);
}

TEST_CASE("a move whose insertion the list refuses gives no other item the moved item's data")
{
    class CRefusingDragList : public CDragListBox {
    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Refuses insertions alone; AddString sends LB_ADDSTRING and can still fill the list.
            if (message == LB_INSERTSTRING)
                return LB_ERRSPACE;
            return CDragListBox::WindowProc(message, wParam, lParam);
        }
    };

    CControlParent parent;
    CRefusingDragList list;
    REQUIRE(list.Create(WS_CHILD | WS_VISIBLE, Place, &parent, IdList));
    for (int i = 0; i < 3; ++i)
        REQUIRE(list.AddString(L"item") == i);
    for (int i = 0; i < 3; ++i)
        list.SetItemData(i, 100 + i);
    list.SetCurSel(0);
    Notify(parent, list, DL_DROPPED, OnItem(list, 2));

    // The moved item, with data 100, has been taken out and could not be put back. The two left
    // over must keep their own 101 and 102, and neither may receive 100.
    REQUIRE(list.GetCount() == 2);
    CHECK(list.GetItemData(0) == 101);
    CHECK(list.GetItemData(1) == 102);
}
