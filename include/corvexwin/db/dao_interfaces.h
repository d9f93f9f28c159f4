// The COM interfaces of the DAO database engine through which the DAO classes work: the members
// that the classes call, in the order in which this library declares them.
#pragma once

#include <oaidl.h>

namespace Ryk {

// The engine object's classes and interfaces, in its later and its first generation.
inline constexpr CLSID CLSID_DaoEngineLater = {
    0x00000100, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr IID IID_DaoEngineLater = {
    0x00000021, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr CLSID CLSID_DaoEngineFirst = {
    0x00025E15, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_DaoEngineFirst = {
    0x00025E17, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
/// The bound row fetch of a record set.
inline constexpr IID IID_DaoRowFetch = {
    0x00025E31, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// The fields of an index, and one field, as an index hands them out.
inline constexpr IID IID_DaoIndexFieldsLater = {
    0x0000005D, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr IID IID_DaoIndexFieldsFirst = {
    0x00025E5B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_DaoFieldLater = {
    0x00000051, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr IID IID_DaoFieldFirst = {
    0x00025E4E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

/// The framework version from which the later generation is used.
inline constexpr DWORD DaoLaterGenerationVersion = 0x421;

// Record-set types and options of the engine.
inline constexpr long DaoOpenTable = 1;
inline constexpr long DaoOpenDynaset = 2;
inline constexpr long DaoOpenSnapshot = 4;
inline constexpr long DaoReadOnly = 0x4;
inline constexpr long DaoAppendOnly = 0x8;
inline constexpr long DaoForwardOnly = 0x100;

// Edit modes.
inline constexpr short DaoEditNone = 0;
inline constexpr short DaoEditInProgress = 1;
inline constexpr short DaoEditAdd = 2;

// The engine's data types of bound columns.
inline constexpr DWORD DaoDataShort = 0;
inline constexpr DWORD DaoDataLong = 1;
inline constexpr DWORD DaoDataSingle = 2;
inline constexpr DWORD DaoDataDouble = 3;
inline constexpr DWORD DaoDataCurrency = 4;
inline constexpr DWORD DaoDataDate = 5;
inline constexpr DWORD DaoDataBool = 6;
inline constexpr DWORD DaoDataBinary = 11;
inline constexpr DWORD DaoDataText = 13;
inline constexpr DWORD DaoDataByte = 16;

/// The attribute bit of a descending index field.
inline constexpr long DaoFieldDescending = 0x1;

/// Fills a variable-length column: asked for room for that many bytes, gives the place.
using DaoFillCallback = HRESULT(STDMETHODCALLTYPE*)(ULONG bytes, DWORD_PTR userValue, void** data);

/// How one column of a bound fetch reaches the application's memory.
struct DaoColumnBinding {
    DWORD columnIdKind;
    const wchar_t* columnName;
    /// The member, or the fill callback.
    DWORD_PTR dataOffset;
    DWORD maximumLength;
    /// Where the engine writes the column's length; DaoNullLength for null.
    DWORD_PTR lengthOffset;
    DWORD bindingKind;
    DWORD dataType;
    /// The member, for a callback binding.
    DWORD_PTR userValue;
};
static_assert(sizeof(DaoColumnBinding) == 32);

inline constexpr DWORD DaoColumnByName = 2;
inline constexpr DWORD DaoBindDirect = 1;
inline constexpr DWORD DaoBindCallback = 5;
inline constexpr DWORD DaoNullLength = 0xFFFFFFFF;

/// One request of a bound fetch, and what the engine answers in it.
struct DaoFetchRequest {
    ULONG rowsRequested;
    DWORD flags;
    void* data;
    void* variableData;
    ULONG variableDataBytes;
    ULONG rowsReturned;
};
/// The bindings hold absolute addresses.
inline constexpr DWORD DaoFetchAbsoluteAddresses = 0x8;

// The statuses of a bound fetch.
inline constexpr HRESULT DaoRowsShortRow = static_cast<HRESULT>(0x80041000);
inline constexpr HRESULT DaoRowsBindingError = static_cast<HRESULT>(0x80041001);
inline constexpr HRESULT DaoRowsNoSuchColumn = static_cast<HRESULT>(0x80041002);
inline constexpr HRESULT DaoRowsDeleted = static_cast<HRESULT>(0x00041003);

struct DAOError;
struct DAOErrors;
struct DAOWorkspace;
struct DAOWorkspaces;
struct DAODatabase;
struct DAODatabases;
struct DAOTableDef;
struct DAOTableDefs;
struct DAOQueryDef;
struct DAOQueryDefs;
struct DAORelation;
struct DAORelations;
struct DAOField;
struct DAOFields;
struct DAOIndex;
struct DAOIndexes;
struct DAOParameter;
struct DAOParameters;
struct DAORecordset;

#define YEX_DAO_METHOD(name) virtual HRESULT STDMETHODCALLTYPE name

struct DAOError : IDispatch {
    YEX_DAO_METHOD(get_Number)(long* number) = 0;
    YEX_DAO_METHOD(get_Source)(BSTR* source) = 0;
    YEX_DAO_METHOD(get_Description)(BSTR* description) = 0;
    YEX_DAO_METHOD(get_HelpFile)(BSTR* helpFile) = 0;
    YEX_DAO_METHOD(get_HelpContext)(long* context) = 0;
};

struct DAOErrors : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAOError** item) = 0;
};

struct DAODBEngine : IDispatch {
    YEX_DAO_METHOD(get_Version)(BSTR* version) = 0;
    YEX_DAO_METHOD(get_IniPath)(BSTR* path) = 0;
    YEX_DAO_METHOD(put_IniPath)(BSTR path) = 0;
    YEX_DAO_METHOD(put_DefaultUser)(BSTR user) = 0;
    YEX_DAO_METHOD(put_DefaultPassword)(BSTR password) = 0;
    YEX_DAO_METHOD(get_LoginTimeout)(short* seconds) = 0;
    YEX_DAO_METHOD(put_LoginTimeout)(short seconds) = 0;
    YEX_DAO_METHOD(get_Workspaces)(DAOWorkspaces** workspaces) = 0;
    YEX_DAO_METHOD(get_Errors)(DAOErrors** errors) = 0;
    YEX_DAO_METHOD(Idle)(VARIANT action) = 0;
    YEX_DAO_METHOD(CompactDatabase)
    (BSTR source, BSTR destination, VARIANT locale, VARIANT options, VARIANT password) = 0;
    YEX_DAO_METHOD(RepairDatabase)(BSTR name) = 0;
    YEX_DAO_METHOD(CreateWorkspace)
    (BSTR name, BSTR user, BSTR password, DAOWorkspace** workspace) = 0;
};

struct DAOWorkspaces : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAOWorkspace** item) = 0;
    YEX_DAO_METHOD(Append)(IDispatch* workspace) = 0;
};

struct DAOWorkspace : IDispatch {
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_UserName)(BSTR* user) = 0;
    YEX_DAO_METHOD(get_IsolateODBCTrans)(VARIANT_BOOL* isolate) = 0;
    YEX_DAO_METHOD(put_IsolateODBCTrans)(VARIANT_BOOL isolate) = 0;
    YEX_DAO_METHOD(get_Databases)(DAODatabases** databases) = 0;
    YEX_DAO_METHOD(BeginTrans)() = 0;
    YEX_DAO_METHOD(CommitTrans)(long options) = 0;
    YEX_DAO_METHOD(Rollback)() = 0;
    YEX_DAO_METHOD(Close)() = 0;
    YEX_DAO_METHOD(OpenDatabase)
    (BSTR name, VARIANT exclusive, VARIANT readOnly, VARIANT connect, DAODatabase** database) = 0;
    YEX_DAO_METHOD(CreateDatabase)
    (BSTR name, BSTR locale, VARIANT options, DAODatabase** database) = 0;
};

/// The first generation's workspace: the same slots, with a commit that takes no options.
struct DAOWorkspaceFirst : IDispatch {
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_UserName)(BSTR* user) = 0;
    YEX_DAO_METHOD(get_IsolateODBCTrans)(VARIANT_BOOL* isolate) = 0;
    YEX_DAO_METHOD(put_IsolateODBCTrans)(VARIANT_BOOL isolate) = 0;
    YEX_DAO_METHOD(get_Databases)(DAODatabases** databases) = 0;
    YEX_DAO_METHOD(BeginTrans)() = 0;
    YEX_DAO_METHOD(CommitTrans)() = 0;
    YEX_DAO_METHOD(Rollback)() = 0;
    YEX_DAO_METHOD(Close)() = 0;
    YEX_DAO_METHOD(OpenDatabase)
    (BSTR name, VARIANT exclusive, VARIANT readOnly, VARIANT connect, DAODatabase** database) = 0;
    YEX_DAO_METHOD(CreateDatabase)
    (BSTR name, BSTR locale, VARIANT options, DAODatabase** database) = 0;
};

struct DAODatabases : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAODatabase** item) = 0;
};

struct DAODatabase : IDispatch {
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_Updatable)(VARIANT_BOOL* updatable) = 0;
    YEX_DAO_METHOD(get_Transactions)(VARIANT_BOOL* transactions) = 0;
    YEX_DAO_METHOD(get_Version)(BSTR* version) = 0;
    YEX_DAO_METHOD(get_CollatingOrder)(long* order) = 0;
    YEX_DAO_METHOD(get_QueryTimeout)(short* seconds) = 0;
    YEX_DAO_METHOD(put_QueryTimeout)(short seconds) = 0;
    YEX_DAO_METHOD(get_Connect)(BSTR* connect) = 0;
    YEX_DAO_METHOD(get_RecordsAffected)(long* count) = 0;
    YEX_DAO_METHOD(get_TableDefs)(DAOTableDefs** tableDefs) = 0;
    YEX_DAO_METHOD(get_QueryDefs)(DAOQueryDefs** queryDefs) = 0;
    YEX_DAO_METHOD(get_Relations)(DAORelations** relations) = 0;
    YEX_DAO_METHOD(Execute)(BSTR sql, VARIANT options) = 0;
    YEX_DAO_METHOD(CreateTableDef)
    (VARIANT name, VARIANT attributes, VARIANT sourceTable, VARIANT connect,
     DAOTableDef** tableDef) = 0;
    YEX_DAO_METHOD(CreateQueryDef)(VARIANT name, VARIANT sql, DAOQueryDef** queryDef) = 0;
    YEX_DAO_METHOD(OpenQueryDef)(BSTR name, DAOQueryDef** queryDef) = 0;
    YEX_DAO_METHOD(CreateRelation)
    (VARIANT name, VARIANT table, VARIANT foreignTable, VARIANT attributes,
     DAORelation** relation) = 0;
    YEX_DAO_METHOD(Close)() = 0;
};

struct DAOTableDefs : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAOTableDef** item) = 0;
    YEX_DAO_METHOD(Append)(IDispatch* tableDef) = 0;
    YEX_DAO_METHOD(Delete)(BSTR name) = 0;
};

