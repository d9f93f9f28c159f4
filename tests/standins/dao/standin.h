// A DAO engine of the tests' own, which the library reaches through COM as it would reach the
// real one: the engine's class objects are registered with COM for the calling apartment. Its
// databases live in memory for the process, by file name.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace DaoStandin {

/// Registers the class objects of both engine generations for the calling thread's apartment,
/// which must be initialised, and unregisters them at the end.
class Registration {
public:
    Registration();
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    DWORD m_cookies[2] = {};
};

/// The engine's objects that are alive now.
LONG LiveObjects();

/// The calls recorded since the last ClearCalls, such as "Workspace.Close".
const std::vector<std::wstring>& Calls();
void ClearCalls();
/// The recorded calls that begin with the text.
std::vector<std::wstring> CallsOf(const std::wstring& prefix);

/// An error of the engine's error collection.
struct ErrorRecord {
    long number;
    std::wstring source;
    std::wstring description;
};

/// The next call of that name fails with the status, and the engine then holds the errors.
void FailNext(const std::wstring& call, HRESULT status, std::vector<ErrorRecord> errors = {});

/// Whether the record sets opened from now on offer bookmarks; they do until Reset.
void OfferBookmarks(bool offered);

/// Forgets every database file and every injected failure, and offers bookmarks again.
void Reset();

/// A table of the file, which is created when absent, with text columns; for seeding data
/// without the classes under test.
void AddTable(const std::wstring& file, const std::wstring& table,
              const std::vector<std::pair<std::wstring, short>>& columns);
/// Adds a row; each value is an SQL literal ("1", "'text'", "NULL").
void AddRow(const std::wstring& file, const std::wstring& table,
            const std::vector<std::wstring>& values);
/// Each row's cells as text, "NULL" for null.
std::vector<std::vector<std::wstring>> RowsOf(const std::wstring& file, const std::wstring& table);

} // namespace DaoStandin
