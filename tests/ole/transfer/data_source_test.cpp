#include <support/apartments.h>
#include <support/com_rules.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/mem_file.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/ole_module.h>

#include <cstring>
#include <string>

using namespace Ryk;
using namespace Test;

namespace {

// A format of its own: the system would treat text formats as text when the clipboard keeps them.
const CLIPFORMAT Delayed = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Ten Bytes"));
constexpr CLIPFORMAT Cached = CF_UNICODETEXT;
constexpr CLIPFORMAT Accepted = CF_DIB;

/// Renders ten bytes through a file, and notes what SetData hands it.
class CTenBytesSource : public COleDataSource {
public:
    int accepted = 0;

protected:
    BOOL OnRenderToFile(FORMATETC* request, CFile* file) override
    {
        if (request->cfFormat != Delayed)
            return FALSE;
        file->Write("0123456789", 10);
        return TRUE;
    }
    BOOL OnAcceptData(FORMATETC* /*request*/, STGMEDIUM* medium, BOOL release) override
    {
        ++accepted;
        if (release)
            ReleaseStgMedium(medium);
        return TRUE;
    }
};

HGLOBAL GlobalText(const char* text)
{
    const std::size_t bytes = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text, bytes);
    GlobalUnlock(memory);
    return memory;
}

std::string TextOf(HGLOBAL memory)
{
    std::string text(static_cast<const char*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    return text;
}

DVTARGETDEVICE* PrinterDevice()
{
    auto* device = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(sizeof(DVTARGETDEVICE)));
    std::memset(device, 0, sizeof(DVTARGETDEVICE));
    device->tdSize = sizeof(DVTARGETDEVICE);
    return device;
}

/// A source with one reference, released at the end.
struct CHeldSource {
    CTenBytesSource* source = new CTenBytesSource;
    IDataObject* data = &source->m_xDataObject;
    ~CHeldSource() { data->Release(); }
};

} // namespace

TEST_CASE("a delayed format arrives as the bytes written, and an unknown one is refused")
{
    CHeldSource held;
    held.source->DelayRenderData(Delayed);

    FORMATETC request = YexDefaultFormatEtc(Delayed, TYMED_HGLOBAL);
    STGMEDIUM medium{};
    REQUIRE(held.data->GetData(&request, &medium) == S_OK);
    CHECK(medium.tymed == TYMED_HGLOBAL);
    CHECK(medium.pUnkForRelease == nullptr);
    CHECK(GlobalSize(medium.hGlobal) == 10);
    CHECK(std::memcmp(GlobalLock(medium.hGlobal), "0123456789", 10) == 0);
    GlobalUnlock(medium.hGlobal);
    CHECK((GlobalFlags(medium.hGlobal) & GMEM_LOCKCOUNT) == 0);
    ReleaseStgMedium(&medium);

    FORMATETC unknown = YexDefaultFormatEtc(CF_BITMAP);
    STGMEDIUM untouched{};
    untouched.tymed = TYMED_GDI;
    CHECK(held.data->GetData(&unknown, &untouched) == DV_E_FORMATETC);
    CHECK(untouched.tymed == TYMED_GDI);
    CHECK(held.data->QueryGetData(&unknown) == DV_E_FORMATETC);
    CHECK(held.data->QueryGetData(&request) == S_OK);
    // A format is offered only in the media named for it.
    FORMATETC otherMedium = YexDefaultFormatEtc(Delayed, TYMED_ISTORAGE);
    CHECK(held.data->QueryGetData(&otherMedium) == DV_E_FORMATETC);

    SUBCASE("into a caller's stream, which keeps its reference")
    {
        IStream* stream = nullptr;
        REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK);
        FORMATETC streamRequest = YexDefaultFormatEtc(Delayed, TYMED_ISTREAM);
        held.source->DelayRenderFileData(Delayed);
        STGMEDIUM callers{};
        callers.tymed = TYMED_ISTREAM;
        callers.pstm = stream;
        CHECK(held.data->GetDataHere(&streamRequest, &callers) == S_OK);
        STATSTG status{};
        stream->Stat(&status, STATFLAG_NONAME);
        CHECK(status.cbSize.QuadPart == 10);
        CHECK(ReferenceCount(stream) == 1);
        stream->Release();
    }
    SUBCASE("into a caller's memory, which keeps its size")
    {
        HGLOBAL callersMemory = GlobalAlloc(GMEM_MOVEABLE, 64);
        STGMEDIUM callers{};
        callers.tymed = TYMED_HGLOBAL;
        callers.hGlobal = callersMemory;
        CHECK(held.data->GetDataHere(&request, &callers) == S_OK);
        CHECK(callers.hGlobal == callersMemory);
        CHECK(GlobalSize(callersMemory) == 64);
        CHECK((GlobalFlags(callersMemory) & GMEM_LOCKCOUNT) == 0);
        CHECK(std::memcmp(GlobalLock(callersMemory), "0123456789", 10) == 0);
        GlobalUnlock(callersMemory);
        GlobalFree(callersMemory);
    }
    SUBCASE("the reader copies it into memory of its own")
    {
        held.data->AddRef();
        COleDataReader reader;
        reader.Attach(held.data);
        HGLOBAL memory = reader.GetDataAsGlobal(Delayed);
        REQUIRE(memory);
        CHECK(GlobalSize(memory) == 10);
        GlobalFree(memory);
        CHECK(reader.GetDataAsGlobal(CF_BITMAP) == nullptr);
    }
}

