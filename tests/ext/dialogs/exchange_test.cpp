/*
 * Runs the DDXX_ exchange functions against the controls of a real dialog and checks what reaches
 * the controls, the variables and the stored settings. Each case opens its own dialog, puts text
 * or a selection into it and hands a small exchange function to Pass, which returns false when a
 * check in it throws. Loading fills the controls, validating only checks them, and saving writes
 * the variables, so a case that saves usually validates first with the same function. Message
 * boxes and internal errors are gathered by local objects, which must exist before the pass that
 * causes them.
 */
#include "ext_fixture.h"

#include <corvexwin/framework/controls.h>

#include <cfloat>
#include <cmath>

using namespace Test;

namespace {

// Pairs each button with the value it stands for. The entry with id 0 ends the table, so new
// buttons go before it.
const CRadioButtonData yesNo[] = {{IDC_RADIO_YES, 1}, {IDC_RADIO_NO, 0}, {0, 0}};

/// A modeless dialog for one case.
class COpenDialog : public CTestDialog {
public:
    // REQUIRE stops the case here if the window can't be created, since every later step needs its
    // controls.
    COpenDialog() { REQUIRE(Create(IDD_EXT_CONTROLS)); }
    ~COpenDialog() override { DestroyWindow(); }
};

Cvx::rational Rational(int numerator, int denominator)
{
    return {numerator, denominator};
}

} // namespace

// The control values differ from the variables (5 against 1, checked against FALSE), so a write
// during validation would show up in the checks.
TEST_CASE("validation writes nothing, even when every check passes")
{
    const CExtApplication application;
    COpenDialog dialog;
    dialog.SetText(IDC_NUMBER, L"5");
    ::CheckDlgButton(dialog.m_hWnd, IDC_DUPLEX, BST_CHECKED);
    int copies = 1;
    BOOL duplex = FALSE;
    // Nothing is stored under this name yet, because the application object empties the settings
    // key. A value found at the end could only come from the pass.
    Cvx::CSetup<int> stored(L"Printing", L"Copies", 1, 0, 2);
    CHECK(dialog.Pass(UDS_Validate, [&](CDataExchangeExt* exchange) {
        DDXX_Text(exchange, IDC_NUMBER, copies, 1, 10);
        DDXX_Check(exchange, IDC_DUPLEX, duplex);
        DDXX_Text(exchange, IDC_NUMBER, stored, 1, 10);
    }));
    CHECK(copies == 1);
    CHECK_FALSE(duplex);
    CHECK(CExtApplication::Stored(L"Copies") == L"(none)");
}

// Each text goes through two independent checks, a range of 1 to 10 and a list of allowed values.
// "3" tells them apart: it lies within the range but is not in the list.
TEST_CASE("integer texts fail validation unless decimal and in range or among the allowed")
{
    const CExtApplication application;
    COpenDialog dialog;
    struct Case {
        const wchar_t* text;
        bool inRange;
        bool allowed;
    };
    const Case cases[] = {{L"7", true, true},
                          {L"11", false, false},
                          {L"abc", false, false},
                          {L"3", true, false},
                          {L"", false, false}};
    // The list holds 7 and 10, both inside the range of the other check.
    const Cvx::CArray<int> allowedValues{7, 11 - 1};
    for (const Case& test : cases) {
        CAPTURE(ToUtf8(test.text));
        dialog.SetText(IDC_NUMBER, test.text);
        int value = 0;
        // Created anew for each text, so the count covers just the two passes below. For "11" both
        // passes fail, yet one box is expected: the one from the list check.
        const ExpectedBoxes boxes;
        CHECK(dialog.Pass(UDS_Validate, [&](CDataExchangeExt* exchange) {
            DDXX_Text(exchange, IDC_NUMBER, value, 1, 10, L"");
        }) == test.inRange);
        CHECK(dialog.Pass(UDS_Validate, [&](CDataExchangeExt* exchange) {
            DDXX_Text(exchange, IDC_NUMBER, value, allowedValues, L"Choose 7 or 10.");
        }) == test.allowed);
        CHECK(boxes.Shown().size() == (test.allowed ? 0u : 1u));
    }

    // An empty list of allowed values admits nothing, so even a well-formed 7 fails.
    dialog.SetText(IDC_NUMBER, L"7");
    int value = 0;
    CHECK_FALSE(dialog.Pass(UDS_Validate, [&](CDataExchangeExt* exchange) {
        DDXX_Text(exchange, IDC_NUMBER, value, Cvx::CArray<int>(), L"");
    }));
    CHECK(dialog.Pass(UDS_Save, [&](CDataExchangeExt* exchange) {
        DDXX_Text(exchange, IDC_NUMBER, value, 1, 10);
    }));
    CHECK(value == 7);
    // Loading does not apply the range: -42 lies below 1 and is still shown as it is.
    value = -42;
    dialog.Pass(UDS_Load,
                [&](CDataExchangeExt* exchange) { DDXX_Text(exchange, IDC_NUMBER, value, 1, 10); });
    CHECK(dialog.Text(IDC_NUMBER) == L"-42");
}

