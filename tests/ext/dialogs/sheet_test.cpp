/*
 * Checks how an extended property sheet handles its Apply button and how it ends, using one page
 * with a single number field. DoModal does not return until the sheet closes, so the modal cases
 * prepare timed steps beforehand; these act on the open sheet and copy what they see into local
 * variables. The checks on those variables follow once the sheet has closed. The modeless case
 * needs no steps and clicks directly.
 */
#include "ext_fixture.h"

using namespace Test;

namespace {

/// A page of a copy count from 1 to 10 that switches the Apply button on when it is edited.
class COptionsPage : public CPropertyPageExt {
public:
    // The button reacts to edits only because the page asks for it here.
    COptionsPage() : CPropertyPageExt(IDD_OPTIONS) { EnableApplyButtonUpdate(TRUE); }

    int m_nCopies = 2;
    int m_nDynamicUpdates = 0;

protected:
    void DoDataExchangeExt(CDataExchangeExt* exchange) override
    {
        DDXX_Text(exchange, IDC_NUMBER, m_nCopies, 1, 10);
    }
    void DynamicUpdate() override { ++m_nDynamicUpdates; }
};

} // namespace

TEST_CASE("Apply keeps invalid data on its page, and saves valid data once")
{
    const CExtApplication application;
    COptionsPage page;
    CPropertySheetExt sheet(L"Options");
    sheet.AddPage(&page);
    sheet.ShowApplyNowButton(TRUE);

    HWND apply = nullptr;
    bool hiddenApplyAtFirst = true;
    // From here on, each start value is one that the checks below reject, so a step that never ran
    // can't go unnoticed.
    bool enabledByTyping = false;
    bool enabledAfterRefusal = false;
    int copiesAfterRefusal = 0;
    int updatesAfterRefusal = -1;
    bool enabledAfterApply = true;
    const ExpectedBoxes boxes;
    const TimedSteps steps({[&] {
                                apply = SheetButton(sheet, Ryk::SheetControl::Apply);
                                // Despite the name, this records that the button is disabled, not
                                // that it is invisible.
                                hiddenApplyAtFirst = !::IsWindowEnabled(apply);
                                ::SetDlgItemTextW(page.m_hWnd, IDC_NUMBER, L"11");
                                enabledByTyping = ::IsWindowEnabled(apply);
                            },
                            [&] { Click(sheet, Ryk::SheetControl::Apply); },
                            [&] {
                                // After the refused 11 the button must stay enabled, so that the
                                // user can correct the number and apply again.
                                enabledAfterRefusal = ::IsWindowEnabled(apply);
                                copiesAfterRefusal = page.m_nCopies;
                                updatesAfterRefusal = page.m_nDynamicUpdates;
                                ::SetDlgItemTextW(page.m_hWnd, IDC_NUMBER, L"5");
                                Click(sheet, Ryk::SheetControl::Apply);
                            },
                            [&] {
                                enabledAfterApply = ::IsWindowEnabled(apply);
                                Click(sheet, IDCANCEL);
                            }},
                           [&] { sheet.EndDialog(IDABORT); });
    sheet.DoModal();

    CHECK(apply != nullptr);
    CHECK(hiddenApplyAtFirst);
    CHECK(enabledByTyping);
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Enter an integer from 1 to 10."});
    CHECK(enabledAfterRefusal);
    CHECK(copiesAfterRefusal == 2);
    CHECK(updatesAfterRefusal == 0);
    CHECK(page.m_nCopies == 5);
    // The refused Apply adds no update, the accepted one adds one, and closing with Cancel adds
    // none.
    CHECK(page.m_nDynamicUpdates == 1);
    CHECK_FALSE(enabledAfterApply);
}

TEST_CASE("a new extended sheet has no Apply button")
{
    const CExtApplication application;
    COptionsPage page;
    CPropertySheetExt sheet(L"Options");
    sheet.AddPage(&page);
    // Any non-null start value will do: if the step never runs, the final check fails.
    HWND apply = reinterpret_cast<HWND>(1);
    const TimedSteps steps({[&] {
                               apply = SheetButton(sheet, Ryk::SheetControl::Apply);
                               // A button that is absent and one that exists but is hidden both
                               // count as no button.
                               const bool usable = apply && ::IsWindowVisible(apply);
                               apply = usable ? apply : nullptr;
                               Click(sheet, IDCANCEL);
                           }},
                           [&] { sheet.EndDialog(IDABORT); });
    sheet.DoModal();
    CHECK(apply == nullptr);
}

TEST_CASE("a modeless extended sheet destroys itself when the user ends it")
{
    const CExtApplication application;
    COptionsPage page;
    CPropertySheetExt sheet(L"Options");
    sheet.AddPage(&page);
    REQUIRE(sheet.Create());
    // Copied before the click, because the sheet clears its own handle when the window goes.
    HWND window = sheet.m_hWnd;
    // The click is sent, not posted, so the window must be gone when the call returns. The sheet
    // object itself is local and is still read afterwards.
    Click(sheet, IDCANCEL);
    CHECK_FALSE(::IsWindow(window));
    CHECK(sheet.m_hWnd == nullptr);
}
