// The registry entries that make a COM class known: written from templates in which %1 to %9
// stand for the class's values.
#pragma once

#include <corvexwin/core/api.h>

#include <objbase.h>

namespace Ryk {

/// The kind of server that a class is registered as.
enum class OleAppType : BYTE {
    /// Insertable, with the Edit and Open verbs.
    InsertableEditOpen = 0,
    /// Insertable, with the Edit verb only.
    InsertableEdit = 1,
    /// An application class with an icon, not insertable.
    Application = 2,
    /// An automation object, without an icon.
    Automation = 3,
    DocumentObject = 4,
};

/// A template list: pointers to pairs, each a key and then its value, both terminated, and a null
/// pointer at the end. Keys are relative to the root. An empty value writes an empty default.
using YexRegistryTemplate = const wchar_t* const*;

/// The values of %1 to %9, and a tenth that is always null. Each is owned.
class YEX_API YexRegistrySymbols : CNonCopyable {
public:
    static constexpr int Count = 10;

    YexRegistrySymbols() = default;
    ~YexRegistrySymbols();

    /// Takes a copy; null stays null. Raises Cvx::CMemoryException.
    void Set(int index, const wchar_t* value);
    const wchar_t* const* Get() const noexcept { return m_pszSymbols; }

private:
    wchar_t* m_pszSymbols[Count] = {};
};

/// Fills the symbols of a class. FALSE when the class id cannot be put into words. The icon index
/// becomes 0 when the module file has no icon of that number. The extension, when it is null or
/// empty, comes from the parentheses of the filter name, as in "Gauges (*.gau)".
YEX_API BOOL YexBuildRegistrySymbols(YexRegistrySymbols& symbols, REFCLSID classId,
                                     const wchar_t* className, const wchar_t* shortTypeName,
                                     const wchar_t* longTypeName, int iconIndex = 0,
                                     const wchar_t* filterName = nullptr,
                                     const wchar_t* filterExtension = nullptr);

/// Writes the class's entries. Null lists select those of the type, for a program or a DLL as the
/// current module is. Entries of the register list that exist are kept; those of the overwrite
/// list are replaced. FALSE when a write failed; the entries written before it stay.
YEX_API BOOL YexRegisterServerClass(REFCLSID classId, const wchar_t* className,
                                    const wchar_t* shortTypeName, const wchar_t* longTypeName,
                                    OleAppType type, YexRegistryTemplate registerList = nullptr,
                                    YexRegistryTemplate overwriteList = nullptr, int iconIndex = 0,
                                    const wchar_t* filterName = nullptr,
                                    const wchar_t* filterExtension = nullptr);

/// Removes the keys that the registration wrote, and parents that it leaves without sub keys.
YEX_API BOOL YexUnregisterServerClass(REFCLSID classId, const wchar_t* className,
                                      const wchar_t* shortTypeName, const wchar_t* longTypeName,
                                      OleAppType type, YexRegistryTemplate registerList = nullptr,
                                      YexRegistryTemplate overwriteList = nullptr);

/// Without `replace`, a key that has a default value is left alone. FALSE when a write failed.
YEX_API BOOL YexWriteRegistryEntries(YexRegistryTemplate list, const wchar_t* const* symbols,
                                     int count, BOOL replace, HKEY root = HKEY_CLASSES_ROOT);
/// Never fails.
YEX_API BOOL YexDeleteRegistryEntries(YexRegistryTemplate list, const wchar_t* const* symbols,
                                      int count, HKEY root = HKEY_CLASSES_ROOT);

/// Deletes the key below HKEY_CLASSES_ROOT when it has no sub keys, then each parent on its path
/// that is left without any.
YEX_API BOOL YexDeleteClassKeyPath(const wchar_t* keyPath);

} // namespace Ryk
