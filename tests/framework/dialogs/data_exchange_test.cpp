/*
 * Tests the DDX functions and range validations through a dialog whose exchange is a replaceable
 * function, m_exchange. UpdateData(FALSE) carries members into the controls and UpdateData(TRUE)
 * carries the controls back; a refused value raises a message box, makes UpdateData return false
 * and leaves the text selected. Save and CheckTexts wrap the saving direction, with the boxes
 * recorded instead of answered by a user. The lambdas capture members by reference, so each case
 * can change a member between exchanges and must keep it alive while the function is in use.
 */
#include "dialogs_fixture.h"

#include <corvexwin/core/string.h>

#include <commctrl.h>
#include <corvex/exceptions.h>

#include <cmath>

using namespace Ryk;

namespace {

struct Outcome {
    BOOL accepted;
    std::vector<std::wstring> prompts;
};

/// Puts the text into the edit control and saves it through the exchange.
Outcome Save(Test::CExchangeDialog& dialog, const wchar_t* text)
{
    dialog.SetText(IDC_VALUE, text);
    // Has to exist before UpdateData, so that prompts raised during the exchange are recorded by
    // it.
    const Test::ExpectedBoxes boxes;
    const BOOL accepted = dialog.UpdateData(TRUE);
    return {accepted, boxes.Texts()};
}

// Gives each test case its own dialog, with the controls in their initial state; if it cannot be
// made, the case ends in the constructor.
struct DialogScope {
    DialogScope() { REQUIRE(dialog.Create(IDD_CONTROLS)); }

    Test::CExchangeDialog dialog;
};

const std::wstring IntegerPrompt = L"Please enter an integer.";
const std::wstring NumberPrompt = L"Please enter a number.";
const std::wstring PositivePrompt = L"Please enter a positive integer.";
const std::wstring BytePrompt = L"Please enter an integer between 0 and 255.";

// One row of a text table. The value counts for accepted texts and the prompt for refused ones.
// The text is a bare pointer, so a string built at run time must outlive the row.
struct TextCase {
    const wchar_t* text;
    bool accepted;
    double value;
    std::wstring prompt;
};

// The member's type selects the DDX_Text overload under test, so one table form serves integers,
// bytes and reals.
template <class Member>
void CheckTexts(const std::vector<TextCase>& cases)
{
    DialogScope scope;
    for (const TextCase& textCase : cases) {
        CAPTURE(Test::ToUtf8(textCase.text));
        Member member{};
        // Replaced in each round, because the function refers to that round's member, which is
        // gone when the round ends.
        scope.dialog.m_exchange = [&](CDataExchange* exchange) {
            DDX_Text(exchange, IDC_VALUE, member);
        };
        const Outcome outcome = Save(scope.dialog, textCase.text);
        CHECK(static_cast<bool>(outcome.accepted) == textCase.accepted);
        if (textCase.accepted) {
            CHECK(outcome.prompts.empty());
            // A double holds the integers in these tables exactly, 4000000000 included, so
            // comparing as double loses nothing.
            CHECK(static_cast<double>(member) == textCase.value);
        } else {
            // One prompt, and the text selected for the user to type over.
            CHECK(outcome.prompts == std::vector<std::wstring>{textCase.prompt});
            // The whole text must be selected: "42a" gives 0 to 3, and an empty text 0 to 0.
            const int length = static_cast<int>(wcslen(textCase.text));
            CHECK(scope.dialog.Selection(IDC_VALUE) == std::pair<int, int>(0, length));
        }
    }
}

} // namespace

