#include "font_description.h"
#include "memory_bag.h"

#include <support/apartments.h>
#include <support/faults.h>
#include <support/import_patch.h>
#include <support/memory_streams.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/mem_file.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/picture_holder.h>
#include <corvexwin/olectl/prop_exchange.h>
#include <corvexwin/olectl/prop_set.h>

#include <cstring>

using namespace Ryk;
using namespace Test;

namespace {

/// The format id and clipboard format of a control's own property set.
constexpr GUID ControlProperties = {
    0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
constexpr CLSID GaugeClass = {
    0x5a1e7c20, 0x3b4d, 0x4e6f, {0x8a, 0x90, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5, 0x06}};

HGLOBAL MakeBlob(const Bytes& bytes)
{
    HGLOBAL blob = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 4);
    auto* memory = static_cast<BYTE*>(GlobalLock(blob));
    const DWORD count = static_cast<DWORD>(bytes.size());
    memcpy(memory, &count, 4);
    memcpy(memory + 4, bytes.data(), bytes.size());
    GlobalUnlock(blob);
    return blob;
}

Bytes BlobBytes(HGLOBAL blob)
{
    if (!blob)
        return {};
    const auto* memory = static_cast<const BYTE*>(GlobalLock(blob));
    DWORD count = 0;
    memcpy(&count, memory, 4);
    Bytes bytes(memory + 4, memory + 4 + count);
    GlobalUnlock(blob);
    return bytes;
}

/// A lock that fails, as it may when memory runs out.
LPVOID WINAPI RefusedLock(HGLOBAL /*memory*/)
{
    return nullptr;
}

constexpr wchar_t ChangedFace[] = L"Liberation Mono";

/// A font reports the face and size that the system gave it, so the default describes a font as
/// the system makes it.
FONTDESC RealizedFont()
{
    static std::wstring face;
    FONTDESC description{};
    description.cbSizeofstruct = sizeof description;
    description.lpstrName = const_cast<LPOLESTR>(L"Liberation Sans");
    description.cySize.int64 = 120000;
    description.sWeight = FW_NORMAL;
    description.sCharset = ANSI_CHARSET;
    CInterfacePtr<IFont> font;
    REQUIRE(SUCCEEDED(OleCreateFontIndirect(&description, IID_IFont, font.ReceiveVoid())));
    return Describe(font.Get(), face);
}

const FONTDESC& DefaultFont()
{
    static const FONTDESC description = RealizedFont();
    return description;
}

/// A control's persistent properties, as its DoPropExchange would name them.
struct CSampleProperties {
    CSampleProperties() = default;
    CSampleProperties(const CSampleProperties&) = delete;
    ~CSampleProperties()
    {
        if (blob)
            GlobalFree(blob);
    }

    void Exchange(CPropExchange* exchange)
    {
        PEX_Short(exchange, L"Number", number, short{7});
        PEX_Long(exchange, L"Value", value, 50L);
        PEX_Bool(exchange, L"Enabled", enabled, TRUE);
        PEX_Double(exchange, L"Ratio", ratio, 0.5);
        PEX_Currency(exchange, L"Price", price, CY{{1, 0}});
        PEX_String(exchange, L"Caption", caption, CString(L"Hi"));
        PEX_String(exchange, L"Label", label, L"none");
        PEX_Blob(exchange, L"Data", blob);
        PEX_Font(exchange, L"Font", font, &DefaultFont());
        PEX_Picture(exchange, L"Picture", picture);
    }

    void Change()
    {
        number = -3;
        value = 0x12345678;
        enabled = FALSE;
        ratio = 2.25;
        price.int64 = 123456;
        caption = L"Gauge";
        label = L"needle";
        blob = MakeBlob({1, 2, 3});
        REQUIRE(SUCCEEDED(font.InitializeFont()));
        CBstrHolderless::Rename(font, ChangedFace);
        REQUIRE(picture.MakeFromBitmap(CreateBitmap(3, 2, 1, 1, nullptr), nullptr, TRUE));
    }

    void CheckChanged() const
    {
        CHECK(number == -3);
        CHECK(value == 0x12345678);
        CHECK(enabled == FALSE);
        CHECK(ratio == 2.25);
        CHECK(price.int64 == 123456);
        CHECK(caption == L"Gauge");
        CHECK(label == L"needle");
        CHECK(BlobBytes(blob) == Bytes{1, 2, 3});
        REQUIRE(font.m_pFont);
        BSTR name = nullptr;
        font.m_pFont->get_Name(&name);
        CHECK(std::wstring(name) == ChangedFace);
        SysFreeString(name);
        CHECK(picture.GetPictureType() == PICTYPE_BITMAP);
    }

