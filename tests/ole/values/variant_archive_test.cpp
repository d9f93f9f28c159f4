/*
 * Pins the byte format in which variants, currency, dates and spans go through CArchive, and
 * checks how loading copes with short or damaged data. CStoredArchive stores into a memory stream,
 * hands back the bytes and can load them again, while LoadFrom reads bytes that a test wrote by
 * hand or altered. CNote is a small COM object that persists itself, needed for variants that hold
 * an object: storing calls its Save, and loading creates one through the registered factory and
 * calls its Load.
 */
#include <support/apartments.h>
#include <support/faults.h>
#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/date_time_value.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/ole/variant_value.h>

#include <cstring>

using namespace Ryk;

namespace {

constexpr CLSID NoteId = {
    0x7A61B3C1, 0x52D0, 0x4E8B, {0x9F, 0x11, 0x3C, 0x6A, 0x20, 0x44, 0x81, 0x0D}};

/// An object that saves its text into whatever stream it is given.
class CNote : public CCmdTarget {
    YEX_CREATABLE_CLASS(CNote, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    CNote() = default;
    std::string text;

    // ComMethod gives the lambda the CNote that holds this part, whose text is what Load and Save
    // work on.
    struct XPersistStream : CInterfacePart<CNote, IPersistStream> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP GetClassID(CLSID* id) override
        {
            *id = NoteId;
            return S_OK;
        }
        STDMETHODIMP IsDirty() override { return S_OK; }
        STDMETHODIMP Load(IStream* stream) override
        {
            return ComMethod([&](CNote& note) {
                ULONG length = 0;
                ULONG read = 0;
                stream->Read(&length, sizeof(length), &read);
                // The length comes from the stream, so it is limited before the string grows to
                // it.
                if (read != sizeof(length) || length > 1000)
                    return E_FAIL;
                note.text.resize(length);
                stream->Read(note.text.data(), length, &read);
                return read == length ? S_OK : E_FAIL;
            });
        }
        STDMETHODIMP Save(IStream* stream, BOOL) override
        {
            return ComMethod([&](CNote& note) {
                // Writes a 4-byte length and then the characters without a terminator, the layout
                // Load expects.
                const ULONG length = static_cast<ULONG>(note.text.size());
                stream->Write(&length, sizeof(length), nullptr);
                stream->Write(note.text.data(), length, nullptr);
                return S_OK;
            });
        }
        STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    } m_xPersistStream{this};
};

YEX_INTERFACE_MAP(CNote, Answer::With<&CNote::m_xPersistStream>(IID_IPersistStream))

/// A memory stream, an archive over it, and the bytes written.
class CStoredArchive {
public:
    CStoredArchive() { REQUIRE(m_file.CreateMemoryStream()); }

    template <class Storing>
    Test::Bytes Stored(Storing&& store)
    {
        // Drops what an earlier call stored; a shorter result would otherwise keep the old tail.
        m_file.SetLength(0);
        m_file.SeekToBegin();
        {
            CArchive archive(&m_file, CArchive::Store);
            store(archive);
            // Writes out what the archive still buffers before the file is measured and read.
            archive.Close();
        }
        Test::Bytes bytes(m_file.GetLength());
        m_file.SeekToBegin();
        m_file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        m_file.SeekToBegin();
        return bytes;
    }

    template <class Loading>
    void Load(Loading&& load)
    {
        m_file.SeekToBegin();
        CArchive archive(&m_file, CArchive::Load);
        load(archive);
    }

private:
    COleStreamFile m_file;
};

// Takes the bytes as an argument, so a test can cut or alter them first. An error raised by load
// passes on to the caller, which the cases on short data rely on.
void LoadFrom(const Test::Bytes& bytes, const std::function<void(CArchive&)>& load)
{
    COleStreamFile file;
    REQUIRE(file.CreateMemoryStream());
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive archive(&file, CArchive::Load);
    load(archive);
}

// Takes the high half first, though a variant stores the low half first: Currency(1, 2) is 2^32 +
// 2 and gives 02000000 01000000.
COleVariantValue Currency(LONG high, ULONG low)
{
    COleVariantValue value;
    value.vt = VT_CY;
    value.cyVal.Hi = high;
    value.cyVal.Lo = low;
    return value;
}

} // namespace

