#include "dao_fixture.h"

#include <corvexwin/framework/win_app.h>

namespace DaoTest {

void AddPeople()
{
    DaoStandin::AddTable(L"people.mdb", L"People",
                         {{L"Id", FieldLong}, {L"Name", FieldText}, {L"Age", FieldLong}});
    DaoStandin::AddRow(L"people.mdb", L"People", {L"1", L"'Ann'", L"31"});
    DaoStandin::AddRow(L"people.mdb", L"People", {L"2", L"'Bob'", L"NULL"});
    DaoStandin::AddRow(L"people.mdb", L"People", {L"3", L"'Cid'", L"27"});
}

namespace {

wchar_t noArguments[] = L"";

/// The program's application, whose exit step ends DAO.
class CDaoTestApplication : public Ryk::CWinApp {
public:
    CDaoTestApplication() : CWinApp(L"CorvexWin DAO Tests")
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

CDaoTestApplication application;

} // namespace

Ryk::CWinApp& Application()
{
    return application;
}

} // namespace DaoTest