TEST_CASE("signed integer texts are parsed or refused with their prompt")
{
    // Blanks around the number are accepted, but not inside it or letters after it. A zero must be
    // written with plain digits: "0" and "00" pass, while "+0" and "-0" are refused.
    CheckTexts<int>({
        {L"  42\t", true, 42, {}},
        {L"-17", true, -17, {}},
        {L"0", true, 0, {}},
        {L"00", true, 0, {}},
        {L"42a", false, 0, IntegerPrompt},
        {L"4 2", false, 0, IntegerPrompt},
        {L"", false, 0, IntegerPrompt},
        {L"+0", false, 0, IntegerPrompt},
        {L"-0", false, 0, IntegerPrompt},
        {L"x", false, 0, IntegerPrompt},
    });
    CheckTexts<long>({{L"2147483647", true, 2147483647, {}}, {L"1e5", false, 0, IntegerPrompt}});
    // Only the first 31 characters would be read: all zeros.
    const std::wstring overlong = std::wstring(31, L'0') + L"5";
    CheckTexts<int>({{overlong.c_str(), false, 0, IntegerPrompt}});
    // 40000 is a good integer but above a short's 32767; it must be refused and not wrapped to
    // -25536.
    CheckTexts<short>({
        {L"-32768", true, -32768, {}},
        {L"40000", false, 0, IntegerPrompt},
    });
}

TEST_CASE("unsigned and byte texts are refused when negative or too large")
{
    CheckTexts<UINT>({
        {L"+5", true, 5, {}},
        {L"-1", false, 0, PositivePrompt},
        {L"abc", false, 0, PositivePrompt},
    });
    CheckTexts<DWORD>({{L"4000000000", true, 4000000000.0, {}}});
    // 3000000000 does not fit a signed 32-bit integer either, yet the prompt must still be the one
    // for bytes.
    CheckTexts<BYTE>({
        {L"255", true, 255, {}},
        {L"256", false, 0, BytePrompt},
        {L"3000000000", false, 0, BytePrompt},
        {L"-", false, 0, BytePrompt},
    });
}

TEST_CASE("real texts are parsed, and refused when too long or not finite in the member")
{
    // 34 characters long. Cut off before its exponent it would read as 1 instead of 100000, so it
    // must be refused rather than shortened.
    const std::wstring overlong = L"1." + std::wstring(30, L'0') + L"e5";
    // 1e400 is beyond the range of a double, which ends near 1.8e308.
    CheckTexts<double>({
        {L"1e3", true, 1000, {}},
        {L".5", true, 0.5, {}},
        {L" 0 ", true, 0, {}},
        {L".0", false, 0, NumberPrompt},
        {L"+0", false, 0, NumberPrompt},
        {overlong.c_str(), false, 0, NumberPrompt},
        {L"1e400", false, 0, NumberPrompt},
    });
    // 1e40 fits a double but not a float, whose range ends near 3.4e38, so the check must be made
    // against the member's own type.
    CheckTexts<float>({
        {L"2.5", true, 2.5, {}},
        {L"1e40", false, 0, NumberPrompt},
    });
}

TEST_CASE("members are written into the controls in their formats")
{
    DialogScope scope;
    // Wrapping each call in a function lets members of different types, and so different
    // overloads, share one table.
    struct LoadCase {
        std::function<void(CDataExchange*)> exchange;
        std::wstring text;
    };
    double thousand = 1000.0;
    // The nearest float to 0.1 is about 0.100000001; the expected "0.1" therefore needs fewer
    // digits than a double would get.
    float tenth = 0.1F;
    short negative = -5;
    BYTE byte = 200;
    DWORD large = 4000000000;
    CString text = L"hello";
    wchar_t buffer[16] = L"buffer";
    const std::vector<LoadCase> cases = {
        {[&](CDataExchange* exchange) { DDX_Text(exchange, IDC_VALUE, thousand); }, L"1000"},
        {[&](CDataExchange* exchange) { DDX_Text(exchange, IDC_VALUE, tenth); }, L"0.1"},
        {[&](CDataExchange* exchange) { DDX_Text(exchange, IDC_VALUE, negative); }, L"-5"},
        {[&](CDataExchange* exchange) { DDX_Text(exchange, IDC_VALUE, byte); }, L"200"},
        {[&](CDataExchange* exchange) { DDX_Text(exchange, IDC_VALUE, large); }, L"4000000000"},
        {[&](CDataExchange* exchange) { DDX_Text(exchange, IDC_VALUE, text); }, L"hello"},
        {[&](CDataExchange* exchange) { DDX_Text(exchange, IDC_VALUE, buffer, 16); }, L"buffer"},
    };
    for (const LoadCase& loadCase : cases) {
        scope.dialog.m_exchange = loadCase.exchange;
        CHECK(scope.dialog.UpdateData(FALSE));
        CHECK(scope.dialog.Text(IDC_VALUE) == loadCase.text);
    }

    scope.dialog.SetText(IDC_VALUE, L"typed text");
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_Text(exchange, IDC_VALUE, text);
        // The size of 6 includes the terminating null, so "typed text" is cut to the five
        // characters of "typed", while the CString above takes it whole.
        DDX_Text(exchange, IDC_VALUE, buffer, 6);
    };
    CHECK(scope.dialog.UpdateData(TRUE));
    CHECK(std::wstring(text) == L"typed text");
    CHECK(std::wstring(buffer) == L"typed");
}

