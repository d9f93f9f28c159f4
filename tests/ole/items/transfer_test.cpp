#include "items_fixture.h"

#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/ole_module.h>

#include <cstring>

using namespace Ryk;
using namespace Test;

namespace {

std::wstring FormatName(CLIPFORMAT format)
{
    wchar_t name[128] = {};
    GetClipboardFormatNameW(format, name, 128);
    return name;
}

/// The names of the formats that the source offers, in order.
std::vector<std::wstring> OfferedFormats(COleDataSource* source)
{
    CInterfacePtr<IEnumFORMATETC> formats;
    REQUIRE(source->m_xDataObject.EnumFormatEtc(DATADIR_GET, formats.Receive()) == S_OK);
    std::vector<std::wstring> names;
    FORMATETC format{};
    while (formats->Next(1, &format, nullptr) == S_OK) {
        names.push_back(FormatName(format.cfFormat));
        CoTaskMemFree(format.ptd);
    }
    return names;
}

/// Puts memory of each format on the clipboard, which holds nothing else then.
void FillClipboard(std::initializer_list<CLIPFORMAT> formats)
{
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    for (const CLIPFORMAT format : formats)
        SetClipboardData(format, GlobalAlloc(GMEM_MOVEABLE, 16));
    CloseClipboard();
}

HGLOBAL MetafilePicture()
{
    HDC recorder = CreateMetaFileW(nullptr);
    Rectangle(recorder, 0, 0, 10, 10);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(memory));
    *picture = {MM_ANISOTROPIC, 100, 100, CloseMetaFile(recorder)};
    GlobalUnlock(memory);
    return memory;
}

/// A printer device of a name of its own, without device mode.
std::vector<BYTE> PrinterDevice(const wchar_t* device)
{
    const std::wstring names[] = {L"winspool", device, L"FILE:"};
    std::vector<BYTE> bytes(sizeof(DVTARGETDEVICE));
    std::vector<WORD> offsets;
    for (const std::wstring& name : names) {
        offsets.push_back(static_cast<WORD>(bytes.size()));
        const auto* text = reinterpret_cast<const BYTE*>(name.c_str());
        bytes.insert(bytes.end(), text, text + (name.size() + 1) * sizeof(wchar_t));
    }
    auto* header = reinterpret_cast<DVTARGETDEVICE*>(bytes.data());
    header->tdSize = static_cast<DWORD>(bytes.size());
    header->tdDriverNameOffset = offsets[0];
    header->tdDeviceNameOffset = offsets[1];
    header->tdPortNameOffset = offsets[2];
    header->tdExtDevmodeOffset = 0;
    return bytes;
}

/// The number of the object's cached pictures that are for a device.
int CachedForDevices(COleClientItem& item)
{
    const auto cache = YexQuery<IOleCache>(item.m_lpObject);
    CInterfacePtr<IEnumSTATDATA> entries;
    REQUIRE(cache->EnumCache(entries.Receive()) == S_OK);
    int count = 0;
    STATDATA entry{};
    while (entries->Next(1, &entry, nullptr) == S_OK) {
        count += entry.formatetc.ptd != nullptr;
        CoTaskMemFree(entry.formatetc.ptd);
        if (entry.pAdvSink)
            entry.pAdvSink->Release();
    }
    return count;
}

} // namespace

TEST_CASE("a copied item offers its object and descriptor, and another process pastes it")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote(L"copied");
    item->CopyToClipboard();
    COleDataSource* source = COleDataSource::GetClipboardOwner();
    REQUIRE(source != nullptr);
    CHECK(YexGetOleState()->m_pClipboardSource == source);
    const std::vector<std::wstring> offered = OfferedFormats(source);
    REQUIRE(offered.size() >= 2);
    CHECK(offered[0] == L"Embedded Object");
    CHECK(offered[1] == L"Object Descriptor");
    CHECK(std::find(offered.begin(), offered.end(), L"Link Source") == offered.end());
    CHECK(COleClientItem::CanPaste());

    // The other process reads the formats from the clipboard itself.
    OleFlushClipboard();
    const ProgramOutcome paste = RunTestProgram(L"note_paste.exe", L"");
    CHECK(paste.exitCode == 0);
    CHECK(paste.output.substr(0, paste.output.find_first_of("\r\n")) ==
          "type 2, number 1, text \"copied\"");
}