TEST_CASE("variants are stored as their type and their value's bytes")
{
    struct Case {
        const char* name;
        COleVariantValue value;
        const char* bytes;
    };
    // A true flag is stored as -1, FFFF, although it is given as 1.
    COleVariantValue flag(short{1}, VT_BOOL);
    COleVariantValue real;
    real = 1.5;
    COleVariantValue date;
    date = COleDateValue(-1.25);
    COleVariantValue array;
    array.vt = VT_ARRAY | VT_I4;
    // Each entry begins with the 2-byte type, low byte first. A string adds its length in bytes
    // and then UTF-16 text without a terminator, so abc gives 6. An array adds nothing: its type
    // 0x2003 is all that is stored.
    const Case cases[] = {
        {"string", COleVariantValue(L"abc"), "0800 06000000 610062006300"},
        {"empty string", COleVariantValue(L""), "0800 00000000"},
        {"currency", Currency(1, 2), "0600 02000000 01000000"},
        {"bool", flag, "0B00 FFFF"},
        {"long", COleVariantValue(0x01020304L), "0300 04030201"},
        {"double", real, "0500 000000000000F83F"},
        {"date", date, "0700 000000000000F4BF"},
        {"array", array, "0320"},
        {"empty", COleVariantValue(), "0000"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CStoredArchive stored;
        CHECK(stored.Stored([&](CArchive& archive) { archive << c.value; }) == Test::Hex(c.bytes));

        COleVariantValue loaded(L"to be replaced");
        stored.Load([&](CArchive& archive) { archive >> loaded; });
        // Only the type of an array is stored, so it loads with a null parray and the two members
        // are checked one by one.
        if (c.value.vt == (VT_ARRAY | VT_I4)) {
            CHECK(loaded.vt == c.value.vt);
            CHECK(loaded.parray == nullptr);
        } else if (c.value.vt == VT_BSTR && !*c.value.bstrVal) {
            // An empty string comes back as a null BSTR, which COM treats as an empty string.
            CHECK(loaded.vt == VT_BSTR);
            CHECK(loaded.bstrVal == nullptr);
        } else {
            CHECK(loaded == c.value);
        }
    }

    COleVariantValue loadedDate;
    LoadFrom(Test::Hex("0700 000000000000F4BF"), [&](CArchive& archive) { archive >> loadedDate; });
    REQUIRE(loadedDate.vt == VT_DATE);
    const COleDateValue when(loadedDate.date);
    CHECK(when.GetYear() == 1899);
    CHECK(when.GetMonth() == 12);
    CHECK(when.GetDay() == 29);
    CHECK(when.GetHour() == 6);
    CHECK(when.GetMinute() == 0);
}

TEST_CASE("currency and dates are stored with their status")
{
    // The status takes 4 bytes, and the amount of 99 (0x63) is kept even under null.
    COleCurrencyValue null(CURRENCY{.int64 = 99});
    null.m_status = ValueStatus::Null;
    CStoredArchive stored;
    CHECK(stored.Stored([&](CArchive& archive) { archive << null; }) ==
          Test::Hex("02000000 00000000 63000000"));

    // Outside a variant the high half is written first: status, 01000000, 02000000. The variant
    // format above has the halves the other way round.
    const COleCurrencyValue amount(CURRENCY{.int64 = 0x100000002});
    const COleDateValue date(-1.25);
    const COleDateSpanValue span(1.5);
    CHECK(stored.Stored([&](CArchive& archive) { archive << amount << date << span; }) ==
          Test::Hex("00000000 01000000 02000000 00000000 000000000000F4BF"
                    "00000000 000000000000F83F"));
    COleCurrencyValue loadedAmount;
    COleDateValue loadedDate;
    COleDateSpanValue loadedSpan;
    stored.Load([&](CArchive& archive) { archive >> loadedAmount >> loadedDate >> loadedSpan; });
    CHECK(loadedAmount.m_cur.int64 == 0x100000002);
    CHECK(loadedDate.m_dt == -1.25);
    CHECK(loadedDate.GetDay() == 29);
    CHECK(loadedDate.GetHour() == 6);
    CHECK(loadedSpan.m_span == 1.5);

    // 7 matches no status, so loading turns it into Invalid rather than keeping the number.
    COleDateValue unknown;
    LoadFrom(Test::Hex("07000000 000000000000F03F"),
             [&](CArchive& archive) { archive >> unknown; });
    CHECK(unknown.m_status == ValueStatus::Invalid);
}

TEST_CASE("an object variant stores its class and its own data, and loads back")
{
    const Test::OleApartment ole;
    COleObjectFactory factory(NoteId, CNote::GetThisClass(), FALSE, nullptr);
    REQUIRE(factory.Register());

    auto* note = new CNote;
    note->text = "remember";
    COleVariantValue value;
    value.vt = VT_UNKNOWN;
    // The pointer goes in without an AddRef, and note is not released afterwards, so its reference
    // is left to the variant.
    value.punkVal = &note->m_xPersistStream;

    CStoredArchive stored;
    const Test::Bytes bytes = stored.Stored([&](CArchive& archive) { archive << value; });
    // Type 13, the class id with its first three fields low byte first, then what CNote::Save
    // writes: the length 8 and the text.
    Test::Bytes expected = Test::Hex("0D00 C1B3617A D052 8B4E 9F113C6A2044810D 08000000");
    const std::string_view text = "remember";
    expected.insert(expected.end(), text.begin(), text.end());
    CHECK(bytes == expected);

    COleVariantValue loaded;
    stored.Load([&](CArchive& archive) { archive >> loaded; });
    REQUIRE(loaded.vt == VT_UNKNOWN);
    REQUIRE(loaded.punkVal != nullptr);
    CInterfacePtr<IPersistStream> persistence;
    REQUIRE(SUCCEEDED(persistence.QueryFrom(loaded.punkVal)));
    CLSID id{};
    persistence->GetClassID(&id);
    CHECK(id == NoteId);
    persistence.Reset();
    // The loaded object has its text back, so it stores the same bytes.
    CHECK(stored.Stored([&](CArchive& archive) { archive << loaded; }) == bytes);

    // The length still says 8 but only 5 characters follow, so CNote::Load returns E_FAIL, which
    // is raised as that result.
    const Test::Bytes truncated(bytes.begin(), bytes.end() - 3);
    COleVariantValue failed;
    CHECK(Test::RaisedResult([&] { LoadFrom(truncated, [&](CArchive& a) { a >> failed; }); }) ==
          E_FAIL);
    CHECK(failed.vt == VT_EMPTY);

    Test::SweepAllocationFailures([&] {
        COleVariantValue again;
        LoadFrom(bytes, [&](CArchive& archive) { archive >> again; });
        return again.vt == VT_UNKNOWN && again.punkVal;
    });

    COleVariantValue nullObject;
    nullObject.vt = VT_DISPATCH;
    // A null object pointer is stored as an empty variant, so its type VT_DISPATCH is not kept.
    CHECK(stored.Stored([&](CArchive& archive) { archive << nullObject; }) == Test::Hex("0000"));
    factory.Revoke();
}

TEST_CASE("a string cut short by the end of the archive raises the end-of-file error")
{
    // Lengths that memory could or could not hold fail alike, where the data ends.
    for (const char* data : {"0800 06000000 6100", "0800 F0FFFF7F 6100", "0800 FFFFFFFF 6100"}) {
        CAPTURE(data);
        COleVariantValue loaded;
        const std::wstring text = Test::RaisedText(ERR_RYK_ARCHIVE, [&] {
            LoadFrom(Test::Hex(data), [&](CArchive& archive) { archive >> loaded; });
        });
        CHECK(text.find(L"past its end") != std::wstring::npos);
        CHECK(loaded.vt == VT_EMPTY);
    }
}

TEST_CASE("arrays of variants are serialized in order")
{
    COleVariantValue values[3] = {COleVariantValue(L"one"), COleVariantValue(2L), Currency(0, 3)};
    CStoredArchive stored;
    // The caller passes the count for both directions, so loading has to ask for the same 3.
    stored.Stored([&](CArchive& archive) { YexSerializeVariants(archive, values, 3); });
    COleVariantValue loaded[3];
    stored.Load([&](CArchive& archive) {
        CHECK(archive.IsLoading());
        YexSerializeVariants(archive, loaded, 3);
    });
    for (int index = 0; index < 3; ++index)
        CHECK(loaded[index] == values[index]);
}

TEST_CASE("mutated stored variants load or raise, and leak nothing")
{
    constexpr int Count = 7;
    COleVariantValue date;
    date = COleDateValue(-1.25);
    COleVariantValue byte;
    byte = BYTE{0x7F};
    COleVariantValue values[Count] = {
        COleVariantValue(L"a longer text"),  Currency(7, 8), COleVariantValue(-5L), date,
        COleVariantValue(short{1}, VT_BOOL), byte,           COleVariantValue()};
    CStoredArchive stored;
    const Test::Bytes valid =
        stored.Stored([&](CArchive& archive) { YexSerializeVariants(archive, values, Count); });
    Test::LoadMutations(valid, 300, [](const Test::Bytes& bytes) {
        LoadFrom(bytes, [](CArchive& archive) {
            // Lives inside the lambda, so whatever had been loaded when an error is raised is
            // destroyed before the next run.
            COleVariantValue loaded[Count];
            YexSerializeVariants(archive, loaded, Count);
        });
    });
}
