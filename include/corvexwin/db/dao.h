// The DAO engine's workspaces, databases, table definitions and query definitions. Failures raise
// the check ERR_RYK_DAO (see YexThrowDaoException); out of memory raises Cvx::CMemoryException.
#pragma once

#include <corvexwin/core/maps.h>
#include <corvexwin/core/object.h>
#include <corvexwin/core/string.h>
#include <corvexwin/db/dao_errors.h>
#include <corvexwin/ole/date_time_value.h>
#include <corvexwin/ole/variant_value.h>

namespace Ryk {

class CDaoDatabase;
class CDaoRecordset;

struct YEX_API CDaoWorkspaceInfo {
    CString m_strName;
    CString m_strUserName;
    BOOL m_bIsolateODBCTrans = FALSE;
};

struct YEX_API CDaoDatabaseInfo {
    CString m_strName;
    BOOL m_bUpdatable = FALSE;
    BOOL m_bTransactions = FALSE;
    CString m_strVersion;
    long m_lCollatingOrder = 0;
    short m_nQueryTimeout = 0;
    CString m_strConnect;
};

struct YEX_API CDaoTableDefInfo {
    CString m_strName;
    BOOL m_bUpdatable = FALSE;
    long m_lAttributes = 0;
    COleDateValue m_dateCreated;
    COleDateValue m_dateLastUpdated;
    CString m_strSrcTableName;
    CString m_strConnect;
    CString m_strValidationRule;
    CString m_strValidationText;
    long m_lRecordCount = 0;
};

struct YEX_API CDaoQueryDefInfo {
    CString m_strName;
    short m_nType = 0;
    COleDateValue m_dateCreated;
    COleDateValue m_dateLastUpdated;
    BOOL m_bUpdatable = FALSE;
    BOOL m_bReturnsRecords = FALSE;
    CString m_strSQL;
    CString m_strConnect;
    short m_nODBCTimeout = 0;
};

struct YEX_API CDaoFieldInfo {
    CString m_strName;
    short m_nType = 0;
    long m_lSize = 0;
    long m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = FALSE;
    BOOL m_bAllowZeroLength = FALSE;
    long m_lCollatingOrder = 0;
    CString m_strForeignName;
    CString m_strSourceField;
    CString m_strSourceTable;
    CString m_strValidationRule;
    CString m_strValidationText;
    CString m_strDefaultValue;
};

struct YEX_API CDaoParameterInfo {
    CString m_strName;
    short m_nType = 0;
    COleVariantValue m_varValue;
};

/// A user's context of databases and transactions in the engine.
class YEX_API CDaoWorkspace : public CObject {
    YEX_EXPORTED_CLASS(CDaoWorkspace, CObject)
    friend class CDaoDatabase;

public:
    /// Bits of m_nStatus.
    enum StatusBit : DWORD {
        ImplicitBit = 0x01,
        DestroyingBit = 0x40,
        DefaultBit = 0x80,
    };

    CDaoWorkspace();
    ~CDaoWorkspace() override;

    /// A new workspace of the engine, to be appended.
    virtual void Create(const wchar_t* name, const wchar_t* userName, const wchar_t* password);
    virtual void Append();
    /// Null opens the engine's default workspace.
    virtual void Open(const wchar_t* name = nullptr);
    virtual void Close();
    [[noreturn]] virtual void ThrowDaoException(int libraryCode);

    BOOL IsOpen() const noexcept { return m_bOpen; }
    BOOL IsNew() const noexcept { return m_bNew; }

