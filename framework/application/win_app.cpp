// The application object: its life, its commands and what it does at idle time and on errors.
#include <corvexwin/framework/win_app.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_manager.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/recent_file_list.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include <cstdlib>
#include <cwchar>
#include <utility>

namespace Ryk {
namespace {

wchar_t* CopyText(const wchar_t* text)
{
    return text ? _wcsdup(text) : nullptr;
}

void FreeText(wchar_t*& text)
{
    std::free(std::exchange(text, nullptr));
}

void DeleteAtom(ATOM& atom)
{
    if (atom)
        GlobalDeleteAtom(std::exchange(atom, 0));
}

void FreeGlobal(HGLOBAL& memory)
{
    if (memory)
        GlobalFree(std::exchange(memory, nullptr));
}

} // namespace

YEX_DEFINE_CLASS(CWinApp)

YEX_MESSAGE_MAP(CWinApp, On::Command<&CWinApp::OnAppExit>(YEX_CMD_APP_EXIT),
                On::Update<&CWinApp::OnUpdateRecentFileMenu>(YEX_CMD_RECENT_FILE_FIRST),
                On::CommandRange<&CWinApp::OnOpenRecentFile>(YEX_CMD_RECENT_FILE_FIRST,
                                                             YEX_CMD_RECENT_FILE_LAST))

CWinApp::CWinApp(const wchar_t* applicationName) : m_pszApplicationName(CopyText(applicationName))
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    state->m_threadState->m_pThread = this;
    state->m_pApplication = this;
    m_hThread = GetCurrentThread();
    m_nThreadId = GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    delete std::exchange(m_pDocumentManager, nullptr);
    delete std::exchange(m_pRecentFiles, nullptr);
    FreeGlobal(m_hDevMode);
    FreeGlobal(m_hDevNames);
    DeleteAtom(m_atomApplication);
    DeleteAtom(m_atomSystemTopic);
    delete std::exchange(m_pShellCommand, nullptr);

    YEX_MODULE_STATE* state = GetModuleState();
    if (state && !state->m_bIsDll)
        YexFreeStaticTemplates();
    if (state) {
        if (state->m_pszApplicationName == m_pszApplicationName)
            state->m_pszApplicationName = nullptr;
        if (state->m_pApplication == this)
            state->m_pApplication = nullptr;
    }
    FreeText(m_pszApplicationName);
    FreeText(m_pszRegistryKey);
    FreeText(m_pszExecutableName);
    FreeText(m_pszHelpFilePath);
    FreeText(m_pszProfileName);
    // A pseudo-handle, which must not be closed.
    m_hThread = nullptr;
}

CDocument* CWinApp::OpenDocumentFile(const wchar_t* fileName)
{
    return m_pDocumentManager ? m_pDocumentManager->OpenDocumentFile(fileName) : nullptr;
}

void CWinApp::AddToRecentFileList(const wchar_t* path)
{
    if (m_pRecentFiles)
        m_pRecentFiles->Add(path);
}

BOOL CWinApp::InitApplication()
{
    CDocManager* pending = YexTakePendingDocManager();
    if (m_pDocumentManager)
        delete pending;
    else
        m_pDocumentManager = pending;
    if (m_pDocumentManager)
        m_pDocumentManager->AddDocTemplate(nullptr);
    else
        YexEndStaticInit();
    return TRUE;
}

BOOL CWinApp::SaveAllModified()
{
    return m_pDocumentManager ? m_pDocumentManager->SaveAllModified() : TRUE;
}

BOOL CWinApp::OnDdeCommand(wchar_t* command)
{
    return m_pDocumentManager && m_pDocumentManager->OnDdeCommand(command);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    if (!m_pMainWindow && GetModuleState()->m_bUserControl)
        YexPostQuitMessage(0);
    return CWinThread::Run();
}

int CWinApp::ExitInstance()
{
    const bool unregistering =
        m_pShellCommand && m_pShellCommand->m_nShellCommand == CCommandLineInfo::AppUnregister;
    if (!unregistering && !GetModuleState()->m_bIsDll)
        SaveStdProfileSettings();
    if (m_pfnDatabaseTermination)
        m_pfnDatabaseTermination();
    return static_cast<int>(m_currentMessage.wParam);
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0) {
        CWinThread::OnIdle(count);
        for (YEX_POSITION position = GetFirstDocTemplatePosition(); position;)
            GetNextDocTemplate(position)->OnIdle();
    } else if (count == 1) {
        CWinThread::OnIdle(count);
    }
    return count < 1;
}

LRESULT CWinApp::ProcessWndProcException(CException* exception, const MSG* message)
{
    if (message->message == WM_CREATE)
        return -1;
    if (message->message == WM_PAINT) {
        ValidateRect(message->hwnd, nullptr);
        return 0;
    }
    Report(exception, message);
    return message->message == WM_COMMAND ? TRUE : 0;
}

void CWinApp::Report(CException* exception, const MSG* message)
{
    const bool isCommand = message->message == WM_COMMAND && message->lParam == 0;
    const UINT textId = isCommand ? YEX_STR_COMMAND_FAILED : YEX_STR_INTERNAL_APP_ERROR;
    if (exception->IsKindOf(CMemoryException::GetThisClass()))
        exception->ReportError(MB_ICONEXCLAMATION | MB_SYSTEMMODAL, textId);
    else if (!exception->IsKindOf(CUserException::GetThisClass()))
        exception->ReportError(MB_ICONSTOP, textId);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWindow)
        SendMessageW(m_pMainWindow->m_hWnd, WM_CLOSE, 0, 0);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* item)
{
    if (m_pRecentFiles)
        m_pRecentFiles->UpdateMenu(item);
    else
        item->Enable(FALSE);
}

// A posted command may name an entry that the list does not have.
BOOL CWinApp::OnOpenRecentFile(UINT id)
{
    const UINT index = id - YEX_CMD_RECENT_FILE_FIRST;
    if (!m_pRecentFiles || index >= static_cast<UINT>(m_pRecentFiles->GetSize()))
        return TRUE;
    if (!OpenDocumentFile((*m_pRecentFiles)[index]))
        m_pRecentFiles->Remove(static_cast<int>(index));
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (m_pDocumentManager)
        m_pDocumentManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocumentManager)
        m_pDocumentManager->OnFileOpen();
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (!m_pDocumentManager)
        m_pDocumentManager = new CDocManager;
    m_pDocumentManager->AddDocTemplate(docTemplate);
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    if (m_pDocumentManager)
        m_pDocumentManager->CloseAllDocuments(endSession);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocumentManager ? m_pDocumentManager->GetOpenDocumentCount() : 0;
}

YEX_POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocumentManager ? m_pDocumentManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(YEX_POSITION& position) const
{
    return m_pDocumentManager->GetNextDocTemplate(position);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                               CDocTemplate* docTemplate)
{
    return m_pDocumentManager && m_pDocumentManager->DoPromptFileName(fileName, titleId, flags,
                                                                      openFileDialog, docTemplate);
}

void CWinApp::RegisterShellFileTypes(BOOL compatibility)
{
    if (m_pDocumentManager)
        m_pDocumentManager->RegisterShellFileTypes(compatibility);
}

void CWinApp::RegisterShellFileTypes()
{
    RegisterShellFileTypes(TRUE);
}

void CWinApp::UnregisterShellFileTypes()
{
    if (m_pDocumentManager)
        m_pDocumentManager->UnregisterShellFileTypes();
}

} // namespace Ryk
