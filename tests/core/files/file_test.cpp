/*
 * Exercises CFile, its status and error types, and the path, GUID, in-process server and shortcut
 * helpers against the real file system, registry and shell. CFile's constructor and its operations
 * raise an ERR_RYK_FILE error on failure, while Open returns FALSE and fills in a CFileException.
 * Many tests first put a stale value into an output, so that a failing call is seen to clear it.
 */
#include <support/apartments.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/file.h>
#include <corvexwin/core/file_paths.h>
#include <corvexwin/resource_ids.h>

#include <shlobj.h>

using namespace Ryk;

namespace {

std::wstring Text(const CString& text)
{
    return static_cast<const wchar_t*>(text);
}

void WriteText(CFile& file, std::string_view text)
{
    file.Write(text.data(), static_cast<UINT>(text.size()));
}

std::string ReadAll(CFile& file)
{
    // Reads from the start wherever the position was, and leaves the position at the end of what
    // was read. The text is cut to the count that Read returns.
    std::string text(file.GetLength(), '\0');
    file.SeekToBegin();
    text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
    return text;
}

} // namespace

TEST_CASE("a file that cannot be opened raises the file error with its name")
{
    CHECK(Test::RaisedText(ERR_RYK_FILE, [] { CFile file(L"missing.txt", FileOpen::Read); }) ==
          L"missing.txt was not found.");

    CFile file;
    CFileException failure;
    CHECK_FALSE(file.Open(L"no such folder\\x.txt", FileOpen::Read, &failure));
    // A missing folder has its own cause, distinct from the missing file above.
    CHECK(failure.m_nCause == FileBadPath);
    CHECK(failure.m_nOsError == ERROR_PATH_NOT_FOUND);
    CHECK(Text(failure.m_strFileName) == L"no such folder\\x.txt");
    CHECK(file.m_hOsFile == INVALID_HANDLE_VALUE);
}

TEST_CASE("creating truncates unless the file is to be kept")
{
    const Test::ScratchFile scratch("old contents");
    {
        CFile file(scratch.Path(), FileOpen::Create | FileOpen::KeepExisting | FileOpen::ReadWrite);
        CHECK(ReadAll(file) == "old contents");
        CHECK(Text(file.GetFilePath()) == scratch.Path());
        CHECK(Text(file.GetFileName()) == L"scratch.dat");
    }
    {
        // The block above has closed its handle by now, so the two opens do not compete for
        // sharing. Without KeepExisting the contents are gone before anything is written.
        CFile file(scratch.Path(), FileOpen::Create | FileOpen::Write);
        CHECK(file.GetLength() == 0);
        WriteText(file, "new");
    }
    CHECK(scratch.Contents() == "new");
}

TEST_CASE("reads, writes, seeks and lengths go straight to the file")
{
    const Test::ScratchFile scratch;
    CFile file(scratch.Path(), FileOpen::ReadWrite);
    WriteText(file, "0123456789");
    CHECK(file.GetPosition() == 10);
    // 4 back from the end of 10 bytes is position 6, which Seek returns.
    CHECK(file.Seek(-4, FileSeek::FromEnd) == 6);

    char tail[8] = {};
    // Asking for 8 bytes with 4 left is a short read, not an error. The array starts zeroed, so
    // the text stays terminated.
    CHECK(file.Read(tail, sizeof(tail)) == 4);
    CHECK(std::string(tail) == "6789");
    CHECK(file.Read(tail, 0) == 0);

    file.SetLength(3);
    CHECK(file.GetLength() == 3);
    CHECK(ReadAll(file) == "012");

    file.Close();
    CHECK(file.m_hOsFile == INVALID_HANDLE_VALUE);
    CHECK(file.GetFilePath().IsEmpty());
}

TEST_CASE("sharing lets another handle in only as the flags say")
{
    const Test::ScratchFile scratch("x");
    const auto opensAgain = [&](UINT share) {
        CFile first(scratch.Path(), FileOpen::Read | share);
        // The second open asks for reading and writing and shares everything, so the first
        // handle's flags alone decide the outcome.
        CFile second;
        return second.Open(scratch.Path(), FileOpen::ReadWrite | FileOpen::ShareAll) != FALSE;
    };
    CHECK(opensAgain(FileOpen::ShareAll));
    CHECK_FALSE(opensAgain(FileOpen::ShareNothing));
    CHECK_FALSE(opensAgain(FileOpen::ShareLegacy));
}

