#include "dialogs_fixture.h"

#include <support/import_patch.h>

#include <corvexwin/core/string.h>
#include <corvexwin/framework/dialog_template.h>
#include <corvexwin/framework/property_sheet.h>

#include <corvex/exceptions.h>

using namespace Ryk;

namespace {

/// A page that records its notifications and may jump to another page.
class CStepPage : public CPropertyPage {
public:
    explicit CStepPage(UINT templateId) : CPropertyPage(templateId) {}

    LRESULT m_nNext = 0;
    int m_nActivations = 0;

    BOOL OnSetActive() override
    {
        ++m_nActivations;
        return CPropertyPage::OnSetActive();
    }
    LRESULT OnWizardNext() override { return m_nNext; }
};

/// A page with a count from 1 to 4.
class CNumberPage : public CPropertyPage {
public:
    CNumberPage() : CPropertyPage(IDD_PAGE_NUMBER) {}

    int m_nCount = 2;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, IDC_VALUE, m_nCount);
        YexValidateRange(exchange, m_nCount, 1, 4);
    }
};

HWND Button(const CPropertySheet& sheet, int id)
{
    return ::GetDlgItem(sheet.m_hWnd, id);
}

void Click(const CPropertySheet& sheet, int id)
{
    ::SendMessageW(Button(sheet, id), BM_CLICK, 0, 0);
}

} // namespace

TEST_CASE("a wizard jumps to the page whose template id a page names, and ends with Finish")
{
    const Test::CScopedApplication application;
    CStepPage first(IDD_PAGE_A);
    CStepPage second(IDD_PAGE_B);
    CStepPage third(IDD_PAGE_C);
    first.m_nNext = IDD_PAGE_C;
    CPropertySheet wizard(L"New sketch book");
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    wizard.AddPage(&third);
    wizard.m_psh.dwFlags |= PSH_WIZARD;

    int indexAfterNext = -1;
    CPropertyPage* pageAfterNext = nullptr;
    LRESULT defaultButton = 0;
    const Test::TimedSteps steps({[&] { wizard.SendMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT); },
                                  [&] { Click(wizard, SheetControl::Next); },
                                  [&] {
                                      indexAfterNext = wizard.GetActiveIndex();
                                      pageAfterNext = wizard.GetActivePage();
                                      wizard.SendMessage(PSM_SETWIZBUTTONS, 0,
                                                         PSWIZB_BACK | PSWIZB_FINISH);
                                      // A hidden Next cannot be the default: the wizard takes
                                      // Finish instead.
                                      ::ShowWindow(Button(wizard, SheetControl::Next), SW_HIDE);
                                      wizard.SendMessage(DM_SETDEFID, SheetControl::Next);
                                      defaultButton = LOWORD(wizard.SendMessage(DM_GETDEFID));
                                  },
                                  [&] { Click(wizard, SheetControl::Finish); }},
                                 [&] { wizard.EndDialog(IDABORT); });
    const int result = wizard.DoModal();

    CHECK(indexAfterNext == 2);
    CHECK(pageAfterNext == &third);
    CHECK(second.m_nActivations == 0);
    CHECK(defaultButton == SheetControl::Finish);
    CHECK(result == SheetControl::Finish);
    CHECK(wizard.m_hWnd == nullptr);
}

TEST_CASE("a removed page takes its record along, so that a jump still finds its target")
{
    const Test::CScopedApplication application;
    CStepPage a(IDD_PAGE_A);
    CStepPage b(IDD_PAGE_B);
    CStepPage c(IDD_PAGE_C);
    CStepPage d(IDD_PAGE_D);
    a.m_nNext = IDD_PAGE_D;
    CPropertySheet wizard(L"Jumps");
    for (CPropertyPage* page : {&a, &b, &c, &d})
        wizard.AddPage(page);
    wizard.m_psh.dwFlags |= PSH_WIZARD;

    CPropertyPage* reached = nullptr;
    int countAfterRemoval = 0;
    const Test::TimedSteps steps({[&] {
                                      wizard.RemovePage(&b);
                                      countAfterRemoval = wizard.GetPageCount();
                                      wizard.SendMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
                                  },
                                  [&] { Click(wizard, SheetControl::Next); },
                                  [&] {
                                      reached = wizard.GetActivePage();
                                      wizard.EndDialog(IDCANCEL);
                                  }},
                                 [&] { wizard.EndDialog(IDABORT); });
    wizard.DoModal();

    CHECK(countAfterRemoval == 3);
    CHECK(reached == &d);
    CHECK(c.m_nActivations == 0);
}

