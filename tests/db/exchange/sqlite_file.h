// A SQLite database in a scratch folder, reached without a data source.
#pragma once

#include <corvexwin/db.h>
#include <support/scratch.h>

#include <string>

namespace Test {

class SqliteFile : Ryk::CNonCopyable {
public:
    SqliteFile();
    /// "ODBC;Driver=...;Database=..."
    std::wstring Connect() const;
    void Execute(const std::wstring& sql);

private:
    ScratchFolder m_folder;
    std::wstring m_hostPath;
};

/// Bytes of a recognisable pattern, and the SQL literal X'..' of them.
std::string PatternBytes(size_t count);
std::wstring BinaryLiteral(const std::string& bytes);

} // namespace Test
