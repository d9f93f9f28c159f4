// Every method of the engine's interfaces that the stand-in's objects implement, answered
// E_NOTIMPL; each object overrides what it serves. The first generation's workspace and field
// have the later one's slots but for their commit and their default value, so one object serves
// both.
#pragma once

#include "com_object.h"

#include <corvexwin/db/dao_interfaces.h>

namespace DaoStandin {

using Ryk::DAOFieldFirst;
using Ryk::DAOWorkspaceFirst;

/// The first generation's workspace in full.
struct FirstWorkspace : DAOWorkspaceFirst {
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE Rollback() = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenDatabase(BSTR, VARIANT, VARIANT, VARIANT,
                                                   DAODatabase**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDatabase(BSTR, BSTR, VARIANT, DAODatabase**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateUser(VARIANT, VARIANT, VARIANT, DAOUser**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateGroup(VARIANT, VARIANT, DAOGroup**) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenConnection(BSTR, VARIANT, VARIANT, VARIANT,
                                                     DAOConnection**) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LoginTimeout(long*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_LoginTimeout(long) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DefaultCursorDriver(long*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_DefaultCursorDriver(long) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_hEnv(LONG*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Type(LONG*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Connections(DAOConnections**) = 0;
};

/// The first generation's field in full.
struct FirstField : DAOFieldFirst {
    virtual HRESULT STDMETHODCALLTYPE get_Required(VARIANT_BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Required(VARIANT_BOOL) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AllowZeroLength(VARIANT_BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AllowZeroLength(VARIANT_BOOL) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DataUpdatable(VARIANT_BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ForeignName(BSTR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ForeignName(BSTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE AppendChunk(VARIANT) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChunk(long, long, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE _30_FieldSize(long*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateProperty(VARIANT, VARIANT, VARIANT, VARIANT,
                                                     DAOProperty**) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CollectionIndex(short*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_OriginalValue(VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VisibleValue(VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FieldSize(long*) = 0;
};

/// The properties that every engine object has.
template <class... Interfaces>
class DaoObject : public Object<Interfaces...> {
public:
    STDMETHODIMP get_Properties(DAOProperties**) override { return E_NOTIMPL; }
};

template <class Interface>
class UnservedCollection : public Object<Interface> {
public:
    STDMETHODIMP get_Count(short*) override { return E_NOTIMPL; }
    STDMETHODIMP _NewEnum(IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP Refresh() override { return E_NOTIMPL; }
};

/// A collection that takes new items.
template <class Interface>
class UnservedDynaCollection : public UnservedCollection<Interface> {
public:
    STDMETHODIMP Append(IDispatch*) override { return E_NOTIMPL; }
    STDMETHODIMP Delete(BSTR) override { return E_NOTIMPL; }
};

/// Every method of the engine object.
class UnservedEngine : public DaoObject<DAODBEngine> {
public:
    STDMETHODIMP get_Version(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_IniPath(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_IniPath(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_DefaultUser(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_DefaultPassword(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_LoginTimeout(short*) override { return E_NOTIMPL; }
    STDMETHODIMP put_LoginTimeout(short) override { return E_NOTIMPL; }
    STDMETHODIMP get_Workspaces(DAOWorkspaces**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Errors(DAOErrors**) override { return E_NOTIMPL; }
    STDMETHODIMP Idle(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP CompactDatabase(BSTR, BSTR, VARIANT, VARIANT, VARIANT) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP RepairDatabase(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP RegisterDatabase(BSTR, BSTR, VARIANT_BOOL, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP _30_CreateWorkspace(BSTR, BSTR, BSTR, DAOWorkspace**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP OpenDatabase(BSTR, VARIANT, VARIANT, VARIANT, DAODatabase**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP CreateDatabase(BSTR, BSTR, VARIANT, DAODatabase**) override { return E_NOTIMPL; }
    STDMETHODIMP FreeLocks() override { return E_NOTIMPL; }
    STDMETHODIMP BeginTrans() override { return E_NOTIMPL; }
    STDMETHODIMP CommitTrans(long) override { return E_NOTIMPL; }
    STDMETHODIMP Rollback() override { return E_NOTIMPL; }
    STDMETHODIMP SetDefaultWorkspace(BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP SetDataAccessOption(short, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP ISAMStats(long, VARIANT, long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_SystemDB(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_SystemDB(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP CreateWorkspace(BSTR, BSTR, BSTR, VARIANT, DAOWorkspace**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP OpenConnection(BSTR, VARIANT, VARIANT, VARIANT, DAOConnection**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP get_DefaultType(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_DefaultType(long) override { return E_NOTIMPL; }
    STDMETHODIMP SetOption(LONG, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP DumpObjects(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP DebugPrint(BSTR) override { return E_NOTIMPL; }
};

/// Every method of an error.
class UnservedError : public Object<DAOError> {
public:
    STDMETHODIMP get_Number(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Source(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Description(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_HelpFile(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_HelpContext(long*) override { return E_NOTIMPL; }
};

/// Every method of a workspace of either generation; the first one commits without options.
class UnservedWorkspace : public DaoObject<DAOWorkspace, FirstWorkspace> {
public:
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Name(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_UserName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put__30_UserName(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put__30_Password(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_IsolateODBCTrans(short*) override { return E_NOTIMPL; }
    STDMETHODIMP put_IsolateODBCTrans(short) override { return E_NOTIMPL; }
    STDMETHODIMP get_Databases(DAODatabases**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Users(DAOUsers**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Groups(DAOGroups**) override { return E_NOTIMPL; }
    STDMETHODIMP BeginTrans() override { return E_NOTIMPL; }
    STDMETHODIMP CommitTrans(long) override { return E_NOTIMPL; }
    STDMETHODIMP CommitTrans() override { return E_NOTIMPL; }
    STDMETHODIMP Close() override { return E_NOTIMPL; }
    STDMETHODIMP Rollback() override { return E_NOTIMPL; }
    STDMETHODIMP OpenDatabase(BSTR, VARIANT, VARIANT, VARIANT, DAODatabase**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP CreateDatabase(BSTR, BSTR, VARIANT, DAODatabase**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateUser(VARIANT, VARIANT, VARIANT, DAOUser**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateGroup(VARIANT, VARIANT, DAOGroup**) override { return E_NOTIMPL; }
    STDMETHODIMP OpenConnection(BSTR, VARIANT, VARIANT, VARIANT, DAOConnection**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP get_LoginTimeout(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_LoginTimeout(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_DefaultCursorDriver(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_DefaultCursorDriver(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_hEnv(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Type(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Connections(DAOConnections**) override { return E_NOTIMPL; }
};

/// Every method of a database.
class UnservedDatabase : public DaoObject<DAODatabase> {
public:
    STDMETHODIMP get_CollatingOrder(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Connect(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_QueryTimeout(short*) override { return E_NOTIMPL; }
    STDMETHODIMP put_QueryTimeout(short) override { return E_NOTIMPL; }
    STDMETHODIMP get_Transactions(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Updatable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Version(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_RecordsAffected(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_TableDefs(DAOTableDefs**) override { return E_NOTIMPL; }
    STDMETHODIMP get_QueryDefs(DAOQueryDefs**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Relations(DAORelations**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Containers(DAOContainers**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Recordsets(DAORecordsets**) override { return E_NOTIMPL; }
    STDMETHODIMP Close() override { return E_NOTIMPL; }
    STDMETHODIMP Execute(BSTR, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP _30_OpenRecordset(BSTR, VARIANT, VARIANT, DAORecordset**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP CreateProperty(VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP CreateRelation(VARIANT, VARIANT, VARIANT, VARIANT, DAORelation**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP CreateTableDef(VARIANT, VARIANT, VARIANT, VARIANT, DAOTableDef**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP BeginTrans() override { return E_NOTIMPL; }
    STDMETHODIMP CommitTrans(long) override { return E_NOTIMPL; }
    STDMETHODIMP Rollback() override { return E_NOTIMPL; }
    STDMETHODIMP CreateDynaset(BSTR, VARIANT, VARIANT, DAORecordset**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP CreateQueryDef(VARIANT, VARIANT, DAOQueryDef**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateSnapshot(BSTR, VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP DeleteQueryDef(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP ExecuteSQL(BSTR, long*) override { return E_NOTIMPL; }
    STDMETHODIMP ListFields(BSTR, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP ListTables(DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP OpenQueryDef(BSTR, DAOQueryDef**) override { return E_NOTIMPL; }
    STDMETHODIMP OpenTable(BSTR, VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP get_ReplicaID(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_DesignMasterID(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_DesignMasterID(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP Synchronize(BSTR, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP MakeReplica(BSTR, BSTR, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP put_Connect(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP NewPassword(BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP OpenRecordset(BSTR, VARIANT, VARIANT, VARIANT, DAORecordset**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP get_Connection(DAOConnection**) override { return E_NOTIMPL; }
    STDMETHODIMP PopulatePartial(BSTR) override { return E_NOTIMPL; }
};

/// Every method of a table definition.
class UnservedTableDef : public DaoObject<DAOTableDef> {
public:
    STDMETHODIMP get_Attributes(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Attributes(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_Connect(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Connect(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_DateCreated(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_LastUpdated(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Name(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_SourceTableName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_SourceTableName(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Updatable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ValidationText(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ValidationText(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_ValidationRule(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ValidationRule(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_RecordCount(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Fields(DAOFields**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Indexes(DAOIndexes**) override { return E_NOTIMPL; }
    STDMETHODIMP OpenRecordset(VARIANT, VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP RefreshLink() override { return E_NOTIMPL; }
    STDMETHODIMP CreateField(VARIANT, VARIANT, VARIANT, DAOField**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateIndex(VARIANT, DAOIndex**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateProperty(VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP get_ConflictTable(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ReplicaFilter(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ReplicaFilter(VARIANT) override { return E_NOTIMPL; }
};

/// Every method of a query definition.
class UnservedQueryDef : public DaoObject<DAOQueryDef> {
public:
    STDMETHODIMP get_DateCreated(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_LastUpdated(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Name(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_ODBCTimeout(short*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ODBCTimeout(short) override { return E_NOTIMPL; }
    STDMETHODIMP get_Type(short*) override { return E_NOTIMPL; }
    STDMETHODIMP get_SQL(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_SQL(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Updatable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Connect(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Connect(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_ReturnsRecords(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ReturnsRecords(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_RecordsAffected(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Fields(DAOFields**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Parameters(DAOParameters**) override { return E_NOTIMPL; }
    STDMETHODIMP Close() override { return E_NOTIMPL; }
    STDMETHODIMP _30_OpenRecordset(VARIANT, VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP _30__OpenRecordset(VARIANT, VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP _Copy(DAOQueryDef**) override { return E_NOTIMPL; }
    STDMETHODIMP Execute(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP Compare(DAOQueryDef*, SHORT*) override { return E_NOTIMPL; }
    STDMETHODIMP CreateDynaset(VARIANT, VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateSnapshot(VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP ListParameters(DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateProperty(VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP OpenRecordset(VARIANT, VARIANT, VARIANT, DAORecordset**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP _OpenRecordset(VARIANT, VARIANT, VARIANT, DAORecordset**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Cancel() override { return E_NOTIMPL; }
    STDMETHODIMP get_hStmt(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_MaxRecords(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP put_MaxRecords(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_StillExecuting(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_CacheSize(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_CacheSize(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_Prepare(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Prepare(VARIANT) override { return E_NOTIMPL; }
};

/// Every method of a record set.
class UnservedRecordset : public DaoObject<DAORecordset> {
public:
    STDMETHODIMP get_BOF(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Bookmark(SAFEARRAY**) override { return E_NOTIMPL; }
    STDMETHODIMP put_Bookmark(SAFEARRAY**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Bookmarkable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_DateCreated(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_EOF(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Filter(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Filter(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Index(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Index(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_LastModified(SAFEARRAY**) override { return E_NOTIMPL; }
    STDMETHODIMP get_LastUpdated(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_LockEdits(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_LockEdits(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_NoMatch(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Sort(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Sort(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Transactions(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Type(short*) override { return E_NOTIMPL; }
    STDMETHODIMP get_RecordCount(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Updatable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Restartable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ValidationText(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ValidationRule(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_CacheStart(SAFEARRAY**) override { return E_NOTIMPL; }
    STDMETHODIMP put_CacheStart(SAFEARRAY**) override { return E_NOTIMPL; }
    STDMETHODIMP get_CacheSize(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_CacheSize(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_PercentPosition(float*) override { return E_NOTIMPL; }
    STDMETHODIMP put_PercentPosition(float) override { return E_NOTIMPL; }
    STDMETHODIMP get_AbsolutePosition(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_AbsolutePosition(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_EditMode(short*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ODBCFetchCount(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ODBCFetchDelay(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Parent(DAODatabase**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Fields(DAOFields**) override { return E_NOTIMPL; }
    STDMETHODIMP get_Indexes(DAOIndexes**) override { return E_NOTIMPL; }
    STDMETHODIMP _30_CancelUpdate() override { return E_NOTIMPL; }
    STDMETHODIMP AddNew() override { return E_NOTIMPL; }
    STDMETHODIMP Close() override { return E_NOTIMPL; }
    STDMETHODIMP OpenRecordset(VARIANT, VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP Delete() override { return E_NOTIMPL; }
    STDMETHODIMP Edit() override { return E_NOTIMPL; }
    STDMETHODIMP FindFirst(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP FindLast(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP FindNext(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP FindPrevious(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP MoveFirst() override { return E_NOTIMPL; }
    STDMETHODIMP _30_MoveLast() override { return E_NOTIMPL; }
    STDMETHODIMP MoveNext() override { return E_NOTIMPL; }
    STDMETHODIMP MovePrevious() override { return E_NOTIMPL; }
    STDMETHODIMP Seek(BSTR, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                      VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP _30_Update() override { return E_NOTIMPL; }
    STDMETHODIMP Clone(DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP Requery(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP Move(long, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP FillCache(VARIANT, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP CreateDynaset(VARIANT, VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateSnapshot(VARIANT, DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP CopyQueryDef(DAOQueryDef**) override { return E_NOTIMPL; }
    STDMETHODIMP ListFields(DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP ListIndexes(DAORecordset**) override { return E_NOTIMPL; }
    STDMETHODIMP GetRows(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Collect(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Collect(VARIANT, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP Cancel() override { return E_NOTIMPL; }
    STDMETHODIMP NextRecordset(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_hStmt(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_StillExecuting(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_BatchSize(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_BatchSize(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_BatchCollisionCount(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_BatchCollisions(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Connection(DAOConnection**) override { return E_NOTIMPL; }
    STDMETHODIMP putref_Connection(DAOConnection*) override { return E_NOTIMPL; }
    STDMETHODIMP get_RecordStatus(short*) override { return E_NOTIMPL; }
    STDMETHODIMP get_UpdateOptions(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_UpdateOptions(long) override { return E_NOTIMPL; }
    STDMETHODIMP CancelUpdate(long) override { return E_NOTIMPL; }
    STDMETHODIMP Update(long, VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP MoveLast(long) override { return E_NOTIMPL; }
};

/// Every method of a field of either generation; the first one keeps its default value as text.
class UnservedField : public DaoObject<DAOField, FirstField> {
public:
    STDMETHODIMP get_CollatingOrder(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Type(short*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Type(short) override { return E_NOTIMPL; }
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Name(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Size(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Size(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_SourceField(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_SourceTable(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Value(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Value(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_Attributes(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Attributes(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_OrdinalPosition(short*) override { return E_NOTIMPL; }
    STDMETHODIMP put_OrdinalPosition(short) override { return E_NOTIMPL; }
    STDMETHODIMP get_ValidationText(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ValidationText(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_ValidateOnSet(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ValidateOnSet(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_ValidationRule(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ValidationRule(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_DefaultValue(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_DefaultValue(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_DefaultValue(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_DefaultValue(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Required(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Required(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_AllowZeroLength(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_AllowZeroLength(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_DataUpdatable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ForeignName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ForeignName(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP AppendChunk(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP GetChunk(long, long, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP _30_FieldSize(long*) override { return E_NOTIMPL; }
    STDMETHODIMP CreateProperty(VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP get_CollectionIndex(short*) override { return E_NOTIMPL; }
    STDMETHODIMP get_OriginalValue(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_VisibleValue(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_FieldSize(long*) override { return E_NOTIMPL; }
};

/// Every method of an index.
class UnservedIndex : public DaoObject<DAOIndex> {
public:
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Name(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Foreign(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Unique(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Unique(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_Clustered(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Clustered(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_Required(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Required(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_IgnoreNulls(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_IgnoreNulls(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_Primary(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Primary(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_DistinctCount(long*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Fields(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Fields(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP CreateField(VARIANT, VARIANT, VARIANT, DAOField**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateProperty(VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**) override
    {
        return E_NOTIMPL;
    }
};

/// Every method of a parameter.
class UnservedParameter : public DaoObject<DAOParameter> {
public:
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Value(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Value(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_Type(short*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Type(short) override { return E_NOTIMPL; }
    STDMETHODIMP get_Direction(short*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Direction(short) override { return E_NOTIMPL; }
};

/// Every method of a relation.
class UnservedRelation : public DaoObject<DAORelation> {
public:
    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Name(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Table(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Table(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_ForeignTable(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ForeignTable(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Attributes(long*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Attributes(long) override { return E_NOTIMPL; }
    STDMETHODIMP get_Fields(DAOFields**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateField(VARIANT, VARIANT, VARIANT, DAOField**) override { return E_NOTIMPL; }
    STDMETHODIMP get_PartialReplica(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_PartialReplica(VARIANT_BOOL) override { return E_NOTIMPL; }
};

} // namespace DaoStandin
