#include <corvexwin/db/database.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/db/db_exception.h>
#include <corvexwin/db/recordset.h>
#include <corvexwin/framework/message_boxes.h>

#include "db_state.h"
#include "odbc_text.h"

#include <corvex/exceptions.h>

namespace Ryk {

YEX_DEFINE_CLASS(CDatabase)

namespace {

constexpr wchar_t ConnectPrefix[] = L"ODBC;";
constexpr int ConnectPrefixLength = 5;
constexpr SWORD ConnectOutBytes = 512;

} // namespace

CDatabase::CDatabase() = default;

CDatabase::~CDatabase()
{
    ReleaseConnection();
}

BOOL CDatabase::Open(const wchar_t* dataSourceName, BOOL exclusive, BOOL readOnly,
                     const wchar_t* connect, BOOL useCursorLibrary)
{
    CString text = connect ? connect : L"";
    if (text.GetLength() < ConnectPrefixLength ||
        _wcsnicmp(text, ConnectPrefix, ConnectPrefixLength) != 0)
        return FALSE;
    text = text.Mid(ConnectPrefixLength);
    if (dataSourceName && *dataSourceName) {
        text += L";DSN=";
        text += dataSourceName;
    }
    DWORD options = 0;
    if (exclusive)
        options |= openExclusive;
    if (readOnly)
        options |= openReadOnly;
    if (useCursorLibrary)
        options |= useCursorLib;
    return OpenWithOptions(text, options);
}

BOOL CDatabase::OpenWithOptions(const wchar_t* connect, DWORD options)
{
    m_bUpdatable = !(options & openReadOnly);
    m_strConnect = connect ? connect : L"";
    try {
        AllocConnect(options);
        if (!Connect(options))
            return FALSE;
        VerifyConnect();
        GetConnectInfo();
    } catch (Cvx::CException*) {
        ReleaseConnection();
        throw;
    }
    return TRUE;
}

void CDatabase::AllocConnect(DWORD options)
{
    if (m_hdbc != SQL_NULL_HDBC)
        return;
    {
        const CGlobalLockScope lock(GlobalLockId::Odbc);
        _YEX_DB_STATE* state = YexDbState.Get();
        if (state->m_henvAllConnections == SQL_NULL_HENV &&
            SQLAllocEnv(&state->m_henvAllConnections) != SQL_SUCCESS) {
            state->m_henvAllConnections = SQL_NULL_HENV;
            Cvx::ThrowMemoryException();
        }
        const RETCODE code = SQLAllocConnect(state->m_henvAllConnections, &m_hdbc);
        if (!CheckResult(code)) {
            m_hdbc = SQL_NULL_HDBC;
            ThrowDBException(code);
            return;
        }
        ++state->m_nAllocatedConnections;
    }
    SQLSetConnectOption(m_hdbc, SQL_LOGIN_TIMEOUT, m_dwLoginTimeout);
    if (!m_bUpdatable)
        SQLSetConnectOption(m_hdbc, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY);
    if (options & useCursorLib) {
        SQLSetConnectOption(m_hdbc, SQL_ODBC_CURSORS, SQL_CUR_USE_ODBC);
        m_bIncRecordCountOnAdd = TRUE;
    }
}

BOOL CDatabase::Connect(DWORD options)
{
    HWND topLevel = nullptr;
    HWND owner = YexGetSafeOwner(nullptr, &topLevel);
    if (!owner)
        owner = GetDesktopWindow();
    UWORD completion = SQL_DRIVER_COMPLETE;
    if (options & noOdbcDialog)
        completion = SQL_DRIVER_NOPROMPT;
    else if (options & forceOdbcDialog)
        completion = SQL_DRIVER_PROMPT;
    std::string text = ToDriverText(m_strConnect);
    char out[ConnectOutBytes] = {};
    SWORD outLength = 0;
    const RETCODE code =
        SQLDriverConnect(m_hdbc, owner, DriverChars(text), SQL_NTS, reinterpret_cast<SQLCHAR*>(out),
                         ConnectOutBytes, &outLength, completion);
    if (topLevel)
        EnableWindow(topLevel, TRUE);
    if (code == SQL_NO_DATA_FOUND) {
        ReleaseConnection();
        return FALSE;
    }
    if (!CheckResult(code)) {
        ThrowDBException(code);
        return FALSE;
    }
    m_strConnect = ConnectPrefix;
    m_strConnect += CString(out);
    return TRUE;
}

void CDatabase::VerifyConnect()
{
    SWORD value = 0;
    SWORD length = 0;
    RETCODE code = SQLGetInfo(m_hdbc, SQL_ODBC_API_CONFORMANCE, &value, sizeof(value), &length);
    if (!CheckResult(code))
        ThrowDBException(code);
    if (value < SQL_OAC_LEVEL1)
        ThrowDBException(YEX_SQL_ERROR_API_CONFORMANCE);
    code = SQLGetInfo(m_hdbc, SQL_ODBC_SQL_CONFORMANCE, &value, sizeof(value), &length);
    if (!CheckResult(code))
        ThrowDBException(code);
    if (value < SQL_OSC_MINIMUM)
        ThrowDBException(YEX_SQL_ERROR_SQL_CONFORMANCE);
}

void CDatabase::GetConnectInfo()
{
    ReadUpdateOptions();
    if (m_bUpdatable)
        ReadReadOnlyState();
    else
        SQLSetConnectOption(m_hdbc, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY);
    ReadQuoteCharacter();
}

void CDatabase::ReadUpdateOptions()
{
    SWORD length = 0;
    m_dwUpdateOptions = 0;
    UDWORD bits = 0;
    constexpr UDWORD setPosUpdates = SQL_POS_UPDATE | SQL_POS_DELETE | SQL_POS_ADD;
    if (CheckResult(SQLGetInfo(m_hdbc, SQL_POS_OPERATIONS, &bits, sizeof(bits), &length)) &&
        (bits & setPosUpdates) == setPosUpdates)
        m_dwUpdateOptions |= YEX_SQL_SETPOSUPDATES;
    bits = 0;
    constexpr UDWORD positioned = SQL_PS_POSITIONED_DELETE | SQL_PS_POSITIONED_UPDATE;
    if (CheckResult(SQLGetInfo(m_hdbc, SQL_POSITIONED_STATEMENTS, &bits, sizeof(bits), &length)) &&
        (bits & positioned) == positioned)
        m_dwUpdateOptions |= YEX_SQL_POSITIONEDSQL;
    SWORD capable = 0;
    if (CheckResult(SQLGetInfo(m_hdbc, SQL_TXN_CAPABLE, &capable, sizeof(capable), &length)) &&
        capable != SQL_TC_NONE)
        m_bTransactions = TRUE;
    if (!CheckResult(SQLGetInfo(m_hdbc, SQL_CURSOR_COMMIT_BEHAVIOR, &m_nCursorCommitBehavior,
                                sizeof(m_nCursorCommitBehavior), &length)))
        m_nCursorCommitBehavior = -1;
    if (!CheckResult(SQLGetInfo(m_hdbc, SQL_CURSOR_ROLLBACK_BEHAVIOR, &m_nCursorRollbackBehavior,
                                sizeof(m_nCursorRollbackBehavior), &length)))
        m_nCursorRollbackBehavior = -1;
    SQLGetInfo(m_hdbc, SQL_BOOKMARK_PERSISTENCE, &m_dwBookmarkAttributes,
               sizeof(m_dwBookmarkAttributes), &length);
    bits = 0;
    if (!CheckResult(SQLGetInfo(m_hdbc, SQL_GETDATA_EXTENSIONS, &bits, sizeof(bits), &length)))
        bits = 0;
    if (bits & SQL_GD_BOUND)
        m_dwUpdateOptions |= YEX_SQL_GDBOUND;
    bits = 0;
    if (!CheckResult(SQLGetInfo(m_hdbc, SQL_STATIC_SENSITIVITY, &bits, sizeof(bits), &length)))
        bits = 0;
    if (bits & SQL_SS_UPDATES)
        m_dwUpdateOptions |= YEX_SQL_SHOWSOWNUPDATES;
    if (bits & SQL_SS_DELETIONS)
        m_dwUpdateOptions |= YEX_SQL_SHOWSOWNDELETES;
}

void CDatabase::ReadReadOnlyState()
{
    constexpr SWORD answerBytes = 10;
    char answer[answerBytes] = {};
    SWORD length = 0;
    if (CheckResult(SQLGetInfo(m_hdbc, SQL_DATA_SOURCE_READ_ONLY, answer, answerBytes, &length)) &&
        length == 1)
        m_bUpdatable = answer[0] != 'Y';
    else
        m_bUpdatable = FALSE;
}

void CDatabase::ReadQuoteCharacter()
{
    constexpr SWORD answerBytes = 2;
    char answer[answerBytes] = {};
    SWORD length = 0;
    if (CheckResult(SQLGetInfo(m_hdbc, SQL_IDENTIFIER_QUOTE_CHAR, answer, answerBytes, &length)) &&
        length == 1)
        m_chIDQuoteChar = answer[0];
    else
        m_chIDQuoteChar = ' ';
}

void CDatabase::Close()
{
    CloseRecordsets();
    FreeConnection();
}

void CDatabase::CloseRecordsets()
{
    const CGlobalLockScope lock(GlobalLockId::Odbc);
    while (!m_listRecordsets.IsEmpty()) {
        auto* recordset = static_cast<CRecordset*>(m_listRecordsets.GetHead());
        recordset->Close();
        // A set that could not take itself out must not be closed for ever.
        if (!m_listRecordsets.IsEmpty() && m_listRecordsets.GetHead() == recordset)
            m_listRecordsets.RemoveHead();
        recordset->m_pDatabase = nullptr;
    }
}

void CDatabase::FreeConnection() noexcept
{
    if (m_hdbc == SQL_NULL_HDBC)
        return;
    SQLDisconnect(m_hdbc);
    SQLFreeConnect(m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
    const CGlobalLockScope lock(GlobalLockId::Odbc);
    --YexDbState->m_nAllocatedConnections;
}

void CDatabase::ReleaseConnection() noexcept
{
    try {
        Close();
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> swallowed(caught);
    }
    const CGlobalLockScope lock(GlobalLockId::Odbc);
    _YEX_DB_STATE* state = YexDbState.GetIfCreated();
    if (state && state->m_henvAllConnections != SQL_NULL_HENV &&
        state->m_nAllocatedConnections == 0) {
        SQLFreeEnv(state->m_henvAllConnections);
        state->m_henvAllConnections = SQL_NULL_HENV;
    }
}

void CDatabase::OnSetOptions(HSTMT statement)
{
    if (m_dwQueryTimeout == RefusedTimeout)
        return;
    if (!CheckResult(SQLSetStmtOption(statement, SQL_QUERY_TIMEOUT, m_dwQueryTimeout)))
        m_dwQueryTimeout = RefusedTimeout;
}

BOOL CDatabase::CheckResult(RETCODE returnCode) const
{
    return returnCode == SQL_SUCCESS || returnCode == SQL_SUCCESS_WITH_INFO ||
           returnCode == SQL_NO_DATA_FOUND;
}

BOOL CDatabase::CheckStatementResult(RETCODE returnCode, HSTMT) const
{
    return CDatabase::CheckResult(returnCode);
}

void CDatabase::ThrowDBException(RETCODE returnCode)
{
    YexThrowDBException(returnCode, this, m_hstmt);
}

void CDatabase::BindParameters(HSTMT) {}

CString CDatabase::GetDatabaseName() const
{
    constexpr SWORD nameBytes = 64;
    char name[nameBytes] = {};
    SWORD length = 0;
    if (!CheckResult(SQLGetInfo(m_hdbc, SQL_DATABASE_NAME, name, nameBytes, &length)))
        return CString();
    return CString(name);
}

} // namespace Ryk
