// The failures of the ODBC classes, and the environment that all connections share.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>
#include <corvexwin/db/odbc_api.h>

namespace Ryk {

class CDatabase;

/// The library's own codes beside the ODBC return codes. Their texts are string
/// `OdbcCodeStringBase` + code.
enum OdbcLibraryCode : RETCODE {
    YEX_SQL_ERROR_CONNECT_FAIL = 1001,
    YEX_SQL_ERROR_RECORDSET_FORWARD_ONLY,
    YEX_SQL_ERROR_EMPTY_COLUMN_LIST,
    YEX_SQL_ERROR_FIELD_SCHEMA_MISMATCH,
    YEX_SQL_ERROR_ILLEGAL_MODE,
    YEX_SQL_ERROR_MULTIPLE_ROWS_AFFECTED,
    YEX_SQL_ERROR_NO_CURRENT_RECORD,
    YEX_SQL_ERROR_NO_ROWS_AFFECTED,
    YEX_SQL_ERROR_RECORDSET_READONLY,
    YEX_SQL_ERROR_SQL_NO_TOTAL,
    YEX_SQL_ERROR_ODBC_LOAD_FAILED,
    YEX_SQL_ERROR_DYNASET_NOT_SUPPORTED,
    YEX_SQL_ERROR_SNAPSHOT_NOT_SUPPORTED,
    YEX_SQL_ERROR_API_CONFORMANCE,
    YEX_SQL_ERROR_SQL_CONFORMANCE,
    YEX_SQL_ERROR_NO_DATA_FOUND,
    YEX_SQL_ERROR_ROW_UPDATE_NOT_SUPPORTED,
    YEX_SQL_ERROR_ODBC_V2_REQUIRED,
    YEX_SQL_ERROR_NO_POSITIONED_UPDATES,
    YEX_SQL_ERROR_LOCK_MODE_NOT_SUPPORTED,
    YEX_SQL_ERROR_DATA_TRUNCATED,
    YEX_SQL_ERROR_ROW_FETCH,
    YEX_SQL_ERROR_INCORRECT_ODBC,
    YEX_SQL_ERROR_UPDATE_DELETE_FAILED,
    YEX_SQL_ERROR_DYNAMIC_CURSOR_NOT_SUPPORTED,
    YEX_SQL_ERROR_FIELD_NOT_FOUND,
    YEX_SQL_ERROR_BOOKMARKS_NOT_SUPPORTED,
    YEX_SQL_ERROR_BOOKMARKS_NOT_ENABLED,
};

inline constexpr RETCODE OdbcLibraryCodeFirst = YEX_SQL_ERROR_CONNECT_FAIL;
inline constexpr RETCODE OdbcLibraryCodeLast = YEX_SQL_ERROR_BOOKMARKS_NOT_ENABLED;

/// A failure of the ODBC classes, with the driver's diagnostics or the library's own text.
class YEX_API CDBException : public CException {
    YEX_EXPORTED_CLASS(CDBException, CException)

public:
    explicit CDBException(RETCODE returnCode = SQL_SUCCESS);
    ~CDBException() override;

    /// Copies at most capacity - 2 characters of the error text. Always TRUE.
    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr) override;

    void Empty();

    /// Appends one line to each text for every record of the driver manager's error queue of
    /// the database's connection and the statement. With a null database nothing is read. The
    /// trace flag is accepted and has no effect.
    virtual void FillFromErrorQueue(CDatabase* database, HSTMT statement, BOOL trace = FALSE);

    /// The ODBC return code, or one of the library's codes.
    RETCODE m_nRetCode;
    /// One line for each diagnostic, each ending with "\n".
    CString m_strError;
    /// "State:xxxxx,Native:n,Origin:[..]" for each diagnostic, each ending with "\n".
    CString m_strStateNativeOrigin;
};

/// Raises the check ERR_RYK_DB with the text of the failure: the error queue of the database and
/// statement for SQL_ERROR, the library's text for its own codes, otherwise an empty text.
/// Returns only when a check handler takes the exception.
YEX_API void YexThrowDBException(RETCODE returnCode, CDatabase* database = nullptr,
                                 HSTMT statement = SQL_NULL_HSTMT);

/// The ODBC environment that all connections of the process share; null before the first one.
YEX_API HENV YexGetEnvironmentHandle();

} // namespace Ryk
