// Files and folders that last for a scope.
#pragma once

#include "testing.h"

namespace Test {

void WriteWholeFile(const std::wstring& path, std::string_view contents);
std::string ReadWholeFile(const std::wstring& path);

/// A new, empty folder, deleted at the end with all that is in it.
class ScratchFolder : Ryk::CNonCopyable {
public:
    /// In the folder of temporary files, or in the one given (a path that ends in a separator).
    explicit ScratchFolder(std::wstring parent = {});
    ~ScratchFolder();

    const wchar_t* Path() const { return m_path.c_str(); }
    std::wstring PathOf(std::wstring_view name) const
    {
        return m_path + L'\\' + std::wstring(name);
    }

    /// The names of the files and folders in it, sorted.
    std::vector<std::wstring> Names() const;

private:
    std::wstring m_path;
};

/// A file, alone in a scratch folder.
class ScratchFile {
public:
    explicit ScratchFile(std::string_view contents = {}, std::wstring_view name = L"scratch.dat");

    const wchar_t* Path() const { return m_path.c_str(); }
    std::string Contents() const { return ReadWholeFile(m_path); }
    const ScratchFolder& Folder() const { return m_folder; }

private:
    ScratchFolder m_folder;
    std::wstring m_path;
};

} // namespace Test
