#include <corvex/setup.h>

#include "allocation.h"
#include "slim_lock.h"

#include <iterator>

namespace Cvx {
namespace {

constexpr wchar_t DefaultRootPrefix[] = L"Corvex\\";
constexpr wchar_t SoftwareKey[] = L"Software\\";
constexpr wchar_t TrueText[] = L"1";
constexpr wchar_t FalseText[] = L"0";

SRWLOCK rootLock = SRWLOCK_INIT;
/// Empty until SetSetupRoot; in memory of the default manager.
CUnicodeString* root = nullptr;

/// The section of the critical section that caches share lives as long as the base library.
struct CCacheSection {
    CCacheSection() noexcept { InitializeCriticalSection(&cacheSetupSection); }
    ~CCacheSection() { DeleteCriticalSection(&cacheSetupSection); }
};

const CCacheSection cacheSection;

CUnicodeString DefaultRoot()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, std::size(path) - 1);
    std::wstring_view name = path;
    name.remove_prefix(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.rfind(L'.'));
    return CUnicodeString(DefaultRootPrefix) + name;
}

REGSAM ViewAccess(int view)
{
    switch (view) {
    case RegistryView::Default:
        return 0;
    case RegistryView::Bits32:
        return KEY_WOW64_32KEY;
    case RegistryView::Bits64:
        return KEY_WOW64_64KEY;
    default:
        GenerateInternalError(0, L"CSetupBase", L"unknown registry view", _CRT_WIDE(__FILE__),
                              __LINE__, 0);
        return 0;
    }
}

bool IsRegistryKind(int kind)
{
    if (kind == SetupKind::Registry)
        return true;
    GenerateInternalError(0, L"CSetupBase", L"unknown kind of setting", _CRT_WIDE(__FILE__),
                          __LINE__, 0);
    return false;
}

class CRegistryKey {
public:
    CRegistryKey() noexcept = default;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    ~CRegistryKey()
    {
        if (m_hKey)
            RegCloseKey(m_hKey);
    }

    HKEY* Out() noexcept { return &m_hKey; }
    operator HKEY() const noexcept { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
};

CUnicodeString SectionPath(const wchar_t* section)
{
    return CUnicodeString(SoftwareKey) + GetSetupRoot().View() + L"\\" + section;
}

} // namespace

CRITICAL_SECTION cacheSetupSection;

constinit const CError ERR_CANT_STORE_SETTING(L"ERR_CANT_STORE_SETTING");

void SetSetupRoot(const wchar_t* subkey)
{
    CUnicodeString* copy = nullptr;
    if (subkey && *subkey) {
        const CMemoryManagerSwitcher defaultManager(nullptr);
        copy = new (AllocOrThrow(sizeof(CUnicodeString))) CUnicodeString(subkey);
    }
    const CSlimLockScope lock(rootLock);
    std::swap(root, copy);
    if (copy) {
        copy->~CUnicodeString();
        doFree(copy);
    }
}

CUnicodeString GetSetupRoot()
{
    {
        const CSlimLockScope lock(rootLock);
        if (root)
            return *root;
    }
    return DefaultRoot();
}

CSetupBase::~CSetupBase() = default;

bool CSetupBase::GetString(CUnicodeString& text) const
{
    if (!IsRegistryKind(m_nKind))
        return false;
    CRegistryKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(m_pszSection), 0,
                      KEY_QUERY_VALUE | ViewAccess(m_nView), key.Out()) != ERROR_SUCCESS)
        return false;

    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, m_pszKey, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;

    CUnicodeString value;
    const auto length = static_cast<int>(bytes / sizeof(wchar_t));
    wchar_t* buffer = value.GetBufferSetLength(length);
    DWORD read = static_cast<DWORD>(length) * sizeof(wchar_t);
    if (RegQueryValueExW(key, m_pszKey, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &read) !=
        ERROR_SUCCESS)
        return false;
    // The stored text need not end with a 0.
    value.ReleaseBuffer(static_cast<int>(read / sizeof(wchar_t)));
    value.ReleaseBuffer();
    text = std::move(value);
    return true;
}

void CSetupBase::SetString(const CUnicodeString& text) const
{
    if (!IsRegistryKind(m_nKind))
        return;
    CRegistryKey key;
    const auto bytes = static_cast<DWORD>((text.Length() + 1) * sizeof(wchar_t));
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(m_pszSection), 0, nullptr, 0,
                        KEY_SET_VALUE | ViewAccess(m_nView), nullptr, key.Out(),
                        nullptr) != ERROR_SUCCESS ||
        RegSetValueExW(key, m_pszKey, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.Ptr()),
                       bytes) != ERROR_SUCCESS) {
        const CUnicodeString name = CUnicodeString(m_pszSection) + L"\\" + m_pszKey;
        GenerateCheck(ERR_CANT_STORE_SETTING, name);
    }
}

bool SetupFromText(const CUnicodeString& text, bool& value) noexcept
{
    if (text != TrueText && text != FalseText)
        return false;
    value = text == TrueText;
    return true;
}

bool SetupFromText(const CUnicodeString& text, int& value) noexcept
{
    return text.Value(value);
}

bool SetupFromText(const CUnicodeString& text, double& value) noexcept
{
    return text.Value(value);
}

bool SetupFromText(const CUnicodeString& text, CUnicodeString& value)
{
    value = text;
    return true;
}

CUnicodeString SetupToText(bool value)
{
    return value ? TrueText : FalseText;
}

CUnicodeString SetupToText(int value)
{
    return UnicodeStr(value);
}

CUnicodeString SetupToText(double value)
{
    return UnicodeStr(value);
}

CUnicodeString SetupToText(const CUnicodeString& value)
{
    return value;
}

} // namespace Cvx
