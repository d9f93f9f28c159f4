#include "sqlite_file.h"

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/time_value.h>
#include <corvexwin/ole/date_time_value.h>
#include <support/testing.h>

#include <cstring>

using namespace Ryk;

namespace {

constexpr int CodeCapacity = 11;

/// Every kind of single-row member over one table.
class ThingSet : public CRecordset {
public:
    explicit ThingSet(CDatabase* database) : CRecordset(database) { m_nFields = 6; }

    int m_id = 0;
    CString m_name;
    int m_count = 0;
    CByteArray m_data;
    TIMESTAMP_STRUCT m_stamp{};
    CTimeValue m_time;

protected:
    CString GetDefaultSQL() override { return L"[things]"; }
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        OFX_Int(exchange, L"[id]", m_id);
        OFX_Text(exchange, L"[name]", m_name, 50);
        OFX_Int(exchange, L"[count]", m_count);
        OFX_Binary(exchange, L"[data]", m_data, 16);
        OFX_Date(exchange, L"[stamp]", m_stamp);
        OFX_Date(exchange, L"[stamp]", m_time);
    }
};

std::string BytesOf(const CByteArray& array)
{
    return std::string(reinterpret_cast<const char*>(array.GetData()),
                       static_cast<size_t>(array.GetSize()));
}

struct ThingsFile : Test::SqliteDatabase {
    ThingsFile()
        : SqliteDatabase({
              L"CREATE TABLE things (id INTEGER PRIMARY KEY, name VARCHAR(50), count INTEGER, "
              L"data VARBINARY(16), stamp TIMESTAMP)",
              L"INSERT INTO things VALUES (1, 'one', NULL, X'0102', '1965-04-03 10:20:30')",
              L"INSERT INTO things VALUES (2, '', 7, X'', '2001-02-03 04:05:06')",
              L"INSERT INTO things VALUES (3, NULL, 9, X'0A0B0C0D0E0F10111213', NULL)",
          })
    {}
};

} // namespace

TEST_CASE("each member kind reads its column, and null as the value that stands for null")
{
    ThingsFile things;
    ThingSet set(&things.database);
    REQUIRE(set.Open(CRecordset::snapshot, nullptr, Ryk::none));

    CHECK(set.m_id == 1);
    CHECK(set.m_name == L"one");
    CHECK(set.m_count == 32484);
    CHECK(set.IsFieldNull(&set.m_count));
    CHECK_FALSE(set.IsFieldNull(&set.m_name));
    CHECK(BytesOf(set.m_data) == "\x01\x02");
    CHECK(set.m_stamp.year == 1965);
    CHECK(set.m_stamp.second == 30);
    // A 64-bit time member cannot hold 1965: it reads as null.
    CHECK(set.m_time.GetTime() == 0);

    set.MoveNext();
    CHECK(set.m_count == 7);
    CHECK_FALSE(set.IsFieldNull(&set.m_count));
    CHECK(set.m_data.GetSize() == 0);
    CHECK(set.m_name.IsEmpty());
    CHECK(set.m_time == CTimeValue(2001, 2, 3, 4, 5, 6));

    set.MoveNext();
    CHECK(BytesOf(set.m_data) == "\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\x13");
    CHECK(set.IsFieldNull(&set.m_name));
    CHECK(set.IsFieldNull(&set.m_stamp));
    CHECK(set.m_stamp.year == 99);
}

TEST_CASE("an edit stores the changed members and a cancelled edit restores null")
{
    ThingsFile things;
    {
        ThingSet set(&things.database);
        REQUIRE(set.Open(CRecordset::snapshot, nullptr, Ryk::none));
        REQUIRE(set.CanUpdate());

        set.Edit();
        set.m_count = 41;
        set.CancelUpdate();
        CHECK(set.m_count == 32484);
        CHECK(set.IsFieldNull(&set.m_count));

        set.Edit();
        set.m_name = L"first";
        set.m_data.SetSize(3);
        std::memcpy(set.m_data.GetData(), "\x05\x06\x07", 3);
        CHECK(set.Update());
    }
    ThingSet check(&things.database);
    REQUIRE(check.Open(CRecordset::snapshot, nullptr, Ryk::none));
    CHECK(check.m_name == L"first");
    CHECK(BytesOf(check.m_data) == "\x05\x06\x07");
    // The SQLite driver writes every bound buffer, also those marked SQL_IGNORE, so whether an
    // untouched null stays null cannot be seen here.
}

TEST_CASE("an added row sends the members that were set and leaves the others null")
{
    ThingsFile things;
    {
        ThingSet set(&things.database);
        REQUIRE(set.Open(CRecordset::snapshot, nullptr, Ryk::none));
        set.AddNew();
        CHECK(set.m_count == 32484);
        set.m_id = 10;
        set.m_name = L"added";
        set.m_stamp = TIMESTAMP_STRUCT{2020, 5, 6, 7, 8, 9, 0};
        CHECK(set.Update());
    }
    ThingSet check(&things.database);
    check.m_strFilter = L"id = 10";
    REQUIRE(check.Open(CRecordset::snapshot, nullptr, Ryk::none));
    REQUIRE_FALSE(check.IsEOF());
    CHECK(check.m_name == L"added");
    CHECK(check.m_stamp.year == 2020);
    CHECK(check.m_stamp.minute == 8);
}