TEST_CASE("a range validation prompts with its bounds when saving, and passes when loading")
{
    DialogScope scope;
    int count = 5;
    double scale = 3;
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_Text(exchange, IDC_VALUE, count);
        // Comes after DDX_Text, which gives the member its new value and makes IDC_VALUE the
        // current control; the failed validation then selects the text there.
        YexValidateRange(exchange, count, 1, 4);
    };
    // 5 is outside 1 to 4, but loading shows the member as it is without a prompt.
    CHECK(scope.dialog.UpdateData(FALSE));

    Outcome outcome = Save(scope.dialog, L"5");
    CHECK_FALSE(outcome.accepted);
    CHECK(outcome.prompts ==
          std::vector<std::wstring>{L"Please enter an integer between 1 and 4."});
    CHECK(scope.dialog.Selection(IDC_VALUE) == std::pair<int, int>(0, 1));

    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_Text(exchange, IDC_VALUE, scale);
        YexValidateRange(exchange, scale, 0.5, 2.5);
    };
    outcome = Save(scope.dialog, L"3");
    CHECK(outcome.prompts ==
          std::vector<std::wstring>{L"Please enter a number between 0.5 and 2.5."});

    UINT unsignedCount = 0;
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_Text(exchange, IDC_VALUE, unsignedCount);
        // The upper bound exceeds a signed 32-bit integer; printed as signed it would appear in
        // the prompt as -294967296.
        YexValidateRange(exchange, unsignedCount, 10U, 4000000000U);
    };
    outcome = Save(scope.dialog, L"7");
    CHECK(outcome.prompts ==
          std::vector<std::wstring>{L"Please enter an integer between 10 and 4000000000."});
}

TEST_CASE("a text limit is set in both directions and refuses a longer text when saving")
{
    DialogScope scope;
    CString text = L"ab";
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_Text(exchange, IDC_VALUE, text);
        YexValidateMaxChars(exchange, text, 3);
    };
    REQUIRE(scope.dialog.UpdateData(FALSE));
    CHECK(::SendMessageW(scope.dialog.Item(IDC_VALUE), EM_GETLIMITTEXT, 0, 0) == 3);

    ::SendMessageW(scope.dialog.Item(IDC_VALUE), EM_LIMITTEXT, 0, 0);
    // The zero limit just sent restores the control's default maximum, so the limit of 3 from the
    // load is no longer in force when four characters are put in.
    const Outcome outcome = Save(scope.dialog, L"abcd");
    CHECK_FALSE(outcome.accepted);
    CHECK(outcome.prompts == std::vector<std::wstring>{L"Please enter no more than 3 characters."});
}

