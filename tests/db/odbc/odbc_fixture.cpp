/*
 * Gives the ODBC tests a SQLite file, a connect string for it and a record set over a two-column
 * table. SqliteFile turns the scratch path into a host path once and puts it in each connect
 * string. PeopleSet hands its members to ExchangeLong and ExchangeChars through ExchangeFields,
 * for one operation at a time, so both functions choose their work by the operation set in the
 * exchange object.
 */
#include "odbc_fixture.h"

#include <support/testing.h>

#include <cstring>

using namespace Ryk;

namespace Test {

namespace {

constexpr wchar_t Driver[] = L"/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so";
// Marks a long member as null; a member that holds this number counts as not set when a record is
// added.
constexpr long NullLong = 0x4A4D4120;

} // namespace

std::wstring HostPath(const std::wstring& path)
{
    using ToHost = char* (*)(const wchar_t*);
    // Wine's kernel32 exports this function and that of Windows does not, so it is looked up at
    // run time and the test stops if it is not there.
    const auto convert = reinterpret_cast<ToHost>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    REQUIRE(static_cast<bool>(convert));
    char* host = convert(path.c_str());
    REQUIRE(host != nullptr);
    std::wstring wide(host, host + std::strlen(host));
    // The function allocates its result on the process heap and leaves freeing it to the caller.
    HeapFree(GetProcessHeap(), 0, host);
    return wide;
}

// m_folder is declared before m_hostPath and so exists by the time its path is converted.
SqliteFile::SqliteFile() : m_hostPath(HostPath(m_folder.PathOf(L"test.db"))) {}

std::wstring SqliteFile::Connect() const
{
    return std::wstring(L"ODBC;Driver=") + Driver + L";Database=" + m_hostPath;
}

void SqliteFile::Execute(const wchar_t* sql)
{
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, Connect().c_str(), FALSE));
    database.ExecuteStatement(sql);
}

void ExchangeLong(COdbcFieldExchange* exchange, const wchar_t* name, long& value, long nullValue)
{
    UINT number = 0;
    // The number counts from 1, while the status and length calls below take an index from 0.
    if (!exchange->IsFieldType(&number))
        return;
    CRecordset& recordset = *exchange->m_prs;
    SQLLEN* length = recordset.GetLengthBuffer(number - 1, exchange->m_nFieldType);
    switch (exchange->m_nOperation) {
    case COdbcFieldExchange::Fixup:
        // After a fetch the driver reports a null only in the length, so it is carried over to the
        // field status and the member.
        if (*length == SQL_NULL_DATA) {
            recordset.SetNullFieldStatus(number - 1);
            value = nullValue;
        }
        break;
    case COdbcFieldExchange::MarkForAddNew:
        if (value != nullValue) {
            recordset.SetDirtyFieldStatus(number - 1);
            recordset.ClearNullFieldStatus(number - 1);
        }
        break;
    case COdbcFieldExchange::SetFieldNull:
        // A null m_pvField means every field of the set.
        if (exchange->m_pvField == &value || !exchange->m_pvField) {
            if (exchange->m_bField) {
                recordset.SetNullFieldStatus(number - 1);
                value = nullValue;
                *length = SQL_NULL_DATA;
            } else {
                recordset.ClearNullFieldStatus(number - 1);
                *length = sizeof(value);
            }
        }
        break;
    case COdbcFieldExchange::AllocCache:
        recordset.m_rgFieldInfos[number - 1].m_nDataType = YEX_FIELD_LONG;
        break;
    case COdbcFieldExchange::MarkForUpdate:
        if (value != nullValue)
            recordset.ClearNullFieldStatus(number - 1);
        [[fallthrough]];
    default:
        exchange->Default(name, &value, length, SQL_C_LONG, sizeof(value), 10);
        break;
    }
}

void ExchangeChars(COdbcFieldExchange* exchange, const wchar_t* name, char* value, UINT size)
{
    UINT number = 0;
    if (!exchange->IsFieldType(&number))
        return;
    CRecordset& recordset = *exchange->m_prs;
    SQLLEN* length = recordset.GetLengthBuffer(number - 1, exchange->m_nFieldType);
    switch (exchange->m_nOperation) {
    case COdbcFieldExchange::Fixup:
        if (*length == SQL_NULL_DATA) {
            recordset.SetNullFieldStatus(number - 1);
            value[0] = '\0';
        }
        break;
    case COdbcFieldExchange::MarkForAddNew:
        // Empty text plays the part of the pseudo-null here, so an empty name is not marked for a
        // new record.
        if (value[0] != '\0') {
            recordset.SetDirtyFieldStatus(number - 1);
            recordset.ClearNullFieldStatus(number - 1);
        }
        break;
    case COdbcFieldExchange::SetFieldNull:
        if (exchange->m_pvField == value || !exchange->m_pvField) {
            recordset.SetNullFieldStatus(number - 1);
            value[0] = '\0';
            *length = exchange->m_bField ? SQL_NULL_DATA : SQL_NTS;
            if (!exchange->m_bField)
                recordset.ClearNullFieldStatus(number - 1);
        }
        break;
    // No copy of the text is kept, so there is nothing to store or restore.
    case COdbcFieldExchange::AllocCache:
    case COdbcFieldExchange::StoreField:
    case COdbcFieldExchange::LoadField:
        break;
    case COdbcFieldExchange::MarkForUpdate:
        // With no earlier copy to compare with, the field counts as changed on each update.
        recordset.SetDirtyFieldStatus(number - 1);
        exchange->m_bField = TRUE;
        break;
    case COdbcFieldExchange::NameValue:
    case COdbcFieldExchange::Value:
    case COdbcFieldExchange::BindFieldForUpdate:
        exchange->Default(name, value, length, SQL_C_CHAR, size, size);
        // A changed text may differ in length from the fetched one, so the driver is told to go by
        // the terminator.
        if (recordset.IsFieldStatusDirty(number - 1) && !recordset.IsFieldStatusNull(number - 1))
            *length = SQL_NTS;
        break;
    default:
        exchange->Default(name, value, length, SQL_C_CHAR, size, size);
        break;
    }
}

PeopleSet::PeopleSet(CDatabase* database, BOOL withParam) : CRecordset(database)
{
    // These counts must agree with the fields and parameters that ExchangeFields passes on.
    m_nFields = 2;
    m_nParams = withParam ? 1 : 0;
}

void PeopleSet::ExchangeFields(COdbcFieldExchange* exchange)
{
    exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
    ExchangeLong(exchange, L"[id]", m_id, NullLong);
    ExchangeChars(exchange, L"[name]", m_name, sizeof(m_name));
    if (m_nParams != 0) {
        // The type is switched only after both columns, since it applies to the exchange calls
        // that follow it.
        exchange->m_nFieldType = SQL_PARAM_INPUT;
        ExchangeLong(exchange, L"", m_param, NullLong);
    }
}

} // namespace Test
