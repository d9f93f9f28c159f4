/*
 * Builds registry key paths from GUIDs and looks up keys and default values, returning an absent
 * entry as a result rather than failing the test.
 */
#include "registry_entries.h"

#include <corvexwin/core/owned_handle.h>

#include <objbase.h>

namespace Test {

namespace {

/// A GUID's text with its braces and terminator.
constexpr int GuidTextLength = 39;
/// The longest default value that the tests read.
constexpr LONG ValueCharacters = 512;

} // namespace

std::wstring GuidText(REFGUID guid)
{
    wchar_t text[GuidTextLength];
    REQUIRE(StringFromGUID2(guid, text, GuidTextLength) == GuidTextLength);
    return text;
}

std::wstring ClassKey(REFCLSID classId, std::wstring_view below)
{
    return L"CLSID\\" + GuidText(classId) + std::wstring(below);
}

bool KeyExists(const std::wstring& key)
{
    Ryk::COwnedRegistryKey opened;
    return RegOpenKeyW(HKEY_CLASSES_ROOT, key.c_str(), opened.Receive()) == ERROR_SUCCESS;
}

std::optional<std::wstring> DefaultValue(const std::wstring& key, HKEY root)
{
    wchar_t value[ValueCharacters];
    // The size is in bytes and covers the terminator, so 512 characters give 1024; a longer value
    // fails the query and reads as nothing.
    LONG bytes = sizeof value;
    if (RegQueryValueW(root, key.c_str(), value, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

} // namespace Test
