#include "controls_fixture.h"

#include <support/com_servers.h>

#include <corvexwin/ext/unicode_rich_edit.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/resource_ids.h>

using namespace Ryk;

namespace {

const Cvx::CUnicodeString Lines = L"a\r\nb";

/// A rich edit in the place of the dialog's notes.
struct RichEditFixture {
    RichEditFixture() { REQUIRE(edit.SubclassDlgItem(IDC_NOTES, &dialog)); }

    CHARRANGE Selection() const
    {
        CHARRANGE range = {};
        edit.GetSel(range);
        return range;
    }

    // The object outlives its window.
    Test::CScratchSettings settings;
    CUnicodeRichEdit edit;
    Test::CEditsDialog dialog;
};

bool operator==(const CHARRANGE& left, const CHARRANGE& right)
{
    return left.cpMin == right.cpMin && left.cpMax == right.cpMax;
}

/// What a shown pop-up menu offered, read while it is open.
struct ShownMenu {
    std::vector<std::pair<UINT, bool>> items;
    POINT corner = {};
};

ShownMenu* shownMenu = nullptr;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (!menuWindow)
        return;
    KillTimer(nullptr, timer);
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        const UINT id = GetMenuItemID(menu, index);
        if (id != 0)
            shownMenu->items.emplace_back(id, !(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED));
    }
    RECT rect = {};
    GetWindowRect(menuWindow, &rect);
    shownMenu->corner = {rect.left, rect.top};
    EndMenu();
}

ShownMenu OpenMenu(HWND window, LPARAM position)
{
    ShownMenu shown;
    shownMenu = &shown;
    SetTimer(nullptr, 0, 10, &ReadOpenMenu);
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), position);
    shownMenu = nullptr;
    return shown;
}

class CFailingEdit : public CUnicodeRichEdit {
public:
    BOOL CustomWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_CHAR)
            Cvx::GenerateCheck(Cvx::ERR_NO_GDI_RESOURCE);
        return CUnicodeRichEdit::CustomWindowProc(message, wParam, lParam, result);
    }
};

} // namespace

TEST_CASE_FIXTURE(RichEditFixture, "a rich edit takes the place of a dialog item")
{
    const HWND window = edit.GetSafeHwnd();
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    CHECK(std::wstring(className) == L"RichEdit20W");
    CHECK(GetDlgCtrlID(window) == IDC_NOTES);
    CHECK(edit.GetDlgCtrlID() == IDC_NOTES);
    CHECK(GetWindow(window, GW_HWNDPREV) == dialog.Item(IDC_CAPTION_LABEL));
    CHECK(GetWindow(window, GW_HWNDNEXT) == dialog.Item(IDC_AFTER_NOTES));
    CHECK((edit.GetStyle() & (ES_MULTILINE | ES_WANTRETURN | WS_CHILD)) ==
          static_cast<DWORD>(ES_MULTILINE | ES_WANTRETURN | WS_CHILD));
    CHECK(CUnicodeRichEdit::FromHandlePermanent(window) == &edit);

    Cvx::CRect rect = edit.GetWindowRect();
    dialog.ScreenToClient(&rect);
    Cvx::CRect expected = {5, 18, 125, 58};
    MapDialogRect(dialog, &expected);
    CHECK(rect.left == expected.left);
    CHECK(rect.top == expected.top);
    CHECK(rect.Width() == expected.Width());

    CHECK(edit.GetUnicodeFont() == L"Arial");
}

TEST_CASE_FIXTURE(RichEditFixture, "replacing the selection counts a line end as the control does")
{
    REQUIRE(edit.SetUnicodeText(Lines));
    edit.SetSel(2, 3);
    edit.ReplaceSel(L"X");
    CHECK(edit.GetUnicodeText() == L"a\r\nX");
    CHECK(Selection() == CHARRANGE{2, 3});

    SUBCASE("an empty selection inserts at the caret and selects what came in")
    {
        edit.SetSel(1, 1);
        edit.ReplaceSel(L"\r\nnew");
        CHECK(edit.GetUnicodeText() == L"a\r\nnew\r\nX");
        CHECK(Selection() == CHARRANGE{1, 5});
    }
    SUBCASE("a selection to the end stays open")
    {
        edit.SetSel(0, -1);
        edit.ReplaceSel(L"all");
        CHECK(edit.GetUnicodeText() == L"all");
    }
}