TEST_CASE("a member set null takes the value that stands for null, is stored as null, and can be "
          "set present again")
{
    ThingsFile things;
    {
        ThingSet set(&things.database);
        REQUIRE(set.Open(CRecordset::snapshot, nullptr, Ryk::none));
        set.Edit();
        set.SetFieldNull(&set.m_name);
        set.SetFieldNull(&set.m_count);
        set.SetFieldNull(&set.m_data);
        set.SetFieldNull(&set.m_stamp);
        // Its second member stores into the same column after the first.
        set.SetFieldNull(&set.m_time);
        CHECK(set.m_name.IsEmpty());
        CHECK(set.m_count == YexPseudoNullInt);
        CHECK(set.m_data.GetSize() == 1);
        CHECK(set.m_data.GetAt(0) == YexPseudoNullBinaryByte);
        CHECK(set.IsFieldNull(&set.m_stamp));
        set.SetFieldNull(&set.m_count, FALSE);
        CHECK_FALSE(set.IsFieldNull(&set.m_count));
        set.m_count = 12;
        CHECK(set.Update());
    }
    ThingSet check(&things.database);
    check.m_strFilter = L"id = 1";
    REQUIRE(check.Open(CRecordset::snapshot, nullptr, Ryk::none));
    REQUIRE_FALSE(check.IsEOF());
    CHECK(check.IsFieldNull(&check.m_name));
    CHECK(check.IsFieldNull(&check.m_stamp));
    CHECK(check.IsFieldNull(&check.m_data));
    CHECK(check.m_count == 12);
}

TEST_CASE("a text longer than its column's binding raises data truncated and sends nothing")
{
    ThingsFile things;
    ThingSet set(&things.database);
    REQUIRE(set.Open(CRecordset::snapshot, nullptr, Ryk::none));
    set.Edit();
    set.m_name = CString(L'x', 80);
    const auto caught = Test::Raised<Cvx::CCheckException>([&] { set.Update(); });
    REQUIRE(caught);
    CHECK(std::wstring(caught->MessageText().Ptr()) == L"Data truncated.");
}

namespace {

/// The other member kinds: numbers of every size, an OLE date and a fixed text buffer.
class KindSet : public CRecordset {
public:
    explicit KindSet(CDatabase* database) : CRecordset(database) { m_nFields = 7; }

    int m_id = 0;
    BOOL m_flag = FALSE;
    BYTE m_small = 0;
    float m_ratio = 0;
    double m_amount = 0;
    COleDateValue m_taken;
    wchar_t m_code[CodeCapacity] = {};

protected:
    CString GetDefaultSQL() override { return L"[kinds]"; }
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        OFX_Int(exchange, L"[id]", m_id);
        OFX_Bool(exchange, L"[flag]", m_flag);
        OFX_Byte(exchange, L"[small]", m_small);
        OFX_Single(exchange, L"[ratio]", m_ratio);
        OFX_Double(exchange, L"[amount]", m_amount);
        OFX_Date(exchange, L"[taken]", m_taken);
        OFX_Text(exchange, L"[code]", m_code, CodeCapacity);
    }
};

struct KindsFile : Test::SqliteDatabase {
    KindsFile()
        : SqliteDatabase({
              L"CREATE TABLE kinds (id INTEGER PRIMARY KEY, flag BIT, small TINYINT, ratio REAL, "
              L"amount DOUBLE, taken TIMESTAMP, code VARCHAR(10))",
              L"INSERT INTO kinds VALUES (1, 1, 200, 0.5, 1234.25, '1965-04-03 10:20:30', "
              L"'caf\u00e9')",
              L"INSERT INTO kinds VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL)",
          })
    {}
};

} // namespace

TEST_CASE("numbers, OLE dates and fixed text buffers read their columns and null, and are stored")
{
    KindsFile kinds;
    {
        KindSet set(&kinds.database);
        REQUIRE(set.Open(CRecordset::snapshot, nullptr, none));
        CHECK(set.m_flag == TRUE);
        CHECK(set.m_small == 200);
        CHECK(set.m_ratio == 0.5F);
        CHECK(set.m_amount == 1234.25);
        CHECK(set.m_taken.m_status == ValueStatus::Valid);
        CHECK(set.m_taken.GetYear() == 1965);
        CHECK(set.m_taken.GetSecond() == 30);
        CHECK(std::wstring(set.m_code) == L"caf\u00e9");

        set.MoveNext();
        CHECK(set.m_flag == YexPseudoNullBool);
        CHECK(set.m_small == YexPseudoNullByte);
        CHECK(set.m_ratio == YexPseudoNullSingle());
        CHECK(set.m_amount == YexPseudoNullDouble());
        CHECK(set.m_taken.m_status == ValueStatus::Null);
        CHECK(set.m_code[0] == L'\0');
        CHECK(set.IsFieldNull(&set.m_code));

        set.Edit();
        set.m_flag = FALSE;
        set.m_small = 7;
        set.m_amount = -2.5;
        set.m_taken.SetDateTime(2024, 2, 29, 12, 0, 0);
        lstrcpyW(set.m_code, L"na\u00efve");
        CHECK(set.Update());
    }
    KindSet check(&kinds.database);
    check.m_strFilter = L"id = 2";
    REQUIRE(check.Open(CRecordset::snapshot, nullptr, none));
    CHECK(check.m_flag == FALSE);
    CHECK(check.m_small == 7);
    CHECK(check.m_amount == -2.5);
    CHECK(check.m_taken.GetYear() == 2024);
    CHECK(check.m_taken.GetDay() == 29);
    CHECK(std::wstring(check.m_code) == L"na\u00efve");
}