struct DAOQueryDefs : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAOQueryDef** item) = 0;
    YEX_DAO_METHOD(Append)(IDispatch* queryDef) = 0;
    YEX_DAO_METHOD(Delete)(BSTR name) = 0;
};

struct DAORelations : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAORelation** item) = 0;
    YEX_DAO_METHOD(Append)(IDispatch* relation) = 0;
    YEX_DAO_METHOD(Delete)(BSTR name) = 0;
};

struct DAOFields : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAOField** item) = 0;
    YEX_DAO_METHOD(Append)(IDispatch* field) = 0;
    YEX_DAO_METHOD(Delete)(BSTR name) = 0;
};

struct DAOIndexes : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAOIndex** item) = 0;
    YEX_DAO_METHOD(Append)(IDispatch* index) = 0;
    YEX_DAO_METHOD(Delete)(BSTR name) = 0;
};

/// The fields of an index, reached by a query of what the index hands out.
struct DAOIndexFields : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    /// The item is a VARIANT that holds the field's dispatch interface.
    YEX_DAO_METHOD(get_Item)(VARIANT index, VARIANT* item) = 0;
    YEX_DAO_METHOD(Append)(IDispatch* field) = 0;
};

struct DAOParameters : IDispatch {
    YEX_DAO_METHOD(get_Count)(short* count) = 0;
    YEX_DAO_METHOD(get_Item)(VARIANT index, DAOParameter** item) = 0;
};