    struct CBstrHolderless {
        static void Rename(CFontHolder& holder, const wchar_t* face)
        {
            BSTR text = SysAllocString(face);
            holder.m_pFont->put_Name(text);
            SysFreeString(text);
        }
    };

    short number = 0;
    long value = 0;
    BOOL enabled = FALSE;
    double ratio = 0;
    CY price{};
    CString caption;
    CString label;
    HGLOBAL blob = nullptr;
    CFontHolder font{nullptr};
    CControlPicture picture;
};

Bytes Stored(const std::function<void(CPropExchange*)>& exchange)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store);
        CArchivePropExchange properties(archive);
        exchange(&properties);
        archive.Close();
    }
    const DWORD length = file.GetLength();
    Bytes bytes(length);
    file.SeekToBegin();
    file.Read(bytes.data(), length);
    return bytes;
}

void Loaded(Bytes bytes, const std::function<void(CPropExchange*)>& exchange)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::Load);
    CArchivePropExchange properties(archive);
    exchange(&properties);
}

CInterfacePtr<IStream> WrittenSet(CPropSet& set)
{
    CInterfacePtr<IStream> stream = NewStream();
    REQUIRE(set.WriteToStream(stream.Get()));
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}

DWORD DwordAt(const Bytes& bytes, size_t offset)
{
    DWORD value = 0;
    memcpy(&value, bytes.data() + offset, 4);
    return value;
}

} // namespace

TEST_CASE("the reset exchange gives every property its default")
{
    OleApartment ole;
    CSampleProperties properties;
    properties.Change();
    HGLOBAL defaultBlob = MakeBlob({9, 8});
    CResetPropExchange reset;
    properties.Exchange(&reset);
    CHECK(PEX_Blob(&reset, L"Data", properties.blob, defaultBlob));
    GlobalFree(defaultBlob);

    CHECK(properties.number == 7);
    CHECK(properties.value == 50);
    CHECK(properties.enabled == TRUE);
    CHECK(properties.ratio == 0.5);
    CHECK(properties.price.int64 == 1);
    CHECK(properties.caption == L"Hi");
    CHECK(properties.label == L"none");
    CHECK(BlobBytes(properties.blob) == Bytes{9, 8});
    // A picture without a default is null.
    CHECK(properties.font.IsSameFont(&DefaultFont(), nullptr));
    CHECK(properties.picture.GetPictureType() == PICTYPE_UNINITIALIZED);
    long noDefault = 4;
    CHECK_FALSE(PEX_Long(&reset, L"Value", noDefault));
    CHECK(noDefault == 4);
}

TEST_CASE("in the asynchronous pass only the version takes part")
{
    CSampleProperties properties;
    CAsyncPropExchange pass(3);
    long value = 9;
    CHECK(PEX_Long(&pass, L"Value", value));
    CHECK(value == 9);
    properties.Exchange(&pass);
    CHECK(properties.caption.IsEmpty());
    DWORD version = 0;
    CHECK(pass.ExchangeVersionValue(version, 7, TRUE));
    CHECK(version == 3);
    CHECK_FALSE(pass.ExchangeSimpleValue(L"Value", VT_I4, &value, nullptr));
}

TEST_CASE("the archive exchange writes every value in its fixed layout")
{
    short number = 0x0102;
    BOOL flag = 0x1FF;
    CY price{};
    price.Lo = 0x11223344;
    price.Hi = 0x55667788;
    CString text(L"ab");
    HGLOBAL none = nullptr;
    IUnknown* nothing = nullptr;
    CInterfacePtr<IStream> someDefault;
    REQUIRE(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, someDefault.Receive())));
    const auto exchange = [&](CPropExchange* archive) {
        PEX_Short(archive, L"Number", number, short{5});
        PEX_Bool(archive, L"Flag", flag);
        PEX_Currency(archive, L"Price", price);
        PEX_String(archive, L"Text", text);
        PEX_Blob(archive, L"Data", none);
        PEX_Object(archive, L"WithDefault", nothing, IID_IUnknown, someDefault.Get());
        PEX_Object(archive, L"WithoutDefault", nothing, IID_IUnknown);
    };
    const Bytes stored = Stored(exchange);
    CHECK(stored == Hex("0201 FF 44332211 88776655 FFFEFF02 61006200 00000000"
                        "00 00000000000000000000000000000000 FF"));

    number = 0;
    flag = 0x7F7F7F00;
    text.Empty();
    Loaded(stored, exchange);
    CHECK(number == 0x0102);
    CHECK(flag == 0xFF);
    CHECK(price.Hi == 0x55667788);
    CHECK(text == L"ab");
    // A null blob comes back as an empty one.
    CHECK(BlobBytes(none).empty());
    GlobalFree(none);
    CHECK(nothing == nullptr);

    const Bytes shortened(stored.begin(), stored.begin() + 3);
    CHECK(RaisedText(ERR_RYK_ARCHIVE, [&] { Loaded(shortened, exchange); }) ==
          L"An attempt was made to access an unnamed file past its end.");
}