TEST_CASE_FIXTURE(RichEditFixture, "text outside the system code page survives")
{
    const Cvx::CUnicodeString text = L"\x0416\x0443\x043A \x4E2D\x6587 \xD83D\xDE00\r\nend";
    REQUIRE(edit.SetUnicodeText(text));
    CHECK(edit.GetUnicodeText() == text);
    CHECK(edit.GetLineCount() == 2);
    CHECK(edit.SetUnicodeText(Cvx::CUnicodeString()));
    CHECK(edit.GetUnicodeText().IsEmpty());
}

TEST_CASE_FIXTURE(RichEditFixture, "font sizes are read in points, rounded to the nearest")
{
    for (const auto& [twips, points] : {std::pair{230, 12}, {210, 11}, {240, 12}}) {
        CHARFORMATW format = {};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_SIZE;
        format.yHeight = twips;
        edit.SendMessageW(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
        CHECK(edit.GetFontSize() == points);
    }
    edit.SetFontSize(14);
    CHECK(edit.GetFontSize() == 14);
    edit.SetUnicodeFont(L"Courier New");
    CHECK(edit.GetUnicodeFont() == L"Courier New");

    CFont font;
    edit.GetFont(&font);
    CHECK(Test::FaceOf(font.m_hGdiHandle) == L"Courier New");
    const int pixelsPerInch = GetDeviceCaps(CClientDC(nullptr).m_hAttributeDC, LOGPIXELSY);
    CHECK(Test::HeightOf(font.m_hGdiHandle) == -(14 * pixelsPerInch + 36) / 72);
    CHECK(edit.GetTextWidth(L"wide text") > edit.GetTextWidth(L"w"));
    CHECK(edit.GetTextWidth(L"") == 20);

    edit.SetFontEffects(CFM_BOLD, CFE_BOLD);
    CHECK((edit.GetFontEffects() & CFE_BOLD) != 0);
}

TEST_CASE_FIXTURE(RichEditFixture, "the settings give the face and leave the size alone")
{
    edit.SetFontSize(20);
    edit.SetUnicodeFont(L"Courier New");
    edit.SetFontFromRegistry();
    CHECK(edit.GetUnicodeFont() == L"Arial");
    CHECK(edit.GetFontSize() == 20);
}

TEST_CASE("stored font settings give a new control its size and automatic-font option")
{
    const Test::CScratchSettings settings;
    const std::wstring root = Test::ScratchSettingsRoot;
    const Test::ProgramOutcome defaults = Test::RunTestProgram(L"rich_edit_font.exe", root);
    CHECK(defaults.exitCode == 0);
    INFO(defaults.output);
    CHECK(defaults.output.ends_with(", auto font 1"));
    CHECK_FALSE(defaults.output.starts_with("size 15,"));

    Cvx::CSetup<int>(L"Fonts", L"ControlFontSize", Cvx::SetupKind::Registry,
                     Cvx::RegistryView::Default, -1)
        .Set(15);
    Cvx::CSetup<bool>(L"Fonts", L"RichEditAutoFont", Cvx::SetupKind::Registry,
                      Cvx::RegistryView::Default, true)
        .Set(false);
    const Test::ProgramOutcome stored = Test::RunTestProgram(L"rich_edit_font.exe", root);
    CHECK(stored.exitCode == 0);
    CHECK(stored.output == "size 15, auto font 0");
}

TEST_CASE_FIXTURE(RichEditFixture, "a single-line control is sized to its font")
{
    CUnicodeRichEdit line;
    const CScopeExit destroy([&] { DestroyWindow(line.GetSafeHwnd()); });
    REQUIRE(line.SubclassDlgItem(IDC_AFTER_NOTES, &dialog));
    line.SetFontSize(24);
    line.ResizeToFitFont(FALSE);
    Cvx::CRect client;
    line.GetClientRect(&client);
    CFont font;
    line.GetFont(&font);
    CHECK(client.Height() > -Test::HeightOf(font.m_hGdiHandle));
}

TEST_CASE_FIXTURE(RichEditFixture, "the context menu offers what the selection allows")
{
    REQUIRE(edit.SetUnicodeText(Lines));
    edit.SetSel(0, 1);
    edit.SetFocus();
    const ShownMenu shown = OpenMenu(edit.GetSafeHwnd(), -1);
    CHECK(CUnicodeRichEdit::initializedShowContextMenu);
    CHECK(CUnicodeRichEdit::showContextMenu);
    CHECK(shown.items ==
          std::vector<std::pair<UINT, bool>>{{YEX_CMD_EDIT_UNDO, false},
                                             {YEX_CMD_EDIT_CUT, true},
                                             {YEX_CMD_EDIT_COPY, true},
                                             {YEX_CMD_EDIT_PASTE, shown.items[3].second},
                                             {YEX_CMD_EDIT_CLEAR, true},
                                             {YEX_CMD_EDIT_SELECT_ALL, true}});
    // The keyboard's menu opens at the centre of the control.
    Cvx::CRect client;
    edit.GetClientRect(&client);
    edit.ClientToScreen(&client);
    CHECK(shown.corner.x == (client.left + client.right) / 2);

    SUBCASE("a read-only control offers only copying and selecting")
    {
        edit.SetReadOnly(TRUE);
        const ShownMenu readOnly = OpenMenu(edit.GetSafeHwnd(), -1);
        CHECK(readOnly.items ==
              std::vector<std::pair<UINT, bool>>{{YEX_CMD_EDIT_UNDO, false},
                                                 {YEX_CMD_EDIT_CUT, false},
                                                 {YEX_CMD_EDIT_COPY, true},
                                                 {YEX_CMD_EDIT_PASTE, false},
                                                 {YEX_CMD_EDIT_CLEAR, false},
                                                 {YEX_CMD_EDIT_SELECT_ALL, true}});
    }
    SUBCASE("without the menu the control has its own right click")
    {
        edit.EnableContextMenu(FALSE);
        LRESULT result = 1;
        CHECK(edit.CustomWindowProc(WM_CONTEXTMENU, 0, -1, result));
    }
}

TEST_CASE_FIXTURE(RichEditFixture, "the menu's commands edit the control")
{
    REQUIRE(edit.SetUnicodeText(L"one two"));
    edit.SendMessageW(WM_COMMAND, YEX_CMD_EDIT_SELECT_ALL);
    // The control's selection of all may take in its final paragraph mark.
    CHECK(Selection().cpMin == 0);
    CHECK(Selection().cpMax >= 7);
    edit.SetSel(3, 7);
    edit.SendMessageW(WM_COMMAND, YEX_CMD_EDIT_CLEAR);
    CHECK(edit.GetUnicodeText() == L"one");
    edit.SendMessageW(WM_COMMAND, YEX_CMD_EDIT_UNDO);
    CHECK(edit.GetUnicodeText() == L"one two");
}

TEST_CASE("the object lets go of its window when the window goes")
{
    const Test::CScratchSettings settings;
    CUnicodeRichEdit first;
    Test::CEditsDialog dialog;
    const int objects = CUnicodeRichEdit::referenceCountDLL;
    REQUIRE(CUnicodeRichEdit::dllHandle);
    {
        CUnicodeRichEdit second;
        CHECK(CUnicodeRichEdit::referenceCountDLL == objects + 1);
        REQUIRE(second.Create(0, WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, &dialog, 77));
        const HWND window = second.GetSafeHwnd();
        DestroyWindow(window);
        CHECK(second.GetSafeHwnd() == nullptr);
        CHECK(CUnicodeRichEdit::FromHandlePermanent(window) == nullptr);
        REQUIRE(second.Create(0, WS_CHILD, {0, 0, 50, 20}, &dialog, 78));
        CHECK(second.GetDlgCtrlID() == 78);
        second.SendMessageW(WM_CLOSE);
        DestroyWindow(second.GetSafeHwnd());
    }
    CHECK(CUnicodeRichEdit::referenceCountDLL == objects);
    CHECK(CUnicodeRichEdit::dllHandle);
    CUnicodeRichEdit* none = nullptr;
    CHECK(none->GetSafeHwnd() == nullptr);

    const Test::ExpectedInternalErrors errors;
    CHECK(first.GetUnicodeText().IsEmpty());
    CHECK_FALSE(first.SetUnicodeText(L"text"));
    CHECK(errors.Count() == 2);
}

TEST_CASE("an exception in the control's procedure does not leave it")
{
    const Test::CScratchSettings settings;
    CFailingEdit edit;
    Test::CEditsDialog dialog;
    REQUIRE(edit.SubclassDlgItem(IDC_NOTES, &dialog));
    const Test::ExpectedBoxes boxes;
    SendMessageW(edit.GetSafeHwnd(), WM_CHAR, L'x', 0);
    CHECK(boxes.Shown().size() == 1);
    CHECK(edit.GetUnicodeText().IsEmpty());
}
