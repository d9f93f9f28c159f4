/*
 * Times reading 100,000 rows of three integers through a recordset against bare ODBC calls on the
 * same connection. The case builds a temporary SQLite database, fills it once, and lets both sides
 * run the same query in each round. The recordset and the bare statement are both made anew per
 * round, so opening and closing count on both sides.
 */
#include "bench.h"

#include <corvexwin/db.h>

#include <cstring>
#include <string>

namespace {

constexpr int Rows = 100'000;
constexpr int Columns = 3;
constexpr wchar_t Driver[] = L"/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so";

// The driver is a program of the host and wants the host's name of the file.
std::wstring HostName(const std::wstring& path)
{
    using ToHost = char* (*)(const wchar_t*);
    // Wine's kernel32 exports this function and Windows' own does not, so on Windows the lookup
    // gives null and the path is used unchanged.
    const auto convert = reinterpret_cast<ToHost>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return path;
    char* host = convert(path.c_str());
    std::wstring wide(host, host + std::strlen(host));
    // The converter allocates its result on the process heap and leaves the caller to free it,
    // after the copy has been made.
    HeapFree(GetProcessHeap(), 0, host);
    return wide;
}

// Three integer columns, exchanged as an application exchanges them.
class ThreeLongs : public Ryk::CRecordset {
public:
    // The field count must agree with the number of OFX calls in ExchangeFields.
    explicit ThreeLongs(Ryk::CDatabase* database) : CRecordset(database) { m_nFields = Columns; }

    long m_values[Columns] = {};

protected:
    void ExchangeFields(Ryk::COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = Ryk::COdbcFieldExchange::outputColumn;
        Ryk::OFX_Long(exchange, L"a", m_values[0]);
        Ryk::OFX_Long(exchange, L"b", m_values[1]);
        Ryk::OFX_Long(exchange, L"c", m_values[2]);
    }
};

void FillTable(Ryk::CDatabase& database)
{
    database.ExecuteStatement(L"CREATE TABLE t (a INTEGER, b INTEGER, c INTEGER)");
    // One transaction around all the inserts spares SQLite a commit to disk for each statement.
    database.ExecuteStatement(L"BEGIN");
    // A hundred statements insert 1000 rows each. Row 2 becomes (2,4,6), and the comma is left out
    // before the first row of each statement.
    for (int row = 0; row < Rows; row += 1000) {
        std::wstring values = L"INSERT INTO t VALUES ";
        for (int index = row; index < row + 1000; ++index) {
            if (index != row)
                values += L',';
            values += L'(' + std::to_wstring(index) + L',' + std::to_wstring(index * 2) + L',' +
                      std::to_wstring(index * 3) + L')';
        }
        database.ExecuteStatement(values.c_str());
    }
    database.ExecuteStatement(L"COMMIT");
}

void BareFetch(HDBC connection)
{
    HSTMT statement = SQL_NULL_HSTMT;
    SQLAllocStmt(connection, &statement);
    char query[] = "SELECT a, b, c FROM t";
    SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(query), SQL_NTS);
    long values[Columns] = {};
    SQLLEN lengths[Columns] = {};
    // ODBC numbers columns from 1 and the arrays start at 0. The bound arrays must stay alive
    // until the statement is dropped, because each SQLFetch writes into them.
    for (SQLUSMALLINT column = 1; column <= Columns; ++column)
        SQLBindCol(statement, column, SQL_C_LONG, &values[column - 1], sizeof(long),
                   &lengths[column - 1]);
    // After the last row SQLFetch returns SQL_NO_DATA, which ends the loop, as any other status
    // than plain success does.
    while (SQLFetch(statement) == SQL_SUCCESS)
        Bench::Keep(values);
    SQLFreeStmt(statement, SQL_DROP);
}

const Bench::Case odbcFetch("odbc-fetch", 1.25, [] {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // The process ID keeps runs at the same time from sharing a file.
    const std::wstring path =
        std::wstring(folder) + L"odbc-fetch-" + std::to_wstring(GetCurrentProcessId()) + L".db";
    const std::wstring connect =
        L"ODBC;Driver=" + std::wstring(Driver) + L";Database=" + HostName(path);
    {
        // The inner scope destroys the database object before the file is deleted below.
        Ryk::CDatabase database;
        database.Open(nullptr, FALSE, FALSE, connect.c_str(), FALSE);
        FillTable(database);
        Bench::Compare(
            [&] {
                ThreeLongs rows(&database);
                rows.Open(Ryk::CRecordset::forwardOnly, L"SELECT a, b, c FROM t");
                for (; !rows.IsEOF(); rows.MoveNext())
                    Bench::Keep(rows.m_values);
            },
            [&] { BareFetch(database.m_hdbc); });
    }
    DeleteFileW(path.c_str());
});

} // namespace