TEST_CASE("caching a format again reuses its entry, but only for the same device")
{
    CHeldSource held;
    held.source->CacheGlobalData(Cached, GlobalText("screen"));
    held.source->CacheGlobalData(Cached, GlobalText("screen again"));

    FORMATETC printer = YexDefaultFormatEtc(Cached);
    printer.ptd = PrinterDevice();
    FORMATETC printerRequest = printer;
    printerRequest.ptd = PrinterDevice();

    // With no entry of its own, the printer is served the screen's data.
    COleDataReader reader;
    held.data->AddRef();
    reader.Attach(held.data);
    HGLOBAL served = reader.GetDataAsGlobal(Cached, &printerRequest);
    REQUIRE(served);
    CHECK(TextOf(served) == "screen again");
    GlobalFree(served);

    held.source->CacheGlobalData(Cached, GlobalText("printer"), &printer);
    HGLOBAL forPrinter = reader.GetDataAsGlobal(Cached, &printerRequest);
    HGLOBAL forScreen = reader.GetDataAsGlobal(Cached);
    REQUIRE(forPrinter);
    REQUIRE(forScreen);
    CHECK(TextOf(forPrinter) == "printer");
    CHECK(TextOf(forScreen) == "screen again");
    GlobalFree(forPrinter);
    GlobalFree(forScreen);

    reader.BeginEnumFormats();
    int formats = 0;
    FORMATETC listed{};
    while (reader.GetNextFormat(&listed)) {
        CHECK(listed.cfFormat == Cached);
        CoTaskMemFree(listed.ptd);
        ++formats;
    }
    CHECK(formats == 2);
    CHECK_FALSE(reader.GetNextFormat(&listed));
    CoTaskMemFree(printerRequest.ptd);
}

TEST_CASE("a cached file stays the source's when a consumer releases its copy")
{
    const ScratchFile file("kept");
    {
        CHeldSource held;
        STGMEDIUM cached{};
        cached.tymed = TYMED_FILE;
        cached.lpszFileName = YexCopyStringToTaskMem(file.Path());
        held.source->CacheData(CF_HDROP, &cached);

        FORMATETC request = YexDefaultFormatEtc(CF_HDROP, TYMED_FILE);
        STGMEDIUM copy{};
        REQUIRE(held.data->GetData(&request, &copy) == S_OK);
        CHECK(copy.tymed == TYMED_FILE);
        CHECK(std::wstring(copy.lpszFileName) == file.Path());
        CHECK(copy.pUnkForRelease != nullptr);
        ReleaseStgMedium(&copy);
        CHECK(GetFileAttributesW(file.Path()) != INVALID_FILE_ATTRIBUTES);

        COleDataReader reader;
        held.data->AddRef();
        reader.Attach(held.data);
        CFile* opened = reader.GetFileData(CF_HDROP, &request);
        REQUIRE(opened);
        char bytes[4] = {};
        CHECK(opened->Read(bytes, 4) == 4);
        CHECK(std::string(bytes, 4) == "kept");
        delete opened;
        CHECK(GetFileAttributesW(file.Path()) != INVALID_FILE_ATTRIBUTES);
    }
    // The medium was the source's, and went with it.
    CHECK(GetFileAttributesW(file.Path()) == INVALID_FILE_ATTRIBUTES);
}

