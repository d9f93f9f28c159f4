// Writing and deleting the pairs of a template list.
#include <corvexwin/ole/server_registration.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/message_boxes.h>

#include <corvex/unicode_string.h>

#include <cwchar>

namespace Ryk {
namespace {

constexpr LONG ExistingValueBytes = 512;

struct CRegistryPair {
    const wchar_t* key;
    const wchar_t* value;
};

CRegistryPair SplitPair(const wchar_t* pair)
{
    return {pair, pair + std::wcslen(pair) + 1};
}

CString Substitute(const wchar_t* text, const wchar_t* const* symbols, int count)
{
    CString result;
    YexFormatStrings(result, text, symbols, count);
    return result;
}

bool HasDefaultValue(HKEY root, const wchar_t* key)
{
    wchar_t existing[ExistingValueBytes / sizeof(wchar_t)];
    LONG bytes = ExistingValueBytes;
    return RegQueryValueW(root, key, existing, &bytes) == ERROR_SUCCESS;
}

/// Keeps the classes' key open while a list is worked through, so that the system need not find
/// it again for each pair.
COwnedRegistryKey OpenClassesKey()
{
    COwnedRegistryKey classes;
    RegOpenKeyW(HKEY_CLASSES_ROOT, L"CLSID", classes.Receive());
    return classes;
}

BOOL DeleteKeyPath(HKEY root, const wchar_t* keyPath)
{
    Cvx::CUnicodeString path(keyPath);
    std::wstring_view remaining = path.View();
    while (!remaining.empty()) {
        const Cvx::CUnicodeString key(remaining);
        COwnedRegistryKey opened;
        if (RegOpenKeyW(root, key, opened.Receive()) != ERROR_SUCCESS)
            break;
        wchar_t firstSubKey[MAX_PATH];
        const bool hasSubKeys = RegEnumKeyW(opened.Get(), 0, firstSubKey, MAX_PATH) == 0;
        opened.Reset();
        if (hasSubKeys)
            break;
        RegDeleteKeyW(root, key);

        const std::size_t separator = remaining.rfind(L'\\');
        if (separator == std::wstring_view::npos)
            break;
        remaining = remaining.substr(0, separator);
    }
    return TRUE;
}

/// Calls the visit with each key of the list, its symbols put in, and the value's template. Under
/// the classes' root, an empty key is passed over. A visit that answers false ends the walk, which
/// then answers FALSE.
template <class Visit>
BOOL VisitKeys(YexRegistryTemplate list, const wchar_t* const* symbols, int count, HKEY root,
               Visit visit)
{
    const COwnedRegistryKey classes = OpenClassesKey();
    const bool underClasses = root == HKEY_CLASSES_ROOT;
    for (const wchar_t* const* entry = list; *entry; ++entry) {
        const CRegistryPair pair = SplitPair(*entry);
        if (underClasses && !*pair.key)
            continue;
        const CString key = Substitute(pair.key, symbols, count);
        if (underClasses && key.IsEmpty())
            continue;
        if (!visit(key, pair.value))
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL YexWriteRegistryEntries(YexRegistryTemplate list, const wchar_t* const* symbols, int count,
                             BOOL replace, HKEY root)
{
    return VisitKeys(list, symbols, count, root, [&](const CString& key, const wchar_t* value) {
        if (!replace && HasDefaultValue(root, key))
            return true;
        const CString text = Substitute(value, symbols, count);
        const auto bytes = static_cast<DWORD>(text.GetLength() * sizeof(wchar_t));
        return RegSetValueW(root, key, REG_SZ, text, bytes) == ERROR_SUCCESS;
    });
}

BOOL YexDeleteRegistryEntries(YexRegistryTemplate list, const wchar_t* const* symbols, int count,
                              HKEY root)
{
    VisitKeys(list, symbols, count, root, [&](const CString& key, const wchar_t*) {
        DeleteKeyPath(root, key);
        return true;
    });
    return TRUE;
}

BOOL YexDeleteClassKeyPath(const wchar_t* keyPath)
{
    return DeleteKeyPath(HKEY_CLASSES_ROOT, keyPath);
}

} // namespace Ryk
