// Against a PostgreSQL server that the test's set-up starts for it.
#include "odbc_fixture.h"

#include <support/testing.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Ryk;

namespace {

constexpr long NullLong = 0x4A4D4120;

std::wstring PostgresConnect()
{
    std::ifstream portFile("postgres\\port");
    std::string port;
    portFile >> port;
    REQUIRE_MESSAGE(!port.empty(), "no server: run the test through ctest");
    return L"ODBC;Driver=/usr/lib/i386-linux-gnu/odbc/psqlodbca.so;Servername=127.0.0.1;Port=" +
           std::wstring(port.begin(), port.end()) + L";Database=postgres;UID=postgres";
}

// [id], [n] and [m], all integers.
class Numbers : public CRecordset {
public:
    explicit Numbers(CDatabase* database) : CRecordset(database) { m_nFields = 3; }

    long m_id = 0;
    long m_n = 0;
    long m_m = 0;

protected:
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        Test::ExchangeLong(exchange, L"id", m_id, NullLong);
        Test::ExchangeLong(exchange, L"n", m_n, NullLong);
        Test::ExchangeLong(exchange, L"m", m_m, NullLong);
    }
};

struct Server {
    Server()
    {
        REQUIRE(database.Open(nullptr, FALSE, FALSE, PostgresConnect().c_str(), FALSE));
        database.ExecuteStatement(L"DROP TABLE IF EXISTS numbers");
        database.ExecuteStatement(
            L"CREATE TABLE numbers (id INTEGER PRIMARY KEY, n INTEGER, m INTEGER)");
        database.ExecuteStatement(L"INSERT INTO numbers VALUES (1, 10, NULL), (2, 20, 200)");
    }

    // What a second connection sees, NULL as "-".
    std::vector<std::string> Rows()
    {
        CDatabase other;
        REQUIRE(other.Open(nullptr, FALSE, FALSE, PostgresConnect().c_str(), FALSE));
        Numbers rows(&other);
        REQUIRE(rows.Open(CRecordset::forwardOnly, L"SELECT id, n, m FROM numbers ORDER BY id"));
        std::vector<std::string> found;
        auto text = [](long value) { return value == NullLong ? "-" : std::to_string(value); };
        for (; !rows.IsEOF(); rows.MoveNext())
            found.push_back(text(rows.m_id) + ":" + text(rows.m_n) + ":" + text(rows.m_m));
        return found;
    }

    CDatabase database;
};

} // namespace

TEST_CASE("a PostgreSQL dynaset adds, edits one column and deletes, for other connections to see")
{
    Server server;
    Numbers rows(&server.database);
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::dynaset, L"numbers"));
    REQUIRE(rows.CanUpdate());

    rows.AddNew();
    rows.m_id = 3;
    rows.m_n = 30;
    CHECK(rows.Update());
    CHECK(server.Rows() == std::vector<std::string>{"1:10:-", "2:20:200", "3:30:-"});

    CHECK(rows.m_id == 1);
    rows.Edit();
    CHECK_FALSE(rows.Update());
    rows.Edit();
    rows.m_n = 11;
    CHECK(rows.Update());
    CHECK(server.Rows() == std::vector<std::string>{"1:11:-", "2:20:200", "3:30:-"});

    rows.MoveNext();
    rows.Delete();
    CHECK(server.Rows() == std::vector<std::string>{"1:11:-", "3:30:-"});
}

TEST_CASE("a PostgreSQL add that is rolled back leaves no row")
{
    Server server;
    REQUIRE(server.database.BeginTransaction());
    Numbers rows(&server.database);
    REQUIRE(rows.Open(CRecordset::dynaset, L"numbers"));
    rows.AddNew();
    rows.m_id = 9;
    CHECK(rows.Update());
    CHECK(server.database.RollbackTransaction());
    rows.Close();
    CHECK(server.Rows() == std::vector<std::string>{"1:10:-", "2:20:200"});
}

TEST_CASE("a PostgreSQL dynaset goes back to a bookmarked row")
{
    Server server;
    Numbers rows(&server.database);
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::dynaset, L"numbers", useBookmarks));
    REQUIRE(rows.CanBookmark());
    CDBVariant mark;
    rows.GetBookmark(mark);
    CHECK(mark.m_dwType == DBVT_LONG);
    rows.MoveLast();
    CHECK(rows.m_id == 2);
    rows.SetBookmark(mark);
    CHECK(rows.m_id == 1);
}