// The text has 8 characters against a limit of 4. The same 8 is the expected end of the selection.
TEST_CASE("a failed check focuses its edit and selects the whole text")
{
    const CExtApplication application;
    COpenDialog dialog;
    dialog.ShowWindow(SW_SHOW);
    dialog.SetText(IDC_NUMBER, L"too long");
    Cvx::CUnicodeString name;
    const ExpectedBoxes boxes;
    CHECK_FALSE(dialog.Pass(UDS_Validate, [&](CDataExchangeExt* exchange) {
        DDXX_Text(exchange, IDC_NUMBER, name, 1, 4);
    }));
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Enter a text of 1 to 4 characters."});
    CHECK(::GetFocus() == dialog.Item(IDC_NUMBER));
    // Both start with values that differ from the expected 0 and 8, so a message that fills in
    // nothing can't pass the checks.
    DWORD first = 1;
    DWORD end = 0;
    ::SendMessageW(dialog.Item(IDC_NUMBER), EM_GETSEL, reinterpret_cast<WPARAM>(&first),
                   reinterpret_cast<LPARAM>(&end));
    CHECK(first == 0);
    CHECK(end == 8);
}

// The tolerance is exactly one step of the double type. Near 2.5 a step is about 4.4e-16, so the
// first neighbour is accepted and the second, about 8.9e-16 above, is refused.
TEST_CASE(
    "a double beyond its bound by one unit in the last place passes and is saved as the bound")
{
    const CExtApplication application;
    COpenDialog dialog;
    const double maximum = 2.5;
    const double justAbove = std::nextafter(maximum, 3.0);
    const double twoAbove = std::nextafter(justAbove, 3.0);
    double value = 0;
    const auto exchange = [&](CDataExchangeExt* context) {
        DDXX_Text(context, IDC_NUMBER, value, 0.5, maximum, L"Not a number.", L"From %0 to %1.");
    };

    // The text must carry enough digits to tell the neighbours apart. If it were rounded to "2.5",
    // the refusal expected further down would not happen.
    dialog.SetText(IDC_NUMBER, Cvx::UnicodeStr(justAbove));
    CHECK(dialog.Pass(UDS_Validate, exchange));
    CHECK(dialog.Pass(UDS_Save, exchange));
    // An exact comparison is right here: the saved value has to be the bound itself, not the
    // neighbour that was typed.
    CHECK(value == maximum);

    dialog.SetText(IDC_NUMBER, Cvx::UnicodeStr(twoAbove));
    {
        const ExpectedBoxes boxes;
        CHECK_FALSE(dialog.Pass(UDS_Validate, exchange));
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"From 0.5 to 2.5."});
    }
    // A text that is no number at all gets the first message. The range message is kept for
    // numbers outside the bounds.
    dialog.SetText(IDC_NUMBER, L"two");
    {
        const ExpectedBoxes boxes;
        CHECK_FALSE(dialog.Pass(UDS_Validate, exchange));
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Not a number."});
    }
    // 0.1 is below the minimum of 0.5, but loading still shows it, and in its short form rather
    // than with the digits of its binary value.
    value = 0.1;
    dialog.Pass(UDS_Load, exchange);
    CHECK(dialog.Text(IDC_NUMBER) == L"0.1");
}

