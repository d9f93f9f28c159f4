// The exchange of multi-row members: one array of values and one of lengths per column.
#include "exchange_steps.h"

namespace Ryk {

using namespace ExchangeSteps;

namespace {

// Exchanges whole rowsets, with one array of values and one of lengths per column, both allocated
// here and filled by the driver. The typed functions supply the C type and element size, and
// ExchangeBulk does the rest according to the current operation. Buffers must be allocated before
// they are bound and stay in place until the driver no longer uses them. Nothing here writes to
// the data source: operations that mark or send values fall to the empty default.
template <class Element>
void ExchangeBulk(COdbcFieldExchange* exchange, const wchar_t* name, Element** values,
                  SQLLEN** lengths, int cType, UINT elementSize)
{
    CRecordset& recordset = *exchange->m_prs;
    // Counted on every call, whatever the operation, so the order of the exchange calls must match
    // the column order. ODBC numbers columns from 1, which the increment before use gives.
    const UINT number = ++exchange->m_nFields;
    const DWORD rows = recordset.GetRowsetSize();
    switch (exchange->m_nOperation) {
    // Both arrays get one zeroed element per row: 25 rows of 8 bytes take 200 bytes. They are
    // sized for the current rowset, so a larger one needs new buffers.
    case COdbcFieldExchange::AllocMultiRowBuffer:
        *values = reinterpret_cast<Element*>(new BYTE[rows * elementSize]());
        *lengths = new SQLLEN[rows]();
        break;
    case COdbcFieldExchange::DeleteMultiRowBuffer:
        // Freed as BYTE because it was allocated as BYTE. Nulling the pointers makes a repeated
        // delete harmless.
        delete[] reinterpret_cast<BYTE*>(*values);
        *values = nullptr;
        delete[] * lengths;
        *lengths = nullptr;
        break;
    case COdbcFieldExchange::BindFieldToColumn: {
        // The driver steps through the values by elementSize: with 20 bytes, row 3 counted from 0
        // starts at byte 60. Its length, or SQL_NULL_DATA, goes to the same row of the other
        // array.
        const RETCODE result = SQLBindCol(recordset.m_hstmt, static_cast<SQLUSMALLINT>(number),
                                          static_cast<SQLSMALLINT>(cType), *values,
                                          static_cast<SQLLEN>(elementSize), *lengths);
        CheckCall(result, recordset, recordset.m_hstmt);
        break;
    }
    case COdbcFieldExchange::Name:
        AppendName(*exchange, name);
        break;
    default:
        break;
    }
}

} // namespace

void OFX_Byte_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, BYTE** values,
                   SQLLEN** lengths)
{
    ExchangeBulk(exchange, name, values, lengths, SQL_C_TINYINT, sizeof(BYTE));
}

void OFX_Long_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, long** values,
                   SQLLEN** lengths)
{
    ExchangeBulk(exchange, name, values, lengths, SQL_C_LONG, sizeof(long));
}

void OFX_Single_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, float** values,
                     SQLLEN** lengths)
{
    ExchangeBulk(exchange, name, values, lengths, SQL_C_FLOAT, sizeof(float));
}

void OFX_Double_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, double** values,
                     SQLLEN** lengths)
{
    ExchangeBulk(exchange, name, values, lengths, SQL_C_DOUBLE, sizeof(double));
}

void OFX_Date_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, TIMESTAMP_STRUCT** values,
                   SQLLEN** lengths)
{
    ExchangeBulk(exchange, name, values, lengths, SQL_C_TIMESTAMP, sizeof(TIMESTAMP_STRUCT));
}

void OFX_Text_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, char** values,
                   SQLLEN** lengths, int elementSize)
{
    // The driver ends SQL_C_CHAR text with a null character, so elementSize must leave room for
    // it: 11 for 10 characters.
    ExchangeBulk(exchange, name, values, lengths, SQL_C_CHAR, static_cast<UINT>(elementSize));
}

void OFX_Binary_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, BYTE** values,
                     SQLLEN** lengths, int elementSize)
{
    // Binary data has no terminator, so the bytes that count in each element are known from its
    // length alone.
    ExchangeBulk(exchange, name, values, lengths, SQL_C_BINARY, static_cast<UINT>(elementSize));
}

} // namespace Ryk