struct DAOTableDef : IDispatch {
    YEX_DAO_METHOD(get_Updatable)(VARIANT_BOOL* updatable) = 0;
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(put_Name)(BSTR name) = 0;
    YEX_DAO_METHOD(get_SourceTableName)(BSTR* name) = 0;
    YEX_DAO_METHOD(put_SourceTableName)(BSTR name) = 0;
    YEX_DAO_METHOD(get_Connect)(BSTR* connect) = 0;
    YEX_DAO_METHOD(get_Attributes)(long* attributes) = 0;
    YEX_DAO_METHOD(put_Attributes)(long attributes) = 0;
    YEX_DAO_METHOD(get_DateCreated)(VARIANT* date) = 0;
    YEX_DAO_METHOD(get_LastUpdated)(VARIANT* date) = 0;
    YEX_DAO_METHOD(get_ValidationRule)(BSTR* rule) = 0;
    YEX_DAO_METHOD(put_ValidationRule)(BSTR rule) = 0;
    YEX_DAO_METHOD(get_ValidationText)(BSTR* text) = 0;
    YEX_DAO_METHOD(put_ValidationText)(BSTR text) = 0;
    YEX_DAO_METHOD(get_RecordCount)(long* count) = 0;
    YEX_DAO_METHOD(RefreshLink)() = 0;
    YEX_DAO_METHOD(get_Fields)(DAOFields** fields) = 0;
    YEX_DAO_METHOD(get_Indexes)(DAOIndexes** indexes) = 0;
    YEX_DAO_METHOD(CreateField)(VARIANT name, VARIANT type, VARIANT size, DAOField** field) = 0;
    YEX_DAO_METHOD(CreateIndex)(VARIANT name, DAOIndex** index) = 0;
    YEX_DAO_METHOD(OpenRecordset)(VARIANT type, VARIANT options, DAORecordset** recordset) = 0;
};

