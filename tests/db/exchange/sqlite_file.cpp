#include "sqlite_file.h"

#include <support/testing.h>

#include <cstring>

namespace Test {

namespace {

constexpr wchar_t Driver[] = L"/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so";

/// The driver is a program of the host, so it is given the host's name of the file.
std::wstring HostPath(const std::wstring& path)
{
    using ToHost = char* (*)(const wchar_t*);
    const auto convert = reinterpret_cast<ToHost>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    REQUIRE(static_cast<bool>(convert));
    char* host = convert(path.c_str());
    REQUIRE(host != nullptr);
    std::wstring wide(host, host + std::strlen(host));
    HeapFree(GetProcessHeap(), 0, host);
    return wide;
}

} // namespace

std::wstring SqliteConnect(const std::wstring& path)
{
    return std::wstring(L"ODBC;Driver=") + Driver + L";Database=" + HostPath(path);
}

SqliteFile::SqliteFile() = default;

std::wstring SqliteFile::Connect() const
{
    return SqliteConnect(m_folder.PathOf(L"test.db"));
}

void ExecuteThrough(const std::wstring& connect, const std::wstring& sql)
{
    Ryk::CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, connect.c_str(), FALSE));
    database.ExecuteStatement(sql.c_str());
}

void SqliteFile::Execute(const std::wstring& sql)
{
    ExecuteThrough(Connect(), sql);
}

SqliteDatabase::SqliteDatabase(std::initializer_list<std::wstring> statements)
{
    for (const std::wstring& statement : statements)
        file.Execute(statement);
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
}

std::vector<std::wstring> SqliteDatabase::ReadBack(const std::wstring& sql) const
{
    Ryk::CDatabase other;
    REQUIRE(other.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    Ryk::CRecordset rows(&other);
    REQUIRE(rows.Open(Ryk::CRecordset::forwardOnly, sql.c_str(), Ryk::readOnly));
    std::vector<std::wstring> found;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::wstring row;
        for (short column = 0; column < rows.GetODBCFieldCount(); ++column) {
            Ryk::CString value;
            rows.GetFieldValue(column, value);
            row += (column == 0 ? L"" : L"|") + std::wstring(value);
        }
        found.push_back(row);
    }
    return found;
}

std::string PatternBytes(size_t count)
{
    constexpr unsigned Step = 7;
    constexpr unsigned Modulus = 251;
    std::string bytes(count, '\0');
    for (size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<char>((index * Step) % Modulus);
    return bytes;
}

std::wstring BinaryLiteral(const std::string& bytes)
{
    constexpr wchar_t Digits[] = L"0123456789ABCDEF";
    std::wstring literal = L"X'";
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        literal += Digits[value >> 4];
        literal += Digits[value & 0xF];
    }
    return literal + L"'";
}

} // namespace Test
