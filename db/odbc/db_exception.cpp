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
    while (!message.IsEmpty() && message[0] == L'[' && message.Find(L']') >= 0) {
        const int end = message.Find(L']') + 1;
        stateLine += message.Left(end);
        const int blank = message.GetLength() > end && message[end] == L' ' ? 1 : 0;
        message = message.Mid(end + blank);
    }
}

constexpr wchar_t PasswordKey[] = L"PWD=";
constexpr int PasswordKeyLength = 4;
constexpr wchar_t HiddenPassword[] = L"****";

// The connect string's password, which a driver may repeat in its messages.
CString PasswordOf(const CString& connect)
{
    CString upper = connect;
    upper.MakeUpper();
    int start = -1;
    for (int at = upper.Find(PasswordKey); at >= 0; at = upper.Find(PasswordKey, at + 1)) {
        if (at == 0 || upper[at - 1] == L';')
            start = at + PasswordKeyLength;
    }
    if (start < 0)
        return CString();
    const int end = connect.Find(L';', start);
    return end < 0 ? connect.Mid(start) : connect.Mid(start, end - start);
}

void HidePassword(CString& text, const CString& password)
{
    if (!password.IsEmpty())
        text.Replace(password, HiddenPassword);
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
    const CString password = PasswordOf(database->m_strConnect);
    for (RETCODE code = next();
         (code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO) && lstrcmpA(state, NoStateYet) != 0;
         code = next()) {
        CString text(message);
        CString stateLine(state);
        CString nativePart;
        nativePart.Format(L",Native:%ld,Origin:", static_cast<long>(native));
        stateLine += nativePart;
        HidePassword(text, password);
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
        if (returnCode == SQL_ERROR && database)
            exception->FillFromErrorQueue(database, statement);
        else if (returnCode >= OdbcLibraryCodeFirst && returnCode <= OdbcLibraryCodeLast)
            exception->m_strError.LoadString(YEX_STR_DB_CODE_BASE + returnCode);
        text = exception->m_strError;
        exception->Delete();
    }
    Cvx::GenerateCheck(ERR_RYK_DB, text);
}

} // namespace Ryk
