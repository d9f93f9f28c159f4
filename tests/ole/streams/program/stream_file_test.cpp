#include <support/com_rules.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/stream_file.h>

#include <cstring>

using namespace Ryk;

namespace {

std::string ReadAll(CFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}

/// A compound file in a scratch folder, which lasts as long as the object.
class CScratchStorage {
public:
    CScratchStorage() : m_path(m_folder.PathOf(L"document.stg"))
    {
        REQUIRE(SUCCEEDED(StgCreateDocfile(m_path.c_str(),
                                           STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                           m_storage.Receive())));
    }

    IStorage* Get() const { return m_storage.Get(); }
    const std::wstring& Path() const { return m_path; }

private:
    Test::ScratchFolder m_folder;
    std::wstring m_path;
    CInterfacePtr<IStorage> m_storage;
};

ULONG ReferencesOf(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

} // namespace

TEST_CASE("a memory stream file reads, writes, seeks and has no name")
{
    COleStreamFile file;
    REQUIRE(file.CreateMemoryStream());
    CHECK(file.GetStreamName().IsEmpty());
    file.Write("hello, world", 12);
    CHECK(file.GetPosition() == 12);
    CHECK(file.GetLength() == 12);
    CHECK(file.Seek(-5, FileSeek::FromEnd) == 7);
    char tail[8] = {};
    CHECK(file.Read(tail, sizeof(tail)) == 5);
    CHECK(std::string(tail) == "world");
    file.SetLength(5);
    CHECK(ReadAll(file) == "hello");

    CFileStatus status{};
    CHECK(file.GetStatus(status));
    CHECK(status.m_nSize == 5);
    CHECK(status.m_szFullName[0] == L'\0');
    file.Close();
    CHECK(file.GetStream() == nullptr);
}

TEST_CASE("a duplicate shares the stream's bytes")
{
    COleStreamFile file;
    REQUIRE(file.CreateMemoryStream());
    file.Write("abc", 3);
    CFile* duplicate = file.Duplicate();
    REQUIRE(duplicate);
    duplicate->SeekToEnd();
    duplicate->Write("def", 3);
    CHECK(ReadAll(file) == "abcdef");
    delete duplicate;
    CHECK(ReadAll(file) == "abcdef");
}

TEST_CASE("streams in a storage: names, failures and their causes")
{
    const CScratchStorage storage;
    COleStreamFile created;
    REQUIRE(created.CreateStream(storage.Get(), L"Contents"));
    CHECK(std::wstring(created.GetStreamName()) == storage.Path());
    created.Write("stored", 6);
    created.Close();

    COleStreamFile opened;
    REQUIRE(opened.OpenStream(storage.Get(), L"Contents", STGM_READ | STGM_SHARE_EXCLUSIVE));
    CHECK(ReadAll(opened) == "stored");
    char byte = 0;
    CHECK(opened.Read(&byte, 0) == 0);
    CHECK_FALSE(Test::RaisedText(ERR_RYK_FILE, [&] { opened.Write("x", 1); }).empty());

    COleStreamFile missing;
    CFileException error;
    CHECK_FALSE(
        missing.OpenStream(storage.Get(), L"Missing", STGM_READ | STGM_SHARE_EXCLUSIVE, &error));
    CHECK(error.m_nCause == FileNotFound);
    CHECK(error.m_nOsError == ERROR_FILE_NOT_FOUND);
    CHECK(missing.GetStream() == nullptr);
}

TEST_CASE("stream results map to file causes")
{
    struct Case {
        HRESULT result;
        int cause;
        LONG osError;
    };
    const Case cases[] = {
        {STG_E_FILENOTFOUND, FileNotFound, ERROR_FILE_NOT_FOUND},
        {STG_E_ACCESSDENIED, FileAccessDenied, ERROR_ACCESS_DENIED},
        {STG_E_MEDIUMFULL, FileDiskFull, ERROR_DISK_FULL},
        {STG_E_INUSE, FileSharingViolation, STG_E_INUSE},
        {STG_E_SHAREREQUIRED, FileSharingViolation, STG_E_SHAREREQUIRED},
        {E_OUTOFMEMORY, FileGeneric, E_OUTOFMEMORY},
        {STG_E_INVALIDHEADER, FileGeneric, HRESULT_CODE(STG_E_INVALIDHEADER)},
        {E_FAIL, FileGeneric, E_FAIL},
    };
    for (const Case& c : cases) {
        CAPTURE(c.result);
        CFileException error;
        YexFileCauseFromHResult(c.result, &error);
        CHECK(error.m_nCause == c.cause);
        CHECK(error.m_nOsError == c.osError);
    }
}

TEST_CASE("the file releases on destruction only the streams that it opened itself")
{
    CInterfacePtr<IStream> stream;
    REQUIRE(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())));
    const ULONG before = ReferencesOf(stream.Get());
    {
        COleStreamFile attached;
        attached.Attach(stream.NewReference());
    }
    CHECK(ReferencesOf(stream.Get()) == before + 1);
    stream->Release();

    {
        COleStreamFile attached;
        attached.Attach(stream.NewReference());
        attached.Close();
    }
    CHECK(ReferencesOf(stream.Get()) == before);

    IStream* created = nullptr;
    {
        COleStreamFile file;
        REQUIRE(file.CreateMemoryStream());
        created = file.GetStream();
        created->AddRef();
    }
    CHECK(created->Release() == 0);

    COleStreamFile detaching;
    REQUIRE(detaching.CreateMemoryStream());
    IStream* detached = detaching.Detach();
    CHECK(detaching.GetStream() == nullptr);
    CHECK(detached->Release() == 0);
}

