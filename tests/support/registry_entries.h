// What the tests read of the entries that servers write under HKEY_CLASSES_ROOT.
#pragma once

#include "testing.h"

#include <optional>
#include <string>
#include <string_view>

namespace Test {

/// The GUID in braces, as the registry writes it.
std::wstring GuidText(REFGUID guid);

/// The key of a class, "CLSID\{...}", and then `below`.
std::wstring ClassKey(REFCLSID classId, std::wstring_view below = {});

/// Whether the key exists under HKEY_CLASSES_ROOT.
bool KeyExists(const std::wstring& key);

/// The key's default value; nothing when there is no such key.
std::optional<std::wstring> DefaultValue(const std::wstring& key, HKEY root = HKEY_CLASSES_ROOT);

} // namespace Test