TEST_CASE("rational texts accept fractions, points and commas, and refuse broken fractions")
{
    const CExtApplication application;
    COpenDialog dialog;
    struct Case {
        const wchar_t* text;
        bool valid;
        Cvx::rational value;
    };
    // Some rows hold a rule that is easy to break. "-0.5" must keep its sign although its whole
    // part is zero. "0.1234567891" has ten decimals and only nine count, giving
    // 123456789/1000000000. A stray letter after the ninth decimal still makes the text invalid,
    // as does a sign or a space after the point.
    const Case cases[] = {
        {L"5", true, Rational(5, 1)},
        {L" 3/4 ", true, Rational(3, 4)},
        {L"12,5", true, Rational(25, 2)},
        {L"12.5", true, Rational(25, 2)},
        {L"-0.5", true, Rational(-1, 2)},
        {L"-1.5", true, Rational(-3, 2)},
        {L".", true, Rational(0, 1)},
        {L"0.1234567891", true, Rational(123456789, 1000000000)},
        {L"1.-5", false, {}},
        {L"1.123456789x", false, {}},
        {L"1. 5", false, {}},
        {L"x.5", false, {}},
        {L"1,2,3", false, {}},
        {L"", false, {}},
    };
    for (const Case& test : cases) {
        CAPTURE(ToUtf8(test.text));
        dialog.SetText(IDC_NUMBER, test.text);
        // 9 is not the result of any row, so a save that leaves the variable alone is noticed.
        Cvx::rational value = Rational(9, 1);
        const auto exchange = [&](CDataExchangeExt* context) {
            DDXX_Text(context, IDC_NUMBER, value, Rational(-100, 1), Rational(100, 1), L"", L"");
        };
        // REQUIRE ends the case on a mismatch, so a text that wrongly failed its check is never
        // saved.
        REQUIRE(dialog.Pass(UDS_Validate, exchange) == test.valid);
        if (test.valid) {
            REQUIRE(dialog.Pass(UDS_Save, exchange));
            CHECK(value == test.value);
        }
    }

    // 1/3 is a valid fraction below the minimum of 1/2, so the range message appears. It shows the
    // bounds as decimals, 0.5 and 0.75, although they were given as fractions.
    dialog.SetText(IDC_NUMBER, L"1/3");
    Cvx::rational value;
    const ExpectedBoxes boxes;
    CHECK_FALSE(dialog.Pass(UDS_Validate, [&](CDataExchangeExt* context) {
        DDXX_Text(context, IDC_NUMBER, value, Rational(1, 2), Rational(3, 4), L"", L"%0 to %1");
    }));
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"0.5 to 0.75"});
}

TEST_CASE("list and combo boxes fail validation without a selection, and loading keeps it")
{
    const CExtApplication application;
    COpenDialog dialog;
    // The combo box gets an entry but no selection, which is the state both failing passes need.
    // The list box below has its second entry selected.
    auto* kind = static_cast<Ryk::CComboBox*>(dialog.GetSafeDlgItem(IDC_KIND));
    AddComboValue(kind, 10, L"Letter");
    auto* list = static_cast<Ryk::CListBox*>(dialog.GetSafeDlgItem(IDC_LIST));
    AddListValue(list, 1, L"Draft");
    AddListValue(list, 2, L"Final");
    list->SetCurSel(1);

    DWORD data = 0;
    // Reading by entry data and reading by index must both refuse a box without a selection.
    CHECK_FALSE(dialog.Pass(
        UDS_Validate, [&](CDataExchangeExt* exchange) { DDXX_CBData(exchange, IDC_KIND, data); }));
    int index = 0;
    CHECK_FALSE(dialog.Pass(UDS_Validate, [&](CDataExchangeExt* exchange) {
        DDXX_CBIndex(exchange, IDC_KIND, index);
    }));

    // No entry has this text, so loading finds nothing to select and must leave "Final" selected
    // instead of clearing the selection.
    Cvx::CUnicodeString text(L"Missing");
    dialog.Pass(UDS_Load,
                [&](CDataExchangeExt* exchange) { DDXX_LBString(exchange, IDC_LIST, text); });
    CHECK(list->GetCurSel() == 1);
    // One pass reads the same selected entry twice, once as its text and once as the number
    // attached to it, 2.
    CHECK(dialog.Pass(UDS_Save, [&](CDataExchangeExt* exchange) {
        DDXX_LBString(exchange, IDC_LIST, text);
        DDXX_LBData(exchange, IDC_LIST, data);
    }));
    CHECK(text == L"Final");
    CHECK(data == 2);
}

