/*
 * Drives DDX_Text for dates and currency through a real edit control. Each case puts a lambda into
 * m_exchange, and UpdateData reaches it through DoDataExchange: with TRUE the text goes into the
 * value, with FALSE the value goes into the edit. Save sets a text, runs the first direction and
 * returns the prompts that appeared, so a refusal can be checked without a user.
 */
#include <support/testing.h>

#include <corvexwin/core/string.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/date_time_value.h>
#include <corvexwin/ole/value_exchange.h>

#include "value_exchange_ids.h"

#include <functional>

using namespace Ryk;

namespace {

/// A modeless dialog with one edit control, exchanged with the value of the case.
class CValueDialog : public CDialog {
public:
    CValueDialog() : CDialog(IDD_VALUE_EDIT) { REQUIRE(Create(IDD_VALUE_EDIT)); }
    ~CValueDialog() override { DestroyWindow(); }

    std::function<void(CDataExchange*)> m_exchange;

    std::wstring Text() const
    {
        // Longer text is cut to 127 characters.
        wchar_t text[128] = {};
        ::GetDlgItemTextW(m_hWnd, IDC_VALUE_EDIT, text, static_cast<int>(std::size(text)));
        return text;
    }
    void SetText(const wchar_t* text) const { ::SetDlgItemTextW(m_hWnd, IDC_VALUE_EDIT, text); }
    std::pair<DWORD, DWORD> Selection() const
    {
        // EM_GETSEL fills both variables through the pointers; its return value has only 16 bits
        // for each position.
        DWORD first = 0;
        DWORD end = 0;
        ::SendDlgItemMessageW(m_hWnd, IDC_VALUE_EDIT, EM_GETSEL, reinterpret_cast<WPARAM>(&first),
                              reinterpret_cast<LPARAM>(&end));
        return {first, end};
    }

    /// Saves the text through the exchange; the prompts shown, and whether it was taken.
    std::pair<BOOL, std::vector<std::wstring>> Save(const wchar_t* text)
    {
        SetText(text);
        // Has to exist before UpdateData, because the prompt is shown during that call.
        const Test::ExpectedBoxes boxes;
        const BOOL taken = UpdateData(TRUE);
        return {taken, boxes.Texts()};
    }

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        // The function is empty until the case sets it, and calling an empty std::function throws.
        if (m_exchange)
            m_exchange(exchange);
    }
};

using Prompts = std::vector<std::wstring>;

} // namespace

TEST_CASE("a date edit refuses a text that is no date, and shows a date in the user's form")
{
    CValueDialog dialog;
    COleDateValue date;
    dialog.m_exchange = [&](CDataExchange* exchange) { DDX_Text(exchange, IDC_VALUE_EDIT, date); };

    const auto refused = dialog.Save(L"no date at all");
    CHECK_FALSE(refused.first);
    CHECK(refused.second == Prompts{L"Please enter a date and/or time."});
    // A refused text does not leave the old value in place: the date becomes invalid and 0.
    CHECK(date.m_status == ValueStatus::Invalid);
    CHECK(date.m_dt == 0);
    // The whole text is selected; it is 14 characters long.
    CHECK(dialog.Selection() == std::pair<DWORD, DWORD>(0, 14));

    REQUIRE(dialog.UpdateData(FALSE));
    CHECK(dialog.Text() == L"Invalid DateTime.");

    // What loading writes, saving reads back as the same date.
    date = COleDateValue(2.5);
    REQUIRE(dialog.UpdateData(FALSE));
    const std::wstring shown = dialog.Text();
    CHECK(shown == std::wstring(date.FormatText(0, LOCALE_USER_DEFAULT)));
    // Resets the value, so that 2.5 can only come from the text just shown.
    date = COleDateValue();
    const auto taken = dialog.Save(shown.c_str());
    CHECK(taken.first);
    CHECK(taken.second.empty());
    CHECK(date.m_dt == 2.5);
    CHECK(date.m_status == ValueStatus::Valid);

    date.m_status = ValueStatus::Null;
    REQUIRE(dialog.UpdateData(FALSE));
    CHECK(dialog.Text().empty());
}

TEST_CASE("a currency edit refuses a text that is no amount, and reads a plain number")
{
    CValueDialog dialog;
    // Starts at a valid 50000, so the 0 after the refusal must have been written by it.
    COleCurrencyValue amount(5, 0);
    dialog.m_exchange = [&](CDataExchange* exchange) {
        DDX_Text(exchange, IDC_VALUE_EDIT, amount);
    };

    const auto refused = dialog.Save(L"lots");
    CHECK_FALSE(refused.first);
    CHECK(refused.second == Prompts{L"Please enter a currency."});
    CHECK(amount.m_status == ValueStatus::Invalid);
    CHECK(amount.m_cur.int64 == 0);
    REQUIRE(dialog.UpdateData(FALSE));
    CHECK(dialog.Text() == L"Invalid Currency.");

    // The text has no decimal separator, so the user's choice of one does not affect the reading:
    // 12 units are 120000.
    const auto taken = dialog.Save(L"12");
    CHECK(taken.first);
    CHECK(taken.second.empty());
    CHECK(amount.m_cur.int64 == 120000);
    CHECK(amount.m_status == ValueStatus::Valid);
    REQUIRE(dialog.UpdateData(FALSE));
    CHECK(dialog.Text() == L"12");
}