TEST_CASE("an archive stream passes bytes through the archive and seeks within 32 bits")
{
    COleStreamFile file;
    REQUIRE(file.CreateMemoryStream());
    {
        CArchive archive(&file, CArchive::Store);
        CArchiveStream stream(&archive);
        IStream* asStream = stream;
        ULONG written = 0;
        CHECK(asStream->Write("abcdef", 6, &written) == S_OK);
        CHECK(written == 6);

        LARGE_INTEGER back;
        back.QuadPart = -1;
        ULARGE_INTEGER position{};
        CHECK(asStream->Seek(back, STREAM_SEEK_CUR, &position) == S_OK);
        CHECK(position.QuadPart == 5);
        LARGE_INTEGER distant;
        distant.QuadPart = 0x100000000;
        CHECK(asStream->Seek(distant, STREAM_SEEK_SET, &position) == E_NOTIMPL);
        CHECK(asStream->Write("F", 1, nullptr) == S_OK);

        // It lives on the stack, so it counts nothing.
        IUnknown* unknown = nullptr;
        CHECK(asStream->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)) == S_OK);
        CHECK(unknown == asStream);
        CHECK(unknown->Release() == 0);
        CHECK(asStream->AddRef() == 1);
        CHECK(asStream->AddRef() == 1);
        CHECK(asStream->Release() == 0);
        IPersist* persist = nullptr;
        CHECK(asStream->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)) ==
              E_NOINTERFACE);
        Test::CheckComRules(asStream, {{IID_IStream}, {IID_IPersistStream}});
        CHECK(asStream->Commit(STGC_DEFAULT) == E_NOTIMPL);
        CHECK(asStream->Clone(nullptr) == E_NOTIMPL);
        archive.Close();
    }
    CHECK(ReadAll(file) == "abcdeF");

    file.SeekToBegin();
    CArchive archive(&file, CArchive::Load);
    CArchiveStream stream(&archive);
    IStream* asStream = stream;
    char bytes[16] = {};
    ULONG read = 0;
    // The end of the data is no failure: the reader sees the short count.
    CHECK(asStream->Read(bytes, sizeof(bytes), &read) == S_OK);
    CHECK(read == 6);
}
