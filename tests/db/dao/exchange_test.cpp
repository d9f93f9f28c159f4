/*
 * Drives the exchange between a recordset's members and a table's columns for eleven member types.
 * KindsSet lists its members once in DoFieldExchange, and that one list serves to build the
 * statement, to fetch a row and to write the changed members. AddKinds has to make the table
 * before a set opens on it. Further tests call the static value operations and the fill callbacks
 * directly, without any table, or run a single DFX call with a context of their own.
 */
#include "dao_fixture.h"

#include <corvex/memory.h>

#include <bit>
#include <cstring>
#include <limits>

using namespace Ryk;
using namespace DaoTest;

namespace {

// What a double member holds after a null was fetched. The test compares for exact equality, so
// this has to be the very number that the exchange stores.
constexpr double NullDouble = -9.123e19;

/// One member of each type, over the table Kinds of "kinds.mdb".
class KindsSet : public CDaoRecordset {
public:
    // The count has to match the output columns that DoFieldExchange names, Flag to Picture.
    KindsSet() { m_nFields = 11; }

    BOOL m_flag = FALSE;
    BYTE m_small = 0;
    short m_short = 0;
    long m_count = 0;
    float m_ratio = 0;
    double m_amount = 0;
    COleCurrencyValue m_price;
    COleDateValue m_stamp;
    CByteArray m_blob;
    CString m_name;
    CLongBinary m_picture;

    CString GetDefaultDBName() override { return L"kinds.mdb"; }
    CString GetDefaultSQL() override { return L"Kinds"; }
    void DoFieldExchange(CDaoFieldExchange* exchange) override
    {
        // This goes before the DFX calls because it decides how they are taken, here as columns
        // and not as parameters. Their order gives the field indexes: Flag is 0, Name is 9 and
        // Picture is 10.
        exchange->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Bool(exchange, L"[Flag]", m_flag);
        DFX_Byte(exchange, L"[Small]", m_small);
        DFX_Short(exchange, L"[Short]", m_short);
        DFX_Long(exchange, L"[Count]", m_count);
        DFX_Single(exchange, L"[Ratio]", m_ratio);
        DFX_Double(exchange, L"[Amount]", m_amount);
        DFX_Currency(exchange, L"[Price]", m_price);
        DFX_DateTime(exchange, L"[Stamp]", m_stamp);
        DFX_Binary(exchange, L"[Blob]", m_blob);
        DFX_Text(exchange, L"[Name]", m_name);
        DFX_LongBinary(exchange, L"[Picture]", m_picture);
    }

    std::vector<BYTE> Picture() const
    {
        // The length comes from m_dwDataLength and not from the memory block, since GlobalAlloc
        // may give a larger block than was asked for. With length zero the handle isn't touched.
        std::vector<BYTE> bytes(m_picture.m_dwDataLength);
        if (!bytes.empty()) {
            const void* data = GlobalLock(m_picture.m_hData);
            std::memcpy(bytes.data(), data, bytes.size());
            GlobalUnlock(m_picture.m_hData);
        }
        return bytes;
    }
};

void AddKinds()
{
    // The order of these columns is also the order of the texts in the rows that tests add or read
    // back, so cell 9 of a row is Name.
    DaoStandin::AddTable(L"kinds.mdb", L"Kinds",
                         {{L"Flag", FieldBoolean},
                          {L"Small", FieldByte},
                          {L"Short", FieldInteger},
                          {L"Count", FieldLong},
                          {L"Ratio", FieldSingle},
                          {L"Amount", FieldDouble},
                          {L"Price", FieldCurrency},
                          {L"Stamp", FieldDate},
                          {L"Blob", FieldBinary},
                          {L"Name", FieldText},
                          {L"Picture", FieldLongBinary}});
}

void SetPicture(CLongBinary& picture, const std::vector<BYTE>& bytes)
{
    // Growing comes first, because it provides the block that is then locked and filled. The
    // pointer from GlobalLock must not be used after the unlock.
    YexGrowLongBinary(picture, static_cast<DWORD>(bytes.size()));
    void* data = GlobalLock(picture.m_hData);
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(picture.m_hData);
}

} // namespace