    CString GetName();
    CString GetUserName();
    BOOL GetIsolateODBCTrans();
    void SetIsolateODBCTrans(BOOL isolate);
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    short GetWorkspaceCount();
    void GetWorkspaceInfo(int index, CDaoWorkspaceInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetWorkspaceInfo(const wchar_t* name, CDaoWorkspaceInfo& info,
                          DWORD level = YEX_DAO_PRIMARY_INFO);
    short GetDatabaseCount();
    void GetDatabaseInfo(int index, CDaoDatabaseInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetDatabaseInfo(const wchar_t* name, CDaoDatabaseInfo& info,
                         DWORD level = YEX_DAO_PRIMARY_INFO);

    // The engine's own settings.

    static CString GetVersion();
    static CString GetIniPath();
    static void SetIniPath(const wchar_t* path);
    static void SetDefaultUser(const wchar_t* name);
    static void SetDefaultPassword(const wchar_t* password);
    static short GetLoginTimeout();
    static void SetLoginTimeout(short seconds);
    static void Idle(int action);
    static void RepairDatabase(const wchar_t* name);
    static void CompactDatabase(const wchar_t* source, const wchar_t* destination,
                                const wchar_t* locale, int options, const wchar_t* password);
    static void CompactDatabase(const wchar_t* source, const wchar_t* destination,
                                const wchar_t* locale, int options = 0);
    /// Creates the engine now, as the first operation that needs it would.
    static void InitializeEngine();

    CInterfacePtr<DAOWorkspace> m_pDAOWorkspace;
    CInterfacePtr<DAOWorkspaces> m_pDAOWorkspaces;
    CInterfacePtr<DAODatabases> m_pDAODatabases;
    DWORD m_nStatus = 0;
    /// The CDaoDatabase objects opened or created in the workspace, as key and value.
    CMapPtrToPtr m_mapDatabases;

protected:
    void InitWorkspacesCollection();
    void InitDatabasesCollection();

    BOOL m_bOpen = FALSE;
    BOOL m_bNew = FALSE;

private:
    void Enlist();
    void Delist();
};

/// One open database of the engine, and the definitions and record sets opened on it.
class YEX_API CDaoDatabase : public CObject {
    YEX_EXPORTED_CLASS(CDaoDatabase, CObject)

public:
    /// Bits of m_nStatus.
    enum StatusBit : DWORD {
        OwnsWorkspaceBit = 0x1,
        ImplicitBit = 0x2,
    };

    /// Null: a workspace on the engine's default one is made when needed.
    explicit CDaoDatabase(CDaoWorkspace* workspace = nullptr);
    ~CDaoDatabase() override;

    virtual void Create(const wchar_t* name, const wchar_t* locale, int options = 0);
    virtual void Open(const wchar_t* name, BOOL exclusive = FALSE, BOOL readOnly = FALSE,
                      const wchar_t* connect = L"");
    /// Closes the record sets, query definitions and table definitions opened on it first.
    virtual void Close();
    [[noreturn]] virtual void ThrowDaoException(int libraryCode);

    BOOL IsOpen() const noexcept { return m_bOpen; }

    BOOL CanUpdate();
    BOOL CanTransact();
    CString GetConnect();
    short GetQueryTimeout();
    void SetQueryTimeout(short seconds);
    long GetRecordsAffected();
    void Execute(const wchar_t* sql, int options = 0);

    void DeleteTableDef(const wchar_t* name);
    void DeleteQueryDef(const wchar_t* name);
    void DeleteRelation(const wchar_t* name);

    short GetTableDefCount();
    void GetTableDefInfo(int index, CDaoTableDefInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetTableDefInfo(const wchar_t* name, CDaoTableDefInfo& info,
                         DWORD level = YEX_DAO_PRIMARY_INFO);
    short GetRelationCount();
    void GetRelationInfo(int index, CDaoRelationInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetRelationInfo(const wchar_t* name, CDaoRelationInfo& info,
                         DWORD level = YEX_DAO_PRIMARY_INFO);
    short GetQueryDefCount();
    void GetQueryDefInfo(int index, CDaoQueryDefInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetQueryDefInfo(const wchar_t* name, CDaoQueryDefInfo& info,
                         DWORD level = YEX_DAO_PRIMARY_INFO);

    /// The record's field array stays the caller's.
    void CreateRelation(CDaoRelationInfo& info);
    void CreateRelation(const wchar_t* name, const wchar_t* table, const wchar_t* foreignTable,
                        long attributes, const wchar_t* field, const wchar_t* foreignField);

    /// Not owned unless OwnsWorkspaceBit is set.
    CDaoWorkspace* m_pWorkspace;
    CInterfacePtr<DAODatabase> m_pDAODatabase;
    CInterfacePtr<DAOTableDefs> m_pDAOTableDefs;
    CInterfacePtr<DAORelations> m_pDAORelations;
    CInterfacePtr<DAOQueryDefs> m_pDAOQueryDefs;
    DWORD m_nStatus = 0;
    // The objects opened on the database, as key and value.
    CMapPtrToPtr m_mapTableDefs;
    CMapPtrToPtr m_mapQueryDefs;
    CMapPtrToPtr m_mapRecordsets;

protected:
    void InitWorkspace();
    void InitTableDefsCollection();
    void InitRelationsCollection();
    void InitQueryDefsCollection();

    BOOL m_bOpen = FALSE;

private:
    void Enlist();
    void Delist();
};

/// The definition of one table of an open database.
class YEX_API CDaoTableDef : public CObject {
    YEX_EXPORTED_CLASS(CDaoTableDef, CObject)

public:
    explicit CDaoTableDef(CDaoDatabase* database);
    ~CDaoTableDef() override;

    virtual void Create(const wchar_t* name, long attributes = 0,
                        const wchar_t* sourceTable = nullptr, const wchar_t* connect = nullptr);
    virtual void Append();
    virtual void Open(const wchar_t* name);
    /// Releases the engine's objects; the engine itself closes nothing.
    virtual void Close();
    [[noreturn]] virtual void ThrowDaoException(int libraryCode);

    BOOL IsOpen() const noexcept { return m_bOpen; }

    BOOL CanUpdate();
    CString GetName();
    void SetName(const wchar_t* name);
    CString GetSourceTableName();
    void SetSourceTableName(const wchar_t* name);
    CString GetConnect();
    long GetAttributes();
    void SetAttributes(long attributes);
    COleDateValue GetDateCreated();
    COleDateValue GetDateLastUpdated();
    CString GetValidationRule();
    void SetValidationRule(const wchar_t* rule);
    CString GetValidationText();
    void SetValidationText(const wchar_t* text);
    long GetRecordCount();
    void RefreshLink();

    void CreateField(CDaoFieldInfo& info);
    void CreateField(const wchar_t* name, short type, long size, long attributes = 0);
    void DeleteField(const wchar_t* name);
    void DeleteField(int index);
    short GetFieldCount();
    void GetFieldInfo(int index, CDaoFieldInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetFieldInfo(const wchar_t* name, CDaoFieldInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);

    void CreateIndex(CDaoIndexInfo& info);
    void DeleteIndex(const wchar_t* name);
    void DeleteIndex(int index);
    short GetIndexCount();
    void GetIndexInfo(int index, CDaoIndexInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetIndexInfo(const wchar_t* name, CDaoIndexInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);

    CDaoDatabase* m_pDatabase;
    CInterfacePtr<DAOTableDef> m_pDAOTableDef;
    CInterfacePtr<DAOFields> m_pDAOFields;
    CInterfacePtr<DAOIndexes> m_pDAOIndexes;

protected:
    void InitFieldsCollection();
    void InitIndexesCollection();

    BOOL m_bOpen = FALSE;
    BOOL m_bNew = FALSE;
};

/// A stored query, or a temporary one without a name.
class YEX_API CDaoQueryDef : public CObject {
    YEX_EXPORTED_CLASS(CDaoQueryDef, CObject)

public:
    explicit CDaoQueryDef(CDaoDatabase* database);
    ~CDaoQueryDef() override;

    /// With a name, a stored query to be appended; without one, a temporary query, open at once.
    virtual void Create(const wchar_t* name = nullptr, const wchar_t* sql = nullptr);
    virtual void Append();
    /// Null makes a temporary query.
    virtual void Open(const wchar_t* name = nullptr);
    virtual void Close();
    virtual void Execute(int options = 0);
    virtual COleVariantValue GetParamValue(int index);
    virtual COleVariantValue GetParamValue(const wchar_t* name);
    virtual void SetParamValue(int index, const COleVariantValue& value);
    virtual void SetParamValue(const wchar_t* name, const COleVariantValue& value);
    [[noreturn]] virtual void ThrowDaoException(int libraryCode);

    BOOL IsOpen() const noexcept { return m_bOpen; }

    void SetParamValueNull(int index);
    void SetParamValueNull(const wchar_t* name);

    BOOL CanUpdate();
    CString GetName();
    void SetName(const wchar_t* name);
    CString GetSQL();
    void SetSQL(const wchar_t* sql);
    short GetType();
    COleDateValue GetDateCreated();
    COleDateValue GetDateLastUpdated();
    CString GetConnect();
    void SetConnect(const wchar_t* connect);
    short GetODBCTimeout();
    void SetODBCTimeout(short seconds);
    BOOL GetReturnsRecords();
    long GetRecordsAffected();

    short GetParameterCount();
    void GetParameterInfo(int index, CDaoParameterInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetParameterInfo(const wchar_t* name, CDaoParameterInfo& info,
                          DWORD level = YEX_DAO_PRIMARY_INFO);
    short GetFieldCount();
    void GetFieldInfo(int index, CDaoFieldInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetFieldInfo(const wchar_t* name, CDaoFieldInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);

    CDaoDatabase* m_pDatabase;
    CInterfacePtr<DAOQueryDef> m_pDAOQueryDef;
    CInterfacePtr<DAOFields> m_pDAOFields;
    CInterfacePtr<DAOParameters> m_pDAOParameters;

protected:
    void InitFieldsCollection();
    void InitParametersCollection();

    BOOL m_bOpen = FALSE;
    BOOL m_bNew = FALSE;

private:
    template <class Key>
    CInterfacePtr<DAOParameter> Parameter(Key key);
    void Enlist();
    void Delist();
};

// The description of fields and indexes, shared by the definitions and record sets. Levels are
// those of DaoInfoLevel.

YEX_API void YexFillFieldInfo(DAOField* field, CDaoFieldInfo& info, DWORD level);
/// Sets the properties of a field being made that the record holds; FALSE flags are not written.
YEX_API void YexApplyFieldInfo(DAOField* field, const CDaoFieldInfo& info);
YEX_API void YexGetDefaultValue(DAOField* field, CString& value);
YEX_API void YexSetDefaultValue(DAOField* field, const CString& value);
YEX_API void YexFillIndexInfo(DAOIndex* index, CDaoIndexInfo& info, DWORD level);
YEX_API void YexGetIndexFieldsCollection(DAOIndex* index, DAOIndexFields** fields);
YEX_API void YexFillIndexFields(DAOIndex* index, CDaoIndexInfo& info);
YEX_API void YexApplyIndexInfo(DAOIndex* index, const CDaoIndexInfo& info);
YEX_API void YexAppendIndexFields(DAOIndex* index, const CDaoIndexInfo& info);
YEX_API void YexFillWorkspaceInfo(DAOWorkspace* workspace, CDaoWorkspaceInfo& info, DWORD level);
YEX_API void YexFillDatabaseInfo(DAODatabase* database, CDaoDatabaseInfo& info, DWORD level);
YEX_API void YexFillTableDefInfo(DAOTableDef* tableDef, CDaoTableDefInfo& info, DWORD level);
YEX_API void YexFillQueryDefInfo(DAOQueryDef* queryDef, CDaoQueryDefInfo& info, DWORD level);
YEX_API void YexFillRelationInfo(DAORelation* relation, CDaoRelationInfo& info, DWORD level);
YEX_API void YexFillParameterInfo(DAOParameter* parameter, CDaoParameterInfo& info, DWORD level);

} // namespace Ryk