TEST_CASE("a tabbed page that fails validation stays active")
{
    const Test::CScopedApplication application;
    CNumberPage number;
    CStepPage other(IDD_PAGE_B);
    CPropertySheet sheet(L"Settings");
    sheet.AddPage(&number);
    sheet.AddPage(&other);
    const Test::ExpectedBoxes boxes;

    int activeAfterSwitch = -1;
    const Test::TimedSteps steps({[&] {
                                      ::SetDlgItemTextW(number.m_hWnd, IDC_VALUE, L"x");
                                      sheet.SetActivePage(1);
                                      activeAfterSwitch = sheet.GetActiveIndex();
                                  },
                                  [&] { sheet.EndDialog(IDCANCEL); }},
                                 [&] { sheet.EndDialog(IDABORT); });
    const int result = sheet.DoModal();

    CHECK(activeAfterSwitch == 0);
    CHECK(other.m_nActivations == 0);
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Please enter an integer."});
    CHECK(result == IDCANCEL);
}

TEST_CASE("a modeless tabbed sheet shows no standard buttons and ends where OK was")
{
    CStepPage page(IDD_PAGE_B);
    CPropertySheet sheet(L"Modeless");
    sheet.AddPage(&page);
    sheet.EnableStackedTabs(FALSE);
    REQUIRE(sheet.Create());
    REQUIRE(sheet.GetTabControl() != nullptr);
    CHECK(sheet.GetTabControl()->GetItemCount() == 1);
    CHECK((sheet.GetTabControl()->GetStyle() & TCS_MULTILINE) == 0);
    // A sheet that asks for no help need not have a Help button at all.
    for (const int id : {IDOK, IDCANCEL, SheetControl::Apply, IDHELP}) {
        CAPTURE(id);
        HWND button = Button(sheet, id);
        if (id != IDHELP)
            REQUIRE(button != nullptr);
        if (button) {
            CHECK_FALSE(::IsWindowVisible(button));
            CHECK_FALSE(::IsWindowEnabled(button));
        }
    }
    RECT button{};
    RECT window{};
    ::GetWindowRect(Button(sheet, IDOK), &button);
    sheet.GetWindowRect(&window);
    CHECK(window.bottom == button.top);
    CHECK(sheet.GetPageCount() == 1);
    CHECK(sheet.GetActivePage() == &page);
    sheet.DestroyWindow();
}

TEST_CASE("before the sheet exists the active page is only its start page")
{
    CStepPage a(IDD_PAGE_A);
    CStepPage b(IDD_PAGE_B);
    CPropertySheet sheet(L"Closed", nullptr, 0);
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    CHECK(sheet.GetActiveIndex() == 0);
    CHECK(sheet.SetActivePage(&b));
    CHECK(sheet.GetActiveIndex() == 1);
    CHECK(sheet.GetActivePage() == &b);
    CHECK(sheet.GetPageIndex(&a) == 0);
    CHECK(sheet.GetPageCount() == 2);

    sheet.SetTitle(L"Renamed", PSH_PROPTITLE);
    CHECK(std::wstring(sheet.m_psh.pszCaption) == L"Renamed");
    CHECK((sheet.m_psh.dwFlags & PSH_PROPTITLE) != 0);

    sheet.RemovePage(0);
    CHECK(sheet.GetPageIndex(&a) == -1);
    CHECK(Test::Raised<Cvx::CCheckException>([&] { sheet.RemovePage(&a); }) != nullptr);
    CHECK(Test::Raised<Cvx::CCheckException>([&] { sheet.RemovePage(5); }) != nullptr);
    CHECK(sheet.GetPageCount() == 1);
}