TEST_CASE("every member type is written by an add and read back by a fetch")
{
    const EngineScope engine;
    AddKinds();
    KindsSet set;
    set.Open();
    // GetDefaultSQL gives only a table name. The set turns it into a SELECT of the bound columns,
    // in the order of the DFX calls and with their brackets kept.
    CHECK(std::wstring(set.GetSQL()) == L"SELECT [Flag],[Small],[Short],[Count],[Ratio],[Amount],"
                                        L"[Price],[Stamp],[Blob],[Name],[Picture] FROM Kinds");
    // Only members of fixed size count, from the flag's 4 bytes to the date's 8, which makes 39.
    // Blob, name and picture add nothing.
    CHECK(set.m_cbFixedLengthFields == 4 + 1 + 2 + 4 + 4 + 8 + 8 + 8);
    CHECK(set.IsEOF());

    set.AddNew();
    set.m_flag = TRUE;
    set.m_small = 200;
    set.m_short = -1234;
    set.m_count = 123456789;
    set.m_ratio = 0.5f;
    set.m_amount = 2.25;
    // A currency is a whole number of ten-thousandths, so 1234567 means 123.4567. Writing the
    // number directly doesn't touch the status, which is therefore set in the next line.
    set.m_price.m_cur.int64 = 1234567;
    set.m_price.m_status = ValueStatus::Valid;
    // OLE dates count days and keep the time of day as the fraction, so .5 is noon.
    set.m_stamp = COleDateValue(45000.5);
    set.m_blob.SetSize(3);
    set.m_blob.ElementAt(0) = 1;
    set.m_blob.ElementAt(1) = 2;
    set.m_blob.ElementAt(2) = 3;
    set.m_name = L"Anna";
    SetPicture(set.m_picture, {9, 8, 7, 6, 5});
    set.Update();

    // The second row is added without setting a member and so consists of nulls throughout.
    set.AddNew();
    set.Update();
    // The requery fetches from the engine again and starts at the first row, so the checks see
    // stored values and not what was assigned above.
    set.Requery();

    CHECK(set.m_flag == TRUE);
    CHECK(set.m_small == 200);
    CHECK(set.m_short == -1234);
    CHECK(set.m_count == 123456789);
    CHECK(set.m_ratio == 0.5f);
    CHECK(set.m_amount == 2.25);
    CHECK(set.m_price.m_cur.int64 == 1234567);
    CHECK(set.m_price.m_status == ValueStatus::Valid);
    CHECK(set.m_stamp.m_dt == 45000.5);
    CHECK(set.m_stamp.m_status == ValueStatus::Valid);
    CHECK(set.m_blob.GetSize() == 3);
    CHECK(set.m_blob.GetAt(2) == 3);
    CHECK(std::wstring(set.m_name) == L"Anna");
    CHECK(set.m_name.GetLength() == 4);
    // Field 9 is Name, and its length is in bytes: four letters and a terminator at two bytes each
    // make 10, while the string's own length is 4.
    CHECK(set.GetFieldLength(9) == 10);
    CHECK(set.Picture() == std::vector<BYTE>{9, 8, 7, 6, 5});
    // A null pointer asks about the set as a whole; here no member is null.
    CHECK_FALSE(set.IsFieldNull(nullptr));

    set.MoveNext();
    // Plain numbers have no null state, so each numeric type has a marker value. For a flag it is
    // 2, which is neither TRUE nor FALSE, so code that only tests for non-zero would take a null
    // for true.
    CHECK(set.m_flag == 2);
    CHECK(set.m_small == 0xFF);
    CHECK(set.m_short == 0x7EE4);
    CHECK(set.m_count == 0x4A4D4120);
    // The marker is compared bit by bit, so no rounding of a decimal literal can get in the way.
    CHECK(std::bit_cast<DWORD>(set.m_ratio) == 0xE09E4242);
    CHECK(set.m_amount == NullDouble);
    // Currency and date values carry a status of their own, so here the status tells null and no
    // marker is needed.
    CHECK(set.m_price.m_status == ValueStatus::Null);
    CHECK(set.m_stamp.m_status == ValueStatus::Null);
    CHECK(set.m_blob.GetSize() == 0);
    CHECK(set.m_name.IsEmpty());
    CHECK(set.m_picture.m_dwDataLength == 0);
    for (void* member : std::initializer_list<void*>{&set.m_flag, &set.m_amount, &set.m_stamp,
                                                     &set.m_name, &set.m_picture})
        CHECK(set.IsFieldNull(member));
    // The table holds real nulls in all eleven columns, so no marker was written as if it were
    // data.
    CHECK(DaoStandin::RowsOf(L"kinds.mdb", L"Kinds")[1] == std::vector<std::wstring>(11, L"NULL"));
}

