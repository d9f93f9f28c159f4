/*
 * Runs SQL text that returns nothing to the caller, opens and ends transactions, and rewrites
 * bracketed identifiers. ExecuteStatement owns a statement handle for the length of one call, and
 * RunStatement sets options, binds parameters, executes and then reads through the results. The
 * transaction methods work by switching the connection's autocommit option: BeginTransaction turns
 * it off, and commit and rollback both pass through EndTransaction, which turns it on again.
 */
#include <corvexwin/db/database.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/db/db_exception.h>

#include "odbc_text.h"
#include "sql_states.h"

#include <corvex/errors.h>
#include <corvex/exceptions.h>

namespace Ryk {

namespace {

// A batch whose later results the driver cannot walk is not a failure of the statement.
constexpr const wchar_t* NotSupportedStates[] = {SqlStates::NoFunction, SqlStates::NotCapable};

// Looks for the states in m_strStateNativeOrigin, so FillFromErrorQueue must have run on the
// exception first. A match in one of several queued records is enough.
BOOL IsNotSupported(const CDBException& refusal)
{
    for (const wchar_t* state : NotSupportedStates) {
        if (refusal.m_strStateNativeOrigin.Find(state) >= 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

void CDatabase::ExecuteStatement(const wchar_t* sql)
{
    HSTMT statement = SQL_NULL_HSTMT;
    const RETCODE code = SQLAllocStmt(m_hdbc, &statement);
    if (!CheckResult(code)) {
        YexThrowDBException(code, this, statement);
        return;
    }
    try {
        RunStatement(statement, sql);
    } catch (Cvx::CException*) {
        // The handle is local to this call, so it is dropped here as well as on the normal path
        // before the exception goes on.
        SQLCancel(statement);
        SQLFreeStmt(statement, SQL_DROP);
        throw;
    }
    SQLFreeStmt(statement, SQL_DROP);
}

void CDatabase::RunStatement(HSTMT statement, const wchar_t* sql)
{
    OnSetOptions(statement);
    BindParameters(statement);
    // The text must outlive UntilDone, which may pass the same buffer to the driver several times.
    std::string text = ToDriverText(sql);
    RETCODE code = UntilDone([&] { return SQLExecDirect(statement, DriverChars(text), SQL_NTS); });
    if (!CheckResult(code)) {
        YexThrowDBException(code, this, statement);
        return;
    }
    do {
        SWORD columns = 0;
        UntilDone([&] { return SQLNumResultCols(statement, &columns); });
        // A result without columns, such as that of an UPDATE, has no rows to fetch.
        if (columns != 0) {
            do
                code = UntilDone([&] { return SQLFetch(statement); });
            while (CheckResult(code) && code != SQL_NO_DATA_FOUND);
            // Leaves the outer loop with the failing code still in place, so the checks below it
            // report the fetch error.
            if (!CheckResult(code))
                break;
        }
        code = UntilDone([&] { return SQLMoreResults(statement); });
    } while (code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO);
    if (CheckResult(code))
        return;
    CDBException refusal(code);
    refusal.m_nAutoDelete = FALSE;
    refusal.FillFromErrorQueue(this, statement);
    if (code == SQL_ERROR && !IsNotSupported(refusal))
        Cvx::GenerateCheck(ERR_RYK_DB, refusal.m_strError);
}

void CDatabase::Cancel()
{
    SQLCancel(m_hstmt);
}

BOOL CDatabase::BeginTransaction()
{
    if (!m_bTransactions)
        return FALSE;
    return CheckResult(SQLSetConnectOption(m_hdbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
}

BOOL CDatabase::CommitTransaction()
{
    return EndTransaction(SQL_COMMIT);
}

BOOL CDatabase::RollbackTransaction()
{
    return EndTransaction(SQL_ROLLBACK);
}

BOOL CDatabase::EndTransaction(SQLUSMALLINT completion)
{
    if (!m_bTransactions)
        return FALSE;
    const RETCODE code = SQLTransact(YexGetEnvironmentHandle(), m_hdbc, completion);
    // Autocommit returns even when SQLTransact failed; the return value reflects SQLTransact
    // alone.
    SQLSetConnectOption(m_hdbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    return CheckResult(code);
}

void CDatabase::ReplaceBracketQuotes(wchar_t* sql) const noexcept
{
    // Going through unsigned char keeps a quote character above 0x7F from being sign-extended.
    const wchar_t quote = static_cast<unsigned char>(m_chIDQuoteChar);
    wchar_t* out = sql;
    BOOL inLiteral = FALSE;
    for (const wchar_t* in = sql; *in != L'\0'; ++in) {
        if (*in == L'\'') {
            // A doubled apostrophe is copied whole and leaves inLiteral as it was.
            if (in[1] == L'\'') {
                *out++ = *in++;
                *out++ = *in;
                continue;
            }
            inLiteral = !inLiteral;
            *out++ = *in;
            continue;
        }
        if (inLiteral) {
            *out++ = *in;
            continue;
        }
        // A doubled bracket stands for one plain bracket: with a double quote as the quote
        // character, [a]]b] becomes "a]b". Output never overtakes input, so the rewrite can be
        // done in place.
        if ((*in == L'[' || *in == L']') && in[1] == *in) {
            *out++ = *in++;
            continue;
        }
        *out++ = *in == L'[' || *in == L']' ? quote : *in;
    }
    *out = L'\0';
}

} // namespace Ryk