TEST_CASE("formats for SetData are listed apart, accepted, and advice is refused")
{
    CHeldSource held;
    held.source->DelayRenderData(Delayed);
    held.source->DelaySetData(Accepted);

    IEnumFORMATETC* formats = nullptr;
    REQUIRE(held.data->EnumFormatEtc(DATADIR_SET, &formats) == S_OK);
    CheckComRules(formats, {{IID_IEnumFORMATETC}, {IID_IDataObject}});
    FORMATETC listed[2]{};
    ULONG fetched = 0;
    CHECK(formats->Next(2, listed, &fetched) == S_FALSE);
    CHECK(fetched == 1);
    CHECK(listed[0].cfFormat == Accepted);
    CHECK(listed[0].tymed == static_cast<DWORD>(-1));
    formats->Release();

    FORMATETC offer = YexDefaultFormatEtc(Accepted, TYMED_HGLOBAL);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = GlobalText("dib");
    CHECK(held.data->SetData(&offer, &medium, TRUE) == S_OK);
    CHECK(held.source->accepted == 1);
    FORMATETC refused = YexDefaultFormatEtc(Delayed, TYMED_HGLOBAL);
    CHECK(held.data->SetData(&refused, &medium, FALSE) == DV_E_FORMATETC);

    DWORD connection = 7;
    CHECK(held.data->DAdvise(&offer, 0, nullptr, &connection) == OLE_E_ADVISENOTSUPPORTED);
    CHECK(connection == 0);
    CHECK(held.data->DUnadvise(1) == OLE_E_ADVISENOTSUPPORTED);
    FORMATETC canonical{};
    CHECK(held.data->GetCanonicalFormatEtc(&offer, &canonical) == DATA_S_SAMEFORMATETC);
}

TEST_CASE("the data source keeps the rules of COM")
{
    CHeldSource held;
    CheckComRules(held.data, {{IID_IDataObject}, {IID_IDropSource, IID_IEnumFORMATETC}});
}

TEST_CASE("the clipboard holds the source until it is flushed or the source goes")
{
    const OleApartment ole;
    auto* source = new CTenBytesSource;
    source->DelayRenderData(Delayed);
    source->SetClipboard();
    CHECK(COleDataSource::GetClipboardOwner() == source);

    COleDataReader reader;
    reader.AttachClipboard();
    CHECK(reader.HasFormat(Delayed));
    CHECK(reader.GetIDataObject(FALSE) != nullptr);

    // The clipboard keeps a copy of the data, and lets go of the source.
    COleDataSource::FlushClipboard();
    CHECK(YexGetOleState()->m_pClipboardSource == nullptr);
    CHECK(COleDataSource::GetClipboardOwner() == nullptr);
    reader.Release();
    reader.AttachClipboard();
    HGLOBAL copy = reader.GetDataAsGlobal(Delayed);
    REQUIRE(copy);
    CHECK(std::string(static_cast<const char*>(GlobalLock(copy)), 10) == "0123456789");
    GlobalUnlock(copy);
    GlobalFree(copy);
    reader.Release();
    OleSetClipboard(nullptr);
}

TEST_CASE("OLE's end flushes this process's clipboard data, and a source that goes is forgotten")
{
    const OleApartment ole;
    auto* source = new CTenBytesSource;
    source->DelayRenderData(Delayed);
    source->SetClipboard();
    YexUninitializeOle(TRUE);
    CHECK(YexGetOleState()->m_pClipboardSource == nullptr);
    CHECK(IsClipboardFormatAvailable(Delayed));

    auto* replaced = new CTenBytesSource;
    replaced->CacheGlobalData(Cached, GlobalText("gone"));
    replaced->SetClipboard();
    CHECK(YexGetOleState()->m_pClipboardSource == replaced);
    // The clipboard lets go of the source, whose end clears the field.
    CHECK(OleSetClipboard(nullptr) == S_OK);
    CHECK(YexGetOleState()->m_pClipboardSource == nullptr);
}
