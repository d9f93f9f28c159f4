/*
 * Binds the two columns of a people table to members and adds an input parameter only when the
 * constructor was asked for one, so that m_nParams and the exchange agree.
 */
#include "odbc_fixture.h"

using namespace Ryk;

namespace Test {

namespace {

constexpr int NameLength = 20;

} // namespace

PeopleSet::PeopleSet(CDatabase* database, BOOL withParam) : CRecordset(database)
{
    m_nFields = 2;
    m_nParams = withParam ? 1 : 0;
}

void PeopleSet::ExchangeFields(COdbcFieldExchange* exchange)
{
    exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
    OFX_Int(exchange, L"[id]", m_id);
    OFX_Text(exchange, L"[name]", m_name, NameLength);
    if (m_nParams != 0) {
        exchange->m_nFieldType = SQL_PARAM_INPUT;
        OFX_Long(exchange, L"", m_param);
    }
}

} // namespace Test
