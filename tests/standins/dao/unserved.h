// Every method of the engine's interfaces that the stand-in's objects implement, answered
// E_NOTIMPL; each object overrides what it serves. The first generation's workspace and field
// have the later one's slots but for their commit and their default value, so one object serves
// both.
#pragma once

#include "com_object.h"

#include <corvexwin/db/dao_interfaces.h>

/// A method that the stand-in does not serve: it answers E_NOTIMPL.
#define STANDIN_UNSERVED(method, ...)                                                              \
    STDMETHODIMP method(__VA_ARGS__) override                                                      \
    {                                                                                              \
        return E_NOTIMPL;                                                                          \
    }

namespace DaoStandin {

using Ryk::DAOFieldFirst;
using Ryk::DAOWorkspaceFirst;

/// The first generation's workspace in full.
struct FirstWorkspace : DAOWorkspaceFirst {
    // COM callers reach these methods by their slot in the virtual table, and the slots follow the
    // order of declaration, right after those of DAOWorkspaceFirst. Moving, adding or dropping a
    // line would send the calls to later slots to the wrong method, with no error from the
    // compiler.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE Rollback() = 0;
    // The VARIANT arguments are passed by value, and under stdcall on 32-bit x86 the callee
    // removes them from the stack. The parameter list has to be exact even for a method that only
    // answers E_NOTIMPL, or the caller goes on with a damaged stack.
    virtual HRESULT STDMETHODCALLTYPE OpenDatabase(BSTR, VARIANT, VARIANT, VARIANT,
                                                   DAODatabase**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDatabase(BSTR, BSTR, VARIANT, DAODatabase**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateUser(VARIANT, VARIANT, VARIANT, DAOUser**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateGroup(VARIANT, VARIANT, DAOGroup**) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenConnection(BSTR, VARIANT, VARIANT, VARIANT,
                                                     DAOConnection**) = 0;
    // The timeout is a 32-bit long on the workspace, while the engine's methods of the same name
    // in UnservedEngine use a 16-bit short, so a variable for one does not fit the other's
    // pointer.
    virtual HRESULT STDMETHODCALLTYPE get_LoginTimeout(long*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_LoginTimeout(long) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DefaultCursorDriver(long*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_DefaultCursorDriver(long) = 0;
    // LONG is the Windows name for long, so one override matches a declaration written either way.
    virtual HRESULT STDMETHODCALLTYPE get_hEnv(LONG*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Type(LONG*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Connections(DAOConnections**) = 0;
};

/// The first generation's field in full.
struct FirstField : DAOFieldFirst {
    // These slots come right after those of DAOFieldFirst and are bound to their order like the
    // workspace's. No name is declared twice here; the Microsoft compiler groups the overloads of
    // a name in the table, so an overload would break the order as it is read.
    virtual HRESULT STDMETHODCALLTYPE get_Required(VARIANT_BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Required(VARIANT_BOOL) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AllowZeroLength(VARIANT_BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AllowZeroLength(VARIANT_BOOL) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DataUpdatable(VARIANT_BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ForeignName(BSTR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ForeignName(BSTR) = 0;
    // A piece of data goes in by value as a VARIANT, while GetChunk takes an offset and a number
    // of bytes and writes its piece to the caller's VARIANT.
    virtual HRESULT STDMETHODCALLTYPE AppendChunk(VARIANT) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChunk(long, long, VARIANT*) = 0;
    // This and get_FieldSize at the end take the same parameter but are two slots, so an object
    // that serves the size to every caller has to override both.
    virtual HRESULT STDMETHODCALLTYPE _30_FieldSize(long*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateProperty(VARIANT, VARIANT, VARIANT, VARIANT,
                                                     DAOProperty**) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CollectionIndex(short*) = 0;
    // By the COM rules the caller owns the VARIANT that it gets back and clears it with
    // VariantClear. A class that serves such a getter therefore has to hand out a copy of its
    // text, not its own BSTR.
    virtual HRESULT STDMETHODCALLTYPE get_OriginalValue(VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VisibleValue(VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FieldSize(long*) = 0;
};

/// The properties that every engine object has.
template <class... Interfaces>
class DaoObject : public Object<Interfaces...> {
public:
    // The interfaces are template arguments, so override is checked on instantiation: a list in
    // which no interface declares this signature does not compile. With several interfaces the one
    // body fills the slot in each that declares it. UnservedError and the collections are built on
    // Object directly and do not get it.
    STANDIN_UNSERVED(get_Properties, DAOProperties**)
};

// A collection of which only the three methods below are answered. Any other pure method of
// Interface stays pure, and the derived class has to define it before an object can be created.
template <class Interface>
class UnservedCollection : public Object<Interface> {
public:
    // The macro's body does not touch its arguments, so after E_NOTIMPL the caller's short still
    // holds its earlier value and is no count. Refresh has no parameters: the macro's variable
    // part is then empty, which gives Refresh().
    STANDIN_UNSERVED(get_Count, short*)
    STANDIN_UNSERVED(_NewEnum, IUnknown**)
    STANDIN_UNSERVED(Refresh)
};

/// A collection that takes new items.
template <class Interface>
class UnservedDynaCollection : public UnservedCollection<Interface> {
public:
    // These two stand apart from UnservedCollection because an override without a matching method
    // in the interface is a compile error; a collection interface that lacks them can still use
    // the smaller base. Append takes its object as IDispatch, and Delete takes a text.
    STANDIN_UNSERVED(Append, IDispatch*)
    STANDIN_UNSERVED(Delete, BSTR)
};

/// Every method of the engine object.
class UnservedEngine : public DaoObject<DAODBEngine> {
public:
    // The order of these lines has no effect on the slots, which DAODBEngine fixes, and override
    // makes the compiler refuse a name or parameter list that the interface does not have.
    // _30_CreateWorkspace and CreateWorkspace are two methods, the second with a VARIANT more
    // before the result, so serving one leaves the other at E_NOTIMPL. The same goes for
    // BeginTrans, CommitTrans and Rollback, which the workspace and the database have as well.
    STANDIN_UNSERVED(get_Version, BSTR*)
    STANDIN_UNSERVED(get_IniPath, BSTR*)
    STANDIN_UNSERVED(put_IniPath, BSTR)
    STANDIN_UNSERVED(put_DefaultUser, BSTR)
    STANDIN_UNSERVED(put_DefaultPassword, BSTR)
    STANDIN_UNSERVED(get_LoginTimeout, short*)
    STANDIN_UNSERVED(put_LoginTimeout, short)
    STANDIN_UNSERVED(get_Workspaces, DAOWorkspaces**)
    STANDIN_UNSERVED(get_Errors, DAOErrors**)
    STANDIN_UNSERVED(Idle, VARIANT)
    STANDIN_UNSERVED(CompactDatabase, BSTR, BSTR, VARIANT, VARIANT, VARIANT)
    STANDIN_UNSERVED(RepairDatabase, BSTR)
    STANDIN_UNSERVED(RegisterDatabase, BSTR, BSTR, VARIANT_BOOL, BSTR)
    STANDIN_UNSERVED(_30_CreateWorkspace, BSTR, BSTR, BSTR, DAOWorkspace**)
    STANDIN_UNSERVED(OpenDatabase, BSTR, VARIANT, VARIANT, VARIANT, DAODatabase**)
    STANDIN_UNSERVED(CreateDatabase, BSTR, BSTR, VARIANT, DAODatabase**)
    STANDIN_UNSERVED(FreeLocks)
    STANDIN_UNSERVED(BeginTrans)
    STANDIN_UNSERVED(CommitTrans, long)
    STANDIN_UNSERVED(Rollback)
    STANDIN_UNSERVED(SetDefaultWorkspace, BSTR, BSTR)
    STANDIN_UNSERVED(SetDataAccessOption, short, VARIANT)
    STANDIN_UNSERVED(ISAMStats, long, VARIANT, long*)
    STANDIN_UNSERVED(get_SystemDB, BSTR*)
    STANDIN_UNSERVED(put_SystemDB, BSTR)
    STANDIN_UNSERVED(CreateWorkspace, BSTR, BSTR, BSTR, VARIANT, DAOWorkspace**)
    STANDIN_UNSERVED(OpenConnection, BSTR, VARIANT, VARIANT, VARIANT, DAOConnection**)
    STANDIN_UNSERVED(get_DefaultType, long*)
    STANDIN_UNSERVED(put_DefaultType, long)
    STANDIN_UNSERVED(SetOption, LONG, VARIANT)
    STANDIN_UNSERVED(DumpObjects, BSTR*)
    STANDIN_UNSERVED(DebugPrint, BSTR)
};

/// Every method of an error.
class UnservedError : public Object<DAOError> {
public:
    // An error can only be read: there are five getters and no setter. ErrorRecord has a number, a
    // source and a description for the first three, but no member for the help file or the help
    // context.
    STANDIN_UNSERVED(get_Number, long*)
    STANDIN_UNSERVED(get_Source, BSTR*)
    STANDIN_UNSERVED(get_Description, BSTR*)
    STANDIN_UNSERVED(get_HelpFile, BSTR*)
    STANDIN_UNSERVED(get_HelpContext, long*)
};

/// Every method of a workspace of either generation; the first one commits without options.
class UnservedWorkspace : public DaoObject<DAOWorkspace, FirstWorkspace> {
public:
    // An object has a virtual table for each of the two interfaces. Where both declare the same
    // signature, one body here fills both slots, so a single override serves either generation.
    // The commit is the exception: CommitTrans(long) and CommitTrans() are overloads, and a
    // derived class that overrides just one leaves the other generation's commit at E_NOTIMPL. It
    // also hides the other overload from calls by name through the derived class, though calls
    // through an interface still reach it.
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(put_Name, BSTR)
    STANDIN_UNSERVED(get_UserName, BSTR*)
    STANDIN_UNSERVED(put__30_UserName, BSTR)
    STANDIN_UNSERVED(put__30_Password, BSTR)
    STANDIN_UNSERVED(get_IsolateODBCTrans, short*)
    STANDIN_UNSERVED(put_IsolateODBCTrans, short)
    STANDIN_UNSERVED(get_Databases, DAODatabases**)
    STANDIN_UNSERVED(get_Users, DAOUsers**)
    STANDIN_UNSERVED(get_Groups, DAOGroups**)
    STANDIN_UNSERVED(BeginTrans)
    STANDIN_UNSERVED(CommitTrans, long)
    STANDIN_UNSERVED(CommitTrans)
    STANDIN_UNSERVED(Close)
    STANDIN_UNSERVED(Rollback)
    STANDIN_UNSERVED(OpenDatabase, BSTR, VARIANT, VARIANT, VARIANT, DAODatabase**)
    STANDIN_UNSERVED(CreateDatabase, BSTR, BSTR, VARIANT, DAODatabase**)
    STANDIN_UNSERVED(CreateUser, VARIANT, VARIANT, VARIANT, DAOUser**)
    STANDIN_UNSERVED(CreateGroup, VARIANT, VARIANT, DAOGroup**)
    STANDIN_UNSERVED(OpenConnection, BSTR, VARIANT, VARIANT, VARIANT, DAOConnection**)
    STANDIN_UNSERVED(get_LoginTimeout, long*)
    STANDIN_UNSERVED(put_LoginTimeout, long)
    STANDIN_UNSERVED(get_DefaultCursorDriver, long*)
    STANDIN_UNSERVED(put_DefaultCursorDriver, long)
    STANDIN_UNSERVED(get_hEnv, LONG*)
    STANDIN_UNSERVED(get_Type, LONG*)
    STANDIN_UNSERVED(get_Connections, DAOConnections**)
};

/// Every method of a database.
class UnservedDatabase : public DaoObject<DAODatabase> {
public:
    // OpenRecordset takes three VARIANTs and _30_OpenRecordset two, each in its own slot. Execute
    // returns only a status and leaves the number of changed rows to get_RecordsAffected, while
    // ExecuteSQL has a long* of its own for it. An object that is to give the same count by either
    // route has to override all three.
    STANDIN_UNSERVED(get_CollatingOrder, LONG*)
    STANDIN_UNSERVED(get_Connect, BSTR*)
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(get_QueryTimeout, short*)
    STANDIN_UNSERVED(put_QueryTimeout, short)
    STANDIN_UNSERVED(get_Transactions, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Updatable, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Version, BSTR*)
    STANDIN_UNSERVED(get_RecordsAffected, long*)
    STANDIN_UNSERVED(get_TableDefs, DAOTableDefs**)
    STANDIN_UNSERVED(get_QueryDefs, DAOQueryDefs**)
    STANDIN_UNSERVED(get_Relations, DAORelations**)
    STANDIN_UNSERVED(get_Containers, DAOContainers**)
    STANDIN_UNSERVED(get_Recordsets, DAORecordsets**)
    STANDIN_UNSERVED(Close)
    STANDIN_UNSERVED(Execute, BSTR, VARIANT)
    STANDIN_UNSERVED(_30_OpenRecordset, BSTR, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(CreateProperty, VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**)
    STANDIN_UNSERVED(CreateRelation, VARIANT, VARIANT, VARIANT, VARIANT, DAORelation**)
    STANDIN_UNSERVED(CreateTableDef, VARIANT, VARIANT, VARIANT, VARIANT, DAOTableDef**)
    STANDIN_UNSERVED(BeginTrans)
    STANDIN_UNSERVED(CommitTrans, long)
    STANDIN_UNSERVED(Rollback)
    STANDIN_UNSERVED(CreateDynaset, BSTR, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(CreateQueryDef, VARIANT, VARIANT, DAOQueryDef**)
    STANDIN_UNSERVED(CreateSnapshot, BSTR, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(DeleteQueryDef, BSTR)
    STANDIN_UNSERVED(ExecuteSQL, BSTR, long*)
    STANDIN_UNSERVED(ListFields, BSTR, DAORecordset**)
    STANDIN_UNSERVED(ListTables, DAORecordset**)
    STANDIN_UNSERVED(OpenQueryDef, BSTR, DAOQueryDef**)
    STANDIN_UNSERVED(OpenTable, BSTR, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(get_ReplicaID, BSTR*)
    STANDIN_UNSERVED(get_DesignMasterID, BSTR*)
    STANDIN_UNSERVED(put_DesignMasterID, BSTR)
    STANDIN_UNSERVED(Synchronize, BSTR, VARIANT)
    STANDIN_UNSERVED(MakeReplica, BSTR, BSTR, VARIANT)
    STANDIN_UNSERVED(put_Connect, BSTR)
    STANDIN_UNSERVED(NewPassword, BSTR, BSTR)
    STANDIN_UNSERVED(OpenRecordset, BSTR, VARIANT, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(get_Connection, DAOConnection**)
    STANDIN_UNSERVED(PopulatePartial, BSTR)
};

/// Every method of a table definition.
class UnservedTableDef : public DaoObject<DAOTableDef> {
public:
    // CreateField and CreateIndex hand a new object back through their last parameter. With
    // E_NOTIMPL nothing is stored there, so the caller has no reference to release. In DAO a
    // created field joins the table only when it is appended to the fields collection, so serving
    // CreateField is of use only together with get_Fields and that collection's Append.
    // OpenRecordset takes no source text, unlike the database's, since the table is the source.
    STANDIN_UNSERVED(get_Attributes, long*)
    STANDIN_UNSERVED(put_Attributes, long)
    STANDIN_UNSERVED(get_Connect, BSTR*)
    STANDIN_UNSERVED(put_Connect, BSTR)
    STANDIN_UNSERVED(get_DateCreated, VARIANT*)
    STANDIN_UNSERVED(get_LastUpdated, VARIANT*)
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(put_Name, BSTR)
    STANDIN_UNSERVED(get_SourceTableName, BSTR*)
    STANDIN_UNSERVED(put_SourceTableName, BSTR)
    STANDIN_UNSERVED(get_Updatable, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_ValidationText, BSTR*)
    STANDIN_UNSERVED(put_ValidationText, BSTR)
    STANDIN_UNSERVED(get_ValidationRule, BSTR*)
    STANDIN_UNSERVED(put_ValidationRule, BSTR)
    STANDIN_UNSERVED(get_RecordCount, long*)
    STANDIN_UNSERVED(get_Fields, DAOFields**)
    STANDIN_UNSERVED(get_Indexes, DAOIndexes**)
    STANDIN_UNSERVED(OpenRecordset, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(RefreshLink)
    STANDIN_UNSERVED(CreateField, VARIANT, VARIANT, VARIANT, DAOField**)
    STANDIN_UNSERVED(CreateIndex, VARIANT, DAOIndex**)
    STANDIN_UNSERVED(CreateProperty, VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**)
    STANDIN_UNSERVED(get_ConflictTable, BSTR*)
    STANDIN_UNSERVED(get_ReplicaFilter, VARIANT*)
    STANDIN_UNSERVED(put_ReplicaFilter, VARIANT)
};

/// Every method of a query definition.
class UnservedQueryDef : public DaoObject<DAOQueryDef> {
public:
    // Four methods open a record set, each in its own slot: _30_OpenRecordset and
    // _30__OpenRecordset take two VARIANTs, OpenRecordset and _OpenRecordset take three. Within a
    // pair the names differ by one underscore, and override does not catch a mix-up because both
    // names exist. Compare writes its answer as a 16-bit SHORT.
    STANDIN_UNSERVED(get_DateCreated, VARIANT*)
    STANDIN_UNSERVED(get_LastUpdated, VARIANT*)
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(put_Name, BSTR)
    STANDIN_UNSERVED(get_ODBCTimeout, short*)
    STANDIN_UNSERVED(put_ODBCTimeout, short)
    STANDIN_UNSERVED(get_Type, short*)
    STANDIN_UNSERVED(get_SQL, BSTR*)
    STANDIN_UNSERVED(put_SQL, BSTR)
    STANDIN_UNSERVED(get_Updatable, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Connect, BSTR*)
    STANDIN_UNSERVED(put_Connect, BSTR)
    STANDIN_UNSERVED(get_ReturnsRecords, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_ReturnsRecords, VARIANT_BOOL)
    STANDIN_UNSERVED(get_RecordsAffected, long*)
    STANDIN_UNSERVED(get_Fields, DAOFields**)
    STANDIN_UNSERVED(get_Parameters, DAOParameters**)
    STANDIN_UNSERVED(Close)
    STANDIN_UNSERVED(_30_OpenRecordset, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(_30__OpenRecordset, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(_Copy, DAOQueryDef**)
    STANDIN_UNSERVED(Execute, VARIANT)
    STANDIN_UNSERVED(Compare, DAOQueryDef*, SHORT*)
    STANDIN_UNSERVED(CreateDynaset, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(CreateSnapshot, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(ListParameters, DAORecordset**)
    STANDIN_UNSERVED(CreateProperty, VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**)
    STANDIN_UNSERVED(OpenRecordset, VARIANT, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(_OpenRecordset, VARIANT, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(Cancel)
    STANDIN_UNSERVED(get_hStmt, LONG*)
    STANDIN_UNSERVED(get_MaxRecords, LONG*)
    STANDIN_UNSERVED(put_MaxRecords, LONG)
    STANDIN_UNSERVED(get_StillExecuting, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_CacheSize, long*)
    STANDIN_UNSERVED(put_CacheSize, long)
    STANDIN_UNSERVED(get_Prepare, VARIANT*)
    STANDIN_UNSERVED(put_Prepare, VARIANT)
};

/// Every method of a record set.
class UnservedRecordset : public DaoObject<DAORecordset> {
public:
    // put_Bookmark and put_CacheStart take a SAFEARRAY**, while the other put_ methods take their
    // value directly. Seek has a text and thirteen VARIANTs: at 16 bytes each, plus 4 for the text
    // and 4 for the object pointer, the callee removes 13 * 16 + 8 = 216 bytes of stack on 32-bit
    // x86. _30_CancelUpdate, _30_Update and _30_MoveLast take nothing, while CancelUpdate, Update
    // and MoveLast have parameters and slots of their own. A VARIANT_BOOL is 16 bits wide, with -1
    // for true.
    STANDIN_UNSERVED(get_BOF, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Bookmark, SAFEARRAY**)
    STANDIN_UNSERVED(put_Bookmark, SAFEARRAY**)
    STANDIN_UNSERVED(get_Bookmarkable, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_DateCreated, VARIANT*)
    STANDIN_UNSERVED(get_EOF, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Filter, BSTR*)
    STANDIN_UNSERVED(put_Filter, BSTR)
    STANDIN_UNSERVED(get_Index, BSTR*)
    STANDIN_UNSERVED(put_Index, BSTR)
    STANDIN_UNSERVED(get_LastModified, SAFEARRAY**)
    STANDIN_UNSERVED(get_LastUpdated, VARIANT*)
    STANDIN_UNSERVED(get_LockEdits, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_LockEdits, VARIANT_BOOL)
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(get_NoMatch, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Sort, BSTR*)
    STANDIN_UNSERVED(put_Sort, BSTR)
    STANDIN_UNSERVED(get_Transactions, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Type, short*)
    STANDIN_UNSERVED(get_RecordCount, long*)
    STANDIN_UNSERVED(get_Updatable, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Restartable, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_ValidationText, BSTR*)
    STANDIN_UNSERVED(get_ValidationRule, BSTR*)
    STANDIN_UNSERVED(get_CacheStart, SAFEARRAY**)
    STANDIN_UNSERVED(put_CacheStart, SAFEARRAY**)
    STANDIN_UNSERVED(get_CacheSize, long*)
    STANDIN_UNSERVED(put_CacheSize, long)
    STANDIN_UNSERVED(get_PercentPosition, float*)
    STANDIN_UNSERVED(put_PercentPosition, float)
    STANDIN_UNSERVED(get_AbsolutePosition, long*)
    STANDIN_UNSERVED(put_AbsolutePosition, long)
    STANDIN_UNSERVED(get_EditMode, short*)
    STANDIN_UNSERVED(get_ODBCFetchCount, long*)
    STANDIN_UNSERVED(get_ODBCFetchDelay, long*)
    STANDIN_UNSERVED(get_Parent, DAODatabase**)
    STANDIN_UNSERVED(get_Fields, DAOFields**)
    STANDIN_UNSERVED(get_Indexes, DAOIndexes**)
    STANDIN_UNSERVED(_30_CancelUpdate)
    STANDIN_UNSERVED(AddNew)
    STANDIN_UNSERVED(Close)
    STANDIN_UNSERVED(OpenRecordset, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(Delete)
    STANDIN_UNSERVED(Edit)
    STANDIN_UNSERVED(FindFirst, BSTR)
    STANDIN_UNSERVED(FindLast, BSTR)
    STANDIN_UNSERVED(FindNext, BSTR)
    STANDIN_UNSERVED(FindPrevious, BSTR)
    STANDIN_UNSERVED(MoveFirst)
    STANDIN_UNSERVED(_30_MoveLast)
    STANDIN_UNSERVED(MoveNext)
    STANDIN_UNSERVED(MovePrevious)
    STANDIN_UNSERVED(Seek, BSTR, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                     VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT)
    STANDIN_UNSERVED(_30_Update)
    STANDIN_UNSERVED(Clone, DAORecordset**)
    STANDIN_UNSERVED(Requery, VARIANT)
    STANDIN_UNSERVED(Move, long, VARIANT)
    STANDIN_UNSERVED(FillCache, VARIANT, VARIANT)
    STANDIN_UNSERVED(CreateDynaset, VARIANT, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(CreateSnapshot, VARIANT, DAORecordset**)
    STANDIN_UNSERVED(CopyQueryDef, DAOQueryDef**)
    STANDIN_UNSERVED(ListFields, DAORecordset**)
    STANDIN_UNSERVED(ListIndexes, DAORecordset**)
    STANDIN_UNSERVED(GetRows, VARIANT, VARIANT*)
    STANDIN_UNSERVED(get_Collect, VARIANT, VARIANT*)
    STANDIN_UNSERVED(put_Collect, VARIANT, VARIANT)
    STANDIN_UNSERVED(Cancel)
    STANDIN_UNSERVED(NextRecordset, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_hStmt, LONG*)
    STANDIN_UNSERVED(get_StillExecuting, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_BatchSize, long*)
    STANDIN_UNSERVED(put_BatchSize, long)
    STANDIN_UNSERVED(get_BatchCollisionCount, long*)
    STANDIN_UNSERVED(get_BatchCollisions, VARIANT*)
    STANDIN_UNSERVED(get_Connection, DAOConnection**)
    STANDIN_UNSERVED(putref_Connection, DAOConnection*)
    STANDIN_UNSERVED(get_RecordStatus, short*)
    STANDIN_UNSERVED(get_UpdateOptions, long*)
    STANDIN_UNSERVED(put_UpdateOptions, long)
    STANDIN_UNSERVED(CancelUpdate, long)
    STANDIN_UNSERVED(Update, long, VARIANT_BOOL)
    STANDIN_UNSERVED(MoveLast, long)
};

/// Every method of a field of either generation; the first one keeps its default value as text.
class UnservedField : public DaoObject<DAOField, FirstField> {
public:
    // The default value is the one property here with two types, VARIANT in the later interface
    // and BSTR in the first. Without both pairs of overloads the class would stay abstract, and an
    // object that serves the default to either generation has to override all four and keep the
    // two forms in step. The methods from get_Required on fill the slots that FirstField declares
    // as well.
    STANDIN_UNSERVED(get_CollatingOrder, long*)
    STANDIN_UNSERVED(get_Type, short*)
    STANDIN_UNSERVED(put_Type, short)
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(put_Name, BSTR)
    STANDIN_UNSERVED(get_Size, long*)
    STANDIN_UNSERVED(put_Size, long)
    STANDIN_UNSERVED(get_SourceField, BSTR*)
    STANDIN_UNSERVED(get_SourceTable, BSTR*)
    STANDIN_UNSERVED(get_Value, VARIANT*)
    STANDIN_UNSERVED(put_Value, VARIANT)
    STANDIN_UNSERVED(get_Attributes, long*)
    STANDIN_UNSERVED(put_Attributes, long)
    STANDIN_UNSERVED(get_OrdinalPosition, short*)
    STANDIN_UNSERVED(put_OrdinalPosition, short)
    STANDIN_UNSERVED(get_ValidationText, BSTR*)
    STANDIN_UNSERVED(put_ValidationText, BSTR)
    STANDIN_UNSERVED(get_ValidateOnSet, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_ValidateOnSet, VARIANT_BOOL)
    STANDIN_UNSERVED(get_ValidationRule, BSTR*)
    STANDIN_UNSERVED(put_ValidationRule, BSTR)
    STANDIN_UNSERVED(get_DefaultValue, VARIANT*)
    STANDIN_UNSERVED(put_DefaultValue, VARIANT)
    STANDIN_UNSERVED(get_DefaultValue, BSTR*)
    STANDIN_UNSERVED(put_DefaultValue, BSTR)
    STANDIN_UNSERVED(get_Required, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_Required, VARIANT_BOOL)
    STANDIN_UNSERVED(get_AllowZeroLength, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_AllowZeroLength, VARIANT_BOOL)
    STANDIN_UNSERVED(get_DataUpdatable, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_ForeignName, BSTR*)
    STANDIN_UNSERVED(put_ForeignName, BSTR)
    STANDIN_UNSERVED(AppendChunk, VARIANT)
    STANDIN_UNSERVED(GetChunk, long, long, VARIANT*)
    STANDIN_UNSERVED(_30_FieldSize, long*)
    STANDIN_UNSERVED(CreateProperty, VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**)
    STANDIN_UNSERVED(get_CollectionIndex, short*)
    STANDIN_UNSERVED(get_OriginalValue, VARIANT*)
    STANDIN_UNSERVED(get_VisibleValue, VARIANT*)
    STANDIN_UNSERVED(get_FieldSize, long*)
};

/// Every method of an index.
class UnservedIndex : public DaoObject<DAOIndex> {
public:
    // get_Fields has a VARIANT* here but a DAOFields** in a table definition or a relation, so the
    // collection has to travel inside the VARIANT. Foreign and DistinctCount can only be read and
    // have no setter to override.
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(put_Name, BSTR)
    STANDIN_UNSERVED(get_Foreign, VARIANT_BOOL*)
    STANDIN_UNSERVED(get_Unique, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_Unique, VARIANT_BOOL)
    STANDIN_UNSERVED(get_Clustered, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_Clustered, VARIANT_BOOL)
    STANDIN_UNSERVED(get_Required, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_Required, VARIANT_BOOL)
    STANDIN_UNSERVED(get_IgnoreNulls, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_IgnoreNulls, VARIANT_BOOL)
    STANDIN_UNSERVED(get_Primary, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_Primary, VARIANT_BOOL)
    STANDIN_UNSERVED(get_DistinctCount, long*)
    STANDIN_UNSERVED(get_Fields, VARIANT*)
    STANDIN_UNSERVED(put_Fields, VARIANT)
    STANDIN_UNSERVED(CreateField, VARIANT, VARIANT, VARIANT, DAOField**)
    STANDIN_UNSERVED(CreateProperty, VARIANT, VARIANT, VARIANT, VARIANT, DAOProperty**)
};

/// Every method of a parameter.
class UnservedParameter : public DaoObject<DAOParameter> {
public:
    // The name can only be read, while the value, the type and the direction have setters. A
    // put_Value that keeps its argument has to copy it, for instance with VariantCopy, because the
    // caller stays the owner of what it passed.
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(get_Value, VARIANT*)
    STANDIN_UNSERVED(put_Value, VARIANT)
    STANDIN_UNSERVED(get_Type, short*)
    STANDIN_UNSERVED(put_Type, short)
    STANDIN_UNSERVED(get_Direction, short*)
    STANDIN_UNSERVED(put_Direction, short)
};

/// Every method of a relation.
class UnservedRelation : public DaoObject<DAORelation> {
public:
    // CreateField has the same signature here as in a table definition and an index, but it
    // belongs to another interface, so each of these classes needs its own override.
    STANDIN_UNSERVED(get_Name, BSTR*)
    STANDIN_UNSERVED(put_Name, BSTR)
    STANDIN_UNSERVED(get_Table, BSTR*)
    STANDIN_UNSERVED(put_Table, BSTR)
    STANDIN_UNSERVED(get_ForeignTable, BSTR*)
    STANDIN_UNSERVED(put_ForeignTable, BSTR)
    STANDIN_UNSERVED(get_Attributes, long*)
    STANDIN_UNSERVED(put_Attributes, long)
    STANDIN_UNSERVED(get_Fields, DAOFields**)
    STANDIN_UNSERVED(CreateField, VARIANT, VARIANT, VARIANT, DAOField**)
    STANDIN_UNSERVED(get_PartialReplica, VARIANT_BOOL*)
    STANDIN_UNSERVED(put_PartialReplica, VARIANT_BOOL)
};

} // namespace DaoStandin
