/*
 * Tests whether a file exists and brings paths into one absolute form with backslashes.
 * NormalizePath turns the slashes, resolves the path against the current directory, and then
 * strips trailing separators until it meets a root.
 */
#include <corvex/file_system.h>

#include <corvex/errors.h>

namespace Cvx::FileSystem {
namespace {

constexpr wchar_t Separator = L'\\';
constexpr wchar_t OtherSeparator = L'/';
/// "C:\": a letter, a colon and the separator.
constexpr size_t DriveRootLength = 3;
constexpr size_t DriveColonIndex = 1;
/// The two separators that begin a network path.
constexpr std::wstring_view NetworkPrefix = L"\\\\";

void TurnSlashes(CUnicodeString& path)
{
    if (path.IsEmpty())
        return;
    // The replacement is one character for one, so the text can be changed in place at its present
    // length.
    wchar_t* text = path.GetBufferSetLength(path.Length());
    for (int index = 0; index < path.Length(); ++index) {
        if (text[index] == OtherSeparator)
            text[index] = Separator;
    }
    path.ReleaseBuffer(path.Length());
}

/// "C:\" and "\\server\share\" keep their backslash, as does a lone "\".
bool IsRoot(std::wstring_view path)
{
    if (path.size() == 1)
        return true;
    if (path.size() == DriveRootLength && path[DriveColonIndex] == L':')
        return true;
    if (path.starts_with(NetworkPrefix)) {
        const size_t share = path.find(Separator, NetworkPrefix.size());
        // In "\\server\share\" the separators after the names are at 8 and 14, and 14 is the last
        // index, so it is a root. With "dir\" appended the last index is 18, and it is not.
        return share != std::wstring_view::npos &&
               path.find(Separator, share + 1) == path.size() - 1;
    }
    return false;
}

CUnicodeString FullPath(const CUnicodeString& path)
{
    // The first call returns the size with the terminator, the second the length without it: 7 and
    // 6 for "C:\tmp".
    const DWORD needed = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    CUnicodeString full;
    wchar_t* buffer = full.GetBufferSetLength(static_cast<int>(needed));
    const DWORD written = GetFullPathNameW(path, needed, buffer, nullptr);
    // If the current directory changed between the calls, the result may no longer fit. The length
    // then becomes 0 and the given path is returned.
    full.ReleaseBuffer(written > 0 && written < needed ? static_cast<int>(written) : 0);
    return full.IsEmpty() ? path : full;
}

} // namespace

bool AccessFile(const CUnicodeString& path, DWORD mode)
{
    if (mode != AccessExisting) {
        // Modes other than AccessExisting are reported as an internal error, and the answer is
        // false if the handler returns.
        GenerateInternalError(0, L"", L"", L"" __FILE__, __LINE__, 0);
        return false;
    }
    const DWORD attributes = GetFileAttributesW(path);
    // A directory does not count as a file, and a path whose attributes cannot be read counts as
    // missing.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CUnicodeString NormalizePath(const CUnicodeString& path)
{
    if (path.IsEmpty())
        return path;
    CUnicodeString result = path;
    // Done before FullPath, which may return its input, so the result has backslashes even then.
    TurnSlashes(result);
    result = FullPath(result);
    // "C:\dir\" loses its last separator, while "C:\" keeps it, because "C:" would mean the
    // current directory on that drive.
    while (result.Length() > 1 && result.View().back() == Separator && !IsRoot(result.View()))
        result = result.Left(result.Length() - 1);
    return result;
}

} // namespace Cvx::FileSystem
