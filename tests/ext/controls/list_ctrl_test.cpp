#include "controls_fixture.h"

#include <corvexwin/ext/unicode_list_ctrl.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>

using namespace Ryk;

namespace {

/// Notes the column records that reach the control.
class CNotingList : public CUnicodeListCtrl {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LVM_INSERTCOLUMNW)
            columnMasks.push_back(reinterpret_cast<const LVCOLUMNW*>(lParam)->mask);
        return CUnicodeListCtrl::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT> columnMasks;
};

struct ListFixture {
    ListFixture()
    {
        REQUIRE(list.Create(0, WS_CHILD | WS_VISIBLE | LVS_REPORT, {0, 0, 200, 100}, &dialog, 50));
    }

    HGDIOBJ ControlFont() const { return reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT)); }

    Test::CScratchSettings settings;
    Test::CEditsDialog dialog;
    CNotingList list;
};

} // namespace

TEST_CASE_FIXTURE(ListFixture, "items keep text of any script and length")
{
    const Cvx::CUnicodeString cyrillic = L"\x041F\x0440\x0438\x0432\x0435\x0442";
    CHECK(list.AddString(L"first") == 0);
    CHECK(list.AddString(cyrillic) == 1);
    CHECK(list.InsertString(0, L"zeroth") == 0);
    CHECK(list.GetItemTextUnicode(2, 0) == cyrillic);
    CHECK(list.FindString(-1, cyrillic) == 2);
    CHECK(list.FindString(-1, L"absent") == -1);

    std::wstring longText;
    for (int index = 0; index < 700; ++index)
        longText += static_cast<wchar_t>(L'a' + index % 26);
    CHECK(list.SetItemTextUnicode(0, 0, Cvx::CUnicodeString(longText)));
    CHECK(list.GetItemTextUnicode(0, 0).View() == longText);

    wchar_t buffer[4] = {};
    CHECK(list.GetItemTextUnicode(1, 0, buffer, 4) == 3);
    CHECK(std::wstring(buffer) == L"fir");

    CHECK(list.DeleteString(0));
    CHECK(list.GetItemTextUnicode(0, 0) == L"first");
    CHECK(list.ResetContent());
    CHECK(list.GetItemCount() == 0);
}

TEST_CASE_FIXTURE(ListFixture, "columns get only what is given")
{
    list.InsertColumnUnicode(0, L"Name");
    list.InsertColumnUnicode(1, L"Size", LVCFMT_RIGHT, 60, 1);
    list.InsertColumnUnicodeString(2, L"\x0420\x0430\x0437\x043C\x0435\x0440", 40);
    CHECK(list.columnMasks == std::vector<UINT>{LVCF_FMT | LVCF_TEXT,
                                                LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM,
                                                LVCF_WIDTH | LVCF_TEXT});
    wchar_t heading[16] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = heading;
    column.cchTextMax = 16;
    REQUIRE(list.GetColumnUnicode(2, &column));
    CHECK(std::wstring(heading) == L"\x0420\x0430\x0437\x043C\x0435\x0440");
    CHECK(column.cx == 40);
}

TEST_CASE_FIXTURE(ListFixture, "the configured face keeps the control's height")
{
    CHECK(Test::FaceOf(ControlFont()) == L"Arial");
    CFont big;
    LOGFONTW description = {};
    description.lfHeight = -23;
    wcscpy(description.lfFaceName, L"Courier New");
    REQUIRE(big.Attach(CreateFontIndirectW(&description)));
    list.SetFont(&big);
    list.SetFontFromRegistry();
    CHECK(Test::FaceOf(ControlFont()) == L"Arial");
    CHECK(Test::HeightOf(ControlFont()) == -23);
}

TEST_CASE_FIXTURE(ListFixture, "a new font replaces the one the control owned, after the switch")
{
    list.SetFont(L"Arial", 12);
    const HGDIOBJ first = ControlFont();
    const int pixelsPerInch = GetDeviceCaps(CClientDC(nullptr).m_hAttributeDC, LOGPIXELSY);
    CHECK(Test::HeightOf(first) == -(12 * pixelsPerInch + 36) / 72);

    list.SetFont(L"NoSuchFaceAnywhere", 10);
    CHECK(GetObjectType(first) == 0);
    LOGFONTW second = {};
    GetObjectW(ControlFont(), sizeof(second), &second);
    CHECK(std::wstring(second.lfFaceName) == L"NoSuchFaceAnywhere");
    CHECK(second.lfCharSet == ANSI_CHARSET);
}

TEST_CASE_FIXTURE(ListFixture, "items are set and read through the control's records")
{
    CHECK(list.InsertItemUnicode(LVIF_TEXT | LVIF_PARAM, 0, L"\x0434\x0430", 0, 0, 0, 99) == 0);
    CHECK(list.SetItemUnicode(0, 0, LVIF_STATE, nullptr, 0, LVIS_SELECTED, LVIS_SELECTED, 0));
    LVITEMW item = {};
    item.mask = LVIF_PARAM | LVIF_STATE;
    item.stateMask = LVIS_SELECTED;
    REQUIRE(list.GetItemUnicode(&item));
    CHECK(item.lParam == 99);
    CHECK(item.state == LVIS_SELECTED);
    CHECK(list.GetStringWidthUnicode(L"wide text") > list.GetStringWidthUnicode(L"w"));
    CHECK(list.GetSelectionMark() == list.GetSelectionMark());
}

TEST_CASE("a list that edits labels, or holds no data of its own, is refused")
{
    const Test::CScratchSettings settings;
    Test::CEditsDialog dialog;
    const Test::ExpectedInternalErrors errors;
    CUnicodeListCtrl editing;
    CHECK_FALSE(editing.Create(0, WS_CHILD | LVS_EDITLABELS, {0, 0, 50, 50}, &dialog, 51));
    CHECK(editing.GetSafeHwnd() == nullptr);

    CUnicodeListCtrl virtualList;
    REQUIRE(
        virtualList.Create(0, WS_CHILD | LVS_REPORT | LVS_OWNERDATA, {0, 0, 50, 50}, &dialog, 52));
    CHECK_FALSE(virtualList.SetItemUnicode(0, 0, LVIF_TEXT, L"x", 0, 0, 0, 0));
    CHECK(errors.Count() == 2);
}

TEST_CASE("a dialog's list view speaks Unicode once taken over")
{
    const Test::CScratchSettings settings;
    Test::CEditsDialog dialog;
    CUnicodeListCtrl list;
    REQUIRE(list.SubclassDlgItem(IDC_ITEMS, &dialog));
    CHECK(list.SendMessage(CCM_GETUNICODEFORMAT));
    CHECK(Test::FaceOf(reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT))) == L"Arial");
    list.UnsubclassWindow();
}