TEST_CASE("a duplicate reads through its own handle, and a closed file's status has its name")
{
    const Test::ScratchFile scratch("abc");
    CFile file(scratch.Path(), FileOpen::Read);
    // Duplicate hands over a heap object that the caller has to delete.
    const std::unique_ptr<CFile> copy(file.Duplicate());
    CHECK(copy->m_bOwnsHandle);
    CHECK(ReadAll(*copy) == "abc");

    CFileStatus status;
    CHECK(file.GetStatus(status));
    CHECK(status.m_nSize == 3);
    CHECK(status.m_lastWriteTime.GetTime() > 0);
    file.Close();
    file.SetFilePath(L"C:\\kept.txt");
    // Without an open handle the call still succeeds, but the status carries just the name. The
    // size of 3 from the earlier call is reset to 0.
    CHECK(file.GetStatus(status));
    CHECK(std::wstring(status.m_szFullName) == L"C:\\kept.txt");
    CHECK(status.m_nSize == 0);
}

TEST_CASE("the status of a named file can be read and set")
{
    const Test::ScratchFile scratch("12345");
    CFileStatus status;
    REQUIRE(CFile::GetStatus(scratch.Path(), status));
    CHECK(status.m_nSize == 5);
    CHECK(std::wstring(status.m_szFullName) == scratch.Path());

    const CTimeValue written(2010, 1, 1, 12, 0, 0);
    status.m_lastWriteTime = written;
    status.m_nAttributes = FILE_ATTRIBUTE_READONLY;
    CFile::SetStatus(scratch.Path(), status);
    REQUIRE(CFile::GetStatus(scratch.Path(), status));
    CHECK(status.m_lastWriteTime == written);
    CHECK((status.m_nAttributes & FILE_ATTRIBUTE_READONLY) != 0);

    // Windows refuses to delete a read-only file, so the attribute is taken off again before the
    // scratch file goes.
    status.m_nAttributes = FILE_ATTRIBUTE_NORMAL;
    CFile::SetStatus(scratch.Path(), status);
    CHECK_FALSE(CFile::GetStatus(scratch.Folder().PathOf(L"absent").c_str(), status));
}

TEST_CASE("renaming and removing raise with the system's cause")
{
    const Test::ScratchFile scratch("x");
    const std::wstring moved = scratch.Folder().PathOf(L"moved.dat");
    CFile::Rename(scratch.Path(), moved.c_str());
    CHECK(Test::ReadWholeFile(moved) == "x");
    CFile::Remove(moved.c_str());
    // The file is already gone. The message calls it unnamed, although Remove was given a path.
    CHECK(Test::RaisedText(ERR_RYK_FILE, [&] { CFile::Remove(moved.c_str()); }) ==
          L"an unnamed file was not found.");
}

TEST_CASE("file messages name the file, or call it unnamed")
{
    CFileException named(FileAccessDenied, L"C:\\x.txt");
    wchar_t text[256];
    UINT help = 0;
    CHECK(named.GetErrorMessage(text, 256, &help));
    CHECK(std::wstring(text) == L"Access to C:\\x.txt was denied.");
    // The help context is the identifier of the message's string.
    CHECK(help == YEX_STR_FILE_ACCESS_DENIED);

    CFileException unnamed(FileNotFound);
    CHECK(unnamed.GetErrorMessage(text, 256, &help));
    CHECK(std::wstring(text) == L"an unnamed file was not found.");
    CHECK(help == 61858);

    // Room for 6 units gives 5 letters and the terminating zero. The help argument can be left
    // out.
    CHECK(unnamed.GetErrorMessage(text, 6));
    CHECK(std::wstring(text) == L"an un");

    CHECK(Test::RaisedText(ERR_RYK_FILE, [] { YexThrowFileError(FileBadSeek); }) ==
          L"Seek failed on an unnamed file");
}

TEST_CASE("system and run-time errors map to causes")
{
    const std::pair<LONG, int> osErrors[] = {{0, FileNone},
                                             {2, FileNotFound},
                                             {123, FileBadPath},
                                             {4, FileTooManyOpen},
                                             {183, FileAccessDenied},
                                             {193, FileInvalid},
                                             {16, FileRemoveCurrentDir},
                                             {62, FileDirectoryFull},
                                             {131, FileBadSeek},
                                             {997, FileHardware},
                                             {32, FileSharingViolation},
                                             {167, FileLockViolation},
                                             {112, FileDiskFull},
                                             {38, FileEndOfFile},
                                             {1000, FileGeneric}};
    // Code 0 means no error, and 1000 stands for the codes without a cause of their own, which
    // become FileGeneric.
    for (const auto& [code, cause] : osErrors) {
        CAPTURE(code);
        CHECK(CFileException::CauseFromOsError(code) == cause);
    }

    const std::pair<int, int> errnos[] = {
        {1, FileAccessDenied}, {23, FileNotFound}, {22, FileHardware},         {9, FileInvalid},
        {24, FileTooManyOpen}, {28, FileDiskFull}, {36, FileSharingViolation}, {4, FileGeneric}};
    for (const auto& [number, cause] : errnos) {
        CAPTURE(number);
        CHECK(CFileException::CauseFromErrno(number) == cause);
    }
    // Code 0 raises nothing; an exception from either call would fail the test.
    CFileException::ThrowOsError(0);
    CFileException::ThrowErrno(0);
}