TEST_CASE("page records get the property-sheet font, unless their template has it already")
{
    CString face;
    WORD points = 0;
    if (!YexGetPropSheetFont(face, points, FALSE)) {
        MESSAGE("the system's sheet font is unknown here");
        return;
    }
    CStepPage own(IDD_PAGE_OWN_FONT);
    CPropertySheet sheet(L"Fonts");
    sheet.AddPage(&own);
    sheet.BuildPageArray();
    REQUIRE(sheet.m_psh.nPages == 1);
    const PROPSHEETPAGEW& record = *sheet.m_psh.ppsp;
    CHECK(record.dwSize == SheetRecordSize::Page);
    CHECK((record.dwFlags & PSP_DLGINDIRECT) != 0);
    CString used;
    WORD usedPoints = 0;
    REQUIRE(CDialogTemplateBuffer::GetFont(record.pResource, used, usedPoints));
    CHECK(std::wstring(used) == std::wstring(face));
    CHECK(usedPoints == points);

    HINSTANCE resources = nullptr;
    const DLGTEMPLATE* resource =
        YexLoadDialogTemplate(MAKEINTRESOURCEW(IDD_PAGE_OWN_FONT), &resources);
    CHECK(record.pResource != resource);

    // A page that already has the sheet's font keeps its resource.
    CDialogTemplateBuffer refonted(resource);
    REQUIRE(refonted.SetFont(face, points));
    CStepPage same(IDD_PAGE_OWN_FONT);
    same.m_psp.dwFlags |= PSP_DLGINDIRECT;
    same.m_psp.pResource = refonted.GetTemplate();
    CPropertySheet other(L"Same");
    other.AddPage(&same);
    other.BuildPageArray();
    CHECK(other.m_psh.ppsp->pResource == refonted.GetTemplate());
}

TEST_CASE("an extended sheet builds 48-byte records with the pages' header texts")
{
    class CHeaderPage : public CPropertyPageEx {
    public:
        CHeaderPage() : CPropertyPageEx(IDD_PAGE_A)
        {
            m_strHeaderTitle = L"Title";
            m_strHeaderSubTitle = L"Subtitle";
        }
    };
    CHeaderPage headed;
    CStepPage plain(IDD_PAGE_B);
    CPropertySheetEx sheet(L"Extended");
    sheet.AddPage(&headed);
    sheet.AddPage(&plain);
    sheet.BuildPageArray();
    REQUIRE(sheet.GetSheetHeader().nPages == 2);
    CHECK(&sheet.GetSheetHeader() == &sheet.m_pshEx);
    CHECK(sheet.m_pshEx.dwSize == SheetRecordSize::HeaderEx);
    const auto* records = reinterpret_cast<const BYTE*>(sheet.m_pshEx.ppsp);
    const auto* first = reinterpret_cast<const PROPSHEETPAGEW*>(records);
    const auto* second = reinterpret_cast<const PROPSHEETPAGEW*>(records + SheetRecordSize::PageEx);
    CHECK(first->dwSize == SheetRecordSize::PageEx);
    CHECK((first->dwFlags & (PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE)) ==
          (PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE));
    CHECK(std::wstring(first->pszHeaderTitle) == L"Title");
    CHECK(second->lParam == reinterpret_cast<LPARAM>(&plain));
    CHECK((second->dwFlags & PSP_USEHEADERTITLE) == 0);
}

namespace {

HPROPSHEETPAGE WINAPI RefusePage(LPCPROPSHEETPAGEW /*record*/)
{
    return nullptr;
}

} // namespace

TEST_CASE("a page that the system refuses on an open sheet leaves no page or record behind")
{
    CStepPage first(IDD_PAGE_A);
    CStepPage refused(IDD_PAGE_B);
    CStepPage added(IDD_PAGE_C);
    CPropertySheet sheet(L"Growing");
    sheet.AddPage(&first);
    REQUIRE(sheet.Create());
    {
        const Test::ImportPatch patch("comctl32.dll", "CreatePropertySheetPageW", &RefusePage);
        CHECK(Test::Raised<Cvx::CMemoryException>([&] { sheet.AddPage(&refused); }) != nullptr);
    }
    CHECK(sheet.GetPageIndex(&refused) == -1);
    CHECK(sheet.m_psh.nPages == 1);

    sheet.AddPage(&added);
    CHECK(sheet.GetPageCount() == 2);
    CHECK(sheet.GetPageIndex(&added) == 1);
    CHECK(sheet.m_psh.nPages == 2);
    sheet.DestroyWindow();
}
