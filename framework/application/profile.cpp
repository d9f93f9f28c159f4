// The application's settings: in the registry once it has a registry key, else in its INI file.
#include <corvexwin/framework/win_app.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/recent_file_list.h>

#include <corvex/memory.h>

#include <cstdlib>
#include <iterator>

namespace Ryk {
namespace {

constexpr REGSAM KeyAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
constexpr int IniTextLength = 4096;
constexpr int KeyNameLength = 256;
constexpr int NumberLength = 16;
/// Four letters a byte would not fit into 32 bits from here on.
constexpr UINT TooManyBinaryBytes = 0x40000000;

constexpr wchar_t SettingsSection[] = L"Settings";
constexpr wchar_t PreviewPagesEntry[] = L"PreviewPages";
constexpr wchar_t RecentFileSection[] = L"Recent File List";
constexpr wchar_t RecentFileEntry[] = L"File%d";
constexpr int RecentFileDisplayLength = 30;

HKEY CreateKey(HKEY parent, const wchar_t* name)
{
    HKEY key = nullptr;
    const LONG result = RegCreateKeyExW(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KeyAccess, nullptr, &key, nullptr);
    return result == ERROR_SUCCESS ? key : nullptr;
}

/// A binary value in the INI file is a letter from 'A' for each half of a byte, the low half
/// first.
constexpr UINT LettersPerByte = 2;
constexpr int HalfByteBits = 4;
constexpr BYTE HalfByteMask = 0x0F;

void EncodeBinary(const BYTE* data, UINT bytes, wchar_t* text)
{
    for (UINT index = 0; index < bytes; ++index) {
        *text++ = static_cast<wchar_t>(L'A' + (data[index] & HalfByteMask));
        *text++ = static_cast<wchar_t>(L'A' + (data[index] >> HalfByteBits));
    }
    *text = L'\0';
}

BYTE DecodePair(wchar_t low, wchar_t high)
{
    return static_cast<BYTE>(((low - L'A') & HalfByteMask) |
                             (((high - L'A') & HalfByteMask) << HalfByteBits));
}

} // namespace

void CWinApp::SetRegistryKey(const wchar_t* key)
{
    wchar_t* copy = _wcsdup(key);
    wchar_t* profile = _wcsdup(m_pszApplicationName ? m_pszApplicationName : L"");
    if (!copy || !profile) {
        std::free(copy);
        std::free(profile);
        Cvx::ThrowMemoryException();
    }
    std::free(m_pszRegistryKey);
    m_pszRegistryKey = copy;
    std::free(m_pszProfileName);
    m_pszProfileName = profile;
}

void CWinApp::SetRegistryKey(UINT keyStringId)
{
    wchar_t key[KeyNameLength];
    YexLoadString(keyStringId, key, std::size(key));
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey()
{
    COwnedRegistryKey software;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"software", 0, KeyAccess, software.Receive()) !=
        ERROR_SUCCESS)
        return nullptr;
    const COwnedRegistryKey company(CreateKey(software.Get(), m_pszRegistryKey));
    if (!company)
        return nullptr;
    return CreateKey(company.Get(), m_pszProfileName);
}

HKEY CWinApp::GetSectionKey(const wchar_t* section)
{
    const COwnedRegistryKey application(GetAppRegistryKey());
    return application ? CreateKey(application.Get(), section) : nullptr;
}

int CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    if (!m_pszRegistryKey)
        return static_cast<int>(
            GetPrivateProfileIntW(section, entry, defaultValue, m_pszProfileName));

    const COwnedRegistryKey key(GetSectionKey(section));
    if (!key)
        return defaultValue;
    DWORD value = 0;
    DWORD bytes = sizeof(value);
    DWORD type = 0;
    if (RegQueryValueExW(key.Get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &bytes) != ERROR_SUCCESS)
        return defaultValue;
    return static_cast<int>(value);
}

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry,
                                  const wchar_t* defaultValue)
{
    if (!defaultValue)
        defaultValue = L"";
    if (!m_pszRegistryKey) {
        CString text;
        const DWORD length =
            GetPrivateProfileStringW(section, entry, defaultValue, text.GetBuffer(IniTextLength),
                                     IniTextLength, m_pszProfileName);
        text.ReleaseBuffer(static_cast<int>(length));
        return text;
    }

    const COwnedRegistryKey key(GetSectionKey(section));
    DWORD type = 0;
    DWORD bytes = 0;
    if (!key ||
        RegQueryValueExW(key.Get(), entry, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return defaultValue;

    // The stored text need not end with a terminator, so one is added after what was read.
    CString text;
    const int characters = static_cast<int>(bytes / sizeof(wchar_t));
    wchar_t* buffer = text.GetBuffer(characters + 1);
    bytes = static_cast<DWORD>(characters * sizeof(wchar_t));
    if (RegQueryValueExW(key.Get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                         &bytes) != ERROR_SUCCESS) {
        text.ReleaseBuffer(0);
        return defaultValue;
    }
    buffer[bytes / sizeof(wchar_t)] = L'\0';
    text.ReleaseBuffer(lstrlenW(buffer));
    return text;
}

BOOL CWinApp::GetProfileBinary(const wchar_t* section, const wchar_t* entry, BYTE** data,
                               UINT* bytes)
{
    *data = nullptr;
    *bytes = 0;
    if (!m_pszRegistryKey)
        return ReadIniBinary(section, entry, data, bytes);

    const COwnedRegistryKey key(GetSectionKey(section));
    DWORD type = 0;
    DWORD size = 0;
    if (!key || RegQueryValueExW(key.Get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return FALSE;
    *bytes = size;
    *data = static_cast<BYTE*>(YexAllocate(size));
    if (RegQueryValueExW(key.Get(), entry, nullptr, &type, *data, &size) != ERROR_SUCCESS) {
        Cvx::doFree(*data);
        *data = nullptr;
        return FALSE;
    }
    return TRUE;
}

// A binary value's letters may be longer than a text setting can be, so the buffer grows.
BOOL CWinApp::ReadIniBinary(const wchar_t* section, const wchar_t* entry, BYTE** data, UINT* bytes)
{
    CString text;
    for (int capacity = IniTextLength;; capacity *= 2) {
        const DWORD length = GetPrivateProfileStringW(section, entry, L"", text.GetBuffer(capacity),
                                                      capacity, m_pszProfileName);
        text.ReleaseBuffer(static_cast<int>(length));
        if (length + 1 < static_cast<DWORD>(capacity))
            break;
    }
    if (text.IsEmpty())
        return FALSE;

    *bytes = static_cast<UINT>(text.GetLength() / LettersPerByte);
    *data = static_cast<BYTE*>(YexAllocate(*bytes));
    for (UINT index = 0; index < *bytes; ++index)
        (*data)[index] = DecodePair(text[LettersPerByte * index], text[LettersPerByte * index + 1]);
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value)
{
    if (!m_pszRegistryKey) {
        wchar_t text[NumberLength];
        wsprintfW(text, L"%d", value);
        return WritePrivateProfileStringW(section, entry, text, m_pszProfileName);
    }
    const COwnedRegistryKey key(GetSectionKey(section));
    return key &&
           RegSetValueExW(key.Get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof(value)) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value)
{
    if (!m_pszRegistryKey)
        return WritePrivateProfileStringW(section, entry, value, m_pszProfileName);

    if (!entry) {
        const COwnedRegistryKey application(GetAppRegistryKey());
        return application && RegDeleteKeyW(application.Get(), section) == ERROR_SUCCESS;
    }
    const COwnedRegistryKey key(GetSectionKey(section));
    if (!key)
        return FALSE;
    if (!value)
        return RegDeleteValueW(key.Get(), entry) == ERROR_SUCCESS;
    const auto bytes = static_cast<DWORD>((lstrlenW(value) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.Get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          bytes) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data,
                                 UINT bytes)
{
    if (m_pszRegistryKey) {
        const COwnedRegistryKey key(GetSectionKey(section));
        return key && RegSetValueExW(key.Get(), entry, 0, REG_BINARY, data, bytes) == ERROR_SUCCESS;
    }

    if (bytes >= TooManyBinaryBytes)
        Cvx::ThrowMemoryException();
    auto* text = static_cast<wchar_t*>(YexAllocate((bytes * LettersPerByte + 1) * sizeof(wchar_t)));
    EncodeBinary(data, bytes, text);
    const BOOL written = WriteProfileString(section, entry, text);
    Cvx::doFree(text);
    return written;
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    if (maxRecentFiles != 0) {
        delete m_pRecentFiles;
        m_pRecentFiles = nullptr;
        m_pRecentFiles =
            new CRecentFileList(0, RecentFileSection, RecentFileEntry,
                                static_cast<int>(maxRecentFiles), RecentFileDisplayLength);
        m_pRecentFiles->ReadList();
    }
    m_nNumPreviewPages = static_cast<UINT>(GetProfileInt(SettingsSection, PreviewPagesEntry, 0));
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFiles)
        m_pRecentFiles->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(SettingsSection, PreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
}

} // namespace Ryk
