#include <corvexwin/core/file_paths.h>

#include <corvexwin/framework/win_app.h>

#include <commdlg.h>

namespace Ryk {
namespace {

constexpr int SeparatorPairLength = 2;
// GetStringTypeExW: a full-width character in the third kind of character types.
constexpr WORD FullWidthType = C3_FULLWIDTH;

bool IsSeparator(wchar_t character)
{
    return character == L'\\' || character == L'/';
}

// Moves past the characters up to the next separator, and past that separator too when there
// is one.
const wchar_t* PastComponent(const wchar_t* text)
{
    while (*text && !IsSeparator(*text))
        ++text;
    return *text ? text + 1 : text;
}

// The end of the root: after "\\server\share\" for a path that starts with two separators,
// otherwise after the first separator; the whole text when there is none.
const wchar_t* RootEnd(const wchar_t* path)
{
    if (IsSeparator(path[0]) && IsSeparator(path[1]))
        return PastComponent(PastComponent(path + SeparatorPairLength));
    const wchar_t* end = PastComponent(path);
    return end;
}

// Replaces the last component with the name that the disk holds, on volumes that store names
// in another form.
void UseStoredName(wchar_t* fullPath, wchar_t* lastComponent, const wchar_t* path)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    FindClose(search);
    const int room = MAX_PATH - static_cast<int>(lastComponent - fullPath);
    lstrcpynW(lastComponent, found.cFileName, room);
}

bool HaveSameCharacterKinds(const wchar_t* path1, const wchar_t* path2, int length)
{
    WORD kinds1[MAX_PATH];
    WORD kinds2[MAX_PATH];
    WORD widths[MAX_PATH];
    const LCID locale = GetThreadLocale();
    const int compared = length < MAX_PATH ? length : MAX_PATH;
    if (!GetStringTypeExW(locale, CT_CTYPE3, path1, compared, widths) ||
        !GetStringTypeExW(locale, CT_CTYPE1, path1, compared, kinds1) ||
        !GetStringTypeExW(locale, CT_CTYPE1, path2, compared, kinds2))
        return true;

    for (int index = 0; index < compared; ++index) {
        if ((widths[index] & FullWidthType) && kinds1[index] != kinds2[index])
            return false;
    }
    return true;
}

} // namespace

BOOL YexIsPathSeparator(wchar_t character) noexcept
{
    return IsSeparator(character);
}

BOOL YexGetFullPath(wchar_t* fullPath, const wchar_t* path)
{
    wchar_t* lastComponent = nullptr;
    const DWORD length = GetFullPathNameW(path, MAX_PATH, fullPath, &lastComponent);
    // A result of MAX_PATH or more is the size that the path would need.
    if (length == 0 || length >= MAX_PATH) {
        lstrcpynW(fullPath, path, MAX_PATH);
        return FALSE;
    }

    CString root;
    YexGetRoot(fullPath, root);
    DWORD flags = 0;
    if (!GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return FALSE;

    if (!(flags & FILE_CASE_PRESERVED_NAMES))
        CharUpperW(fullPath);
    if (!(flags & FILE_UNICODE_ON_DISK) && lastComponent)
        UseStoredName(fullPath, lastComponent, path);
    return TRUE;
}

int YexGetRoot(const wchar_t* path, CString& root)
{
    wchar_t copy[MAX_PATH];
    lstrcpynW(copy, path, MAX_PATH);
    *const_cast<wchar_t*>(RootEnd(copy)) = L'\0';
    root = copy;
    return root.GetLength();
}

BOOL YexComparePath(const wchar_t* path1, const wchar_t* path2)
{
    if (lstrcmpiW(path1, path2) != 0)
        return FALSE;
    if (!GetSystemMetrics(SM_DBCSENABLED))
        return TRUE;

    const int length = lstrlenW(path1);
    if (length != lstrlenW(path2))
        return FALSE;
    return HaveSameCharacterKinds(path1, path2, length);
}

int YexGetFileTitle(const wchar_t* path, wchar_t* title, UINT capacity)
{
    wchar_t own[MAX_PATH];
    wchar_t* buffer = title ? title : own;
    const UINT room = title ? capacity : MAX_PATH;
    if (room == 0)
        return 0;

    if (GetFileTitleW(path, buffer, static_cast<WORD>(room)) != 0)
        YexGetFileName(path, buffer, room);
    return title ? 0 : lstrlenW(buffer) + 1;
}

int YexGetModuleShortFileName(HINSTANCE module, CString& path)
{
    wchar_t longName[MAX_PATH];
    const DWORD longLength = GetModuleFileNameW(module, longName, MAX_PATH);
    if (longLength >= MAX_PATH)
        longName[MAX_PATH - 1] = L'\0';

    wchar_t* shortName = path.GetBuffer(MAX_PATH);
    const DWORD shortLength = GetShortPathNameW(longName, shortName, MAX_PATH);
    if (shortLength == 0 || shortLength >= MAX_PATH)
        lstrcpynW(shortName, longName, MAX_PATH);
    path.ReleaseBuffer();
    return path.GetLength();
}

} // namespace Ryk