TEST_CASE("a flag that the engine holds as any number reads as TRUE")
{
    const EngineScope engine;
    AddKinds();
    DaoStandin::AddRow(L"kinds.mdb", L"Kinds",
                       {L"5", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"NULL", L"'x'", L"NULL"});
    KindsSet set;
    set.Open();
    // The stored 5 arrives as exactly 1, so a comparison with TRUE works and not just a test for
    // non-zero.
    CHECK(set.m_flag == 1);
    CHECK(set.IsFieldNull(&set.m_blob));
}

TEST_CASE("edits are found by comparing with the values that the edit began with")
{
    const EngineScope engine;
    AddKinds();
    DaoStandin::AddRow(
        L"kinds.mdb", L"Kinds",
        {L"1", L"1", L"1", L"1", L"1.5", L"1", L"1", L"1", L"NULL", L"'x'", L"NULL"});
    KindsSet set;
    set.Open();
    set.Edit();
    // The member is assigned the number it already had. As 1.5 is exact in a float, the comparison
    // finds no difference.
    set.m_ratio = 1.5f;
    CHECK_FALSE(set.IsFieldDirty(&set.m_ratio));
    // The blob was null and so empty. One byte makes it differ, and no call to mark it dirty is
    // needed.
    set.m_blob.SetSize(1);
    set.m_blob.ElementAt(0) = 4;
    CHECK(set.IsFieldDirty(&set.m_blob));
    set.m_name.Empty();
    CHECK(set.IsFieldDirty(&set.m_name));
    DaoStandin::ClearCalls();
    set.Update();
    // Ratio was assigned but not changed, so it is missing here. The two writes follow the order
    // of the DFX calls.
    CHECK(
        DaoStandin::CallsOf(L"Recordset.put_Collect") ==
        std::vector<std::wstring>{L"Recordset.put_Collect Blob ", L"Recordset.put_Collect Name "});
    // An emptied text is written as an empty text, not as null.
    CHECK(DaoStandin::RowsOf(L"kinds.mdb", L"Kinds")[0][9] == L"");
}

