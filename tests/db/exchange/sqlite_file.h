// A SQLite database in a scratch folder, reached without a data source.
#pragma once

#include <corvexwin/db.h>
#include <support/scratch.h>

#include <string>
#include <vector>

namespace Test {

/// "ODBC;Driver=...;Database=..." for a SQLite file at a path of this system.
std::wstring SqliteConnect(const std::wstring& path);

/// Runs the statement through a connection of its own, as another program would.
void ExecuteThrough(const std::wstring& connect, const std::wstring& sql);

class SqliteFile : Ryk::CNonCopyable {
public:
    SqliteFile();
    /// "ODBC;Driver=...;Database=..."
    std::wstring Connect() const;
    void Execute(const std::wstring& sql);

private:
    ScratchFolder m_folder;
};

/// A SQLite file that the statements made, and a connection to it.
class SqliteDatabase : Ryk::CNonCopyable {
public:
    explicit SqliteDatabase(std::initializer_list<std::wstring> statements);

    /// The rows of the query as a second connection reads them, each one its columns' texts
    /// joined by '|'. The query says how a NULL reads, e.g. with quote() or ifnull().
    std::vector<std::wstring> ReadBack(const std::wstring& sql) const;

    SqliteFile file;
    Ryk::CDatabase database;
};

/// Bytes of a recognisable pattern, and the SQL literal X'..' of them.
std::string PatternBytes(size_t count);
std::wstring BinaryLiteral(const std::string& bytes);

} // namespace Test
