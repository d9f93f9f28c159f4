/*
 * Checks both directions between HRESULTs and exceptions, and the message text of an OLE
 * exception. A failed call is raised as the base library's class by default, and as COleException
 * while a ReturningChecks object exists.
 */
#include <support/testing.h>

#include <corvexwin/ole/ole_exception.h>

#include <cwchar>

using namespace Ryk;

namespace {

/// The base library raises its exceptions as pointers to their base class.
HRESULT RaisedComResult(HRESULT thrown)
{
    const auto raised = Test::Raised<Cvx::CException>([&] { YexThrowOleException(thrown); });
    // The caught type is the base class, so the cast finds out the real one. S_OK stands for any
    // other outcome, which works because no test passes S_OK in.
    const auto* comException = dynamic_cast<const Cvx::CCOMException*>(raised.get());
    return comException ? comException->Result() : S_OK;
}

} // namespace

TEST_CASE("a failed COM call is raised in the base library's family first")
{
    CHECK(RaisedComResult(E_OUTOFMEMORY) == E_OUTOFMEMORY);
    CHECK(RaisedComResult(OLEOBJ_S_INVALIDVERB) == OLEOBJ_S_INVALIDVERB);

    const Test::ReturningChecks returning;
    const auto thrown =
        Test::Raised<COleException>([] { YexThrowOleException(STG_E_FILENOTFOUND); });
    REQUIRE(thrown);
    CHECK(thrown->m_sc == STG_E_FILENOTFOUND);
    CHECK(thrown->m_nAutoDelete);
}

TEST_CASE("a framework exception stands for an HRESULT")
{
    COleException denied(STG_E_ACCESSDENIED);
    CMemoryException memory(FALSE, 0);
    CNotSupportedException unsupported(FALSE, 0);
    CUserException user(FALSE, 0);
    CHECK(COleException::StatusFromException(&denied) == STG_E_ACCESSDENIED);
    CHECK(COleException::StatusFromException(&memory) == E_OUTOFMEMORY);
    CHECK(COleException::StatusFromException(&unsupported) == E_NOTIMPL);
    CHECK(COleException::StatusFromException(&user) == E_UNEXPECTED);
}

TEST_CASE("an OLE exception's message is the system's text, cut to the buffer")
{
    COleException exception(E_OUTOFMEMORY);
    wchar_t whole[256];
    // Not zero, so that the check below proves the call wrote it.
    UINT help = 7;
    REQUIRE(exception.GetErrorMessage(whole, 256, &help));
    CHECK(help == 0);
    REQUIRE(std::wcslen(whole) > 9);

    wchar_t cut[10];
    CHECK(exception.GetErrorMessage(cut, 10));
    // Ten characters of buffer hold nine of text and the terminator; the check above made sure
    // that there was more to cut.
    CHECK(std::wstring(cut) == std::wstring(whole, 9));

    COleException unknown(static_cast<HRESULT>(0x8FFF1234));
    CHECK_FALSE(unknown.GetErrorMessage(cut, 10));
    // The buffer still held the nine characters from before, so the failed call itself must have
    // emptied it.
    CHECK(cut[0] == L'\0');
}
