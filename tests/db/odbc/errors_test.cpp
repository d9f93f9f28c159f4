/*
 * Raises library and driver codes through YexThrowDBException and checks the text that arrives,
 * then checks how GetErrorMessage fits a text into a small buffer.
 */
#include <corvexwin/core/errors.h>
#include <corvexwin/db.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <iterator>

using namespace Ryk;

namespace {

std::wstring CheckText(RETCODE code, CDatabase* database = nullptr)
{
    const auto caught =
        Test::Raised<Cvx::CCheckException>([&] { YexThrowDBException(code, database); });
    REQUIRE(caught);
    CHECK(&caught->Error() == &ERR_RYK_DB);
    return std::wstring(caught->MessageText().Ptr());
}

} // namespace

TEST_CASE("the library's codes raise a check with their own text, other codes an empty one")
{
    CHECK(CheckText(YEX_SQL_ERROR_CONNECT_FAIL) == L"Attempt to connect to datasource failed");
    CHECK(CheckText(YEX_SQL_ERROR_FIELD_NOT_FOUND) == L"Invalid field name or field index.");
    CHECK(CheckText(YEX_SQL_ERROR_BOOKMARKS_NOT_ENABLED) == L"Bookmarks not enabled on recordset.");
    // These codes have no text of their own, and no database is given to read diagnostics from.
    CHECK(CheckText(SQL_ERROR).empty());
    CHECK(CheckText(SQL_INVALID_HANDLE).empty());
    // One past the last library code already counts as foreign.
    CHECK(CheckText(OdbcLibraryCodeLast + 1).empty());
}

TEST_CASE("an error message is cut two characters short of the buffer")
{
    CDBException exception(YEX_SQL_ERROR_FIELD_NOT_FOUND);
    exception.m_strError = L"Invalid field name or field index.";
    wchar_t text[10];
    // Starts at a value other than zero, so the check shows that the call writes it.
    UINT help = 7;
    CHECK(exception.GetErrorMessage(text, std::size(text), &help));
    CHECK(help == 0);
    // Of 10 places 8 are filled, which ends just after the space.
    CHECK(std::wstring(text) == L"Invalid ");
    CHECK(std::string(exception.GetRuntimeClass()->m_pszName) == "CDBException");
}
