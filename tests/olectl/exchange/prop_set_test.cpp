#include <support/faults.h>
#include <support/memory_streams.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl/prop_set.h>

#include <cstring>

using namespace Ryk;
using namespace Test;

namespace {

constexpr GUID FormatA = {
    0x1d2c3b4a, 0x5e6f, 0x4071, {0x82, 0x93, 0xa4, 0xb5, 0xc6, 0xd7, 0xe8, 0xf9}};
constexpr GUID FormatB = {
    0x2e3d4c5b, 0x6f70, 0x4182, {0x93, 0xa4, 0xb5, 0xc6, 0xd7, 0xe8, 0xf9, 0x0a}};
constexpr CLSID Owner = {
    0x01020304, 0x0506, 0x0708, {0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10}};

Bytes Written(const CPropSetProperty& property)
{
    CInterfacePtr<IStream> stream = NewStream();
    REQUIRE(property.WriteToStream(stream.Get()));
    return StreamBytes(stream.Get());
}

Bytes LittleEndian(DWORD value)
{
    return {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes GuidBytes(const GUID& id)
{
    Bytes bytes(sizeof id);
    memcpy(bytes.data(), &id, sizeof id);
    return bytes;
}

} // namespace

TEST_CASE("an empty section is written with its dictionary of one name")
{
    CPropSet set(Owner);
    set.AddSection(FormatA);
    CInterfacePtr<IStream> stream = NewStream();
    REQUIRE(set.WriteToStream(stream.Get()));

    const DWORD system = (GetVersion() & 0xFFFF) + 0x20000;
    CHECK(StreamBytes(stream.Get()) ==
          Join({Hex("FEFF 0000"), LittleEndian(system), GuidBytes(Owner), LittleEndian(1),
                GuidBytes(FormatA), LittleEndian(48),
                // Size 29, one entry: the dictionary at offset 16.
                Hex("1D000000 01000000 00000000 10000000"),
                // One name, id 0, the empty section name.
                Hex("01000000 00000000 01000000 00")}));
    CHECK(set.GetSection(FormatA)->GetSize() == 29);
}

TEST_CASE("values take their stream layouts, padded to four bytes")
{
    const short shortValue = 0x1234;
    const short trueValue = -1;
    const LONG longValue = 0x0A0B0C0D;
    const double realValue = 1.0;
    const BYTE blob[] = {3, 0, 0, 0, 7, 8, 9};
    struct Case {
        const char* name;
        DWORD type;
        const void* value;
        const char* stored;
    };
    const Case cases[] = {
        {"I2", VT_I2, &shortValue, "02000000 3412 0000"},
        {"BOOL", VT_BOOL, &trueValue, "0B000000 FFFF 0000"},
        {"I4", VT_I4, &longValue, "03000000 0D0C0B0A"},
        {"R8", VT_R8, &realValue, "05000000 000000000000F03F"},
        {"BSTR", VT_BSTR, L"abc", "08000000 04000000 61626300"},
        {"LPSTR", VT_LPSTR, "ab", "1E000000 03000000 616200 00"},
        {"LPWSTR", VT_LPWSTR, L"ab", "1F000000 03000000 610062000000 0000"},
        {"BLOB", VT_BLOB, blob, "41000000 03000000 070809 00"},
        {"EMPTY", VT_EMPTY, nullptr, "00000000"},
    };
    for (const Case& item : cases) {
        CAPTURE(item.name);
        const CPropSetProperty property(2, item.value, item.type);
        CHECK(Written(property) == Hex(item.stored));

        CInterfacePtr<IStream> stream = StreamOf(Hex(item.stored));
        CPropSetProperty read;
        REQUIRE(read.ReadFromStream(stream.Get()));
        CHECK(read.GetType() == item.type);
        DWORD size = 0;
        DWORD expectedSize = 0;
        const void* expected = property.Get(&expectedSize);
        const void* got = read.Get(&size);
        CHECK(size == expectedSize);
        CHECK((expected == nullptr) == (got == nullptr));
        if (expected && got)
            CHECK(memcmp(expected, got, size) == 0);
    }
}

TEST_CASE("a BSTR travels as ANSI and comes back as counted UTF-16")
{
    CInterfacePtr<IStream> stream = StreamOf(Hex("08000000 04000000 61626300"));
    CPropSetProperty property;
    REQUIRE(property.ReadFromStream(stream.Get()));
    DWORD size = 0;
    const auto* text = static_cast<const wchar_t*>(property.Get(&size));
    CHECK(size == 8);
    CHECK(std::wstring(text) == L"abc");

    SUBCASE("a stored text without its terminator is terminated, an empty one is the empty text")
    {
        for (const char* stored : {"08000000 02000000 6162", "08000000 00000000"}) {
            CAPTURE(stored);
            CInterfacePtr<IStream> unterminated = StreamOf(Hex(stored));
            REQUIRE(property.ReadFromStream(unterminated.Get()));
            const auto* held = static_cast<const wchar_t*>(property.Get(&size));
            REQUIRE(held);
            CHECK(held[size / 2 - 1] == L'\0');
            CHECK(std::wstring(held).size() == size / 2 - 1);
        }
    }
}

TEST_CASE("texts beyond the conversion's limit are refused, and unsupported types too")
{
    const std::wstring longest(1023, L'x');
    CHECK(Written(CPropSetProperty(2, longest.c_str(), VT_BSTR)).size() == 8 + 1024);
    const std::wstring tooLong(1024, L'x');
    const CPropSetProperty property(2, tooLong.c_str(), VT_BSTR);
    CInterfacePtr<IStream> stream = NewStream();
    CHECK_FALSE(property.WriteToStream(stream.Get()));

    CPropSetProperty dispatch;
    const LONG value = 1;
    CHECK_FALSE(dispatch.Set(2, &value, VT_DISPATCH));
    CHECK(dispatch.Get() == nullptr);

    CPropSetSection section(FormatA);
    CHECK_FALSE(section.Set(2, &value, VT_DISPATCH));
    CHECK(section.GetProperty(2) == nullptr);
    CPropSet set;
    CHECK_FALSE(set.Set(FormatA, 2, &value, VT_DISPATCH));
    CHECK(set.Set(FormatA, 2, &value, VT_I4));
    CHECK_FALSE(set.Set(FormatA, 2, &value, VT_DISPATCH));
}

TEST_CASE("names are kept in lower case and found without regard to case")
{
    CPropSet set(Owner);
    CPropSetSection* section = set.AddSection(FormatA);
    section->SetSectionName(L"Gauge");
    REQUIRE(section->SetName(256, L"Caption"));
    CHECK_FALSE(section->SetName(257, L"CAPTION"));
    const LONG value = 12;
    REQUIRE(section->Set(256, L"Hi", VT_BSTR));
    REQUIRE(section->Set(257, &value, VT_I4));
    REQUIRE(section->SetName(257, L"Value"));

    // Written after some leading bytes: offsets count from the set and from each section.
    CInterfacePtr<IStream> stream = StreamOf(Hex("AABBCCDD"));
    stream->Seek(LARGE_INTEGER{{4, 0}}, STREAM_SEEK_SET, nullptr);
    REQUIRE(set.WriteToStream(stream.Get()));
    const Bytes image = StreamBytes(stream.Get());
    const std::string text(image.begin(), image.end());
    CHECK(text.find("caption") != std::string::npos);
    CHECK(text.find("Caption") == std::string::npos);

    stream->Seek(LARGE_INTEGER{{4, 0}}, STREAM_SEEK_SET, nullptr);
    CPropSet read;
    REQUIRE(read.ReadFromStream(stream.Get()));
    CHECK(read.GetClassID() == Owner);
    const CPropSetSection* loaded = read.GetSection(FormatA);
    REQUIRE(loaded);
    CHECK(std::wstring(loaded->GetSectionName()) == L"Gauge");
    DWORD id = 0;
    REQUIRE(loaded->GetID(L"CAPTION", &id));
    CHECK(id == 256);
    CHECK(std::wstring(static_cast<const wchar_t*>(loaded->Get(id))) == L"Hi");
    REQUIRE(loaded->GetID(L"value", &id));
    CHECK(*static_cast<const LONG*>(loaded->Get(id)) == 12);
}

TEST_CASE("several sections, vectors and a foreign header read back")
{
    CPropSet set(Owner);
    const BYTE words[] = {2, 0, 0, 0, 0x11, 0x22, 0x33, 0x44};
    // Two counted texts: "a" and "bc".
    const BYTE texts[] = {2, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 0, 0, 3, 0, 0, 0, 'b', 0, 'c', 0, 0, 0};
    REQUIRE(set.Set(FormatA, 2, words, VT_VECTOR | VT_I2));
    REQUIRE(set.Set(FormatB, 3, texts, VT_VECTOR | VT_BSTR));
    set.SetFormatVersion(7);
    CInterfacePtr<IStream> stream = NewStream();
    REQUIRE(set.WriteToStream(stream.Get()));
    Bytes image = StreamBytes(stream.Get());
    image[0] = 0x34;
    image[1] = 0x12;

    CInterfacePtr<IStream> foreign = StreamOf(image);
    CPropSet read;
    REQUIRE(read.ReadFromStream(foreign.Get()));
    CHECK(read.GetByteOrder() == 0x1234);
    CHECK(read.GetFormatVersion() == 7);
    CHECK(read.GetCount() == 2);
    const CPropSetProperty* shorts = read.GetProperty(FormatA, 2);
    const CPropSetProperty* strings = read.GetProperty(FormatB, 3);
    REQUIRE(shorts);
    REQUIRE(strings);
    CHECK(Written(*shorts) == Written(CPropSetProperty(2, words, VT_VECTOR | VT_I2)));
    CHECK(Written(*strings) == Written(CPropSetProperty(3, texts, VT_VECTOR | VT_BSTR)));
    CHECK(Written(*strings) == Hex("08100000 02000000 02000000 6100 03000000 626300 000000"));
}

TEST_CASE("a stored name longer than the dictionary's buffer is cut")
{
    const std::string longName(300, 'n');
    Bytes dictionary = Join({LittleEndian(2), LittleEndian(0), LittleEndian(1), Hex("00"),
                             LittleEndian(256), LittleEndian(301)});
    dictionary.insert(dictionary.end(), longName.begin(), longName.end());
    dictionary.push_back(0);
    const Bytes section =
        Join({LittleEndian(0), LittleEndian(1), LittleEndian(0), LittleEndian(16), dictionary});
    CInterfacePtr<IStream> stream = StreamOf(section);
    CPropSetSection read;
    REQUIRE(read.ReadFromStream(stream.Get(), LARGE_INTEGER{}));
    DWORD id = 0;
    CHECK(read.GetID(std::wstring(256, L'n').c_str(), &id));
    CHECK(id == 256);
}

TEST_CASE("damaged property sets are read without harm")
{
    CPropSet set(Owner);
    CPropSetSection* section = set.AddSection(FormatA);
    section->SetName(256, L"caption");
    section->Set(256, L"Hello", VT_BSTR);
    const LONG value = 5;
    section->SetName(257, L"value");
    section->Set(257, &value, VT_I4);
    const BYTE words[] = {2, 0, 0, 0, 1, 0, 2, 0};
    section->Set(258, words, VT_VECTOR | VT_I2);
    CInterfacePtr<IStream> stream = NewStream();
    REQUIRE(set.WriteToStream(stream.Get()));

    LoadMutations(StreamBytes(stream.Get()), 400, [](const Bytes& bytes) {
        CInterfacePtr<IStream> damaged = StreamOf(bytes);
        CPropSet read;
        read.ReadFromStream(damaged.Get());
        // Whatever was read can be written again or refused, without harm.
        CInterfacePtr<IStream> again = NewStream();
        read.WriteToStream(again.Get());
    });
}
