// Dialogs for the tests of the extension classes, and the steps that drive them.
#pragma once

#include <support/testing.h>
#include <support/timed_steps.h>

#include <corvexwin/ext.h>

#include "ext_ids.h"

#include <functional>
#include <string>
#include <vector>

namespace Test {

/// The application object that a program has, for the scope of a case. Settings go to a key of
/// the tests, emptied before and after.
class CExtApplication : public Ryk::CWinApp {
public:
    CExtApplication();
    ~CExtApplication() override;

    /// The stored text of a setting of section "Printing", or "(none)".
    static std::wstring Stored(const wchar_t* key);
};

/// A dialog of IDD_EXT_CONTROLS whose extended exchange is a function of the case.
class CTestDialog : public CDialogExt {
public:
    CTestDialog() : CDialogExt(IDD_EXT_CONTROLS) {}

    std::function<void(CDataExchangeExt*)> m_exchange;
    std::vector<UpdateDataStatus> m_passes;
    int m_nRefreshes = 0;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    std::wstring Text(int id) const { return WindowText(Item(id)); }
    void SetText(int id, const wchar_t* text) const { ::SetDlgItemTextW(m_hWnd, id, text); }

    /// One pass of `exchange` over the controls. FALSE when a check failed.
    template <class Exchange>
    bool Pass(UpdateDataStatus status, Exchange exchange)
    {
        CDataExchangeExt context(this, status);
        try {
            exchange(&context);
            return true;
        } catch (Cvx::CUserException* failure) {
            failure->Delete();
            return false;
        }
    }

protected:
    void DoDataExchangeExt(CDataExchangeExt* exchange) override;
    void UpdateControls() override { ++m_nRefreshes; }
};

/// The sheet's list of what its steps did, in order.
using Log = std::vector<std::string>;

/// A wizard page that logs its steps under its name and may refuse them.
class CLoggingPage : public CPropertyPageExt {
public:
    CLoggingPage(int templateId, std::string name, Log& log)
        : CPropertyPageExt(templateId), m_strName(std::move(name)), m_log(log)
    {}

    bool m_bRefuseAction = false;
    std::function<void(CDataExchangeExt*)> m_exchange;

protected:
    BOOL DoActivate() override { return Note("DoActivate"); }
    void UndoActivate() override { Note("UndoActivate"); }
    BOOL DoAction() override { return Note("DoAction") && !m_bRefuseAction; }
    void UndoAction() override { Note("UndoAction"); }
    void DoPostActionCleaning() override { Note("DoPostActionCleaning"); }
    void DoDataExchangeExt(CDataExchangeExt* exchange) override
    {
        if (m_exchange)
            m_exchange(exchange);
    }

private:
    BOOL Note(const char* step)
    {
        m_log.push_back(m_strName + "." + step);
        return TRUE;
    }

    std::string m_strName;
    Log& m_log;
};

/// A wizard that logs its steps, naming each page by the first letter of its name.
class CLoggingSheet : public CPropertySheetExt {
public:
    explicit CLoggingSheet(Log& log) : CPropertySheetExt(L"Steps"), m_log(log)
    {
        m_psh.dwFlags |= PSH_WIZARD;
    }

    int m_nRefusedActivation = 0;

    /// The page's name as the log writes it.
    static std::string Name(int pageId);

protected:
    BOOL DoActivate(int pageId) override
    {
        Note("DoActivate", pageId);
        return pageId != m_nRefusedActivation;
    }
    void UndoActivate(int pageId) override { Note("UndoActivate", pageId); }
    BOOL DoAction(int pageId) override { return Note("DoAction", pageId); }
    void UndoAction(int pageId) override { Note("UndoAction", pageId); }
    void DoPostActionCleaning(int pageId) override { Note("DoPostActionCleaning", pageId); }

private:
    BOOL Note(const char* step, int pageId)
    {
        m_log.push_back(std::string("sheet.") + step + "(" + Name(pageId) + ")");
        return TRUE;
    }

    Log& m_log;
};

HWND SheetButton(const Ryk::CPropertySheet& sheet, int id);
void Click(const Ryk::CPropertySheet& sheet, int id);

} // namespace Test
