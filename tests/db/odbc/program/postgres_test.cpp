// Against a PostgreSQL server that the test's set-up starts for it. Unlike the SQLite driver,
// this one leaves the columns of an update that are marked SQL_IGNORE alone, so it shows which
// columns an add or an edit sends.
#include "odbc_fixture.h"

#include <corvexwin/core/errors.h>
#include <support/import_patch.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace Ryk;

namespace {

constexpr int TextLength = 20;

std::wstring PostgresConnect()
{
    std::ifstream portFile("postgres\\port");
    std::string port;
    portFile >> port;
    REQUIRE_MESSAGE(!port.empty(), "no server: run the test through ctest");
    return L"ODBC;Driver=/usr/lib/i386-linux-gnu/odbc/psqlodbca.so;Servername=127.0.0.1;Port=" +
           std::wstring(port.begin(), port.end()) + L";Database=postgres;UID=postgres";
}

// Integers [id], [n] and [m], and texts [note] and [tag].
class Numbers : public CRecordset {
public:
    explicit Numbers(CDatabase* database) : CRecordset(database) { m_nFields = 5; }

    int m_id = 0;
    int m_n = 0;
    int m_m = 0;
    CString m_note;
    CString m_tag;

    // The row as "id:n:m:note:tag", a null column as "-".
    std::string Shown()
    {
        auto number = [&](int& value) {
            return IsFieldNull(&value) ? std::string("-") : std::to_string(value);
        };
        auto text = [&](CString& value) {
            return IsFieldNull(&value) ? std::string("-")
                                       : Test::ToUtf8(value.operator const wchar_t*());
        };
        return number(m_id) + ":" + number(m_n) + ":" + number(m_m) + ":" + text(m_note) + ":" +
               text(m_tag);
    }

protected:
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        OFX_Int(exchange, L"id", m_id);
        OFX_Int(exchange, L"n", m_n);
        OFX_Int(exchange, L"m", m_m);
        OFX_Text(exchange, L"note", m_note, TextLength);
        OFX_Text(exchange, L"tag", m_tag, TextLength);
    }
};

struct Server {
    Server()
    {
        REQUIRE(database.Open(nullptr, FALSE, FALSE, PostgresConnect().c_str(), FALSE));
        database.ExecuteStatement(L"DROP TABLE IF EXISTS numbers");
        database.ExecuteStatement(L"CREATE TABLE numbers (id INTEGER PRIMARY KEY, n INTEGER, "
                                  L"m INTEGER, note VARCHAR(20), tag VARCHAR(20))");
        database.ExecuteStatement(
            L"INSERT INTO numbers VALUES (1, 10, NULL, NULL, ''), (2, 20, 200, 'b', 'x')");
    }

