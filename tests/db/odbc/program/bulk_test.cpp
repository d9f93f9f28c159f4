/*
 * Fetches several rows at a time from a one-column table, first into buffers the library allocates
 * and then into arrays of the set itself. MoveNext goes from one block of rows to the next, not
 * from row to row, so the ids found at the ends of a block show which rows it holds.
 */
#include "odbc_fixture.h"

#include <support/testing.h>

#include <string>

using namespace Ryk;

namespace {

// Values of the rowset in one column of 32-bit integers.
class BulkIds : public CRecordset {
public:
    explicit BulkIds(CDatabase* database) : CRecordset(database) { m_nFields = 1; }

    long* m_pIds = nullptr;
    SQLLEN* m_pLengths = nullptr;

protected:
    void ExchangeBulkFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        // The addresses of the pointers are passed, so the library can set them to buffers it
        // allocates and reset them on Close.
        OFX_Long_Bulk(exchange, L"id", &m_pIds, &m_pLengths);
    }
};

} // namespace

TEST_CASE("a multi-row set fetches 30 rows as 25 and 5")
{
    Test::SqliteFile file;
    file.Execute(L"CREATE TABLE t (id INTEGER)");
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    std::wstring values = L"INSERT INTO t VALUES (1)";
    for (int id = 2; id <= 30; ++id)
        values += L",(" + std::to_wstring(id) + L")";
    database.ExecuteStatement(values.c_str());

    BulkIds rows(&database);
    // Without the sort the positions checked below would not be certain.
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::snapshot, L"t", useMultiRowFetch));
    CHECK(rows.GetRowsetSize() == 25);
    CHECK(rows.GetRowsFetched() == 25);
    CHECK(rows.m_pIds[0] == 1);
    CHECK(rows.m_pIds[24] == 25);
    rows.MoveNext();
    CHECK(rows.GetRowsFetched() == 5);
    CHECK(rows.m_pIds[0] == 26);
    CHECK(rows.m_pIds[4] == 30);
    // Row status counts from 1, so 5 is the last row fetched.
    CHECK(rows.GetRowStatus(5) == SQL_ROW_SUCCESS);
    rows.MoveNext();
    CHECK(rows.IsEOF());
    // Edits are for single rows.
    rows.AddNew();
    CHECK(rows.GetEditMode() == CRecordset::noMode);
    CHECK_FALSE(rows.Update());

    rows.SetRowsetSize(10);
    rows.MoveFirst();
    CHECK(rows.GetRowsFetched() == 10);
    CHECK(rows.m_pIds[9] == 10);
    rows.Close();
    CHECK(rows.m_pIds == nullptr);
}

TEST_CASE(
    "a smaller rowset asked of a set with its own buffers keeps room for what the driver fetches")
{
    Test::SqliteFile file;
    file.Execute(L"CREATE TABLE t (id INTEGER)");
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    std::wstring values = L"INSERT INTO t VALUES (1)";
    for (int id = 2; id <= 60; ++id)
        values += L",(" + std::to_wstring(id) + L")";
    database.ExecuteStatement(values.c_str());

    // The application's buffers hold the default 25 rows.
    class OwnBuffers : public BulkIds {
    public:
        using BulkIds::BulkIds;
        long m_ids[25] = {};
        SQLLEN m_lengths[25] = {};

    protected:
        // The pointers have to be set before the columns are bound to them.
        void BeforeBindFields() override
        {
            m_pIds = m_ids;
            m_pLengths = m_lengths;
        }
    };
    OwnBuffers rows(&database);
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::snapshot, L"t", useMultiRowFetch | userAllocMultiRowBuffers));
    CHECK(rows.GetRowsFetched() == 25);
    rows.SetRowsetSize(5);
    // The request for 5 does not shrink the size below the 25 rows the driver still fetches, so
    // the next block is 26 to 50 and fills the arrays exactly.
    CHECK(rows.GetRowsetSize() == 25);
    rows.MoveNext();
    CHECK(rows.GetRowsFetched() == 25);
    CHECK(rows.m_ids[24] == 50);
    CHECK(rows.GetRowStatus(25) == SQL_ROW_SUCCESS);
}
