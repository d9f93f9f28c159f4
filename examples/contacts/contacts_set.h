// The rows of the contacts table.
#pragma once

#include <corvexwin/db.h>

class CContactSet : public Ryk::CRecordset {
public:
    explicit CContactSet(Ryk::CDatabase* database);

    /// Every open passes over deleted contacts.
    BOOL Open(UINT openType = useDefaultType, const wchar_t* sql = nullptr,
              DWORD options = Ryk::none) override;

    int m_id = 0;
    Ryk::CString m_name;
    Ryk::CString m_phone;
    Ryk::CString m_email;
    int m_birthYear = 0;

protected:
    Ryk::CString GetDefaultSQL() override;
    void ExchangeFields(Ryk::COdbcFieldExchange* exchange) override;
};
