#include <support/testing.h>

#include <corvex/exceptions.h>
#include <corvex/resources.h>

#include "checks_ids.h"

#include <cwchar>

namespace {

const Cvx::CError ERR_REPORT_MISSING(L"ERR_REPORT_MISSING");
const Cvx::CError ERR_NAMELESS(L"ERR_NAMELESS");

/// Registers this program as a module that has texts.
class CRegisteredProgram : Ryk::CNonCopyable {
public:
    CRegisteredProgram() { Cvx::AddNotUnloadingResourceModule(GetModuleHandleW(nullptr)); }
    ~CRegisteredProgram() { Cvx::RemoveResourceModule(GetModuleHandleW(nullptr)); }
};

} // namespace

/// How the base library finds this program's texts.
extern "C" __declspec(dllexport) int GetResourceID(const wchar_t* name)
{
    return std::wcscmp(name, L"ERR_REPORT_MISSING") == 0 ? IdsReportMissing : 0;
}

TEST_CASE("a check raised in the base library is caught by type, with its text from a module")
{
    const CRegisteredProgram registered;
    const auto caught = Test::Raised<Cvx::CCheckException>(
        [] { Cvx::GenerateCheck(ERR_REPORT_MISSING, L"report %1 of 50%.txt", L"second"); });
    REQUIRE(caught);
    CHECK(&caught->Error() == &ERR_REPORT_MISSING);
    CHECK(std::wstring(caught->MessageText().Ptr()) ==
          L"The report \"report %1 of 50%.txt\" was not found; second was asked.");
}

TEST_CASE("an error that no module knows shows its name")
{
    const CRegisteredProgram registered;
    const auto caught =
        Test::Raised<Cvx::CCheckException>([] { Cvx::GenerateCheck(ERR_NAMELESS); });
    REQUIRE(caught);
    CHECK(std::wstring(caught->MessageText().Ptr()).starts_with(L"ERR_NAMELESS"));
}

TEST_CASE("a module's text is found only while the module is registered")
{
    {
        const CRegisteredProgram registered;
        CHECK(Cvx::FindResourceW(MAKEINTRESOURCEW(IdsReportMissing), RT_STRING) ==
              GetModuleHandleW(nullptr));
    }
    CHECK(std::wstring(ERR_REPORT_MISSING.Text().Ptr()) == L"ERR_REPORT_MISSING");
}