TEST_CASE("a combo box's integer is checked in the validation pass")
{
    const CExtApplication application;
    COpenDialog dialog;
    // With nothing stored, the setting yields its default, the last argument, so loading shows 4.
    Cvx::CSetup<int> copies(L"Printing", L"Copies", 1, 0, 4);
    dialog.Pass(UDS_Load,
                [&](CDataExchangeExt* exchange) { DDXX_CBInt(exchange, IDC_COPIES, copies); });
    CHECK(dialog.Text(IDC_COPIES) == L"4");

    dialog.SetText(IDC_COPIES, L"abc");
    CHECK_FALSE(dialog.Pass(UDS_Validate, [&](CDataExchangeExt* exchange) {
        DDXX_CBInt(exchange, IDC_COPIES, copies);
    }));
    // This exchange takes no bounds, so 12 passes, and the save carries it through the setting
    // into the registry.
    dialog.SetText(IDC_COPIES, L"12");
    const auto both = [&](CDataExchangeExt* exchange) { DDXX_CBInt(exchange, IDC_COPIES, copies); };
    CHECK(dialog.Pass(UDS_Validate, both));
    CHECK(dialog.Pass(UDS_Save, both));
    CHECK(CExtApplication::Stored(L"Copies") == L"12");
}

TEST_CASE("a radio group over a bool setting loads 1 for true and stores the checked value")
{
    const CExtApplication application;
    COpenDialog dialog;
    // The default of true is matched with the value 1 in the table, which selects the Yes button.
    Cvx::CSetup<bool> duplex(L"Printing", L"Duplex", 1, 0, true);
    const auto exchange = [&](CDataExchangeExt* context) { DDXX_Radio(context, yesNo, duplex); };
    dialog.Pass(UDS_Load, exchange);
    CHECK(dialog.IsDlgButtonChecked(IDC_RADIO_YES));
    CHECK_FALSE(dialog.IsDlgButtonChecked(IDC_RADIO_NO));

    dialog.CheckRadioButton(IDC_RADIO_YES, IDC_RADIO_NO, IDC_RADIO_NO);
    CHECK(dialog.Pass(UDS_Validate, exchange));
    // The validation pass has read the No button but must not have stored it. Only the save below
    // writes "0".
    CHECK(CExtApplication::Stored(L"Duplex") == L"(none)");
    CHECK(dialog.Pass(UDS_Save, exchange));
    CHECK(CExtApplication::Stored(L"Duplex") == L"0");
}

TEST_CASE("check boxes, flags and their negations")
{
    const CExtApplication application;
    COpenDialog dialog;
    // Bit 0x10 is set, so its negated check box loads as unchecked. The save then adds 0x100 for
    // the checked box and leaves the other bits alone: 0x11 becomes 0x111.
    DWORD flags = 0x11;
    bool keep = true;
    Cvx::CCacheSetup<bool> quiet(L"Printing", L"Quiet", 1, 0, false);
    dialog.Pass(UDS_Load, [&](CDataExchangeExt* exchange) {
        DDXX_NotFlag(exchange, IDC_DUPLEX, flags, 0x10);
        DDXX_NotCheck(exchange, IDC_RADIO_YES, keep);
        DDXX_NotCheck(exchange, IDC_RADIO_NO, quiet);
    });
    CHECK_FALSE(dialog.IsDlgButtonChecked(IDC_DUPLEX));
    CHECK_FALSE(dialog.IsDlgButtonChecked(IDC_RADIO_YES));
    CHECK(dialog.IsDlgButtonChecked(IDC_RADIO_NO));

    ::CheckDlgButton(dialog.m_hWnd, IDC_DUPLEX, BST_CHECKED);
    ::CheckDlgButton(dialog.m_hWnd, IDC_RADIO_NO, BST_UNCHECKED);
    dialog.Pass(UDS_Save, [&](CDataExchangeExt* exchange) {
        DDXX_Flag(exchange, IDC_DUPLEX, flags, 0x100);
        DDXX_NotCheck(exchange, IDC_RADIO_NO, quiet);
    });
    CHECK(flags == 0x111);
    // The value held by the object and the one in the registry are checked separately, since a
    // cached setting could be right in one place only.
    CHECK(quiet.Get());
    CHECK(CExtApplication::Stored(L"Quiet") == L"1");
}

