/*
 * Writes and reads whole files, and gives tests folders that vanish with their scope. Opening a
 * file fails the test when no handle comes back, while deletion ignores failures, so it can run on
 * a path that does not exist. A scratch folder relies on that before it is made.
 */
#include "scratch.h"

#include <corvexwin/core/owned_handle.h>

#include <algorithm>
#include <atomic>

namespace Test {
namespace {

Ryk::COwnedKernelHandle Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    Ryk::COwnedKernelHandle file(CreateFileW(path.c_str(), access,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    REQUIRE_MESSAGE(static_cast<bool>(file), "cannot open ", ToUtf8(path));
    return file;
}

std::vector<std::wstring> NamesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const Ryk::COwnedHandle<HANDLE, FindClose> search(
        FindFirstFileW((folder + L"\\*").c_str(), &found));
    for (bool more = static_cast<bool>(search); more; more = FindNextFileW(search.Get(), &found))
        names.emplace_back(found.cFileName);

    // Left in, these two entries would make DeleteTree recurse without end.
    std::erase(names, L".");
    std::erase(names, L"..");
    std::ranges::sort(names);
    return names;
}

void DeleteTree(const std::wstring& path)
{
    // A read-only file refuses deletion, so the attributes are reset first.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // This fails for a folder, which is then emptied, since RemoveDirectoryW takes only an empty
    // one.
    if (DeleteFileW(path.c_str()))
        return;
    for (const std::wstring& name : NamesIn(path))
        DeleteTree(path + L'\\' + name);
    RemoveDirectoryW(path.c_str());
}

} // namespace

void WriteWholeFile(const std::wstring& path, std::string_view contents)
{
    const auto file = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    DWORD written = 0;
    REQUIRE(WriteFile(file.Get(), contents.data(), contents.size(), &written, nullptr));
}

std::string ReadWholeFile(const std::wstring& path)
{
    const auto file = Open(path, GENERIC_READ, OPEN_EXISTING);
    std::string contents(GetFileSize(file.Get(), nullptr), '\0');
    DWORD read = 0;
    REQUIRE(ReadFile(file.Get(), contents.data(), contents.size(), &read, nullptr));
    return contents;
}

ScratchFolder::ScratchFolder(std::wstring parent)
{
    static std::atomic<int> made = 0;
    if (parent.empty()) {
        wchar_t temporary[MAX_PATH];
        GetTempPathW(MAX_PATH, temporary);
        parent = temporary;
    }
    m_path =
        parent + (L"yex" + std::to_wstring(GetCurrentProcessId())) + L'-' + std::to_wstring(++made);

    // Process ids are reused, so a folder left by an earlier run could bear this name and make the
    // creation fail.
    DeleteTree(m_path);
    REQUIRE(CreateDirectoryW(Path(), nullptr));
}

ScratchFolder::~ScratchFolder()
{
    DeleteTree(m_path);
}

std::vector<std::wstring> ScratchFolder::Names() const
{
    return NamesIn(m_path);
}

// m_folder is declared before m_path, so the folder exists when its path is asked for.
ScratchFile::ScratchFile(std::string_view contents, std::wstring_view name)
    : m_path(m_folder.PathOf(name))
{
    WriteWholeFile(m_path, contents);
}

} // namespace Test