TEST_CASE("the descriptor tells the object's class, aspect and size in HIMETRIC")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    POINT offset{0, 0};
    SIZE size{96, 48};
    STGMEDIUM medium{};
    const LONG references = item->m_nReferences;
    item->GetObjectDescriptorData(&offset, &size, &medium);
    CHECK(item->m_nReferences == references);
    REQUIRE(medium.tymed == TYMED_HGLOBAL);
    const auto* descriptor = static_cast<const OBJECTDESCRIPTOR*>(GlobalLock(medium.hGlobal));
    CHECK(IsEqualCLSID(descriptor->clsid, Notes::NoteId));
    CHECK(descriptor->dwDrawAspect == DVASPECT_CONTENT);
    CHECK(descriptor->sizel.cx == MulDiv(96, 2540, GetDeviceCaps(GetDC(nullptr), LOGPIXELSX)));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
}

TEST_CASE("what the clipboard holds decides whether it can be pasted")
{
    CContainerCase test;
    const CLIPFORMAT native = YexGetOleClipboardFormat(OleClipboardFormat::Native);
    const CLIPFORMAT ownerLink = YexGetOleClipboardFormat(OleClipboardFormat::OwnerLink);
    const CLIPFORMAT linkSource = YexGetOleClipboardFormat(OleClipboardFormat::LinkSource);
    const struct {
        std::initializer_list<CLIPFORMAT> formats;
        bool paste;
        bool pasteLink;
    } cases[] = {
        {{native}, false, false},    {{native, ownerLink}, true, false}, {{CF_DIB}, true, false},
        {{linkSource}, false, true}, {{CF_TEXT}, false, false},
    };
    for (const auto& entry : cases) {
        FillClipboard(entry.formats);
        CHECK(COleClientItem::CanPaste() == entry.paste);
        CHECK(COleClientItem::CanPasteLink() == entry.pasteLink);
    }
}

TEST_CASE("a data object with only a picture can make a static item but no link")
{
    CContainerCase test;
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_METAFILEPICT, MetafilePicture());
    COleDataReader data;
    data.Attach(source->m_xDataObject.NewReference());
    CHECK(COleClientItem::CanCreateFromData(&data));
    CHECK_FALSE(COleClientItem::CanCreateLinkFromData(&data));
    source->ReleaseSelf();

    COleDataReader empty;
    CHECK_FALSE(COleClientItem::CanCreateFromData(&empty));
}

TEST_CASE("an embedded item copied with its link offers no link that its document cannot name")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    COleDataSource* source = item->CreateDataSource(TRUE);
    const std::vector<std::wstring> offered = OfferedFormats(source);
    CHECK(std::find(offered.begin(), offered.end(), L"Link Source") == offered.end());
    source->ReleaseSelf();

    COleDataReader data;
    item->AttachDataObject(data);
    CHECK(data.HasFormat(NoteTextFormat()));
}

TEST_CASE("the printer picture is cached once for a device, and removed again for none")
{
    CContainerCase test;
    CNoteItem* item = test.NewNote();
    const std::vector<BYTE> first = PrinterDevice(L"First Printer");
    const auto* firstDevice = reinterpret_cast<const DVTARGETDEVICE*>(first.data());
    CHECK(CachedForDevices(*item) == 0);
    CHECK(item->SetPrintDevice(firstDevice));
    CHECK(CachedForDevices(*item) == 1);
    CHECK(item->SetPrintDevice(firstDevice));
    CHECK(CachedForDevices(*item) == 1);
    CHECK(item->SetPrintDevice(static_cast<const DVTARGETDEVICE*>(nullptr)));
    CHECK(CachedForDevices(*item) == 0);

    // The document hands its device to every item.
    CHECK(test.document->SetTargetDevice(const_cast<DVTARGETDEVICE*>(firstDevice)));
    CHECK(std::memcmp(test.document->GetTargetDevice(), firstDevice, first.size()) == 0);
    CHECK(CachedForDevices(*item) == 1);
}