TEST_CASE("check boxes and radio groups")
{
    DialogScope scope;
    int state = 5;
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_Check(exchange, IDC_CHECK, state);
    };
    REQUIRE(scope.dialog.UpdateData(FALSE));
    // 5 is no check state, so loading unchecks the box and also corrects the member to 0.
    CHECK(state == 0);
    CHECK(::SendMessageW(scope.dialog.Item(IDC_CHECK), BM_GETCHECK, 0, 0) == BST_UNCHECKED);
    state = 2;
    REQUIRE(scope.dialog.UpdateData(FALSE));
    CHECK(::SendMessageW(scope.dialog.Item(IDC_CHECK), BM_GETCHECK, 0, 0) == BST_INDETERMINATE);

    int choice = 7;
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_Radio(exchange, IDC_RADIO_ONE, choice);
    };
    REQUIRE(scope.dialog.UpdateData(TRUE));
    // No button is checked yet, and the save must say so with -1 instead of keeping 7.
    CHECK(choice == -1);

    // The label between the buttons takes no index; the next group is not part of this one.
    choice = 1;
    REQUIRE(scope.dialog.UpdateData(FALSE));
    CHECK(::SendMessageW(scope.dialog.Item(IDC_RADIO_TWO), BM_GETCHECK, 0, 0) == BST_CHECKED);
    CHECK(::SendMessageW(scope.dialog.Item(IDC_RADIO_ONE), BM_GETCHECK, 0, 0) == BST_UNCHECKED);
    ::SendMessageW(scope.dialog.Item(IDC_RADIO_TWO), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessageW(scope.dialog.Item(IDC_RADIO_THREE), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageW(scope.dialog.Item(IDC_RADIO_OTHER), BM_SETCHECK, BST_CHECKED, 0);
    // The third button has index 2, since only radio buttons are counted. IDC_RADIO_OTHER is
    // checked too, but it belongs to the next group and must not affect the result.
    REQUIRE(scope.dialog.UpdateData(TRUE));
    CHECK(choice == 2);
}

TEST_CASE("list and combo boxes select by prefix or exactly, and give back the text")
{
    DialogScope scope;
    HWND list = scope.dialog.Item(IDC_LIST);
    HWND combo = scope.dialog.Item(IDC_COMBO);
    for (const wchar_t* item : {L"apple", L"banana", L"cherry"}) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    CString text = L"ban";
    int index = 0;

    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_LBString(exchange, IDC_LIST, text);
    };
    REQUIRE(scope.dialog.UpdateData(FALSE));
    // "ban" is enough to find "banana" at index 1; saving then returns the item's full text and
    // not the prefix.
    CHECK(::SendMessageW(list, LB_GETCURSEL, 0, 0) == 1);
    text.Empty();
    REQUIRE(scope.dialog.UpdateData(TRUE));
    CHECK(std::wstring(text) == L"banana");
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // With no selection there is no text to give, so the member still holding "banana" must become
    // empty.
    REQUIRE(scope.dialog.UpdateData(TRUE));
    CHECK(text.IsEmpty());

    text = L"ban";
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_LBStringExact(exchange, IDC_LIST, text);
        DDX_LBIndex(exchange, IDC_LIST, index);
    };
    index = -1;
    REQUIRE(scope.dialog.UpdateData(FALSE));
    // Neither call leaves a selection: "ban" is not the whole text of an item, and index -1 stands
    // for none.
    CHECK(::SendMessageW(list, LB_GETCURSEL, 0, 0) == -1);

    text = L"che";
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_CBString(exchange, IDC_COMBO, text);
    };
    REQUIRE(scope.dialog.UpdateData(FALSE));
    CHECK(::SendMessageW(combo, CB_GETCURSEL, 0, 0) == 2);
    // No item begins with "zzz", so the text goes into the combo box's edit field, and the save
    // below reads it from there.
    text = L"zzz";
    REQUIRE(scope.dialog.UpdateData(FALSE));
    CHECK(scope.dialog.Text(IDC_COMBO) == L"zzz");
    text.Empty();
    REQUIRE(scope.dialog.UpdateData(TRUE));
    CHECK(std::wstring(text) == L"zzz");

    text = L"che";
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_CBStringExact(exchange, IDC_COMBO, text);
        DDX_CBIndex(exchange, IDC_COMBO, index);
    };
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    REQUIRE(scope.dialog.UpdateData(TRUE));
    // The index was -1 and the text "che" before the save, so 0 and "apple" must both come from
    // the selection just made.
    CHECK(index == 0);
    CHECK(std::wstring(text) == L"apple");
}

