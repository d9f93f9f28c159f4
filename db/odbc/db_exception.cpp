/*
 * Turns the driver's queued diagnostics into readable text and reports database errors with it.
 * YexThrowDBException builds a temporary CDBException, fills it from the error queue or a string
 * resource, and passes its text to Cvx::GenerateCheck. FillFromErrorQueue reads the queue record
 * by record, hides passwords taken from the connect string, and splits each record between
 * m_strError and m_strStateNativeOrigin. Other code searches the second text for SQL states.
 */
#include <corvexwin/db/db_exception.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/local_values.h>
#include <corvexwin/db/database.h>
#include <corvexwin/resource_ids.h>

#include "db_state.h"

#include <corvex/errors.h>
#include <corvex/memory.h>

namespace Ryk {

YEX_DEFINE_CLASS(CDBException)

namespace {

constexpr SWORD MessageBufferBytes = 512;
constexpr char NoStateYet[] = "00000";

// "[vendor][driver] text" loses its bracketed origins, which go to the state line instead.
void MoveOrigins(CString& message, CString& stateLine)
{
    // "[vendor][driver] text" takes two turns: the first moves "[vendor]", the second moves
    // "[driver]" and skips the blank, which leaves "text". An opening bracket that is never closed
    // ends the loop.
    while (!message.IsEmpty() && message[0] == L'[' && message.Find(L']') >= 0) {
        const int end = message.Find(L']') + 1;
        stateLine += message.Left(end);
        const int blank = message.GetLength() > end && message[end] == L' ' ? 1 : 0;
        message = message.Mid(end + blank);
    }
}

// The keys under which a connect string carries a password, compared without case.
constexpr const wchar_t* PasswordKeys[] = {L"PWD", L"PASSWORD"};
constexpr wchar_t HiddenPassword[] = L"****";

BOOL IsPasswordKey(CString key)
{
    // The key is a copy taken by value, so trimming it does not touch the connect string.
    key.TrimLeft();
    key.TrimRight();
    for (const wchar_t* known : PasswordKeys) {
        if (lstrcmpiW(key, known) == 0)
            return TRUE;
    }
    return FALSE;
}

// A braced value from the brace at `at`, in which "}}" stands for one brace; `at` ends on the
// closing brace.
CString BracedValue(const CString& connect, int& at)
{
    CString value;
    // For "{a}}b}" the value is "a}b": the pair at positions 2 and 3 adds one brace, and the lone
    // brace at 5 ends the value.
    for (++at; at < connect.GetLength(); ++at) {
        const BOOL doubled = at + 1 < connect.GetLength() && connect[at + 1] == L'}';
        if (connect[at] == L'}' && !doubled)
            break;
        if (connect[at] == L'}')
            ++at;
        value += connect[at];
    }
    return value;
}

// The value that starts at `at`: up to the next ";", or a braced one. `at` moves to where the
// next attribute begins.
CString AttributeValue(const CString& connect, int& at)
{
    const int start = at;
    const BOOL braced = at < connect.GetLength() && connect[at] == L'{';
    const CString inBraces = braced ? BracedValue(connect, at) : CString();
    // The search starts at the closing brace of a braced value, so a semicolon inside the braces
    // does not end the attribute.
    const int separator = connect.Find(L';', at);
    const int end = separator < 0 ? connect.GetLength() : separator;
    at = separator < 0 ? end : separator + 1;
    return braced ? inBraces : connect.Mid(start, end - start);
}

// A driver may repeat the connect string's password in its messages: each one is hidden.
void HidePasswords(CString& text, const CString& connect)
{
    for (int at = 0; at < connect.GetLength();) {
        const int equals = connect.Find(L'=', at);
        if (equals < 0)
            return;
        const int separator = connect.Find(L';', at);
        // A part without an equals sign is skipped: in "ODBC;DSN=x" the semicolon at 4 comes
        // before the equals sign at 8, so the scan goes on at 5.
        if (separator >= 0 && separator < equals) {
            at = separator + 1;
            continue;
        }
        const BOOL password = IsPasswordKey(connect.Mid(at, equals - at));
        at = equals + 1;
        const CString value = AttributeValue(connect, at);
        // An empty password gives nothing to search for.
        if (password && !value.IsEmpty())
            text.Replace(value, HiddenPassword);
    }
}

} // namespace

CPerProcess<_YEX_DB_STATE> YexDbState;

HENV YexGetEnvironmentHandle()
{
    return YexDbState->m_henvAllConnections;
}

CDBException::CDBException(RETCODE returnCode) : m_nRetCode(returnCode) {}

CDBException::~CDBException() = default;

BOOL CDBException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    if (!text || capacity == 0)
        return TRUE;
    lstrcpynW(text, m_strError, capacity - 1);
    text[capacity - 1] = L'\0';
    return TRUE;
}

// Clears both texts but keeps m_nRetCode.
void CDBException::Empty()
{
    m_strError.Empty();
    m_strStateNativeOrigin.Empty();
}

void CDBException::FillFromErrorQueue(CDatabase* database, HSTMT statement, BOOL)
{
    if (!database)
        return;
    const HENV environment = YexGetEnvironmentHandle();
    char state[SQL_SQLSTATE_SIZE + 1] = {};
    char message[MessageBufferBytes] = {};
    SDWORD native = 0;
    SWORD length = 0;
    auto next = [&] {
        return SQLError(environment, database->m_hdbc, statement, reinterpret_cast<SQLCHAR*>(state),
                        &native, reinterpret_cast<SQLCHAR*>(message), MessageBufferBytes - 1,
                        &length);
    };
    // SQLError removes the record it returns, so each call yields the next one until the queue is
    // empty. The state "00000" also ends the loop.
    for (RETCODE code = next();
         (code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO) && lstrcmpA(state, NoStateYet) != 0;
         code = next()) {
        CString text(message);
        CString stateLine(state);
        CString nativePart;
        nativePart.Format(L",Native:%ld,Origin:", static_cast<long>(native));
        stateLine += nativePart;
        // Hiding comes before MoveOrigins, so the origins moved to the state line have been masked
        // too.
        HidePasswords(text, database->m_strConnect);
        MoveOrigins(text, stateLine);
        stateLine += L"\n";
        m_strStateNativeOrigin += L"State:";
        m_strStateNativeOrigin += stateLine;
        m_strError += text;
        m_strError += L"\n";
    }
}

void YexThrowDBException(RETCODE returnCode, CDatabase* database, HSTMT statement)
{
    CString text;
    {
        const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
        CDBException* exception = new CDBException(returnCode);
        // Only SQL_ERROR with a database reads the driver's queue. The library's own codes select
        // a string resource by their offset from YEX_STR_DB_CODE_BASE, and other codes leave the
        // text empty.
        if (returnCode == SQL_ERROR && database)
            exception->FillFromErrorQueue(database, statement);
        else if (returnCode >= OdbcLibraryCodeFirst && returnCode <= OdbcLibraryCodeLast)
            exception->m_strError.LoadString(YEX_STR_DB_CODE_BASE + returnCode);
        // Copied out because the exception is deleted before the text is reported.
        text = exception->m_strError;
        exception->Delete();
    }
    Cvx::GenerateCheck(ERR_RYK_DB, text);
}

} // namespace Ryk
