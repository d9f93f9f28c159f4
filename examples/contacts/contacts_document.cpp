#include "contacts_document.h"

namespace {

constexpr wchar_t FileName[] = L"contacts.db";
/// The driver that reaches SQLite files without a data source.
constexpr wchar_t Driver[] = L"/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so";

} // namespace

CContactsDoc::CContactsDoc() : m_contacts(&m_database) {}

BOOL CContactsDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // The driver opens the file by a name relative to the working folder.
    const BOOL existed = ::GetFileAttributesW(FileName) != INVALID_FILE_ATTRIBUTES;
    const Ryk::CString connect = Ryk::CString(L"ODBC;Driver=") + Driver + L";Database=" + FileName;
    if (!m_database.Open(nullptr, FALSE, FALSE, connect, FALSE))
        return FALSE;
    if (!existed)
        CreateTable();
    // The address book is this one file, so the frame names it rather than an untitled document.
    SetTitle(FileName);
    return TRUE;
}

void CContactsDoc::CreateTable()
{
    m_database.ExecuteStatement(L"CREATE TABLE contacts (id INTEGER PRIMARY KEY, "
                                L"name VARCHAR(80) NOT NULL, phone VARCHAR(80), "
                                L"email VARCHAR(80), birth_year INTEGER)");
    m_database.ExecuteStatement(L"INSERT INTO contacts VALUES "
                                L"(1, 'Ada Byron', '555-0101', 'ada@example.org', 1815)");
    m_database.ExecuteStatement(L"INSERT INTO contacts VALUES "
                                L"(2, 'Charles Babbage', '555-0102', NULL, 1791)");
    m_database.ExecuteStatement(L"INSERT INTO contacts VALUES "
                                L"(3, 'Grace Hopper', NULL, 'grace@example.org', NULL)");
}