struct DAOQueryDef : IDispatch {
    YEX_DAO_METHOD(get_Updatable)(VARIANT_BOOL* updatable) = 0;
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(put_Name)(BSTR name) = 0;
    YEX_DAO_METHOD(get_SQL)(BSTR* sql) = 0;
    YEX_DAO_METHOD(put_SQL)(BSTR sql) = 0;
    YEX_DAO_METHOD(get_Type)(short* type) = 0;
    YEX_DAO_METHOD(get_DateCreated)(VARIANT* date) = 0;
    YEX_DAO_METHOD(get_LastUpdated)(VARIANT* date) = 0;
    YEX_DAO_METHOD(get_Connect)(BSTR* connect) = 0;
    YEX_DAO_METHOD(put_Connect)(BSTR connect) = 0;
    YEX_DAO_METHOD(get_ODBCTimeout)(short* seconds) = 0;
    YEX_DAO_METHOD(put_ODBCTimeout)(short seconds) = 0;
    YEX_DAO_METHOD(get_ReturnsRecords)(VARIANT_BOOL* returnsRecords) = 0;
    YEX_DAO_METHOD(get_RecordsAffected)(long* count) = 0;
    YEX_DAO_METHOD(Execute)(VARIANT options) = 0;
    YEX_DAO_METHOD(get_Fields)(DAOFields** fields) = 0;
    YEX_DAO_METHOD(get_Parameters)(DAOParameters** parameters) = 0;
    YEX_DAO_METHOD(Close)() = 0;
    YEX_DAO_METHOD(OpenRecordset)(VARIANT type, VARIANT options, DAORecordset** recordset) = 0;
};

struct DAOParameter : IDispatch {
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_Type)(short* type) = 0;
    YEX_DAO_METHOD(get_Value)(VARIANT* value) = 0;
    YEX_DAO_METHOD(put_Value)(VARIANT value) = 0;
};

struct DAOField : IDispatch {
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_Type)(short* type) = 0;
    YEX_DAO_METHOD(get_Size)(long* size) = 0;
    YEX_DAO_METHOD(get_Attributes)(long* attributes) = 0;
    YEX_DAO_METHOD(put_Attributes)(long attributes) = 0;
    YEX_DAO_METHOD(get_OrdinalPosition)(short* position) = 0;
    YEX_DAO_METHOD(put_OrdinalPosition)(short position) = 0;
    YEX_DAO_METHOD(get_Required)(VARIANT_BOOL* required) = 0;
    YEX_DAO_METHOD(put_Required)(VARIANT_BOOL required) = 0;
    YEX_DAO_METHOD(get_AllowZeroLength)(VARIANT_BOOL* allow) = 0;
    YEX_DAO_METHOD(put_AllowZeroLength)(VARIANT_BOOL allow) = 0;
    YEX_DAO_METHOD(get_CollatingOrder)(long* order) = 0;
    YEX_DAO_METHOD(get_SourceField)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_SourceTable)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_ForeignName)(BSTR* name) = 0;
    YEX_DAO_METHOD(put_ForeignName)(BSTR name) = 0;
    YEX_DAO_METHOD(get_ValidationRule)(BSTR* rule) = 0;
    YEX_DAO_METHOD(put_ValidationRule)(BSTR rule) = 0;
    YEX_DAO_METHOD(get_ValidationText)(BSTR* text) = 0;
    YEX_DAO_METHOD(put_ValidationText)(BSTR text) = 0;
    YEX_DAO_METHOD(get_DefaultValue)(VARIANT* value) = 0;
    YEX_DAO_METHOD(put_DefaultValue)(VARIANT value) = 0;
};

