// A set-up wizard on the extension classes. Each page validates its fields before Next leaves
// it, each completed step adds to the plan that the last page shows, and Back takes the step off
// again. Finish stores the choices, which the next run offers as they were.
#include <corvexwin/ext.h>

#include "setup_ids.h"

#include <string>
#include <vector>

using namespace Ryk;

namespace {

constexpr wchar_t Section[] = L"Install";

// The choices, kept for the next run.
Cvx::CSetup<Cvx::CUnicodeString> ownerSetting(Section, L"Owner", Cvx::SetupKind::Registry,
                                              Cvx::RegistryView::Default, Cvx::CUnicodeString(L""));
// The default 0 is the value of IDC_JUST_ME in the table below.
Cvx::CSetupEnum scopeSetting(Section, L"Scope", Cvx::SetupKind::Registry,
                             Cvx::RegistryView::Default, 0);
Cvx::CSetup<Cvx::CUnicodeString> folderSetting(Section, L"Folder", Cvx::SetupKind::Registry,
                                               Cvx::RegistryView::Default,
                                               Cvx::CUnicodeString(L"C:\\Harbour Atlas"));
Cvx::CSetup<bool> shortcutSetting(Section, L"Shortcut", Cvx::SetupKind::Registry,
                                  Cvx::RegistryView::Default, true);
Cvx::CSetup<int> recentSetting(Section, L"RecentMaps", Cvx::SetupKind::Registry,
                               Cvx::RegistryView::Default, 4);

// Each pair ties a button to the value stored for it: choosing IDC_EVERYONE makes m_nScope 1,
// which the plan words as an installation for everyone.
const CRadioButtonData scopes[] = {{IDC_JUST_ME, 0}, {IDC_EVERYONE, 1}, {0, 0}};

constexpr int MaximumOwnerLength = 40;
constexpr int MaximumPathLength = 200;
constexpr int FewestRecentMaps = 1;
constexpr int MostRecentMaps = 16;

/// What set-up will do, one line for each thing, in the order of the steps.
class CPlan {
public:
    void Add(std::wstring line) { m_lines.push_back(std::move(line)); }
    /// Takes off the lines added since the count was `size`.
    void CutTo(std::size_t size) { m_lines.resize(std::min(size, m_lines.size())); }
    std::size_t Size() const { return m_lines.size(); }
    const std::vector<std::wstring>& Lines() const { return m_lines; }

private:
    std::vector<std::wstring> m_lines;
};

/// A page whose completed step adds lines to the plan, and whose undone step takes them off.
class CPlanningPage : public CPropertyPageExt {
public:
    // The page keeps a reference, so the plan must outlive it.
    CPlanningPage(int templateId, CPlan& plan) : CPropertyPageExt(templateId), m_plan(plan) {}

protected:
    // Adds the page's lines to m_plan. It reads the members and not the controls, so the fields
    // must have been exchanged before it runs.
    virtual void Plan() = 0;

    BOOL DoAction() override
    {
        // The count is taken before Plan adds anything, so UndoAction can cut back to it. The
        // welcome page starts at 0 and adds two lines, the folder page starts at 2 and adds one,
        // and the options page starts at 3; undoing the options step cuts the plan back to 3
        // lines. The cut drops everything after the mark, so steps have to be undone in reverse
        // order.
        m_nPlanBefore = m_plan.Size();
        Plan();
        return TRUE;
    }
    void UndoAction() override { m_plan.CutTo(m_nPlanBefore); }

    CPlan& m_plan;

private:
    std::size_t m_nPlanBefore = 0;
};

class CWelcomePage : public CPlanningPage {
public:
    explicit CWelcomePage(CPlan& plan) : CPlanningPage(IDD_SETUP_WELCOME, plan) {}

    // The stored choices are read when the page is constructed, before the wizard is shown.
    Cvx::CUnicodeString m_strOwner = ownerSetting.Get();
    int m_nScope = scopeSetting.Get();

protected:
    void DoDataExchangeExt(CDataExchangeExt* exchange) override
    {
        DDXX_Text(exchange, IDC_OWNER, m_strOwner, 1, MaximumOwnerLength);
        DDXX_Radio(exchange, scopes, m_nScope);
    }
    void Plan() override
    {
        m_plan.Add(std::wstring(L"Register the atlas to ") + m_strOwner.Ptr());
        m_plan.Add(m_nScope ? L"Install it for everyone" : L"Install it for you alone");
    }
};

/// A full path starts with a drive and a backslash.
void CheckFullPath(CDataExchangeExt* exchange, const Cvx::CUnicodeString& path)
{
    const std::wstring_view text = path.View();
    const bool isFullPath = text.size() > 3 && text[1] == L':' && text[2] == L'\\';
    if (isFullPath && path.Length() <= MaximumPathLength)
        return;
    exchange->Window()->MessageBox(L"Enter a full path, such as C:\\Harbour Atlas.", nullptr,
                                   MB_OK | MB_ICONEXCLAMATION);
    exchange->Fail();
}

class CFolderPage : public CPlanningPage {
    YEX_DERIVED_CLASS(CFolderPage, CPlanningPage)
    YEX_HANDLES_MESSAGES

public:
    explicit CFolderPage(CPlan& plan) : CPlanningPage(IDD_SETUP_FOLDER, plan) {}

