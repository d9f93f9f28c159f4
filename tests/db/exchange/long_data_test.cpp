#include "sqlite_file.h"

#include <corvexwin/core/owned_handle.h>
#include <support/import_patch.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <vector>

using namespace Ryk;

namespace {

constexpr size_t LargeBytes = 200000;
constexpr int LongTextLength = 10000;

class BlobSet : public CRecordset {
public:
    explicit BlobSet(CDatabase* database) : CRecordset(database) { m_nFields = 2; }

    int m_id = 0;
    CLongBinary m_blob;

protected:
    CString GetDefaultSQL() override { return L"[blobs]"; }
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        OFX_Int(exchange, L"[id]", m_id);
        OFX_LongBinary(exchange, L"[blob]", m_blob);
    }
};

std::string BytesOf(const CLongBinary& value)
{
    const CGlobalMemoryView<const char> data(value.m_hData);
    REQUIRE(static_cast<bool>(data));
    return std::string(data.Get(), value.m_dwDataLength);
}

std::wstring LongText()
{
    std::wstring text;
    for (int index = 0; index < LongTextLength; ++index)
        text += static_cast<wchar_t>(L'a' + index % 26);
    return text;
}

// A driver that cannot tell a binary value's size: the pieces that it is asked for.
std::vector<SQLLEN> g_pieces;

SQLRETURN SQL_API GetDataWithoutTotal(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType,
                                      SQLPOINTER buffer, SQLLEN size, SQLLEN* length)
{
    const SQLRETURN result = SQLGetData(statement, column, cType, buffer, size, length);
    if (cType == SQL_C_BINARY)
        g_pieces.push_back(size);
    const bool probe = cType == SQL_C_DEFAULT && SQL_SUCCEEDED(result) && *length != SQL_NULL_DATA;
    if (probe || result == SQL_SUCCESS_WITH_INFO)
        *length = SQL_NO_TOTAL;
    return result;
}

struct BlobFile : Test::SqliteDatabase {
    explicit BlobFile(const std::string& large = Test::PatternBytes(LargeBytes))
        : SqliteDatabase({
              L"CREATE TABLE blobs (id INTEGER, blob LONGVARBINARY, note TEXT)",
              L"INSERT INTO blobs VALUES (1, " + Test::BinaryLiteral(large) + L", '" + LongText() +
                  L"')",
              L"INSERT INTO blobs VALUES (2, NULL, NULL)",
              L"INSERT INTO blobs VALUES (3, X'', '')",
          }),
          large(large)
    {}

    const std::string large;
};

} // namespace

TEST_CASE("a long binary member reads a large value whole, null, and empty")
{
    BlobFile blobs;
    BlobSet set(&blobs.database);
    REQUIRE(set.Open(CRecordset::snapshot, nullptr, none));
    CHECK(set.m_blob.m_dwDataLength == LargeBytes);
    CHECK(BytesOf(set.m_blob) == blobs.large);
    CHECK_FALSE(set.IsFieldNull(&set.m_blob));

    set.MoveNext();
    CHECK(set.IsFieldNull(&set.m_blob));
    CHECK(set.m_blob.m_dwDataLength == 0);

    set.MoveNext();
    CHECK(set.m_id == 3);
    CHECK_FALSE(set.IsFieldNull(&set.m_blob));
    CHECK(set.m_blob.m_dwDataLength == 0);
}

TEST_CASE("a long binary member keeps its null state through an edit or an add given up")
{
    BlobFile blobs;
    BlobSet set(&blobs.database);
    set.m_strFilter = L"id > 1";
    REQUIRE(set.Open(CRecordset::snapshot, nullptr, none));
    for (const BOOL null : {TRUE, FALSE}) {
        CAPTURE(set.m_id);
        REQUIRE(set.IsFieldNull(&set.m_blob) == null);
        set.Edit();
        set.CancelUpdate();
        CHECK(set.IsFieldNull(&set.m_blob) == null);
        set.AddNew();
        CHECK(set.IsFieldNull(&set.m_blob));
        set.CancelUpdate();
        CHECK(set.IsFieldNull(&set.m_blob) == null);
        set.MoveNext();
    }
}

