/*
 * Exercises the wrappers of the standard controls on real child windows of a CControlParent:
 * creation, item texts, hit testing, owner drawing and radio groups. For owner drawing the system
 * notifies the parent, which hands the request back to the control's own object; the noting
 * classes override those handlers and record what arrives.
 */
#include "controls_fixture.h"

#include <corvexwin/framework/controls.h>

#include <string>

using namespace Ryk;
using Test::CControlParent;

namespace {

constexpr UINT IdControl = 100;
constexpr RECT Place = {10, 10, 200, 100};

/// Notes what the parent hands back to it of its owner drawing.
class CNotingListBox : public CListBox {
public:
    void DrawItem(DRAWITEMSTRUCT* item) override { drawn.push_back(item->itemID); }
    // An unusual height, so that finding 21 later shows that this handler was asked.
    void MeasureItem(MEASUREITEMSTRUCT* item) override { item->itemHeight = 21; }
    void DeleteItem(DELETEITEMSTRUCT* item) override { deleted.push_back(item->itemData); }

    std::vector<UINT> drawn;
    std::vector<ULONG_PTR> deleted;
};

class CNotingButton : public CButton {
public:
    void DrawItem(DRAWITEMSTRUCT* item) override { drawnStates.push_back(item->CtlType); }

    std::vector<UINT> drawnStates;
};

std::wstring TextOf(const CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return std::wstring(text);
}

} // namespace

TEST_CASE("controls are made of their system classes, with the text given")
{
    CControlParent parent;
    CStatic label;
    REQUIRE(label.Create(L"label", WS_CHILD, Place, &parent, IdControl));
    CListBox list;
    REQUIRE(list.Create(WS_CHILD, Place, &parent, IdControl + 1));
    CComboBox combo;
    REQUIRE(combo.Create(WS_CHILD | CBS_DROPDOWN, Place, &parent, IdControl + 2));
    CEdit edit;
    REQUIRE(edit.Create(WS_CHILD, Place, &parent, IdControl + 3));
    CScrollBar bar;
    REQUIRE(bar.Create(WS_CHILD | SBS_HORZ, Place, &parent, IdControl + 4));

    CHECK(TextOf(label) == L"label");
    CHECK(TextOf(list).empty());
    // The handle must lead back to the very object on which Create was called, not to a temporary
    // one.
    CHECK(CWnd::FromHandlePermanent(GetDlgItem(parent.m_hWnd, IdControl + 1)) == &list);

    bar.SetScrollRange(0, 50);
    bar.SetScrollPos(20);
    int minimum = -1;
    int maximum = -1;
    bar.GetScrollRange(&minimum, &maximum);
    CHECK(maximum == 50);
    CHECK(bar.GetScrollPos() == 20);
    edit.SetWindowText(L"abcdef");
    edit.SetSel(1, 3);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    CHECK(start == 1);
    CHECK(end == 3);
}

TEST_CASE("item texts come whole, and an index without an item empties the string")
{
    CControlParent parent;
    CListBox list;
    REQUIRE(list.Create(WS_CHILD, Place, &parent, IdControl));
    CComboBox combo;
    REQUIRE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, Place, &parent, IdControl + 1));
    const std::wstring longText(400, L'z');
    list.AddString(longText.c_str());
    combo.AddString(L"entry");

    // The old content makes it visible that a failed read empties the string instead of leaving
    // it.
    CString text(L"stale");
    CHECK(list.GetText(0, text) == 400);
    CHECK(std::wstring(text) == longText);
    // The list holds one item, so index 3 has none; the negative index for the combo box below is
    // the other way to miss.
    CHECK(list.GetText(3, text) == LB_ERR);
    CHECK(text.IsEmpty());

    CHECK(combo.GetLBText(0, text) == 5);
    CHECK(std::wstring(text) == L"entry");
    text = L"stale";
    CHECK(combo.GetLBText(-7, text) == CB_ERR);
    CHECK(text.IsEmpty());
}

TEST_CASE("a point below the last item is outside, nearest the last")
{
    CControlParent parent;
    CListBox list;
    REQUIRE(list.Create(WS_CHILD | WS_VISIBLE, Place, &parent, IdControl));
    list.AddString(L"first");
    list.AddString(L"second");
    BOOL outside = FALSE;
    CHECK(list.ItemFromPoint(Cvx::CPoint(5, 2), outside) == 0);
    CHECK_FALSE(outside);
    // Two lines of text end well above y = 80, so the nearest item is the last, index 1, and the
    // flag reports the miss.
    CHECK(list.ItemFromPoint(Cvx::CPoint(5, 80), outside) == 1);
    CHECK(outside);
}

TEST_CASE("owner-drawn controls draw, measure and delete their own items")
{
    CControlParent parent;
    CNotingListBox list;
    REQUIRE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, Place, &parent, IdControl));
    // The system asks for a fixed owner-drawn list's item height while the window is being
    // created, so the object must already be reachable at that time.
    CHECK(list.GetItemHeight(0) == 21);
    // Sent as raw messages because an owner-drawn list without LBS_HASSTRINGS stores the parameter
    // itself as item data; 5 and 6 are plain numbers here, not string pointers.
    list.SendMessage(LB_ADDSTRING, 0, 5);
    list.SendMessage(LB_ADDSTRING, 0, 6);
    list.Invalidate();
    list.UpdateWindow();
    CHECK_FALSE(list.drawn.empty());
    list.DeleteString(0);
    // Checked while the list still exists, since destroying it would report the remaining item, 6,
    // as well.
    CHECK(list.deleted == std::vector<ULONG_PTR>{5});

    CNotingButton button;
    REQUIRE(button.Create(L"drawn", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, Place, &parent,
                          IdControl + 1));
    // Forces the pending paint at once, which must lead to a single draw request.
    button.UpdateWindow();
    CHECK(button.drawnStates == std::vector<UINT>{ODT_BUTTON});
}

TEST_CASE("the checked radio button is the first checked in the range")
{
    CControlParent parent;
    CButton buttons[3];
    for (int i = 0; i < 3; ++i) {
        REQUIRE(
            buttons[i].Create(L"choice", WS_CHILD | BS_RADIOBUTTON, Place, &parent, IdControl + i));
    }
    CHECK(parent.GetCheckedRadioButton(IdControl, IdControl + 2) == 0);
    buttons[1].SetCheck(BST_CHECKED);
    CHECK(parent.GetCheckedRadioButton(IdControl, IdControl + 2) == IdControl + 1);
    // With the bounds reversed the range holds no button, so the answer is 0 although one is
    // checked.
    CHECK(parent.GetCheckedRadioButton(IdControl + 2, IdControl) == 0);
}
