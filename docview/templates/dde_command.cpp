// The shell's DDE commands: open, print and print to a printer.
#include <corvexwin/docview/doc_manager.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include <string_view>

namespace Ryk {

namespace {

constexpr wchar_t Quote = L'"';

struct CDdeVerb {
    std::wstring_view prefix;
    int shellCommand;
};

constexpr CDdeVerb DdeVerbs[] = {
    {L"[open(\"", CCommandLineInfo::FileOpen},
    {L"[print(\"", CCommandLineInfo::FilePrint},
    {L"[printto(\"", CCommandLineInfo::FilePrintTo},
};

/// Takes the verb off the front of the text. FALSE for a text that starts with none.
bool TakeVerb(std::wstring_view& text, CCommandLineInfo& info)
{
    for (const CDdeVerb& verb : DdeVerbs) {
        if (text.starts_with(verb.prefix)) {
            info.m_nShellCommand = verb.shellCommand;
            text.remove_prefix(verb.prefix.size());
            return true;
        }
    }
    return false;
}

/// The text up to the next quote, which stays. FALSE when there is none, or nothing before it.
bool TakeFileName(std::wstring_view& text, CString& name)
{
    const std::size_t quote = text.find(Quote);
    if (text.empty() || quote == std::wstring_view::npos)
        return false;
    name = CString(text.data(), static_cast<int>(quote));
    text.remove_prefix(quote);
    return true;
}

/// `","` and then a text up to the next quote, which stays.
bool TakeArgument(std::wstring_view& text, CString& argument)
{
    constexpr std::wstring_view separator = L"\",\"";
    if (!text.starts_with(separator))
        return false;
    text.remove_prefix(separator.size());
    const std::size_t quote = text.find(Quote);
    if (quote == std::wstring_view::npos)
        return false;
    argument = CString(text.data(), static_cast<int>(quote));
    text.remove_prefix(quote);
    return true;
}

void ShowMainWindow(CWinApp& application)
{
    CWnd* mainWindow = application.m_pMainWindow;
    if (!mainWindow)
        return;
    int show = application.m_nShowCommand;
    if (show == -1 || show == SW_SHOWNORMAL)
        show = IsIconic(mainWindow->m_hWnd) ? SW_RESTORE : SW_SHOW;
    mainWindow->ShowWindow(show);
    if (show != SW_MINIMIZE)
        SetForegroundWindow(mainWindow->m_hWnd);
}

} // namespace

BOOL CDocManager::OnDdeCommand(wchar_t* command)
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (!application || !command)
        return FALSE;

    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileDDE;
    std::wstring_view text(command);
    if (!TakeVerb(text, info) || !TakeFileName(text, info.m_strFileName))
        return FALSE;

    // An application started for DDE kept its show command for the first command; on every way
    // out it no longer waits.
    if (application->m_bWaitingForDde)
        application->m_nShowCommand = application->m_nDdeShowCommand;
    const auto noLongerWaiting = CScopeExit([&] { application->m_bWaitingForDde = FALSE; });

    if (info.m_nShellCommand == CCommandLineInfo::FileOpen) {
        ShowMainWindow(*application);
        application->OpenDocumentFile(info.m_strFileName);
        if (!YexGetOleUserControl())
            YexSetOleUserControl(TRUE);
        application->m_nShowCommand = -1;
        return TRUE;
    }

    if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo &&
        !(TakeArgument(text, info.m_strPrinterName) && TakeArgument(text, info.m_strDriverName) &&
          TakeArgument(text, info.m_strPortName)))
        return FALSE;
    PrintFromDde(*application, info);
    return TRUE;
}

void CDocManager::PrintFromDde(CWinApp& application, CCommandLineInfo& info)
{
    const int countBefore = CountOpenDocuments();
    // A file that failed to open must not make another document print.
    if (CDocument* document = application.OpenDocumentFile(info.m_strFileName)) {
        if (CWnd* mainWindow = application.m_pMainWindow) {
            const CScopedValue<CCommandLineInfo*> printing(application.m_pShellCommand, &info);
            SendMessageW(mainWindow->m_hWnd, WM_COMMAND, YEX_CMD_FILE_PRINT_DIRECT, 0);
        }
        if (CountOpenDocuments() > countBefore)
            document->OnCloseDocument();
    }
    // An application that was started only for this command ends with it.
    if (!YexGetOleUserControl() && application.m_pMainWindow)
        PostMessageW(application.m_pMainWindow->m_hWnd, WM_CLOSE, 0, 0);
}

} // namespace Ryk
