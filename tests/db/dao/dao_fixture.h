// What the DAO tests share: the stand-in engine registered for a case, and record sets over its
// tables.
#pragma once

#include <corvexwin/db.h>
#include <corvexwin/framework/win_app.h>
#include <standin.h>
#include <support/com_servers.h>
#include <support/testing.h>

namespace DaoTest {

// The engine's field types.
inline constexpr short FieldBoolean = 1;
inline constexpr short FieldByte = 2;
inline constexpr short FieldInteger = 3;
inline constexpr short FieldLong = 4;
inline constexpr short FieldCurrency = 5;
inline constexpr short FieldSingle = 6;
inline constexpr short FieldDouble = 7;
inline constexpr short FieldDate = 8;
inline constexpr short FieldBinary = 9;
inline constexpr short FieldText = 10;
inline constexpr short FieldLongBinary = 11;

/// The stand-in engine for one case: it starts with no files, and at the end DAO is ended and
/// no engine object may be left.
class EngineScope : Ryk::CNonCopyable {
public:
    EngineScope() { DaoStandin::Reset(); }
    ~EngineScope()
    {
        Ryk::YexTerminateDao();
        CHECK(DaoStandin::LiveObjects() == 0);
        DaoStandin::Reset();
    }

private:
    Test::ComApartment m_apartment;
    DaoStandin::Registration m_registration;
};

/// The program's application object.
Ryk::CWinApp& Application();

/// The file "people.mdb" with the table People (Id long, Name text, Age long), three rows.
void AddPeople();

/// The People table, bound to three members.
class PeopleSet : public Ryk::CDaoRecordset {
public:
    explicit PeopleSet(Ryk::CDaoDatabase* database = nullptr) : CDaoRecordset(database)
    {
        m_nFields = 3;
    }

    long m_id = 0;
    Ryk::CString m_name;
    long m_age = 0;

    Ryk::CString GetDefaultDBName() override { return L"people.mdb"; }
    Ryk::CString GetDefaultSQL() override { return L"[People]"; }
    void DoFieldExchange(Ryk::CDaoFieldExchange* exchange) override
    {
        exchange->SetFieldType(Ryk::CDaoFieldExchange::outputColumn);
        Ryk::DFX_Long(exchange, L"[Id]", m_id);
        Ryk::DFX_Text(exchange, L"[Name]", m_name);
        Ryk::DFX_Long(exchange, L"[Age]", m_age);
    }
};

} // namespace DaoTest