TEST_CASE("the root of a path is its share, its drive or itself")
{
    // A share or drive root keeps its trailing separator if the path has one. Forward slashes are
    // accepted, and a path with neither share nor drive is returned whole.
    const std::pair<const wchar_t*, const wchar_t*> roots[] = {
        {L"\\\\srv\\share\\dir\\f.txt", L"\\\\srv\\share\\"},
        {L"//srv/share", L"//srv/share"},
        {L"C:\\dir\\f.txt", L"C:\\"},
        {L"C:\\a\\\\b\\c\\d", L"C:\\"},
        {L"f.txt", L"f.txt"},
    };
    for (const auto& [path, expected] : roots) {
        CAPTURE(Test::ToUtf8(path));
        CString root;
        // The return value is the length of the root, without the terminating zero.
        CHECK(YexGetRoot(path, root) == lstrlenW(expected));
        CHECK(Text(root) == expected);
    }
}

TEST_CASE("full paths and comparisons")
{
    wchar_t full[MAX_PATH];
    CHECK(YexGetFullPath(full, L"C:\\windows\\..\\x.txt"));
    CHECK(YexComparePath(full, L"c:\\X.TXT"));
    CHECK_FALSE(YexComparePath(full, L"c:\\y.txt"));

    const std::wstring tooLong = L"C:\\" + std::wstring(300, L'a');
    CHECK_FALSE(YexGetFullPath(full, tooLong.c_str()));
    // On failure the buffer still holds the path cut to 259 units, with a terminating zero.
    CHECK(lstrlenW(full) == MAX_PATH - 1);

    wchar_t title[MAX_PATH];
    // 0 means success. Whether the title includes the extension depends on the user's Explorer
    // settings, hence the test for a prefix.
    CHECK(YexGetFileTitle(L"C:\\dir\\name.txt", title, MAX_PATH) == 0);
    CHECK(std::wstring(L"name.txt").starts_with(title));
    // Without a buffer the call returns the size needed, including the terminating zero.
    CHECK(YexGetFileTitle(L"C:\\dir\\name.txt", nullptr, 0) == lstrlenW(title) + 1);

    CString module;
    CHECK(YexGetModuleShortFileName(nullptr, module) > 0);
    CHECK(lstrcmpiW(Text(module).substr(module.GetLength() - 4).c_str(), L".exe") == 0);
}

TEST_CASE("GUIDs are formatted in upper case and compared by value")
{
    CString text;
    YexFormatGuid(text, IID_IClassFactory);
    CHECK(Text(text) == L"{00000001-0000-0000-C000-000000000046}");
    YexFormatGuid(text, GUID{0xABCDEF01, 0x2345, 0x6789, {0xAB, 0xCD, 0xEF, 0, 1, 2, 3, 4}});
    CHECK(Text(text) == L"{ABCDEF01-2345-6789-ABCD-EF0001020304}");

    GUID other = IID_IClassFactory;
    CHECK(YexIsEqualGuid(other, IID_IClassFactory));
    // Flipping one bit in the last byte shows that the comparison reaches the end of the GUID.
    other.Data4[7] ^= 1;
    CHECK_FALSE(YexIsEqualGuid(other, IID_IClassFactory));
}

TEST_CASE("in-process servers come from the registry")
{
    CString path;
    CHECK_FALSE(YexGetInProcServerPath(L"{12345678-0000-0000-0000-000000000000}", path));
    // A made-up pointer that is not null, so that the check below proves the failing call sets the
    // output to null.
    void* object = reinterpret_cast<void*>(1);
    CHECK(YexGetInProcClassObject(GUID{0x12345678, 0, 0, {}}, IID_IUnknown, &object) ==
          REGDB_E_CLASSNOTREG);
    CHECK(object == nullptr);

    // The system's shell link object is registered as such a server.
    IUnknown* link = nullptr;
    REQUIRE(YexCreateInProcInstance(CLSID_ShellLink, nullptr, IID_IUnknown,
                                    reinterpret_cast<void**>(&link)) == S_OK);
    link->Release();
}