/// The first generation's field: the same slots, with the default value as text.
struct DAOFieldFirst : IDispatch {
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_Type)(short* type) = 0;
    YEX_DAO_METHOD(get_Size)(long* size) = 0;
    YEX_DAO_METHOD(get_Attributes)(long* attributes) = 0;
    YEX_DAO_METHOD(put_Attributes)(long attributes) = 0;
    YEX_DAO_METHOD(get_OrdinalPosition)(short* position) = 0;
    YEX_DAO_METHOD(put_OrdinalPosition)(short position) = 0;
    YEX_DAO_METHOD(get_Required)(VARIANT_BOOL* required) = 0;
    YEX_DAO_METHOD(put_Required)(VARIANT_BOOL required) = 0;
    YEX_DAO_METHOD(get_AllowZeroLength)(VARIANT_BOOL* allow) = 0;
    YEX_DAO_METHOD(put_AllowZeroLength)(VARIANT_BOOL allow) = 0;
    YEX_DAO_METHOD(get_CollatingOrder)(long* order) = 0;
    YEX_DAO_METHOD(get_SourceField)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_SourceTable)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_ForeignName)(BSTR* name) = 0;
    YEX_DAO_METHOD(put_ForeignName)(BSTR name) = 0;
    YEX_DAO_METHOD(get_ValidationRule)(BSTR* rule) = 0;
    YEX_DAO_METHOD(put_ValidationRule)(BSTR rule) = 0;
    YEX_DAO_METHOD(get_ValidationText)(BSTR* text) = 0;
    YEX_DAO_METHOD(put_ValidationText)(BSTR text) = 0;
    YEX_DAO_METHOD(get_DefaultValue)(BSTR* value) = 0;
    YEX_DAO_METHOD(put_DefaultValue)(BSTR value) = 0;
};

struct DAOIndex : IDispatch {
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    /// A VARIANT that holds the dispatch interface of the index's fields.
    YEX_DAO_METHOD(get_Fields)(VARIANT* fields) = 0;
    YEX_DAO_METHOD(get_Primary)(VARIANT_BOOL* primary) = 0;
    YEX_DAO_METHOD(put_Primary)(VARIANT_BOOL primary) = 0;
    YEX_DAO_METHOD(get_Unique)(VARIANT_BOOL* unique) = 0;
    YEX_DAO_METHOD(put_Unique)(VARIANT_BOOL unique) = 0;
    YEX_DAO_METHOD(get_Clustered)(VARIANT_BOOL* clustered) = 0;
    YEX_DAO_METHOD(put_Clustered)(VARIANT_BOOL clustered) = 0;
    YEX_DAO_METHOD(get_IgnoreNulls)(VARIANT_BOOL* ignore) = 0;
    YEX_DAO_METHOD(put_IgnoreNulls)(VARIANT_BOOL ignore) = 0;
    YEX_DAO_METHOD(get_Required)(VARIANT_BOOL* required) = 0;
    YEX_DAO_METHOD(put_Required)(VARIANT_BOOL required) = 0;
    YEX_DAO_METHOD(get_Foreign)(VARIANT_BOOL* foreign) = 0;
    YEX_DAO_METHOD(get_DistinctCount)(long* count) = 0;
    YEX_DAO_METHOD(CreateField)(VARIANT name, VARIANT type, VARIANT size, DAOField** field) = 0;
};

struct DAORelation : IDispatch {
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_Table)(BSTR* table) = 0;
    YEX_DAO_METHOD(get_ForeignTable)(BSTR* table) = 0;
    YEX_DAO_METHOD(get_Attributes)(long* attributes) = 0;
    YEX_DAO_METHOD(get_Fields)(DAOFields** fields) = 0;
    YEX_DAO_METHOD(CreateField)(VARIANT name, VARIANT type, VARIANT size, DAOField** field) = 0;
};

