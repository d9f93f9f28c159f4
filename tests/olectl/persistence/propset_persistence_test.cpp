/*
 * Checks how a control's state travels as an OLE property set, both byte by byte and by loading it
 * into other controls. A set is taken through IDataObject or SavePropsetToMedium, held in a stream
 * or a storage, and given back through SetData, LoadPropsetFromMedium or IPersistStorage. The
 * storage tests also cover the choice between property set and archive, a missing stream, and a
 * save that can be skipped. After a failed or damaged load, CanInvoke shows that the control is
 * usable again.
 */
#include "stock_control.h"

#include <support/faults.h>

#include <corvexwin/olectl/prop_set.h>

#include <cstring>

using namespace Ryk;
using namespace Test;

namespace {

constexpr GUID ControlPropertiesFormat = {
    0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
/// Where the first section of a set with one section starts: the header and the section table.
constexpr DWORD FirstSectionOffset = 48;
// The set header takes 28 bytes and the section's format id 16, so the section's offset is the
// DWORD at 44, and the section itself follows at 48.
constexpr std::size_t SectionTableOffsetField = 44;

CLIPFORMAT PropsetFormat()
{
    // Registering the same name again gives the same format number, so this matches the format
    // that the control registers under that name.
    return static_cast<CLIPFORMAT>(
        RegisterClipboardFormatW(L"{FB8F0821-0164-101B-84ED-08002B2EC713}"));
}

FORMATETC PropsetRequest(DWORD media)
{
    return FORMATETC{PropsetFormat(), nullptr, DVASPECT_CONTENT, -1, media};
}

CInterfacePtr<IDataObject> DataOf(IUnknown* control)
{
    CInterfacePtr<IDataObject> data;
    data.QueryFrom(control, IID_IDataObject);
    REQUIRE(data);
    return data;
}

void Rewind(IStream* stream)
{
    const LARGE_INTEGER start{};
    REQUIRE(SUCCEEDED(stream->Seek(start, STREAM_SEEK_SET, nullptr)));
}

CInterfacePtr<IPersistStorage> StoragePersistence(IUnknown* control)
{
    CInterfacePtr<IPersistStorage> persist;
    persist.QueryFrom(control, IID_IPersistStorage);
    REQUIRE(persist);
    return persist;
}

} // namespace

TEST_CASE("the property set of a control names its properties and gives them back")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    control->SetText(L"Hi");

    FORMATETC request = PropsetRequest(TYMED_ISTREAM);
    STGMEDIUM medium{};
    REQUIRE(DataOf(control->Unknown())->GetData(&request, &medium) == S_OK);
    REQUIRE(medium.tymed == TYMED_ISTREAM);
    const Bytes image = StreamBytes(medium.pstm);
    REQUIRE(image.size() > FirstSectionOffset);
    CHECK(Bytes(image.begin(), image.begin() + 4) == Hex("FE FF 00 00"));
    DWORD sectionOffset = 0;
    std::memcpy(&sectionOffset, image.data() + SectionTableOffsetField, sizeof sectionOffset);
    CHECK(sectionOffset == FirstSectionOffset);
    // The section's count, its table in the order of the exchange with the dictionary last, and
    // the values behind it: the extent, the stock mask and the caption in ANSI, padded to 4.
    const std::size_t tableStart = FirstSectionOffset + 4;
    // The section starts with its size, which is skipped here, then the count at 4 and pairs of id
    // and offset from 8. Five pairs end at 8 + 5 * 8 = 48, which is the first offset, 0x30.
    // Offsets count from the start of the section.
    CHECK(Bytes(image.begin() + tableStart, image.begin() + tableStart + 44) ==
          Hex("05000000 00010000 30000000 01010000 38000000 02010000 40000000"
              "03010000 48000000 00000000 54000000"));
    const std::size_t valuesStart = FirstSectionOffset + 0x30;
    // Each value is a type and its data: type 3 is a 32-bit integer, so the first three take 8
    // bytes each. The caption has type 8 and length 3, which counts the terminator of "Hi", and
    // one byte of padding. It takes 12 bytes, from 0x48 to the dictionary at 0x54.
    CHECK(Bytes(image.begin() + valuesStart, image.begin() + valuesStart + 36) ==
          Hex("03000000 560A0000 03000000 2B050000 03000000 42000000 08000000 03000000 48690000"));

    CPropSet set;
    REQUIRE(set.ReadFromStream(StreamOf(image).Get()));
    CPropSetSection* section = set.GetSection(ControlPropertiesFormat);
    REQUIRE(section);
    const std::vector<std::pair<const wchar_t*, DWORD>> names{
        {L"_extentx", 256}, {L"_extenty", 257}, {L"_stockprops", 258}, {L"caption", 259}};
    for (const auto& [name, expected] : names) {
        DWORD id = 0;
        CHECK(section->GetID(name, &id));
        CHECK(id == expected);
    }

