// The registration of a control module's type library, and its removal.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/olectl/control_registration.h>

#include "olectl/registration/registration_internal.h"

#include <oleauto.h>

namespace Ryk {

namespace {

constexpr const wchar_t* HelpDirKey = L"HELPDIR";
constexpr const wchar_t* FlagsKey = L"FLAGS";
constexpr const wchar_t* Win16Key = L"win16";
constexpr const wchar_t* Win32Key = L"win32";

/// The module's file, or the file of that name beside it.
CString LibraryPath(HINSTANCE instance, const wchar_t* fileName)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
    CString result(path, static_cast<int>(length < MAX_PATH ? length : 0));
    if (fileName) {
        const int separator = result.ReverseFind(L'\\');
        result = result.Left(separator + 1) + fileName;
    }
    return result;
}

bool HasLibraryId(ITypeLib* library, REFGUID expected)
{
    TLIBATTR* attributes = nullptr;
    if (FAILED(library->GetLibAttr(&attributes)))
        return false;
    const bool same = IsEqualGUID(attributes->guid, expected) != FALSE;
    library->ReleaseTLibAttr(attributes);
    return same;
}

bool IsLocaleKey(const wchar_t* name)
{
    return lstrcmpiW(name, HelpDirKey) != 0 && lstrcmpiW(name, FlagsKey) != 0;
}

bool HasSubKey(HKEY key, const wchar_t* name)
{
    COwnedRegistryKey sub;
    return RegOpenKeyW(key, name, sub.Receive()) == ERROR_SUCCESS;
}

/// Deletes the locales of one version that have no 16-bit registration; a locale that has one
/// loses only its 32-bit entries. TRUE when a 16-bit registration was kept.
bool PruneVersion(HKEY version)
{
    bool keptSixteenBit = false;
    wchar_t name[MAX_PATH];
    for (DWORD index = 0; RegEnumKeyW(version, index, name, MAX_PATH) == ERROR_SUCCESS;) {
        if (!IsLocaleKey(name)) {
            ++index;
            continue;
        }
        COwnedRegistryKey locale;
        RegOpenKeyW(version, name, locale.Receive());
        if (locale && HasSubKey(locale.Get(), Win16Key)) {
            YexDeleteRegKeyTree(locale.Get(), Win32Key);
            keptSixteenBit = true;
            ++index;
        } else if (YexDeleteRegKeyTree(version, name) == ERROR_SUCCESS) {
            index = 0;
        } else {
            ++index;
        }
    }
    return keptSixteenBit;
}

/// Every version without a 16-bit registration goes whole. TRUE when one was kept.
bool PruneVersions(HKEY library)
{
    bool keptSixteenBit = false;
    wchar_t name[MAX_PATH];
    for (DWORD index = 0; RegEnumKeyW(library, index, name, MAX_PATH) == ERROR_SUCCESS;) {
        COwnedRegistryKey version;
        RegOpenKeyW(library, name, version.Receive());
        if (version && PruneVersion(version.Get())) {
            keptSixteenBit = true;
            ++index;
            continue;
        }
        version.Reset();
        if (YexDeleteRegKeyTree(library, name) == ERROR_SUCCESS)
            index = 0;
        else
            ++index;
    }
    return keptSixteenBit;
}

/// Once the library is no longer registered, its interfaces need not be known either.
void UnregisterInterfaces(ITypeLib* library, REFGUID typeLibId, WORD major, WORD minor, LCID locale)
{
    CInterfacePtr<ITypeLib> stillThere;
    if (SUCCEEDED(LoadRegTypeLib(typeLibId, major, minor, locale, stillThere.Receive())))
        return;
    const UINT count = library->GetTypeInfoCount();
    for (UINT index = 0; index < count; ++index) {
        TYPEKIND kind{};
        if (FAILED(library->GetTypeInfoType(index, &kind)) ||
            (kind != TKIND_INTERFACE && kind != TKIND_DISPATCH))
            continue;
        CInterfacePtr<ITypeInfo> info;
        TYPEATTR* attributes = nullptr;
        if (FAILED(library->GetTypeInfo(index, info.Receive())) ||
            FAILED(info->GetTypeAttr(&attributes)))
            continue;
        wchar_t interfaceText[GuidTextLength];
        if (YexGuidText(attributes->guid, interfaceText))
            YexDeleteRegKeyTree(HKEY_CLASSES_ROOT, CString(L"Interface\\") + interfaceText);
        info->ReleaseTypeAttr(attributes);
    }
}

} // namespace

BOOL YexRegisterTypeLib(HINSTANCE instance, REFGUID typeLibId, const wchar_t* fileName,
                        const wchar_t* helpDirectory)
{
    const CString path = LibraryPath(instance, fileName);
    CInterfacePtr<ITypeLib> library;
    if (FAILED(LoadTypeLib(path, library.Receive())) || !HasLibraryId(library.Get(), typeLibId))
        return FALSE;
    return SUCCEEDED(RegisterTypeLib(library.Get(),
                                     const_cast<wchar_t*>(static_cast<const wchar_t*>(path)),
                                     const_cast<wchar_t*>(helpDirectory)));
}

BOOL YexUnregisterTypeLib(REFGUID typeLibId, WORD majorVersion, WORD minorVersion, LCID locale)
{
    CInterfacePtr<ITypeLib> registered;
    if (majorVersion != 0)
        LoadRegTypeLib(typeLibId, majorVersion, minorVersion, locale, registered.Receive());

    wchar_t libraryText[GuidTextLength];
    if (!YexGuidText(typeLibId, libraryText))
        return FALSE;
    const CString keyPath = CString(L"TYPELIB\\") + libraryText;

    LONG result = ERROR_SUCCESS;
    COwnedRegistryKey library;
    if (RegOpenKeyW(HKEY_CLASSES_ROOT, keyPath, library.Receive()) != ERROR_SUCCESS) {
        result = YexDeleteRegKeyTree(HKEY_CLASSES_ROOT, keyPath);
    } else {
        const bool keptSixteenBit = PruneVersions(library.Get());
        library.Reset();
        if (!keptSixteenBit)
            result = YexDeleteRegKeyTree(HKEY_CLASSES_ROOT, keyPath);
    }

    const BOOL succeeded = YexDeletionSucceeded(result);
    if (succeeded && registered)
        UnregisterInterfaces(registered.Get(), typeLibId, majorVersion, minorVersion, locale);
    return succeeded;
}

} // namespace Ryk
