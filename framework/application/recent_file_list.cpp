// The recent-file list: its entries, the settings that keep them, and their menu items.
#include <corvexwin/framework/recent_file_list.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/win_app.h>

#include <corvex/exceptions.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <vector>

#include "framework/application/file_names.h"

namespace Ryk {
namespace {

/// An entry array of this many or more names cannot be allocated.
constexpr UINT TooManyEntries = 0x40000000;
/// Room that wsprintfW needs besides the format for the entry's number.
constexpr int EntryNumberRoom = 5;
constexpr int MenuTextLength = 256;
constexpr UINT MnemonicCount = 10;
constexpr wchar_t Ellipsis[] = L"\\...";
constexpr int EllipsisLength = 4;
/// A drive ("C:") or the start of a network name ("\\").
constexpr int PathPrefixLength = 2;
/// A drive's root folder: "C:\".
constexpr int DriveRootLength = 3;

/// Moves on to the next '\', or to the end.
const wchar_t* NextBackslash(const wchar_t* place)
{
    while (*place && *place != L'\\')
        ++place;
    return place;
}

CString FileTitleOf(const wchar_t* name)
{
    const int room = YexGetFileTitle(name, nullptr, 0);
    CString title;
    if (room > 0) {
        YexGetFileTitle(name, title.GetBuffer(room), static_cast<UINT>(room));
        title.ReleaseBuffer();
    }
    return title;
}

CString* MakeEntries(int size)
{
    if (size < 0 || static_cast<UINT>(size) >= TooManyEntries)
        Cvx::ThrowMemoryException();
    return new CString[size];
}

CWinApp* Application()
{
    return YexGetModuleState()->m_pApplication;
}

} // namespace

CRecentFileList::CRecentFileList(UINT start, const wchar_t* section, const wchar_t* entryFormat,
                                 int size, int maxDisplayLength)
    : m_nSize(size),
      m_pNames(MakeEntries(size)),
      m_strSectionName(section),
      m_strEntryFormat(entryFormat),
      m_nStart(start),
      m_nMaxDisplayLength(maxDisplayLength)
{}

CRecentFileList::~CRecentFileList()
{
    delete[] m_pNames;
}

void CRecentFileList::Add(const wchar_t* path)
{
    wchar_t fullPath[MAX_PATH];
    YexGetFullPath(fullPath, path);

    int place = m_nSize - 1;
    if (m_nSize >= 2) {
        for (int index = 0; index < m_nSize - 1; ++index) {
            if (YexComparePath(m_pNames[index], fullPath)) {
                place = index;
                break;
            }
        }
    }
    for (int index = place; index > 0; --index)
        m_pNames[index] = m_pNames[index - 1];
    if (m_nSize > 0)
        m_pNames[0] = fullPath;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_nSize)
        return;
    m_pNames[index].Empty();
    for (int later = index; later < m_nSize - 1; ++later)
        m_pNames[later] = m_pNames[later + 1];
    m_pNames[m_nSize - 1].Empty();
}

CString CRecentFileList::EntryName(int index) const
{
    CString name;
    wchar_t* buffer = name.GetBuffer(m_strEntryFormat.GetLength() + EntryNumberRoom);
    wsprintfW(buffer, m_strEntryFormat, index + 1);
    name.ReleaseBuffer();
    return name;
}

void CRecentFileList::ReadList()
{
    CWinApp* application = Application();
    if (!application)
        return;
    for (int index = 0; index < m_nSize; ++index)
        m_pNames[index] = application->GetProfileString(m_strSectionName, EntryName(index), L"");
}

