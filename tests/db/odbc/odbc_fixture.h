// A SQLite database in a scratch folder, and a record set over a table of it.
#pragma once

#include <corvexwin/db.h>
#include <support/scratch.h>

#include <string>

namespace Test {

/// The driver is a program of the host, so it is given the host's name of the file.
std::wstring HostPath(const std::wstring& path);

class SqliteFile : Ryk::CNonCopyable {
public:
    SqliteFile();
    /// "ODBC;Driver=...;Database=..."
    std::wstring Connect() const;
    void Execute(const wchar_t* sql);

private:
    ScratchFolder m_folder;
    std::wstring m_hostPath;
};

/// Binds a 32-bit member the way the typed exchange functions do: pseudo-null `nullValue`.
void ExchangeLong(Ryk::COdbcFieldExchange* exchange, const wchar_t* name, long& value,
                  long nullValue);
/// Binds a fixed 8-bit text member of `size` bytes.
void ExchangeChars(Ryk::COdbcFieldExchange* exchange, const wchar_t* name, char* value, UINT size);

/// [id] and [name] of a table, with an optional parameter compared in the filter.
class PeopleSet : public Ryk::CRecordset {
public:
    explicit PeopleSet(Ryk::CDatabase* database, BOOL withParam = FALSE);

    long m_id = 0;
    char m_name[32] = {};
    long m_param = 0;

protected:
    void ExchangeFields(Ryk::COdbcFieldExchange* exchange) override;
};

} // namespace Test