TEST_CASE("a path that is no shortcut resolves to nothing")
{
    const Test::ScratchFile scratch("plain");
    wchar_t target[MAX_PATH] = L"stale";
    // A plain file is no shortcut: the call fails and empties the buffer instead of leaving the
    // old text.
    CHECK_FALSE(YexResolveShortcut(nullptr, scratch.Path(), target, MAX_PATH));
    CHECK(target[0] == L'\0');
}

namespace {

// Saves a shell shortcut to the item that the ID list names.
void SaveShortcut(const wchar_t* path, const std::function<void(IShellLinkW*)>& aim)
{
    IShellLinkW* link = nullptr;
    REQUIRE(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                             reinterpret_cast<void**>(&link)) == S_OK);
    // The caller's function decides what the link points to, and must do so before the link is
    // saved.
    aim(link);
    IPersistFile* file = nullptr;
    REQUIRE(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)) == S_OK);
    CHECK(file->Save(path, TRUE) == S_OK);
    // QueryInterface added a reference of its own, so both interfaces are released.
    file->Release();
    link->Release();
}

} // namespace

TEST_CASE("a shortcut resolves to its target, and one without a path to nothing")
{
    // Declared first so that the apartment outlives the COM objects used below.
    const Test::ComApartment com;
    const Test::ScratchFile target("target");
    const std::wstring shortcut = target.Folder().PathOf(L"to target.lnk");
    SaveShortcut(shortcut.c_str(), [&](IShellLinkW* link) { link->SetPath(target.Path()); });

    wchar_t resolved[MAX_PATH];
    CHECK(YexResolveShortcut(nullptr, shortcut.c_str(), resolved, MAX_PATH));
    CHECK(lstrcmpiW(resolved, target.Path()) == 0);

    // A link that names no target gives no path, which is no success either.
    const std::wstring empty = target.Folder().PathOf(L"to nothing.lnk");
    // Only a description is set, so the saved link has no target.
    SaveShortcut(empty.c_str(), [](IShellLinkW* link) { link->SetDescription(L"nothing"); });
    wcscpy(resolved, L"stale");
    CHECK_FALSE(YexResolveShortcut(nullptr, empty.c_str(), resolved, MAX_PATH));
    CHECK(resolved[0] == L'\0');

    // The system resolves such a link, and then gives no path for it.
    IShellLinkW* link = nullptr;
    REQUIRE(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                             reinterpret_cast<void**>(&link)) == S_OK);
    IPersistFile* file = nullptr;
    REQUIRE(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)) == S_OK);
    CHECK(file->Load(empty.c_str(), STGM_READ) == S_OK);
    CHECK(link->Resolve(nullptr, SLR_ANY_MATCH) == S_OK);
    wcscpy(resolved, L"stale");
    const HRESULT got = link->GetPath(resolved, MAX_PATH, nullptr, 0);
    // GetPath may report the missing path by its result or by an empty text, so either is accepted
    // here. S_FALSE counts as success for SUCCEEDED, which is why a result alone does not prove
    // that there is a path.
    CHECK((got != S_OK || resolved[0] == L'\0'));
    file->Release();
    link->Release();
    CHECK(resolved[0] == L'\0');
}

TEST_CASE("a locked range refuses other handles until it is unlocked")
{
    const Test::ScratchFile scratch("0123456789");
    // Both handles share everything, so a refusal below comes from the lock and not from opening.
    CFile owner(scratch.Path(), FileOpen::ReadWrite | FileOpen::ShareAll);
    CFile other(scratch.Path(), FileOpen::ReadWrite | FileOpen::ShareAll);
    owner.LockRange(2, 4);
    // The owner holds bytes 2 to 5 and this asks for 3 and 4. Locks belong to a handle, so two
    // handles in one process also exclude each other.
    CHECK(Test::RaisedText(ERR_RYK_FILE, [&] { other.LockRange(3, 2); }) ==
          L"A locking violation occurred while accessing an unnamed file.");
    // Windows unlocks only a range that matches a locked one exactly, so the same start and length
    // are given.
    owner.UnlockRange(2, 4);
    other.LockRange(3, 2);
    other.UnlockRange(3, 2);
    // The range was released just above, and unlocking it a second time raises.
    CHECK(Test::RaisedText(ERR_RYK_FILE, [&] { other.UnlockRange(3, 2); }).starts_with(L"A "));
}
