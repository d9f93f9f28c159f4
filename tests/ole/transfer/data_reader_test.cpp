#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/stream_file.h>

#include <cstring>
#include <string>

using namespace Ryk;
using namespace Test;

namespace {

constexpr CLIPFORMAT Streamed = CF_TEXT;

/// Answers every request with a stream of its own, and counts the references it hands out.
class CStreamSource : public COleDataSource {
public:
    IStream* stream = nullptr;

    CStreamSource()
    {
        REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK);
        stream->Write("abc", 3, nullptr);
        DelayRenderFileData(Streamed);
    }
    ~CStreamSource() override { stream->Release(); }

protected:
    BOOL OnRenderToMedium(FORMATETC* /*request*/, STGMEDIUM* medium) override
    {
        const LARGE_INTEGER start{};
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        medium->tymed = TYMED_ISTREAM;
        medium->pstm = stream;
        stream->AddRef();
        return TRUE;
    }
};

int clipboardFetches = 0;

HRESULT WINAPI CountClipboardFetch(IDataObject** data)
{
    ++clipboardFetches;
    *data = nullptr;
    return CLIPBRD_E_CANT_OPEN;
}

ULONG CountOf(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

} // namespace

TEST_CASE("a stream answer is no global memory, but a file that lets go of the stream")
{
    auto* source = new CStreamSource;
    COleDataReader reader;
    reader.Attach(&source->m_xDataObject);

    FORMATETC anyMedium = YexDefaultFormatEtc(Streamed);
    CHECK(reader.GetDataAsGlobal(Streamed, &anyMedium) == nullptr);
    CHECK(CountOf(source->stream) == 1);

    CFile* file = reader.GetFileData(Streamed);
    REQUIRE(file);
    CHECK(CountOf(source->stream) == 2);
    char bytes[3] = {};
    CHECK(file->Read(bytes, 3) == 3);
    CHECK(std::string(bytes, 3) == "abc");
    delete file;
    CHECK(CountOf(source->stream) == 1);
}

TEST_CASE("a reader releases only what it was given to own")
{
    auto* source = new COleDataSource;
    IDataObject* data = &source->m_xDataObject;
    {
        COleDataReader borrowed;
        borrowed.Attach(data, FALSE);
        CHECK(borrowed.GetIDataObject(FALSE) == data);
    }
    CHECK(CountOf(data) == 1);

    data->AddRef();
    {
        COleDataReader owner;
        owner.Attach(data);
        CHECK(CountOf(data) == 2);
        IDataObject* detached = owner.Detach();
        CHECK(detached == data);
        CHECK(owner.GetIDataObject(FALSE) == nullptr);
    }
    CHECK(CountOf(data) == 2);
    data->Release();
    data->Release();
}

TEST_CASE("in clipboard mode, availability is asked without the clipboard's data object")
{
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 2);
    std::memcpy(GlobalLock(text), "x", 2);
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();

    const ImportPatch fetch("ole32.dll", "OleGetClipboard", &CountClipboardFetch);
    clipboardFetches = 0;
    COleDataReader reader;
    CHECK(reader.AttachClipboard());
    CHECK(reader.HasFormat(CF_TEXT));
    CHECK_FALSE(reader.HasFormat(CF_DIB));
    CHECK(clipboardFetches == 0);

    // Reading fetches it; a failed fetch leaves the reader in clipboard mode.
    CHECK(reader.GetDataAsGlobal(CF_TEXT) == nullptr);
    CHECK(clipboardFetches == 1);
    CHECK(reader.HasFormat(CF_TEXT));

    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}