TEST_CASE("fonts, pictures and blobs survive the archive")
{
    OleApartment ole;
    CSampleProperties saved;
    saved.Change();
    const Bytes stored = Stored([&](CPropExchange* archive) { saved.Exchange(archive); });
    CSampleProperties loaded;
    Loaded(stored, [&](CPropExchange* archive) { loaded.Exchange(archive); });
    loaded.CheckChanged();

    SUBCASE("a blob longer than the archive fails the load and leaves the member null")
    {
        // Counts that memory could or could not hold fail alike, where the data ends.
        for (DWORD count : {DWORD{200}, DWORD{0x7FFFFFF0}, DWORD{0xFFFFFFF0}}) {
            CAPTURE(count);
            Bytes damaged =
                Stored([&](CPropExchange* archive) { PEX_Blob(archive, L"Data", saved.blob); });
            std::memcpy(damaged.data(), &count, sizeof(count));
            HGLOBAL blob = MakeBlob({1});
            CHECK(RaisedText(ERR_RYK_ARCHIVE, [&] {
                      Loaded(damaged,
                             [&](CPropExchange* archive) { PEX_Blob(archive, L"Data", blob); });
                  }) == L"An attempt was made to access an unnamed file past its end.");
            CHECK(blob == nullptr);
        }
    }
    SUBCASE("a blob whose memory cannot be locked is neither stored nor loaded")
    {
        const Bytes whole =
            Stored([&](CPropExchange* archive) { PEX_Blob(archive, L"Data", saved.blob); });
        HGLOBAL blob = MakeBlob({1});
        const ImportPatch refused("kernel32.dll", "GlobalLock", &RefusedLock);
        CHECK(Raised<Cvx::CMemoryException>([&] {
            Stored([&](CPropExchange* archive) { PEX_Blob(archive, L"Data", saved.blob); });
        }));
        CHECK(Raised<Cvx::CMemoryException>([&] {
            Loaded(whole, [&](CPropExchange* archive) { PEX_Blob(archive, L"Data", blob); });
        }));
        CHECK(blob == nullptr);
    }
}

TEST_CASE("an object of a class of its own survives the archive, which creates it by its class")
{
    OleApartment ole;
    FONTDESC description = DefaultFont();
    description.lpstrName = const_cast<LPOLESTR>(ChangedFace);
    IUnknown* object = nullptr;
    REQUIRE(SUCCEEDED(
        OleCreateFontIndirect(&description, IID_IUnknown, reinterpret_cast<void**>(&object))));
    const Bytes stored =
        Stored([&](CPropExchange* archive) { PEX_Object(archive, L"Object", object, IID_IFont); });
    object->Release();

    IUnknown* loaded = nullptr;
    Loaded(stored,
           [&](CPropExchange* archive) { PEX_Object(archive, L"Object", loaded, IID_IFont); });
    REQUIRE(loaded);
    BSTR name = nullptr;
    static_cast<IFont*>(loaded)->get_Name(&name);
    CHECK(std::wstring(name) == ChangedFace);
    SysFreeString(name);
    loaded->Release();
}

TEST_CASE("damaged archives of properties are refused without harm")
{
    OleApartment ole;
    CSampleProperties saved;
    saved.Change();
    const Bytes stored = Stored([&](CPropExchange* archive) { saved.Exchange(archive); });
    LoadMutations(stored, 150, [](const Bytes& bytes) {
        CSampleProperties loaded;
        Loaded(bytes, [&](CPropExchange* archive) { loaded.Exchange(archive); });
    });
}