void CRecentFileList::WriteList()
{
    CWinApp* application = Application();
    if (!application)
        return;
    if (application->m_pszRegistryKey) {
        const COwnedRegistryKey key(application->GetAppRegistryKey());
        if (key)
            RegDeleteKeyW(key.Get(), m_strSectionName);
    } else {
        WritePrivateProfileStringW(m_strSectionName, nullptr, nullptr,
                                   application->m_pszProfileName);
    }
    for (int index = 0; index < m_nSize; ++index) {
        if (!m_pNames[index].IsEmpty())
            application->WriteProfileString(m_strSectionName, EntryName(index), m_pNames[index]);
    }
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, const wchar_t* currentFolder,
                                     int currentFolderLength, BOOL atLeastName) const
{
    const CString& entry = m_pNames[index];
    if (entry.IsEmpty())
        return FALSE;

    const wchar_t* fileName = YexFileNamePart(entry);
    const auto folderLength = static_cast<int>(fileName - static_cast<const wchar_t*>(entry));
    if (folderLength == currentFolderLength &&
        _wcsnicmp(entry, currentFolder, currentFolderLength) == 0) {
        name = FileTitleOf(fileName);
        return TRUE;
    }
    if (m_nMaxDisplayLength == -1) {
        name = entry;
        return TRUE;
    }

    CString shown = entry.Left(folderLength);
    shown += FileTitleOf(fileName);
    YexAbbreviatePath(shown.GetBuffer(0), m_nMaxDisplayLength, atLeastName);
    shown.ReleaseBuffer();
    name = shown;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* item)
{
    const HMENU menu = item->m_pMenu ? item->m_pMenu->m_hMenuHandle : nullptr;
    if (m_strOriginalMenuText.IsEmpty() && menu) {
        wchar_t text[MenuTextLength] = {};
        GetMenuStringW(menu, item->m_nId, text, MenuTextLength, MF_BYCOMMAND);
        m_strOriginalMenuText = text;
    }
    if (m_nSize == 0 || m_pNames[0].IsEmpty()) {
        if (!m_strOriginalMenuText.IsEmpty())
            item->SetText(m_strOriginalMenuText);
        item->Enable(FALSE);
        return;
    }
    if (!menu)
        return;

    for (int index = 0; index < m_nSize; ++index)
        DeleteMenu(menu, item->m_nId + index, MF_BYCOMMAND);

    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    CString currentFolder(folder, length < MAX_PATH ? static_cast<int>(length) : 0);
    currentFolder += L'\\';

    CString name;
    for (int index = 0; index < m_nSize &&
                        GetDisplayName(name, index, currentFolder, currentFolder.GetLength(), TRUE);
         ++index) {
        name.Replace(L"&", L"&&");
        CString text;
        text.Format(L"&%d ", (m_nStart + index + 1) % MnemonicCount);
        text += name;
        InsertMenuW(menu, item->m_nIndex++, MF_STRING | MF_BYPOSITION, item->m_nId++, text);
    }

    --item->m_nIndex;
    item->m_nIndexLimit = static_cast<UINT>(GetMenuItemCount(menu));
    item->m_bEnableChanged = TRUE;
}

void YexAbbreviatePath(wchar_t* path, int maxLength, BOOL atLeastName)
{
    const int length = static_cast<int>(std::wcslen(path));
    if (maxLength >= length)
        return;

    const wchar_t* name = YexFileNamePart(path);
    const int nameLength = static_cast<int>(std::wcslen(name));
    if (maxLength < nameLength) {
        if (atLeastName)
            std::wmemmove(path, name, nameLength + 1);
        else
            path[0] = L'\0';
        return;
    }

    const wchar_t* head = path + std::min(length, PathPrefixLength);
    if (path[0] == L'\\' && path[1] == L'\\')
        head = NextBackslash(head);
    if (name - path > DriveRootLength && *head)
        head = NextBackslash(head + 1);
    const auto headLength = static_cast<int>(head - path);

    // The name keeps its separator.
    if (maxLength < headLength + EllipsisLength + 1 + nameLength) {
        std::wmemmove(path, name, nameLength + 1);
        return;
    }

    const wchar_t* rest = head;
    while (*rest && headLength + EllipsisLength + static_cast<int>(std::wcslen(rest)) > maxLength)
        rest = NextBackslash(rest + 1);
    std::vector<wchar_t> tail(rest, rest + std::wcslen(rest) + 1);
    std::wmemcpy(path + headLength, Ellipsis, EllipsisLength);
    std::wmemcpy(path + headLength + EllipsisLength, tail.data(), tail.size());
}

} // namespace Ryk
