// What the DAO classes share: the module's DAO state with the engine, the check that every engine
// status goes through, the DAO exception with the engine's errors, and the description records of
// indexes and relations.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/local_values.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/string.h>
#include <corvexwin/db/dao_interfaces.h>

namespace Ryk {

/// The library's own DAO error codes. Their texts are string DaoCodeStringBase + code.
enum DaoLibraryCode : int {
    YEX_DAO_ERROR_NONE = 0,
    YEX_DAO_ERROR_ENGINE_INITIALIZATION = 2000,
    YEX_DAO_ERROR_DFX_BIND,
    YEX_DAO_ERROR_OBJECT_NOT_OPEN,
    YEX_DAO_ERROR_GETROWS_SHORT_ROW,
    YEX_DAO_ERROR_GETROWS_BINDING,
    YEX_DAO_ERROR_GETROWS_NO_COLUMN,
};

/// The DAO state of one module: the engine, and the workspaces that termination closes.
class YEX_API _YEX_DAO_STATE : public CNoTrackObject {
public:
    _YEX_DAO_STATE();
    ~_YEX_DAO_STATE() noexcept override;

    /// Set when creating the engine initialised COM for this state.
    BOOL m_bOleInitialized = FALSE;
    CInterfacePtr<DAODBEngine> m_pEngine;
    /// Each open or new CDaoWorkspace, as key and value.
    CMapPtrToPtr m_mapWorkspaces;
};

/// The current module's DAO state, made on first use.
YEX_API _YEX_DAO_STATE* YexGetDaoState();
/// Null until an operation created the engine.
YEX_API DAODBEngine* YexGetDaoEngine();
/// The engine, created on first use. Raises the DAO check with code 2000 when it cannot be made.
YEX_API DAODBEngine* YexEnsureDaoEngine();
/// Whether the current module uses the engine's later generation.
YEX_API BOOL YexIsLaterDaoGeneration();
/// Closes every workspace of the module, releases the engine and ends its COM.
YEX_API void YexTerminateDao();

/// Returns a status that is no failure. Out of memory raises Cvx::CMemoryException; any other
/// failure raises the DAO exception, unless `memoryOnly`, which returns it. The three reserved
/// arguments are not used.
YEX_API SCODE YexDaoCheck(SCODE status, const void* reserved1, const void* reserved2,
                          const void* reserved3, int libraryCode, BOOL memoryOnly);

/// Raises the check ERR_RYK_DAO; when a check handler takes that, throws a CDaoException with the
/// status and the library code, or, without a code, the engine's last error.
[[noreturn]] YEX_API void YexThrowDaoException(int libraryCode, SCODE status);

/// TRUE for a base-library exception that is the ERR_RYK_DAO check.
YEX_API BOOL YexIsDaoCheck(const Cvx::CException* exception) noexcept;

/// One error of the engine.
struct YEX_API CDaoErrorInfo {
    CDaoErrorInfo();

    long m_lErrorCode = 0;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    long m_lHelpContext = 0;
};

/// A failure of the engine or of the DAO classes.
class YEX_API CDaoException : public CException {
    YEX_EXPORTED_CLASS(CDaoException, CException)

public:
    CDaoException();
    ~CDaoException() override;

    /// The description of the engine's error, else the text of the library code.
    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr) override;

    /// The number of errors that the engine holds; 1 when it cannot tell.
    short GetErrorCount();
    /// Copies the engine's error of that index into m_pErrorInfo.
    void LoadErrorInfo(int index);
    void FillErrorInfo();
    void InitErrorsCollection();

    /// Owned; null until an engine error was loaded.
    CDaoErrorInfo* m_pErrorInfo = nullptr;
    SCODE m_scode = S_OK;
    /// 0, or one of the library's codes.
    int m_nLibraryError = YEX_DAO_ERROR_NONE;

protected:
    CInterfacePtr<DAOError> m_pCurrentError;
    CInterfacePtr<DAOErrors> m_pErrors;

private:
    /// FALSE when the engine's errors cannot be reached.
    bool EnsureErrorsCollection();
};

struct YEX_API CDaoIndexFieldInfo {
    CDaoIndexFieldInfo();

    CString m_strName;
    BOOL m_bDescending = FALSE;
};

/// The description of an index. The six flags and the distinct count are left for the reader
/// to set.
struct YEX_API CDaoIndexInfo {
    CDaoIndexInfo();
    CDaoIndexInfo(const CDaoIndexInfo&) = delete;
    CDaoIndexInfo& operator=(const CDaoIndexInfo&) = delete;
    virtual ~CDaoIndexInfo();

    CString m_strName;
    /// Owned only when m_bCleanupFieldInfo is set.
    CDaoIndexFieldInfo* m_pFieldInfos = nullptr;
    short m_nFields = 0;
    BOOL m_bPrimary;
    BOOL m_bUnique;
    BOOL m_bClustered;
    BOOL m_bIgnoreNulls;
    BOOL m_bRequired;
    BOOL m_bForeign;
    long m_lDistinctCount;
    BOOL m_bCleanupFieldInfo = FALSE;
};

struct YEX_API CDaoRelationFieldInfo {
    CString m_strName;
    CString m_strForeignName;
};

struct YEX_API CDaoRelationInfo {
    CDaoRelationInfo();
    CDaoRelationInfo(const CDaoRelationInfo&) = delete;
    CDaoRelationInfo& operator=(const CDaoRelationInfo&) = delete;
    virtual ~CDaoRelationInfo();

    CString m_strName;
    CString m_strTable;
    CString m_strForeignTable;
    long m_lAttributes = 0;
    /// Owned only when m_bCleanupFieldInfo is set.
    CDaoRelationFieldInfo* m_pFieldInfos = nullptr;
    short m_nFields = 0;
    BOOL m_bCleanupFieldInfo = FALSE;
};

/// Description levels: each includes the ones before it.
enum DaoInfoLevel : DWORD {
    YEX_DAO_PRIMARY_INFO = 1,
    YEX_DAO_SECONDARY_INFO = 2,
    YEX_DAO_ALL_INFO = 4,
};

} // namespace Ryk