    // What a second connection sees.
    std::vector<std::string> Rows()
    {
        CDatabase other;
        REQUIRE(other.Open(nullptr, FALSE, FALSE, PostgresConnect().c_str(), FALSE));
        Numbers rows(&other);
        REQUIRE(rows.Open(CRecordset::forwardOnly,
                          L"SELECT id, n, m, note, tag FROM numbers ORDER BY id"));
        std::vector<std::string> found;
        for (; !rows.IsEOF(); rows.MoveNext())
            found.push_back(rows.Shown());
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
    CHECK(rows.Shown() == "1:10:-:-:");

    rows.AddNew();
    rows.m_id = 3;
    rows.m_n = 30;
    CHECK(rows.Update());
    CHECK(server.Rows() == std::vector<std::string>{"1:10:-:-:", "2:20:200:b:x", "3:30:-:-:-"});

    // Back on the row it was on; the untouched NULL and empty columns stay as they are.
    CHECK(rows.Shown() == "1:10:-:-:");
    rows.Edit();
    CHECK_FALSE(rows.Update());
    CHECK(rows.GetEditMode() == CRecordset::edit);
    rows.m_n = 11;
    CHECK(rows.Update());
    CHECK(server.Rows() == std::vector<std::string>{"1:11:-:-:", "2:20:200:b:x", "3:30:-:-:-"});

    // A text emptied during an edit is stored as NULL.
    rows.MoveNext();
    rows.Edit();
    rows.m_tag.Empty();
    CHECK(rows.Update());
    CHECK(server.Rows()[1] == "2:20:200:b:-");

    rows.Delete();
    CHECK(server.Rows() == std::vector<std::string>{"1:11:-:-:", "3:30:-:-:-"});
}

TEST_CASE("an edit sends null for the columns it makes null, and an add leaves out those it leaves")
{
    Server server;
    server.database.ExecuteStatement(
        L"ALTER TABLE numbers ALTER COLUMN m SET DEFAULT 7, ALTER COLUMN tag SET DEFAULT 'tag'");
    Numbers rows(&server.database);
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::dynaset, L"numbers"));

    rows.Edit();
    rows.SetFieldNull(&rows.m_n);
    rows.m_note = L"hi";
    CHECK(rows.Update());
    CHECK(server.Rows()[0] == "1:-:-:hi:");
    // Every column of the row again, the null ones as null, also the one that the last save left.
    rows.Edit();
    rows.SetFieldDirty(nullptr);
    CHECK(rows.Update());
    CHECK(server.Rows()[0] == "1:-:-:hi:");
    rows.Edit();
    rows.m_m = 5;
    CHECK(rows.Update());
    CHECK(server.Rows()[0] == "1:-:5:hi:");

    // Untouched columns take their defaults; one marked as sent while null is stored as null.
    rows.AddNew();
    rows.m_id = 3;
    rows.m_n = 30;
    rows.SetFieldDirty(&rows.m_tag);
    CHECK(rows.Update());
    CHECK(server.Rows()[2] == "3:30:7:-:-");
}

namespace {

// The cursor type and concurrency that a set asks for, and the one of them that is refused.
std::vector<std::pair<SQLUSMALLINT, SQLULEN>> g_cursorOptions;
SQLUSMALLINT g_refusedOption = SQL_CURSOR_TYPE;
bool g_refusing = false;

SQLRETURN SQL_API WatchCursorOptions(SQLHSTMT statement, SQLUSMALLINT option, SQLULEN value)
{
    if (option != SQL_CURSOR_TYPE && option != SQL_CONCURRENCY)
        return SQLSetStmtOption(statement, option, value);
    g_cursorOptions.emplace_back(option, value);
    if (g_refusing && option == g_refusedOption)
        return SQL_ERROR;
    return SQLSetStmtOption(statement, option, value);
}

} // namespace

TEST_CASE("a dynaset asks for a keyset-driven cursor, and does not open when it is refused")
{
    Server server;
    Numbers rows(&server.database);
    const Test::ImportPatch options("odbc32.dll", "SQLSetStmtOption", &WatchCursorOptions);
    g_cursorOptions.clear();
    g_refusing = false;
    REQUIRE(rows.Open(CRecordset::dynaset, L"numbers"));
    using Option = std::pair<SQLUSMALLINT, SQLULEN>;
    CHECK(g_cursorOptions == std::vector<Option>{{SQL_CURSOR_TYPE, SQL_CURSOR_KEYSET_DRIVEN},
                                                 {SQL_CONCURRENCY, SQL_CONCUR_ROWVER}});
    rows.Close();

    g_refusing = true;
    for (const SQLUSMALLINT option : {SQL_CURSOR_TYPE, SQL_CONCURRENCY}) {
        CAPTURE(option);
        g_refusedOption = option;
        const auto caught =
            Test::Raised<Cvx::CCheckException>([&] { rows.Open(CRecordset::dynaset, L"numbers"); });
        REQUIRE(caught);
        CHECK(&caught->Error() == &ERR_RYK_DB);
        CHECK_FALSE(rows.IsOpen());
    }
    g_refusing = false;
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
    CHECK(server.Rows() == std::vector<std::string>{"1:10:-:-:", "2:20:200:b:x"});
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