TEST_CASE("long values of unknown size are read in pieces until the driver has given all")
{
    BlobFile blobs;
    BlobSet set(&blobs.database);
    set.m_strFilter = L"id = 1";
    g_pieces.clear();
    const Test::ImportPatch getData("odbc32.dll", "SQLGetData", &GetDataWithoutTotal);
    REQUIRE(set.Open(CRecordset::snapshot, nullptr, none));
    CHECK(g_pieces == std::vector<SQLLEN>{0x10000, 0x20000, 0x40000});
    CHECK(BytesOf(set.m_blob) == blobs.large);
    set.Close();

    CRecordset any(&blobs.database);
    REQUIRE(any.Open(CRecordset::forwardOnly, L"SELECT blob, note FROM blobs ORDER BY id", none));
    CDBVariant value;
    g_pieces.clear();
    any.GetFieldValue(short{0}, value);
    // A first byte, then pieces as large as what is held.
    CHECK(g_pieces == std::vector<SQLLEN>{1, 0x10000, 0x10001, 0x20002});
    REQUIRE(value.m_dwType == DBVT_BINARY);
    CHECK(value.m_pbinary->m_dwDataLength == LargeBytes);
    CHECK(BytesOf(*value.m_pbinary) == blobs.large);
    CString note;
    any.GetFieldValue(short{1}, note);
    CHECK(std::wstring(note) == LongText());
}

TEST_CASE("any column reads into a variant, long ones whole, each once for a row")
{
    BlobFile blobs;
    CRecordset set(&blobs.database);
    REQUIRE(
        set.Open(CRecordset::forwardOnly, L"SELECT id, blob, note FROM blobs ORDER BY id", none));
    CDBVariant value;
    set.GetFieldValue(short{0}, value);
    CHECK(value.m_dwType == DBVT_LONG);
    CHECK(value.m_lVal == 1);

    set.GetFieldValue(L"blob", value);
    REQUIRE(value.m_dwType == DBVT_BINARY);
    CHECK(BytesOf(*value.m_pbinary) == blobs.large);

    CString note;
    set.GetFieldValue(L"note", note);
    CHECK(std::wstring(note) == LongText());

    const auto again =
        Test::Raised<Cvx::CCheckException>([&] { set.GetFieldValue(L"note", note); });
    CHECK(again);
    CHECK(Test::Raised<Cvx::CCheckException>([&] { set.GetFieldValue(L"NOTE", value); }));

    set.MoveNext();
    set.GetFieldValue(L"note", value);
    CHECK(value.m_dwType == DBVT_NULL);
    set.GetFieldValue(L"blob", value, SQL_C_CHAR);
    CHECK(value.m_dwType == DBVT_NULL);
}

TEST_CASE("a column read as a fixed C type gives the variant of that kind and value")
{
    Test::SqliteDatabase numbers({
        L"CREATE TABLE numbers (f REAL, d REAL, b INTEGER, l INTEGER, s INTEGER, x INTEGER, "
        L"t TIMESTAMP)",
        L"INSERT INTO numbers VALUES (2.5, 0.125, 200, 70000, -3, 1, '2001-02-03 04:05:06')",
    });
    CRecordset set(&numbers.database);
    REQUIRE(set.Open(CRecordset::forwardOnly, L"SELECT * FROM numbers", none));
    CDBVariant value;
    const auto read = [&](short column, short cType, DWORD kind) {
        CAPTURE(column);
        set.GetFieldValue(column, value, cType);
        REQUIRE(value.m_dwType == kind);
    };
    read(0, SQL_C_FLOAT, DBVT_SINGLE);
    CHECK(value.m_fltVal == 2.5F);
    read(1, SQL_C_DOUBLE, DBVT_DOUBLE);
    CHECK(value.m_dblVal == 0.125);
    read(2, SQL_C_UTINYINT, DBVT_UCHAR);
    CHECK(value.m_chVal == 200);
    read(3, SQL_C_SLONG, DBVT_LONG);
    CHECK(value.m_lVal == 70000);
    read(4, SQL_C_SSHORT, DBVT_SHORT);
    CHECK(value.m_iVal == -3);
    read(5, SQL_C_BIT, DBVT_BOOL);
    CHECK(value.m_boolVal == TRUE);
    read(6, SQL_C_TIMESTAMP, DBVT_DATE);
    CHECK(value.m_pdate->year == 2001);
    CHECK(value.m_pdate->month == 2);
    CHECK(value.m_pdate->second == 6);
}