    control->SetText(L"changed");
    // The stream's position is shared by all who use this pointer, so it goes back to the start
    // for SetData to read the whole set.
    Rewind(medium.pstm);
    // FALSE leaves the medium with the caller, which releases it below.
    CHECK(DataOf(control->Unknown())->SetData(&request, &medium, FALSE) == S_OK);
    CHECK(control->InternalGetText() == L"Hi");
    CHECK_FALSE(control->IsModified());
    ReleaseStgMedium(&medium);
}

TEST_CASE("a storage medium holds the set in its Contents stream")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    control->SetText(L"in storage");
    FORMATETC request = PropsetRequest(TYMED_ISTORAGE | TYMED_ISTREAM);
    STGMEDIUM medium{};
    REQUIRE(DataOf(control->Unknown())->GetData(&request, &medium) == S_OK);
    // With both media allowed, the control picks the storage.
    REQUIRE(medium.tymed == TYMED_ISTORAGE);

    Owned<CCaptionControl> other;
    CHECK(other->LoadPropsetFromMedium(&medium, ControlPropertiesFormat));
    CHECK(other->InternalGetText() == L"in storage");
    CHECK(other->IsLoadedSinceSiteSet());
    ReleaseStgMedium(&medium);

    FORMATETC global = PropsetRequest(TYMED_HGLOBAL);
    STGMEDIUM none{};
    CHECK_FALSE(control->SavePropsetToMedium(&global, &none, ControlPropertiesFormat));
}

TEST_CASE("a storage marked as a property set loads as one, and an archive save clears the mark")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    control->SetText(L"marked");
    auto storage = NewStorage();
    FORMATETC request = PropsetRequest(TYMED_ISTORAGE);
    STGMEDIUM medium{};
    medium.tymed = TYMED_ISTORAGE;
    // The medium only borrows the storage, which the smart pointer releases, so ReleaseStgMedium
    // is not called on it.
    medium.pstg = storage.Get();
    REQUIRE(control->SavePropsetToMedium(&request, &medium, ControlPropertiesFormat));
    // The clipboard format written here is the mark by which Load knows to read a property set.
    REQUIRE(SUCCEEDED(WriteFmtUserTypeStg(storage.Get(), PropsetFormat(), nullptr)));

    Owned<CCaptionControl> reader;
    CHECK(StoragePersistence(reader->Unknown())->Load(storage.Get()) == S_OK);
    CHECK(reader->InternalGetText() == L"marked");

    reader->SetText(L"archived");
    // If the mark outlived this save, the next load would take the archived state for a property
    // set.
    CHECK(StoragePersistence(reader->Unknown())->Save(storage.Get(), FALSE) == S_OK);
    Owned<CCaptionControl> again;
    CHECK(StoragePersistence(again->Unknown())->Load(storage.Get()) == S_OK);
    CHECK(again->InternalGetText() == L"archived");
}

TEST_CASE("a storage without the control's stream fails the load, which still ends")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    auto storage = NewStorage();
    CHECK(StoragePersistence(control->Unknown())->Load(storage.Get()) == STG_E_FILENOTFOUND);
    // Events and calls are held off during a load, so this fails if the error path leaves the load
    // open.
    CHECK(control->CanInvoke(DISPID_UNKNOWN));
}

TEST_CASE("a storage save that is the same as the load writes nothing while all is clean")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    auto persist = StoragePersistence(control->Unknown());
    auto storage = NewStorage();
    REQUIRE(persist->InitNew(storage.Get()) == S_OK);
    control->SetText(L"dirty");
    CHECK(persist->IsDirty() == S_OK);
    REQUIRE(persist->Save(storage.Get(), TRUE) == S_OK);
    // Save alone does not end the exchange; the clean state is checked after SaveCompleted. Null
    // means that the control keeps the storage it has.
    REQUIRE(persist->SaveCompleted(nullptr) == S_OK);
    CHECK(persist->IsDirty() == S_FALSE);

    // With the stream removed, a save that wrote anything would create it again, so its absence
    // afterwards proves that nothing was written.
    REQUIRE(storage->DestroyElement(L"Contents") == S_OK);
    CHECK(persist->Save(storage.Get(), TRUE) == S_OK);
    CInterfacePtr<IStream> contents;
    CHECK(storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                              contents.Receive()) == STG_E_FILENOTFOUND);
}

TEST_CASE("altered property sets load or fail, and leave the control initialised")
{
    OleApartment ole;
    Owned<CStockControl> control;
    control->SetText(L"set");
    FORMATETC request = PropsetRequest(TYMED_ISTREAM);
    STGMEDIUM medium{};
    REQUIRE(control->SavePropsetToMedium(&request, &medium, ControlPropertiesFormat));
    const Bytes image = StreamBytes(medium.pstm);
    ReleaseStgMedium(&medium);
    LoadMutations(image, 120, [](const Bytes& bytes) {
        Owned<CStockControl> loaded;
        STGMEDIUM given{};
        given.tymed = TYMED_ISTREAM;
        auto stream = StreamOf(bytes);
        given.pstm = stream.Get();
        // The result is not checked, as an altered set may load or fail. The medium borrows the
        // stream, so it is not released here.
        loaded->LoadPropsetFromMedium(&given, ControlPropertiesFormat);
        CHECK(loaded->CanInvoke(DISPID_UNKNOWN));
    });
}