TEST_CASE("a property bag gets only what differs from its default, unless all are asked for")
{
    OleApartment ole;
    CSampleProperties properties;
    CResetPropExchange reset;
    properties.Exchange(&reset);

    CMemoryBag sparse;
    {
        CPropbagPropExchange bag(&sparse, nullptr, FALSE);
        properties.Exchange(&bag);
    }
    // The font holds its default and the blob is always written.
    CHECK(sparse.m_names == std::vector<std::wstring>{L"Data"});

    CMemoryBag full;
    {
        CPropbagPropExchange bag(&full, nullptr, FALSE, TRUE);
        properties.Exchange(&bag);
    }
    CHECK(full.m_names == std::vector<std::wstring>{L"Number", L"Value", L"Enabled", L"Ratio",
                                                    L"Price", L"Caption", L"Label", L"Data",
                                                    L"Font"});
    CHECK(full.m_values[L"Enabled"].vt == VT_BOOL);
    CHECK(full.m_values[L"Enabled"].boolVal == VARIANT_TRUE);
    CHECK(full.m_values[L"Label"].vt == VT_BSTR);
    CHECK(sparse.m_nReferences == 1);
}

TEST_CASE("fonts, pictures and blobs survive a property bag")
{
    OleApartment ole;
    CSampleProperties saved;
    saved.Change();
    CMemoryBag store;
    {
        CPropbagPropExchange bag(&store, nullptr, FALSE);
        saved.Exchange(&bag);
    }
    CSampleProperties loaded;
    {
        CPropbagPropExchange bag(&store, nullptr, TRUE);
        loaded.Exchange(&bag);
    }
    loaded.CheckChanged();

    SUBCASE("missing values take their defaults")
    {
        CMemoryBag empty;
        CPropbagPropExchange bag(&empty, nullptr, TRUE);
        CHECK_FALSE(PEX_Long(&bag, L"Value", loaded.value));
        CHECK(PEX_Long(&bag, L"Value", loaded.value, 50L));
        CHECK(loaded.value == 50);
        CHECK_FALSE(PEX_Font(&bag, L"Font", loaded.font, &DefaultFont()));
        CHECK(loaded.font.IsSameFont(&DefaultFont(), nullptr));
        CHECK_FALSE(PEX_Blob(&bag, L"Data", loaded.blob));
        CHECK(loaded.blob == nullptr);
    }
}

TEST_CASE("a control's properties as a property set")
{
    OleApartment ole;
    long width = 2540;
    long height = 1270;
    long stockProps = 5;
    CString caption(L"Hi");
    CPropSet set(GaugeClass);
    CPropSetSection* section = set.AddSection(ControlProperties);
    {
        CPropsetPropExchange properties(*section, nullptr, FALSE);
        CHECK(PEX_Long(&properties, L"_ExtentX", width));
        CHECK(PEX_Long(&properties, L"_ExtentY", height));
        CHECK(PEX_Long(&properties, L"_StockProps", stockProps));
        CHECK(PEX_String(&properties, L"Caption", caption, CString(L"")));
    }
    const Bytes image = StreamBytes(WrittenSet(set).Get());
    CHECK(Bytes(image.begin(), image.begin() + 4) == Hex("FEFF0000"));
    CHECK(DwordAt(image, 24) == 1);
    CHECK(memcmp(image.data() + 28, &ControlProperties, 16) == 0);
    CHECK(DwordAt(image, 44) == 48);

    CPropSet read;
    const auto stream = StreamOf(image);
    REQUIRE(read.ReadFromStream(stream.Get()));
    const CPropSetSection* loaded = read.GetSection(ControlProperties);
    REQUIRE(loaded);
    const wchar_t* names[] = {L"_extentx", L"_extenty", L"_stockprops", L"caption"};
    for (DWORD index = 0; index < 4; ++index) {
        DWORD id = 0;
        CHECK(loaded->GetID(names[index], &id));
        CHECK(id == 256 + index);
    }

    CPropsetPropExchange properties(*read.GetSection(ControlProperties), nullptr, TRUE);
    caption.Empty();
    width = 0;
    CHECK(PEX_String(&properties, L"Caption", caption));
    CHECK(PEX_Long(&properties, L"_ExtentX", width));
    CHECK(caption == L"Hi");
    CHECK(width == 2540);
}

TEST_CASE("property-set values are converted to the type asked for")
{
    CPropSetSection section(ControlProperties);
    section.SetName(256, L"Count");
    section.Set(256, L"12", VT_BSTR);
    section.SetName(257, L"Number");
    const LONG twelve = 12;
    section.Set(257, &twelve, VT_I4);
    section.SetName(258, L"Flag");
    const short storedTrue = -1;
    section.Set(258, &storedTrue, VT_BOOL);
    CPropsetPropExchange properties(section, nullptr, TRUE);

    long count = 0;
    CHECK(PEX_Long(&properties, L"Count", count));
    CHECK(count == 12);
    CString text(L"old");
    CHECK(PEX_String(&properties, L"Number", text));
    CHECK(text.IsEmpty());
    double real = 0;
    CHECK(PEX_Double(&properties, L"Number", real));
    CHECK(real == 12.0);
    BOOL flag = FALSE;
    CHECK(PEX_Bool(&properties, L"Flag", flag));
    CHECK(flag == TRUE);
    CHECK(PEX_Bool(&properties, L"Count", flag));
    CHECK(flag == TRUE);
    long missing = 3;
    CHECK_FALSE(PEX_Long(&properties, L"Missing", missing));
    CHECK(PEX_Long(&properties, L"Missing", missing, 8L));
    CHECK(missing == 8);
}