TEST_CASE("scroll bars and track bars exchange their positions, and get their ranges")
{
    DialogScope scope;
    ::SetScrollRange(scope.dialog.Item(IDC_SCROLL), SB_CTL, 0, 100, FALSE);
    int scroll = 30;
    int slider = 12;
    // The position of a scroll bar is clamped to its range, which is why 0 to 100 was set first.
    // The track bar's range, 10 to 40, comes from the validation during the load.
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_ScrollPos(exchange, IDC_SCROLL, scroll);
        DDX_Slider(exchange, IDC_SLIDER, slider);
        YexValidateSliderRange(exchange, slider, 10, 40);
    };
    REQUIRE(scope.dialog.UpdateData(FALSE));
    CHECK(::GetScrollPos(scope.dialog.Item(IDC_SCROLL), SB_CTL) == 30);
    HWND track = scope.dialog.Item(IDC_SLIDER);
    CHECK(::SendMessageW(track, TBM_GETRANGEMIN, 0, 0) == 10);
    CHECK(::SendMessageW(track, TBM_GETRANGEMAX, 0, 0) == 40);

    ::SendMessageW(track, TBM_SETPOS, TRUE, 33);
    ::SetScrollPos(scope.dialog.Item(IDC_SCROLL), SB_CTL, 70, FALSE);
    // Both controls were moved after the load, so the save must replace 12 and 30 with the new
    // positions.
    REQUIRE(scope.dialog.UpdateData(TRUE));
    CHECK(slider == 33);
    CHECK(scroll == 70);
}

TEST_CASE("a control is subclassed on the first exchange only, and a missing one is reported")
{
    // Declared before the dialog so that it is destroyed after it; the control's window is gone by
    // the time the object attached to it ends.
    CWnd edit;
    DialogScope scope;
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_SubclassCtrl(exchange, IDC_VALUE, edit);
    };
    REQUIRE(scope.dialog.UpdateData(FALSE));
    CHECK(edit.m_hWnd == scope.dialog.Item(IDC_VALUE));
    CHECK(CWnd::FromHandlePermanent(edit.m_hWnd) == &edit);
    // The second exchange finds the object already attached and must leave it so, as attaching it
    // twice is not allowed.
    REQUIRE(scope.dialog.UpdateData(TRUE));
    CHECK(edit.m_hWnd == scope.dialog.Item(IDC_VALUE));

    int value = 0;
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        // The dialog has no control with this identifier, so the exchange must fail with one
        // message box and not reach the value.
        DDX_Text(exchange, IDC_MISSING, value);
    };
    const Test::ExpectedBoxes boxes;
    CHECK_FALSE(scope.dialog.UpdateData(TRUE));
    CHECK(boxes.Shown().size() == 1);
}

TEST_CASE("the failure reports of other exchange code prompt and end the exchange")
{
    DialogScope scope;
    scope.dialog.m_exchange = [&](CDataExchange* exchange) {
        // Names the control to which the failure applies; the report that follows shows its prompt
        // and ends the exchange, so UpdateData returns false.
        exchange->PrepareCtrl(IDC_RADIO_ONE);
        YexFailRadioButton(exchange);
    };
    const Test::ExpectedBoxes boxes;
    CHECK_FALSE(scope.dialog.UpdateData(TRUE));
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Please select a button."});
}