TEST_CASE("the value operations of the exchange, by type")
{
    CByteArray first;
    CByteArray second;
    first.SetSize(2);
    second.SetSize(2);
    first.ElementAt(0) = 1;
    second.ElementAt(0) = 1;
    first.ElementAt(1) = 2;
    second.ElementAt(1) = 3;
    // Both arrays have two elements and differ only in the last, so the contents count and not
    // just the size.
    CHECK(CDaoFieldExchange::IsDifferent(&first, &second, CDaoFieldExchange::TypeBinary));
    second.ElementAt(1) = 2;
    CHECK_FALSE(CDaoFieldExchange::IsDifferent(&first, &second, CDaoFieldExchange::TypeBinary));

    float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN never equals itself, so it counts as different even when both pointers name the same
    // variable. A member that holds NaN is thus found changed in any edit.
    CHECK(CDaoFieldExchange::IsDifferent(&nan, &nan, CDaoFieldExchange::TypeSingle));

    COleDateValue date(1.0);
    COleDateValue nullDate(1.0);
    nullDate.m_status = ValueStatus::Null;
    // Both hold day 1.0; the status alone makes them differ.
    CHECK(CDaoFieldExchange::IsDifferent(&date, &nullDate, CDaoFieldExchange::TypeDate));

    CLongBinary source;
    SetPicture(source, {1, 2, 3});
    CLongBinary copy;
    CDaoFieldExchange::CopyValue(&source, &copy, CDaoFieldExchange::TypeLongBinary);
    CHECK(copy.m_dwDataLength == 3);
    CHECK_FALSE(CDaoFieldExchange::IsDifferent(&source, &copy, CDaoFieldExchange::TypeLongBinary));

    CString sql;
    // The type names go to the end of the string, each behind a space, as they follow the
    // parameter's name in a PARAMETERS clause.
    for (const DWORD type : {CDaoFieldExchange::TypeBool, CDaoFieldExchange::TypeShort,
                             CDaoFieldExchange::TypeCurrency, CDaoFieldExchange::TypeLongBinary})
        CDaoFieldExchange::AppendParamType(sql, type);
    CHECK(std::wstring(sql) == L" Bit Short Currency LongBinary");

    // Starting from a null pointer, the call provides the VARIANT itself. The flag 7 becomes
    // VARIANT_TRUE, which is -1 and not 7.
    VARIANT* filled = nullptr;
    BOOL flag = 7;
    CDaoFieldExchange::FillVariant(&flag, CDaoFieldExchange::TypeBool, &filled);
    CHECK(filled->vt == VT_BOOL);
    CHECK(filled->boolVal == VARIANT_TRUE);
    // The contents are released before the VARIANT that holds them, and the caller has to do both.
    VariantClear(filled);
    Cvx::doFree(filled);
}

TEST_CASE("a call made while the context lists parameters counts a parameter and binds nothing")
{
    const EngineScope engine;
    AddPeople();
    PeopleSet set;
    set.Open();
    // The context is built by hand for the binding step, so that a single DFX call can be watched
    // without a DoFieldExchange.
    CDaoFieldExchange exchange(CDaoFieldExchange::BindField, &set);
    exchange.SetFieldType(CDaoFieldExchange::param);
    long member = 0;
    const DWORD before = set.m_cbFixedLengthFields;
    DFX_Long(&exchange, L"Extra", member);
    CHECK(exchange.m_nParam == 1);
    CHECK(exchange.m_nField == 0);
    CHECK(set.m_cbFixedLengthFields == before);
    // The member's address was never entered among the bound fields, hence -1.
    CHECK(set.GetFieldIndex(&member) == -1);
}

TEST_CASE("the fill callbacks make room for what the engine gives")
{
    CString text;
    void* data = nullptr;
    // The size is in bytes and the second argument carries the address of the member to fill. Ten
    // bytes make a string of 5 wide characters.
    CHECK(YexDaoTextCallback(10, reinterpret_cast<DWORD_PTR>(&text), &data) == S_OK);
    // The engine is given the string's own buffer, so it writes into the member without a copy in
    // between.
    CHECK(data == static_cast<const wchar_t*>(text));
    CHECK(text.GetLength() == 5);
    CHECK(YexDaoTextCallback(0, reinterpret_cast<DWORD_PTR>(&text), &data) == S_OK);
    CHECK(data == nullptr);

    CByteArray bytes;
    CHECK(YexDaoBinaryCallback(6, reinterpret_cast<DWORD_PTR>(&bytes), &data) == S_OK);
    CHECK(bytes.GetSize() == 6);
    CHECK(data == bytes.GetData());

    CLongBinary picture;
    CHECK(YexDaoLongBinaryCallback(16, reinterpret_cast<DWORD_PTR>(&picture), &data) == S_OK);
    CHECK(picture.m_dwDataLength == 16);
    CHECK(data != nullptr);
    // The callback hands out a pointer into a locked block, so the lock has to be released after
    // use.
    GlobalUnlock(picture.m_hData);
    CHECK(YexDaoLongBinaryCallback(0, reinterpret_cast<DWORD_PTR>(&picture), &data) == S_OK);
    CHECK(data == nullptr);
    // A length of zero gives no pointer, but the block made before stays with the picture.
    CHECK(picture.m_hData != nullptr);
}
