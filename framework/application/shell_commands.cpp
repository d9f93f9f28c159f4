// Carrying out what the command line asks: a new or opened document, printing, waiting for the
// shell's DDE command, or removing the application's settings.
#include <corvexwin/framework/command_line.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr int KeyNameLength = 256;
/// The value that the registry functions are documented to give for a key deleted meanwhile,
/// besides the one that the system's headers define.
constexpr LONG KeyDeletedAsDocumented = 1010;

bool EndsEnumeration(LONG result)
{
    return result == ERROR_NO_MORE_ITEMS || result == ERROR_KEY_DELETED ||
           result == KeyDeletedAsDocumented;
}

bool HasNoSubKeys(HKEY parent, const wchar_t* name)
{
    COwnedRegistryKey key;
    if (RegOpenKeyExW(parent, name, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return false;
    wchar_t subKey[KeyNameLength];
    return RegEnumKeyW(key.Get(), 0, subKey, KeyNameLength) == ERROR_NO_MORE_ITEMS;
}

} // namespace

BOOL CWinApp::RunShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!GetModuleState()->m_pApplication->RouteCommand(YEX_CMD_FILE_NEW, RouteCode::Command,
                                                            nullptr, nullptr))
            OnFileNew();
        return m_pMainWindow != nullptr;

    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;

    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        m_nShowCommand = SW_HIDE;
        // Without the document or a window to print from, there is nothing to print.
        const bool opened = OpenDocumentFile(info.m_strFileName) != nullptr;
        if (opened && m_pMainWindow) {
            const CScopedValue<CCommandLineInfo*> printing(m_pShellCommand, &info);
            SendMessageW(m_pMainWindow->m_hWnd, WM_COMMAND, YEX_CMD_FILE_PRINT_DIRECT, 0);
        }
        return FALSE;
    }

    case CCommandLineInfo::FileDDE:
        m_bWaitingForDde = TRUE;
        m_nDdeShowCommand = m_nShowCommand;
        m_nShowCommand = SW_HIDE;
        return TRUE;

    case CCommandLineInfo::AppUnregister: {
        UnregisterShellFileTypes();
        const BOOL removed = Unregister();
        if (!info.m_bRunEmbedded) {
            const UINT textId =
                removed ? YEX_STR_REGISTRY_ENTRIES_REMOVED : YEX_STR_REGISTRY_ENTRIES_KEPT;
            YexMessageBoxById(textId, MB_OK, textId);
        }
        // So that ExitInstance does not write the settings back.
        if (!m_pShellCommand) {
            m_pShellCommand = new CCommandLineInfo;
            m_pShellCommand->m_nShellCommand = CCommandLineInfo::AppUnregister;
        }
        return FALSE;
    }

    default:
        return TRUE;
    }
}

BOOL CWinApp::Unregister()
{
    for (YEX_POSITION position = GetFirstDocTemplatePosition(); position;)
        GetNextDocTemplate(position)->RouteCommand(0, RouteCode::OleUnregister, nullptr, nullptr);
    if (!m_pszRegistryKey)
        return TRUE;

    CString key = L"Software\\";
    key += m_pszRegistryKey;
    CString profileKey = key;
    profileKey += L"\\";
    profileKey += m_pszProfileName;

    // A key that is not there has nothing left to remove.
    const LONG result = YexDeleteRegKeyTree(HKEY_CURRENT_USER, profileKey);
    const bool removed = result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    if (HasNoSubKeys(HKEY_CURRENT_USER, key))
        YexDeleteRegKeyTree(HKEY_CURRENT_USER, key);
    return removed;
}

LONG YexDeleteRegKeyTree(HKEY parent, const wchar_t* name)
{
    COwnedRegistryKey key;
    LONG result = RegOpenKeyExW(parent, name, 0, KEY_ALL_ACCESS, key.Receive());
    if (result != ERROR_SUCCESS)
        return result;

    for (;;) {
        wchar_t subKey[KeyNameLength];
        result = RegEnumKeyW(key.Get(), 0, subKey, KeyNameLength);
        if (result != ERROR_SUCCESS)
            break;
        result = YexDeleteRegKeyTree(key.Get(), subKey);
        if (result != ERROR_SUCCESS)
            break;
    }
    if (EndsEnumeration(result))
        result = RegDeleteKeyW(parent, name);
    return result;
}

void CWinApp::RegisterDdeAtoms()
{
    m_atomApplication = GlobalAddAtomW(m_pszExecutableName);
    m_atomSystemTopic = GlobalAddAtomW(L"system");
}

} // namespace Ryk
