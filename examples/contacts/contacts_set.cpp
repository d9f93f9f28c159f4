#include "contacts_set.h"

namespace {

constexpr int ContactFields = 5;
constexpr int TextLength = 80;

} // namespace

CContactSet::CContactSet(Ryk::CDatabase* database) : CRecordset(database)
{
    m_nFields = ContactFields;
    m_strSort = L"name";
}

BOOL CContactSet::Open(UINT openType, const wchar_t* sql, DWORD options)
{
    return CRecordset::Open(openType, sql, options | Ryk::skipDeletedRecords);
}

Ryk::CString CContactSet::GetDefaultSQL()
{
    return L"[contacts]";
}

void CContactSet::ExchangeFields(Ryk::COdbcFieldExchange* exchange)
{
    exchange->m_nFieldType = Ryk::COdbcFieldExchange::outputColumn;
    Ryk::OFX_Int(exchange, L"[id]", m_id);
    Ryk::OFX_Text(exchange, L"[name]", m_name, TextLength);
    Ryk::OFX_Text(exchange, L"[phone]", m_phone, TextLength);
    Ryk::OFX_Text(exchange, L"[email]", m_email, TextLength);
    Ryk::OFX_Int(exchange, L"[birth_year]", m_birthYear);
}
