/*
 * Times fetching one 4,000,000-byte binary value through a recordset against a single SQLGetData
 * call. A first connection creates the table and its one row; a second serves both sides. The
 * recordset stays open and is requeried in each round, while the floor allocates and drops a
 * statement each time.
 */
#include "bench.h"

#include <corvexwin/db.h>

#include <cstdio>
#include <vector>

namespace {

constexpr wchar_t FileName[] = L"bench-long-binary.db";
constexpr wchar_t Connect[] = L"ODBC;Driver=/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so;"
                              L"Database=bench-long-binary.db";
// Must equal the size given to zeroblob in the INSERT below, since it both checks the recordset's
// result and sizes the floor's block.
constexpr SQLLEN ValueBytes = 4'000'000;
constexpr wchar_t Query[] = L"SELECT data FROM blobs";

class BlobSet : public Ryk::CRecordset {
public:
    explicit BlobSet(Ryk::CDatabase* database) : CRecordset(database) { m_nFields = 1; }

    Ryk::CLongBinary m_data;

protected:
    void ExchangeFields(Ryk::COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = Ryk::COdbcFieldExchange::outputColumn;
        Ryk::OFX_LongBinary(exchange, L"data", m_data);
    }
};

// The floor: one statement, one fetch and one read into a block that already has the size.
void ReadBare(HDBC connection, std::vector<BYTE>& target)
{
    HSTMT statement = SQL_NULL_HSTMT;
    SQLAllocStmt(connection, &statement);
    SQLExecDirect(statement,
                  reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT data FROM blobs")), SQL_NTS);
    SQLFetch(statement);
    SQLLEN length = 0;
    // The block holds the whole value, so one call is enough; length receives the number of bytes
    // available.
    SQLGetData(statement, 1, SQL_C_BINARY, target.data(), static_cast<SQLLEN>(target.size()),
               &length);
    Bench::Keep(length);
    SQLFreeStmt(statement, SQL_DROP);
}

const Bench::Case longBinary("odbc-long-binary", 1.5, [] {
    ::DeleteFileW(FileName);
    {
        Ryk::CDatabase database;
        database.Open(nullptr, FALSE, FALSE, Connect, FALSE);
        database.ExecuteStatement(L"CREATE TABLE blobs (data LONGVARBINARY)");
        database.ExecuteStatement(L"INSERT INTO blobs VALUES (zeroblob(4000000))");
    }
    Ryk::CDatabase database;
    database.Open(nullptr, FALSE, FALSE, Connect, FALSE);
    BlobSet set(&database);
    set.Open(Ryk::CRecordset::forwardOnly, Query, Ryk::readOnly);
    // Opening has already read the row, so a truncated or failed read shows up in the printed line
    // before anything is timed.
    if (set.m_data.m_dwDataLength != ValueBytes)
        std::printf(" (read %lu bytes)", set.m_data.m_dwDataLength);
    // Allocated once, outside the rounds, so that the floor pays for no allocation of the value.
    std::vector<BYTE> target(static_cast<size_t>(ValueBytes));
    Bench::Compare([&] { set.Requery(); }, [&] { ReadBare(database.m_hdbc, target); });
    // The set uses the database's connection, so it closes first, and the file is deleted only
    // after both.
    set.Close();
    database.Close();
    ::DeleteFileW(FileName);
});

} // namespace
