// A dialog-based program: a three-page wizard whose first page jumps over the second.
#include <corvexwin/framework.h>

#include "wizard_ids.h"

using namespace Ryk;

namespace {

class CWelcomePage : public CPropertyPage {
public:
    CWelcomePage() : CPropertyPage(IDD_WELCOME) {}

    BOOL OnSetActive() override
    {
        // Sent on each activation, since the buttons belong to the sheet and keep what the page
        // before had set.
        GetParent()->SendMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    // A page's resource ID as the answer jumps to that page; 0 would go on to the next one in
    // order, the paper page.
    LRESULT OnWizardNext() override { return IDD_NAME; }
};

// Part of the sheet, yet neither neighbour leads here: Next on the welcome page and Back on the
// name page name each other.
class CPaperPage : public CPropertyPage {
public:
    CPaperPage() : CPropertyPage(IDD_PAPER) {}
};

class CNamePage : public CPropertyPage {
public:
    CNamePage() : CPropertyPage(IDD_NAME) {}

    BOOL OnSetActive() override
    {
        GetParent()->SendMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
    LRESULT OnWizardBack() override { return IDD_WELCOME; }
    /// Finish leaves no page, so the fields are checked here; a bad one keeps the wizard open.
    BOOL OnWizardFinish() override { return UpdateData(TRUE); }

    CString m_strName = L"Harbour studies";
    int m_nPages = 48;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, IDC_NAME, m_strName);
        YexValidateMaxChars(exchange, m_strName, 40);
        DDX_Text(exchange, IDC_PAGES, m_nPages);
        YexValidateRange(exchange, m_nPages, 1, 400);
    }
};

class CWizardApp : public CWinApp {
public:
    CWizardApp() : CWinApp(L"Sketch Book Wizard") {}

    BOOL InitInstance() override
    {
        // The sheet is given the addresses of these pages, so they have to live until DoModal
        // returns.
        CWelcomePage welcome;
        CPaperPage paper;
        CNamePage name;
        CPropertySheet wizard(L"New Sketch Book");
        wizard.AddPage(&welcome);
        wizard.AddPage(&paper);
        wizard.AddPage(&name);
        // The flag has to be set before DoModal, which creates the sheet from this structure.
        wizard.m_psh.dwFlags |= PSH_WIZARD;
        wizard.DoModal();
        // The work is done when the wizard closes, so FALSE ends the program without entering the
        // message loop.
        return FALSE;
    }
};

CWizardApp application;

} // namespace