struct DAORecordset : IDispatch {
    YEX_DAO_METHOD(get_BOF)(VARIANT_BOOL* bof) = 0;
    YEX_DAO_METHOD(get_EOF)(VARIANT_BOOL* eof) = 0;
    YEX_DAO_METHOD(get_Bookmark)(SAFEARRAY** bookmark) = 0;
    YEX_DAO_METHOD(put_Bookmark)(SAFEARRAY** bookmark) = 0;
    YEX_DAO_METHOD(get_Bookmarkable)(VARIANT_BOOL* bookmarkable) = 0;
    YEX_DAO_METHOD(get_LastUpdated)(VARIANT* date) = 0;
    YEX_DAO_METHOD(get_EditMode)(short* mode) = 0;
    YEX_DAO_METHOD(get_Name)(BSTR* name) = 0;
    YEX_DAO_METHOD(get_NoMatch)(VARIANT_BOOL* noMatch) = 0;
    YEX_DAO_METHOD(get_RecordCount)(long* count) = 0;
    YEX_DAO_METHOD(get_Restartable)(VARIANT_BOOL* restartable) = 0;
    YEX_DAO_METHOD(get_Transactions)(VARIANT_BOOL* transactions) = 0;
    YEX_DAO_METHOD(get_Type)(short* type) = 0;
    YEX_DAO_METHOD(get_Updatable)(VARIANT_BOOL* updatable) = 0;
    YEX_DAO_METHOD(get_ValidationRule)(BSTR* rule) = 0;
    YEX_DAO_METHOD(get_ValidationText)(BSTR* text) = 0;
    YEX_DAO_METHOD(get_LastModified)(SAFEARRAY** bookmark) = 0;
    YEX_DAO_METHOD(put_LockEdits)(VARIANT_BOOL pessimistic) = 0;
    YEX_DAO_METHOD(put_Index)(BSTR index) = 0;
    YEX_DAO_METHOD(get_AbsolutePosition)(long* position) = 0;
    YEX_DAO_METHOD(put_AbsolutePosition)(long position) = 0;
    YEX_DAO_METHOD(get_PercentPosition)(float* percent) = 0;
    YEX_DAO_METHOD(put_PercentPosition)(float percent) = 0;
    YEX_DAO_METHOD(get_CacheSize)(long* size) = 0;
    YEX_DAO_METHOD(put_CacheSize)(long size) = 0;
    YEX_DAO_METHOD(get_CacheStart)(SAFEARRAY** bookmark) = 0;
    YEX_DAO_METHOD(put_CacheStart)(SAFEARRAY** bookmark) = 0;
    YEX_DAO_METHOD(get_Fields)(DAOFields** fields) = 0;
    YEX_DAO_METHOD(get_Collect)(VARIANT index, VARIANT* value) = 0;
    YEX_DAO_METHOD(put_Collect)(VARIANT index, VARIANT value) = 0;
    YEX_DAO_METHOD(AddNew)() = 0;
    YEX_DAO_METHOD(CancelUpdate)() = 0;
    YEX_DAO_METHOD(Close)() = 0;
    YEX_DAO_METHOD(Delete)() = 0;
    YEX_DAO_METHOD(Edit)() = 0;
    YEX_DAO_METHOD(Update)() = 0;
    YEX_DAO_METHOD(FindFirst)(BSTR criteria) = 0;
    YEX_DAO_METHOD(FindLast)(BSTR criteria) = 0;
    YEX_DAO_METHOD(FindNext)(BSTR criteria) = 0;
    YEX_DAO_METHOD(FindPrevious)(BSTR criteria) = 0;
    YEX_DAO_METHOD(MoveFirst)() = 0;
    YEX_DAO_METHOD(MoveLast)() = 0;
    YEX_DAO_METHOD(MoveNext)() = 0;
    YEX_DAO_METHOD(MovePrevious)() = 0;
    YEX_DAO_METHOD(Move)(long rows, VARIANT startBookmark) = 0;
    YEX_DAO_METHOD(Seek)
    (BSTR comparison, VARIANT key1, VARIANT key2, VARIANT key3, VARIANT key4, VARIANT key5,
     VARIANT key6, VARIANT key7, VARIANT key8, VARIANT key9, VARIANT key10, VARIANT key11,
     VARIANT key12, VARIANT key13) = 0;
    YEX_DAO_METHOD(Requery)(VARIANT queryDef) = 0;
    YEX_DAO_METHOD(FillCache)(VARIANT rows, VARIANT startBookmark) = 0;
};

/// The bound row fetch, queried from a record set.
struct ICDAORecordset : IUnknown {
    /// Does not move the cursor. Writes each column's length, or DaoNullLength.
    YEX_DAO_METHOD(GetRows)
    (long skip, long columns, DaoColumnBinding* bindings, long rowLength,
     DaoFetchRequest* request) = 0;
};

#undef YEX_DAO_METHOD

} // namespace Ryk
