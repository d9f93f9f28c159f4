// One ODBC connection.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/core/object.h>
#include <corvexwin/core/string.h>
#include <corvexwin/db/odbc_api.h>

namespace Ryk {

/// Options of CDatabase::OpenWithOptions, combined with |.
enum DatabaseOpenOption : DWORD {
    /// Accepted; has no effect.
    openExclusive = 0x1,
    openReadOnly = 0x2,
    useCursorLib = 0x4,
    noOdbcDialog = 0x8,
    forceOdbcDialog = 0x10,
};

/// Bits of what the driver can do for updates.
enum DatabaseUpdateOption : DWORD {
    /// Adds, updates and deletes through SQLSetPos.
    YEX_SQL_SETPOSUPDATES = 0x1,
    /// Positioned UPDATE and DELETE statements.
    YEX_SQL_POSITIONEDSQL = 0x2,
    /// SQLGetData on unbound columns of bound rows.
    YEX_SQL_GDBOUND = 0x4,
    /// Static and keyset-driven cursors show the changes and the deletes of their own updates;
    /// without these bits a record set shows them itself.
    YEX_SQL_SHOWSOWNUPDATES = 0x8,
    YEX_SQL_SHOWSOWNDELETES = 0x10,
};

/// An ODBC connection, and the list of the record sets that are open on it. Failures raise the
/// check ERR_RYK_DB (see YexThrowDBException).
class YEX_API CDatabase : public CObject {
    YEX_EXPORTED_CLASS(CDatabase, CObject)

public:
    CDatabase();
    ~CDatabase() override;

    /// The connect string must begin with "ODBC;", else FALSE and nothing is done. A data-source
    /// name that is not empty is added to it as ";DSN=". FALSE also when the user cancels the
    /// driver's dialog.
    virtual BOOL Open(const wchar_t* dataSourceName, BOOL exclusive = FALSE, BOOL readOnly = FALSE,
                      const wchar_t* connect = L"ODBC;", BOOL useCursorLibrary = TRUE);
    /// Connects with a connect string without the "ODBC;" prefix and DatabaseOpenOption bits.
    /// FALSE when the user cancels the driver's dialog; any failure leaves the object closed.
    virtual BOOL OpenWithOptions(const wchar_t* connect, DWORD options = 0);
    /// Closes every record set on the connection first.
    virtual void Close();

    BOOL IsOpen() const noexcept { return m_hdbc != SQL_NULL_HDBC; }
    BOOL CanUpdate() const noexcept { return m_bUpdatable; }
    BOOL CanTransact() const noexcept { return m_bTransactions; }
    /// "ODBC;" and what the driver answered.
    const CString& GetConnect() const noexcept { return m_strConnect; }
    /// Empty when the driver does not tell.
    CString GetDatabaseName() const;

    void SetLoginTimeout(DWORD seconds) noexcept { m_dwLoginTimeout = seconds; }
    void SetQueryTimeout(DWORD seconds) noexcept { m_dwQueryTimeout = seconds; }

    /// Runs a statement that returns no record set.
    void ExecuteStatement(const wchar_t* sql);
    /// Cancels what runs on the cancel statement handle.
    void Cancel();

    /// FALSE when the driver has no transactions.
    BOOL BeginTransaction();
    BOOL CommitTransaction();
    BOOL RollbackTransaction();

    /// The query time-out; a driver that refuses it once is never asked again.
    virtual void OnSetOptions(HSTMT statement);
    /// TRUE for SQL_SUCCESS, SQL_SUCCESS_WITH_INFO and SQL_NO_DATA_FOUND.
    virtual BOOL CheckResult(RETCODE returnCode) const;
    BOOL CheckStatementResult(RETCODE returnCode, HSTMT statement) const;
    /// Raises the failure with this connection's diagnostics.
    virtual void ThrowDBException(RETCODE returnCode);
    /// Rewrites [name] into the driver's identifier quotes in place: "[[" and "]]" give one
    /// bracket, and single-quoted literals stay as they are.
    void ReplaceBracketQuotes(wchar_t* sql) const noexcept;

    /// Closes, swallowing base-library exceptions, and frees the environment after the last
    /// connection of the process.
    void ReleaseConnection() noexcept;

    /// Null while closed.
    HDBC m_hdbc = SQL_NULL_HDBC;
    /// Text fields lose trailing blanks when a row is fetched.
    BOOL m_bStripTrailingSpaces = FALSE;
    /// Set with the cursor library: an added row counts in the record set's position.
    BOOL m_bIncRecordCountOnAdd = FALSE;
    /// Locking record sets add " FOR UPDATE " to their SELECT.
    BOOL m_bAddForUpdate = FALSE;
    /// A blank when the driver has none.
    char m_chIDQuoteChar = ' ';
    CString m_strConnect;
    /// The record sets that hold a statement of this connection. Guarded by GlobalLockId::Odbc.
    CPtrList m_listRecordsets{10};
    BOOL m_bUpdatable = FALSE;
    BOOL m_bTransactions = FALSE;
    /// The driver's answers; -1 when it gave none.
    SWORD m_nCursorCommitBehavior = -1;
    SWORD m_nCursorRollbackBehavior = -1;
    /// DatabaseUpdateOption bits.
    DWORD m_dwUpdateOptions = 0;
    /// The driver's SQL_BOOKMARK_PERSISTENCE.
    DWORD m_dwBookmarkAttributes = 0;
    DWORD m_dwLoginTimeout = DefaultTimeoutSeconds;
    /// The statement that Cancel and the connection's error reports use. The library never sets
    /// it; applications may.
    HSTMT m_hstmt = SQL_NULL_HSTMT;
    /// -1 once the driver has refused it.
    DWORD m_dwQueryTimeout = DefaultTimeoutSeconds;

protected:
    static constexpr DWORD DefaultTimeoutSeconds = 15;
    static constexpr DWORD RefusedTimeout = static_cast<DWORD>(-1);

    /// Binds the parameters of ExecuteStatement; none here.
    virtual void BindParameters(HSTMT statement);

private:
    void AllocConnect(DWORD options);
    BOOL Connect(DWORD options);
    void VerifyConnect();
    void GetConnectInfo();
    void ReadUpdateOptions();
    void ReadReadOnlyState();
    void ReadQuoteCharacter();
    void CloseRecordsets();
    void FreeConnection() noexcept;
    void RunStatement(HSTMT statement, const wchar_t* sql);
    BOOL EndTransaction(SQLUSMALLINT completion);
};

} // namespace Ryk
