// The symbols of a class, and the choice of its template lists.
#include <corvexwin/ole/server_registration.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/owned_handle.h>

#include "ole/registration/registration_templates.h"

#include <corvex/memory.h>

#include <cwchar>
#include <shellapi.h>
#include <string_view>

namespace Ryk {
namespace {

enum Symbol {
    ClassIdText,
    ClassName,
    ModulePath,
    ShortType,
    LongType,
    AppName,
    IconIndex,
    FilterName,
    FilterExtension,
};

constexpr int IconIndexLength = 16;

struct CChosenLists {
    YexRegistryTemplate registerList;
    YexRegistryTemplate overwriteList;
};

CChosenLists ChooseLists(OleAppType type, YexRegistryTemplate registerList,
                         YexRegistryTemplate overwriteList)
{
    const int row = static_cast<int>(type);
    const int overwriteRow = YexGetModuleState()->m_bIsDll ? row + Detail::RowsPerModuleKind : row;
    return {registerList ? registerList : Detail::RegistrationRows[row].m_pRegisterList,
            overwriteList ? overwriteList
                          : Detail::RegistrationRows[overwriteRow].m_pOverwriteList};
}

/// The module's file, and its short form where the file system has one.
void GetModulePaths(wchar_t (&longPath)[MAX_PATH], wchar_t (&shortPath)[MAX_PATH])
{
    longPath[0] = L'\0';
    GetModuleFileNameW(YexGetModuleState()->m_hModuleInstance, longPath, MAX_PATH);
    if (GetShortPathNameW(longPath, shortPath, MAX_PATH) == 0)
        lstrcpynW(shortPath, longPath, MAX_PATH);
}

int ExistingIconIndex(const wchar_t* modulePath, int iconIndex)
{
    if (iconIndex == 0)
        return 0;
    const HICON icon = ExtractIconW(YexGetModuleState()->m_hModuleInstance, modulePath,
                                    static_cast<UINT>(iconIndex));
    // The system answers 1 for a file that is no program, DLL or icon file.
    if (!icon || icon == reinterpret_cast<HICON>(1))
        return 0;
    DestroyIcon(icon);
    return iconIndex;
}

/// The extension in the parentheses of "Gauges (*.gau)", from its dot; empty when there is none.
std::wstring_view ExtensionOfFilter(std::wstring_view filter)
{
    const std::size_t open = filter.find(L'(');
    if (open == std::wstring_view::npos)
        return {};
    const std::wstring_view inside = filter.substr(open + 1);
    const std::size_t dot = inside.find(L'.');
    if (dot == std::wstring_view::npos)
        return {};
    const std::wstring_view fromDot = inside.substr(dot);
    const std::size_t close = fromDot.find(L')');
    if (close == std::wstring_view::npos)
        return {};
    return fromDot.substr(0, close);
}

} // namespace

YexRegistrySymbols::~YexRegistrySymbols()
{
    for (wchar_t* symbol : m_pszSymbols)
        Cvx::doFree(symbol);
}

void YexRegistrySymbols::Set(int index, const wchar_t* value)
{
    wchar_t* copy = nullptr;
    if (value) {
        const std::size_t characters = std::wcslen(value) + 1;
        copy = static_cast<wchar_t*>(YexAllocate(characters * sizeof(wchar_t)));
        std::wmemcpy(copy, value, characters);
    }
    Cvx::doFree(m_pszSymbols[index]);
    m_pszSymbols[index] = copy;
}

BOOL YexBuildRegistrySymbols(YexRegistrySymbols& symbols, REFCLSID classId,
                             const wchar_t* className, const wchar_t* shortTypeName,
                             const wchar_t* longTypeName, int iconIndex, const wchar_t* filterName,
                             const wchar_t* filterExtension)
{
    COwnedTaskMemory<wchar_t> classIdText;
    if (FAILED(StringFromCLSID(classId, classIdText.Receive())))
        return FALSE;

    wchar_t longPath[MAX_PATH];
    wchar_t shortPath[MAX_PATH];
    GetModulePaths(longPath, shortPath);
    wchar_t icon[IconIndexLength];
    _snwprintf(icon, IconIndexLength, L"%d", ExistingIconIndex(longPath, iconIndex));

    symbols.Set(ClassIdText, classIdText.Get());
    symbols.Set(ClassName, className);
    symbols.Set(ModulePath, shortPath);
    symbols.Set(ShortType, shortTypeName);
    symbols.Set(LongType, longTypeName);
    symbols.Set(AppName, YexGetAppName());
    symbols.Set(IconIndex, icon);
    symbols.Set(FilterName, filterName);
    if (filterExtension && *filterExtension)
        symbols.Set(FilterExtension, filterExtension);
    else if (filterName)
        symbols.Set(FilterExtension, Cvx::CUnicodeString(ExtensionOfFilter(filterName)));
    return TRUE;
}

BOOL YexRegisterServerClass(REFCLSID classId, const wchar_t* className,
                            const wchar_t* shortTypeName, const wchar_t* longTypeName,
                            OleAppType type, YexRegistryTemplate registerList,
                            YexRegistryTemplate overwriteList, int iconIndex,
                            const wchar_t* filterName, const wchar_t* filterExtension)
{
    const CChosenLists lists = ChooseLists(type, registerList, overwriteList);
    YexRegistrySymbols symbols;
    if (!YexBuildRegistrySymbols(symbols, classId, className, shortTypeName, longTypeName,
                                 iconIndex, filterName, filterExtension))
        return FALSE;

    BOOL written = YexWriteRegistryEntries(lists.registerList, symbols.Get(),
                                           YexRegistrySymbols::Count, FALSE);
    if (written && lists.overwriteList)
        written = YexWriteRegistryEntries(lists.overwriteList, symbols.Get(),
                                          YexRegistrySymbols::Count, TRUE);
    return written;
}

BOOL YexUnregisterServerClass(REFCLSID classId, const wchar_t* className,
                              const wchar_t* shortTypeName, const wchar_t* longTypeName,
                              OleAppType type, YexRegistryTemplate registerList,
                              YexRegistryTemplate overwriteList)
{
    const CChosenLists lists = ChooseLists(type, registerList, overwriteList);
    YexRegistrySymbols symbols;
    if (!YexBuildRegistrySymbols(symbols, classId, className, shortTypeName, longTypeName))
        return FALSE;

    YexDeleteRegistryEntries(lists.registerList, symbols.Get(), YexRegistrySymbols::Count);
    if (lists.overwriteList)
        YexDeleteRegistryEntries(lists.overwriteList, symbols.Get(), YexRegistrySymbols::Count);
    return TRUE;
}

} // namespace Ryk
