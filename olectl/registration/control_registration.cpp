// The registry entries of control and property-page classes.
#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/ole/server_registration.h>
#include <corvexwin/olectl/control_registration.h>

#include "olectl/registration/registration_internal.h"

namespace Ryk {

namespace {

// clang-format off
constexpr const wchar_t* ProgIdTemplate[] = {
    L"\0%1",
    L"CLSID\0%2",
    nullptr,
};

constexpr const wchar_t* ControlClassTemplate[] = {
    L"\0%1",
    L"ProgID\0%2",
    L"InprocServer32\0%3",
    L"ToolboxBitmap32\0%3, %4",
    // Apart, so that the value's digit does not join the escape.
    L"MiscStatus\0" L"0", // NOLINT(bugprone-suspicious-missing-comma)
    L"MiscStatus\\1\0%5",
    L"Control\0",
    L"TypeLib\0%6",
    L"Version\0%7",
    nullptr,
};

constexpr const wchar_t* PropertyPageTemplate[] = {
    L"\0%1",
    L"InprocServer32\0%2",
    nullptr,
};
// clang-format on

constexpr const wchar_t* InsertableKey = L"Insertable";
constexpr const wchar_t* InprocServerKey = L"InprocServer32";
constexpr const wchar_t* ThreadingModelValue = L"ThreadingModel";
constexpr wchar_t ApartmentText[] = L"Apartment";

/// The class's type name from the module's resources, or else the class id's text.
CString TypeName(UINT typeNameId, const wchar_t* classIdText)
{
    CString name;
    if (!name.LoadString(typeNameId))
        name = classIdText;
    return name;
}

CString Decimal(DWORD value)
{
    wchar_t text[DecimalDigits];
    _snwprintf(text, DecimalDigits, L"%lu", static_cast<unsigned long>(value));
    text[DecimalDigits - 1] = L'\0';
    return CString(text);
}

CString VersionText(WORD major, WORD minor)
{
    wchar_t text[DecimalDigits * 2];
    _snwprintf(text, DecimalDigits * 2, L"%d.%d", major, minor);
    text[DecimalDigits * 2 - 1] = L'\0';
    return CString(text);
}

BOOL WriteTemplate(const wchar_t* const* list, const YexRegistrySymbols& symbols, HKEY root)
{
    return YexWriteRegistryEntries(list, symbols.Get(), YexRegistrySymbols::Count, TRUE, root);
}

BOOL MarkInsertable(HKEY key)
{
    return RegSetValueW(key, InsertableKey, REG_SZ, L"", 0) == ERROR_SUCCESS;
}

BOOL MarkApartment(HKEY classKey)
{
    COwnedRegistryKey server;
    if (RegOpenKeyW(classKey, InprocServerKey, server.Receive()) != ERROR_SUCCESS)
        return FALSE;
    constexpr DWORD bytes = sizeof(ApartmentText);
    return RegSetValueExW(server.Get(), ThreadingModelValue, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(ApartmentText), bytes) == ERROR_SUCCESS;
}

/// HKEY_CLASSES_ROOT\CLSID\{class id}, made when missing.
BOOL CreateClassKey(const wchar_t* classIdText, COwnedRegistryKey& key)
{
    const CString path = CString(ClassesKeyName) + L"\\" + classIdText;
    return RegCreateKeyW(HKEY_CLASSES_ROOT, path, key.Receive()) == ERROR_SUCCESS;
}

} // namespace

BOOL YexGuidText(REFGUID guid, wchar_t (&text)[GuidTextLength])
{
    return StringFromGUID2(guid, text, GuidTextLength) == GuidTextLength;
}

BOOL YexRegisterControlClass(HINSTANCE instance, REFCLSID classId, const wchar_t* progId,
                             UINT typeNameId, UINT bitmapId, UINT flags, DWORD miscStatus,
                             REFGUID typeLibId, WORD majorVersion, WORD minorVersion)
{
    // Without a ProgID its key would be the classes root itself.
    if (!progId || !*progId)
        return FALSE;
    wchar_t classIdText[GuidTextLength];
    wchar_t typeLibText[GuidTextLength];
    if (!YexGuidText(classId, classIdText) || !YexGuidText(typeLibId, typeLibText))
        return FALSE;
    CString modulePath;
    YexGetModuleShortFileName(instance, modulePath);
    const CString typeName = TypeName(typeNameId, classIdText);

    COwnedRegistryKey classKey;
    COwnedRegistryKey progIdKey;
    if (!CreateClassKey(classIdText, classKey) ||
        RegCreateKeyW(HKEY_CLASSES_ROOT, progId, progIdKey.Receive()) != ERROR_SUCCESS)
        return FALSE;

    YexRegistrySymbols progIdSymbols;
    progIdSymbols.Set(0, typeName);
    progIdSymbols.Set(1, classIdText);
    YexRegistrySymbols classSymbols;
    classSymbols.Set(0, typeName);
    classSymbols.Set(1, progId);
    classSymbols.Set(2, modulePath);
    classSymbols.Set(3, Decimal(bitmapId));
    classSymbols.Set(4, Decimal(miscStatus));
    classSymbols.Set(5, typeLibText);
    classSymbols.Set(6, VersionText(majorVersion, minorVersion));
    if (!WriteTemplate(ProgIdTemplate, progIdSymbols, progIdKey.Get()) ||
        !WriteTemplate(ControlClassTemplate, classSymbols, classKey.Get()))
        return FALSE;

    if ((flags & ControlRegistration::Insertable) &&
        !(MarkInsertable(progIdKey.Get()) && MarkInsertable(classKey.Get())))
        return FALSE;
    if (flags & ControlRegistration::Apartment)
        return MarkApartment(classKey.Get());
    return TRUE;
}

BOOL YexRegisterPropertyPageClass(HINSTANCE instance, REFCLSID classId, UINT typeNameId, UINT flags)
{
    wchar_t classIdText[GuidTextLength];
    if (!YexGuidText(classId, classIdText))
        return FALSE;
    CString modulePath;
    YexGetModuleShortFileName(instance, modulePath);
    COwnedRegistryKey classKey;
    if (!CreateClassKey(classIdText, classKey))
        return FALSE;

    YexRegistrySymbols symbols;
    symbols.Set(0, TypeName(typeNameId, classIdText));
    symbols.Set(1, modulePath);
    if (!WriteTemplate(PropertyPageTemplate, symbols, classKey.Get()))
        return FALSE;
    if (flags & ControlRegistration::Apartment)
        return MarkApartment(classKey.Get());
    return TRUE;
}

BOOL YexUnregisterClass(REFCLSID classId, const wchar_t* progId)
{
    wchar_t classIdText[GuidTextLength];
    if (!YexGuidText(classId, classIdText))
        return FALSE;
    const CString classPath = CString(ClassesKeyName) + L"\\" + classIdText;

    COwnedRegistryKey sixteenBit;
    if (RegOpenKeyW(HKEY_CLASSES_ROOT, classPath + L"\\InprocServer", sixteenBit.Receive()) ==
        ERROR_SUCCESS) {
        const BOOL server = YexDeletionSucceeded(
            RegDeleteKeyW(HKEY_CLASSES_ROOT, classPath + L"\\" + InprocServerKey));
        const BOOL bitmap = YexDeletionSucceeded(
            RegDeleteKeyW(HKEY_CLASSES_ROOT, classPath + L"\\ToolboxBitmap32"));
        return server && bitmap;
    }

    const BOOL classDeleted =
        YexDeletionSucceeded(YexDeleteRegKeyTree(HKEY_CLASSES_ROOT, classPath));
    // An empty ProgID would name the classes root itself.
    BOOL progIdDeleted = TRUE;
    if (progId && *progId)
        progIdDeleted = YexDeletionSucceeded(YexDeleteRegKeyTree(HKEY_CLASSES_ROOT, progId));
    return classDeleted && progIdDeleted;
}

} // namespace Ryk