TEST_CASE("saving into a property set skips defaults and stores BOOLs and blobs in their forms")
{
    CPropSetSection section(ControlProperties);
    {
        CPropsetPropExchange properties(section, nullptr, FALSE);
        long value = 50;
        BOOL flag = TRUE;
        HGLOBAL none = nullptr;
        CHECK(PEX_Long(&properties, L"Value", value, 50L));
        CHECK(PEX_Bool(&properties, L"Flag", flag));
        CHECK(PEX_Blob(&properties, L"Data", none));
        // A name already in the dictionary stores nothing, but uses up its id.
        CHECK_FALSE(PEX_Bool(&properties, L"FLAG", flag));
        CHECK(PEX_Bool(&properties, L"Other", flag));
    }
    DWORD id = 0;
    CHECK_FALSE(section.GetID(L"Value", &id));
    REQUIRE(section.GetID(L"Flag", &id));
    CHECK(id == 256);
    CHECK(section.GetProperty(256)->GetType() == VT_BOOL);
    CHECK(*static_cast<const short*>(section.Get(256)) == -1);
    CHECK(section.GetProperty(257)->GetType() == VT_BLOB);
    CHECK(*static_cast<const DWORD*>(section.Get(257)) == 0);
    REQUIRE(section.GetID(L"Other", &id));
    CHECK(id == 259);

    CPropsetPropExchange properties(section, nullptr, TRUE);
    HGLOBAL loaded = MakeBlob({4});
    CHECK(PEX_Blob(&properties, L"Data", loaded));
    CHECK(loaded == nullptr);
}

TEST_CASE("fonts, pictures and blobs survive a property set")
{
    OleApartment ole;
    CSampleProperties saved;
    saved.Change();
    CPropSet set(GaugeClass);
    {
        CPropsetPropExchange properties(*set.AddSection(ControlProperties), nullptr, FALSE);
        saved.Exchange(&properties);
    }
    const auto stream = WrittenSet(set);
    CPropSet read;
    REQUIRE(read.ReadFromStream(stream.Get()));
    CSampleProperties loaded;
    CPropsetPropExchange properties(*read.GetSection(ControlProperties), nullptr, TRUE);
    loaded.Exchange(&properties);
    loaded.CheckChanged();
}

TEST_CASE("a property-set save and load get through every failed allocation")
{
    OleApartment ole;
    SweepAllocationFailures([] {
        CSampleProperties saved;
        saved.caption = L"Swept";
        saved.blob = MakeBlob({5, 6});
        CPropSet set(GaugeClass);
        {
            CPropsetPropExchange properties(*set.AddSection(ControlProperties), nullptr, FALSE);
            saved.Exchange(&properties);
        }
        CInterfacePtr<IStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
        if (!set.WriteToStream(stream.Get()))
            return false;
        stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
        CPropSet read;
        if (!read.ReadFromStream(stream.Get()) || !read.GetSection(ControlProperties))
            return false;
        CSampleProperties loaded;
        CPropsetPropExchange properties(*read.GetSection(ControlProperties), nullptr, TRUE);
        loaded.Exchange(&properties);
        return loaded.caption == L"Swept" && BlobBytes(loaded.blob) == Bytes{5, 6};
    });
}

TEST_CASE("damaged property sets of a control load without harm")
{
    OleApartment ole;
    CSampleProperties saved;
    saved.Change();
    CPropSet set(GaugeClass);
    {
        CPropsetPropExchange properties(*set.AddSection(ControlProperties), nullptr, FALSE);
        saved.Exchange(&properties);
    }
    LoadMutations(StreamBytes(WrittenSet(set).Get()), 150, [](const Bytes& bytes) {
        const auto stream = StreamOf(bytes);
        CPropSet read;
        read.ReadFromStream(stream.Get());
        if (CPropSetSection* section = read.GetSection(ControlProperties)) {
            CSampleProperties loaded;
            CPropsetPropExchange properties(*section, nullptr, TRUE);
            loaded.Exchange(&properties);
        }
    });
}