    Cvx::CUnicodeString m_strFolder = folderSetting.Get();

protected:
    /// Starts the browser at the folder typed so far.
    void OnBrowse()
    {
        // The browser starts from the control's text, since m_strFolder may lag behind what was
        // typed. The chosen folder goes back into the control as well, and so passes CheckFullPath
        // in the next exchange like typed text. If nothing is chosen, the field stays as it was.
        Cvx::CUnicodeString folder = GetControlText(IDC_FOLDER);
        if (BrowseForFolder(folder, L"Choose the folder for the atlas.", this))
            SetControlText(IDC_FOLDER, folder);
    }

    void DoDataExchangeExt(CDataExchangeExt* exchange) override
    {
        DDXX_Text(exchange, IDC_FOLDER, m_strFolder, &CheckFullPath);
    }
    void Plan() override { m_plan.Add(std::wstring(L"Copy the maps to ") + m_strFolder.Ptr()); }
};

YEX_MESSAGE_MAP(CFolderPage, On::Command<&CFolderPage::OnBrowse>(IDC_BROWSE))

class COptionsPage : public CPlanningPage {
public:
    explicit COptionsPage(CPlan& plan) : CPlanningPage(IDD_SETUP_OPTIONS, plan) {}

    bool m_bShortcut = shortcutSetting.Get();
    int m_nRecentMaps = recentSetting.Get();

protected:
    void DoDataExchangeExt(CDataExchangeExt* exchange) override
    {
        DDXX_Check(exchange, IDC_SHORTCUT, m_bShortcut);
        // The limits 1 and 16 go with the field, and the default of 4 lies between them.
        DDXX_Text(exchange, IDC_RECENT, m_nRecentMaps, FewestRecentMaps, MostRecentMaps);
    }
    void Plan() override
    {
        // This step adds one line or two, depending on the check box, which is why the page
        // remembers a count instead of taking off a fixed number.
        if (m_bShortcut)
            m_plan.Add(L"Put a shortcut on the desktop");
        m_plan.Add(L"Remember up to " + std::to_wstring(m_nRecentMaps) + L" maps");
    }
};

// Shows the finished plan. It holds the plan as const and adds no step of its own.
class CReadyPage : public CPropertyPageExt {
public:
    explicit CReadyPage(const CPlan& plan) : CPropertyPageExt(IDD_SETUP_READY), m_plan(plan) {}

protected:
    void UpdateControls() override
    {
        CWnd* list = GetSafeDlgItem(IDC_PLAN);
        if (!list)
            return;
        // The list is emptied before it is filled, so coming back to this page after a change does
        // not show old lines twice.
        list->SendMessage(LB_RESETCONTENT);
        for (const std::wstring& line : m_plan.Lines())
            list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }

private:
    const CPlan& m_plan;
};

class CSetupWizard : public CPropertySheetExt {
public:
    CSetupWizard() : CPropertySheetExt(L"Harbour Atlas Set-up")
    {
        // The wizard flag has to be set before DoModal. The pages are added in the order of the
        // steps, which is also the order of the lines in the plan.
        m_psh.dwFlags |= PSH_WIZARD;
        AddPage(&m_welcome);
        AddPage(&m_folder);
        AddPage(&m_options);
        AddPage(&m_ready);
    }

protected:
    /// Finish: every step is final, so the choices are kept.
    void DoPostActionCleaning(int pageId) override
    {
        // The page id selects which settings are written. The ready page matches no branch, as it
        // has no choices to keep.
        if (pageId == m_welcome.PageID()) {
            ownerSetting.Set(m_welcome.m_strOwner);
            scopeSetting.Set(m_welcome.m_nScope);
        } else if (pageId == m_folder.PageID()) {
            folderSetting.Set(m_folder.m_strFolder);
        } else if (pageId == m_options.PageID()) {
            shortcutSetting.Set(m_options.m_bShortcut);
            recentSetting.Set(m_options.m_nRecentMaps);
        }
    }

private:
    // The plan stands before the pages that refer to it: members are constructed in this order and
    // destroyed in reverse, so it is there for as long as they are.
    CPlan m_plan;
    CWelcomePage m_welcome{m_plan};
    CFolderPage m_folder{m_plan};
    COptionsPage m_options{m_plan};
    CReadyPage m_ready{m_plan};
};

class CSetupApp : public CWinApp {
public:
    CSetupApp() : CWinApp(L"Harbour Atlas Set-up") {}

    BOOL InitInstance() override
    {
        CSetupWizard wizard;
        // Only IDOK gives exit code 0; cancelling or failing to open gives 1.
        m_nExitCode = wizard.DoModal() == IDOK ? 0 : 1;
        // The wizard was the whole program, so no message loop is wanted.
        return FALSE;
    }

    int ExitInstance() override
    {
        // The base class still does its own work, but its result is dropped in favour of the
        // wizard's.
        CWinApp::ExitInstance();
        return m_nExitCode;
    }

private:
    // Starts as 1, so the program reports success only after the wizard was finished.
    int m_nExitCode = 1;
};

CSetupApp application;

} // namespace