TEST_CASE("the framework's exchange takes the base library's string and radio groups")
{
    const CExtApplication application;
    COpenDialog dialog;
    dialog.SetText(IDC_NUMBER, L"harbour");
    Cvx::CUnicodeString text;
    int answer = -1;
    dialog.CheckRadioButton(IDC_RADIO_YES, IDC_RADIO_NO, IDC_RADIO_YES);
    // TRUE makes this a saving exchange, from the controls to the variables.
    Ryk::CDataExchange saving(&dialog, TRUE);
    DDX_Text(&saving, IDC_NUMBER, text, 1, 20);
    DDX_Radio(&saving, yesNo, answer);
    CHECK(text == L"harbour");
    CHECK(answer == 1);

    // "harbour" has 7 characters and the limit is now 3. There is no separate validation pass
    // here, so the saving call itself raises the exception.
    const auto caught =
        Raised<Cvx::CUserException>([&] { DDX_Text(&saving, IDC_NUMBER, text, 1, 3); });
    CHECK(caught);
}

TEST_CASE("a pass of an unknown kind, and Fail outside validation, are internal errors")
{
    const CExtApplication application;
    COpenDialog dialog;
    const ExpectedInternalErrors errors;
    int value = 3;
    // 7 is none of the known kinds of pass. It is reported once and the text exchange changes
    // nothing.
    dialog.Pass(static_cast<UpdateDataStatus>(7),
                [&](CDataExchangeExt* exchange) { DDXX_Text(exchange, IDC_NUMBER, value, 1, 10); });
    CHECK(errors.Count() == 1);
    // Fail reports the wrong kind of pass and still ends it with an exception, which is why Pass
    // returns false.
    CHECK_FALSE(dialog.Pass(UDS_Save, [&](CDataExchangeExt* exchange) {
        exchange->PrepareCtrl(IDC_NUMBER, TRUE);
        exchange->Fail();
    }));
    CHECK(errors.Count() == 2);
    CHECK(value == 3);

    // After the report the missing control is left alone.
    BOOL checked = TRUE;
    // No control has the id 4242. Each of the two calls reports one error and returns, so the pass
    // itself succeeds and the count goes from 2 to 4.
    CHECK(dialog.Pass(UDS_Save, [&](CDataExchangeExt* exchange) {
        DDXX_Check(exchange, 4242, checked);
        DDXX_Text(exchange, 4242, value, 1, 10);
    }));
    CHECK(errors.Count() == 4);
    CHECK(checked);
    CHECK(value == 3);
}

TEST_CASE("a Unicode rich edit exchanges its text, and its length is checked")
{
    const CExtApplication application;
    // The control must outlive its window.
    CUnicodeRichEdit rich;
    COpenDialog dialog;
    REQUIRE(rich.SubclassDlgItem(IDC_NUMBER, &dialog));
    // Five Cyrillic letters, within the limit of 8. They would be lost if the text went through a
    // Western code page on its way to the control.
    Cvx::CUnicodeString text(L"\u041a\u0430\u0440\u0442\u0430");
    const auto exchange = [&](CDataExchangeExt* context) { DDXX_Text(context, rich, text, 1, 8); };
    dialog.Pass(UDS_Load, exchange);
    CHECK(rich.GetUnicodeText() == L"\u041a\u0430\u0440\u0442\u0430");

    // 19 characters against a limit of 8.
    rich.SetUnicodeText(L"far too long a name");
    {
        const ExpectedBoxes boxes;
        CHECK_FALSE(dialog.Pass(UDS_Validate, exchange));
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Enter a text of 1 to 8 characters."});
    }
    rich.SetUnicodeText(L"Atlas");
    CHECK(dialog.Pass(UDS_Validate, exchange));
    CHECK(dialog.Pass(UDS_Save, exchange));
    CHECK(text == L"Atlas");
}
