// The rows of one query on an ODBC connection.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/object.h>
#include <corvexwin/core/string.h>
#include <corvexwin/db/database.h>
#include <corvexwin/db/field_exchange.h>
#include <corvexwin/db/odbc_api.h>

namespace Ryk {

class CDBException;
class CDBVariant;
class CLongBinary;
struct YEX_SAVED_ROW;
struct YEX_SAVED_ROW_INDEX;

/// Bits of CRecordset::Open's options.
enum RecordsetOption : DWORD {
    none = 0x0,
    readOnly = 0x4,
    appendOnly = 0x8,
    skipDeletedRecords = 0x10,
    noDirtyFieldCheck = 0x20,
    useBookmarks = 0x100,
    useMultiRowFetch = 0x200,
    userAllocMultiRowBuffers = 0x400,
    useExtendedFetch = 0x800,
    executeDirect = 0x2000,
    optimizeBulkAdd = 0x4000,
    /// Set and cleared by the record set while it prepares the first of repeated adds.
    firstBulkAdd = 0x8000,
};

/// A query's result with a current row, exchanged with the members of an application's subclass
/// by its ExchangeFields. Failures raise the check ERR_RYK_DB (see YexThrowDBException); IsOpen,
/// a prepare that cannot fall back to a lower concurrency, and sending long data throw a
/// CDBException itself.
class YEX_API CRecordset : public CObject {
    YEX_EXPORTED_CLASS(CRecordset, CObject)
    friend class COdbcFieldExchange;
    /// A record view asks whether the end has been seen, which fixes the record count.
    friend class CRecordView;

public:
    enum OpenType : UINT {
        dynaset,
        snapshot,
        forwardOnly,
        dynamic,
        /// Asks for m_nDefaultType.
        useDefaultType = static_cast<UINT>(-1),
    };
    enum EditMode { noMode, edit, addnew };
    enum LockMode { optimistic, pessimistic };
    enum OpenStatus { unknownStatus = -1, closed, open };

    /// The current record while it is not known, and before the first row.
    static constexpr long UnknownRecord = -2;
    static constexpr long BeforeFirstRecord = -1;
    static constexpr DWORD DefaultRowsetSize = 25;

    /// A null or closed database: Open makes its own connection from GetDefaultConnect. Not
    /// owned. Construction always succeeds; without a statement on failure.
    explicit CRecordset(CDatabase* database = nullptr);
    ~CRecordset() override;

    /// `sql` null: GetDefaultSQL. A bare table name becomes a SELECT over the bound columns, with
    /// m_strFilter and m_strSort. A failure leaves the set closed.
    virtual BOOL Open(UINT openType = useDefaultType, const wchar_t* sql = nullptr,
                      DWORD options = none);
    virtual void Close();
    /// Runs the query again, rebuilding it when the filter or the sort changed. FALSE with
    /// executeDirect.
    virtual BOOL Requery();
    BOOL IsOpen() const;

    /// `fetchType` is SQL_FETCH_NEXT, _FIRST, _LAST, _PRIOR, _ABSOLUTE, _RELATIVE or _BOOKMARK.
    virtual void Move(long rows, WORD fetchType = SQL_FETCH_RELATIVE);
    void MoveNext() { Move(1, SQL_FETCH_NEXT); }
    void MovePrev() { Move(-1, SQL_FETCH_PRIOR); }
    void MoveFirst() { Move(1, SQL_FETCH_FIRST); }
    void MoveLast() { Move(-1, SQL_FETCH_LAST); }
    /// Moves to the row of that 1-based number; a negative number counts back from the end.
    void SetAbsolutePosition(long rows) { Move(rows, SQL_FETCH_ABSOLUTE); }

    /// Rows fetched at once with useMultiRowFetch.
    virtual void SetRowsetSize(DWORD rows);
    DWORD GetRowsetSize() const noexcept { return m_dwRowsetSize; }
    DWORD GetRowsFetched() const noexcept { return m_dwRowsFetched; }
    /// The SQL_ROW_ status of a row of the rowset, 1-based.
    WORD GetRowStatus(WORD row) const noexcept { return m_rgRowStatus[row - 1]; }

    virtual void AddNew();
    virtual void Edit();
    /// FALSE when no field was changed, and with useMultiRowFetch. A changed row that arrived
    /// incomplete (IsRowIncomplete) is refused, since writing it back would cut what did not
    /// arrive.
    virtual BOOL Update();
    virtual void Delete();
    void CancelUpdate();

    BOOL IsBOF() const noexcept { return m_bBOF; }
    BOOL IsEOF() const noexcept { return m_bEOF; }
    BOOL IsDeleted() const noexcept { return m_bDeleted; }
    /// The current row came with a warning that the fetch raised, such as a text longer than its
    /// field: the set stands on it and its fields show what arrived.
    BOOL IsRowIncomplete() const noexcept { return m_bRowIncomplete; }
    BOOL CanUpdate() const noexcept { return m_bUpdatable; }
    BOOL CanAppend() const noexcept { return m_bAppendable; }
    BOOL CanScroll() const noexcept { return m_bScrollable; }
    BOOL CanRestart() const noexcept { return !(m_dwOptions & executeDirect); }
    BOOL CanTransact() const noexcept { return m_pDatabase && m_pDatabase->CanTransact(); }
    BOOL CanBookmark() const;
    /// The highest record count seen so far; final once IsEOF has been seen at the end.
    long GetRecordCount() const noexcept { return m_lRecordCount; }
    /// -2 while unknown.
    long GetAbsolutePosition() const noexcept { return m_lCurrentRecord; }
    int GetEditMode() const noexcept { return m_nEditMode; }
    UINT GetOpenType() const noexcept { return m_nOpenType; }
    DWORD GetOptions() const noexcept { return m_dwOptions; }
    const CString& GetSQL() const noexcept { return m_strSQL; }
    const CString& GetTableName() const noexcept { return m_strTableName; }
    short GetODBCFieldCount() const noexcept { return m_nResultCols; }

    /// Raises 1020 when the driver cannot lock exclusively.
    void SetLockingMode(UINT mode);
    void Cancel();
    /// Moves to the next result of a batch; FALSE when there is none.
    BOOL FlushResultSet();

    /// The bookmark as a 32-bit integer. Raises 1028 without useBookmarks, 1027 when the driver
    /// has none.
    void GetBookmark(CDBVariant& bookmark);
    void SetBookmark(const CDBVariant& bookmark);
    RETCODE SetRowCursor(WORD row, WORD lock);
    RETCODE RefreshRow(WORD row, WORD lock);

    /// `field` is a member's address; null means any field.
    BOOL IsFieldDirty(void* field);
    /// Raises 1026 for an address that is not a field.
    BOOL IsFieldNull(void* field);
    BOOL IsFieldNullable(void* field);
    void SetFieldDirty(void* field, BOOL dirty = TRUE);
    /// A parameter's address changes only the parameter.
    void SetFieldNull(void* field, BOOL null = TRUE);
    /// `param` is 0-based; one that the set does not have raises 1026.
    void SetParamNull(int param, BOOL null = TRUE);

    /// Raises 1026 for an unknown name (compared with case) or number.
    void GetODBCFieldInfo(const wchar_t* name, YEX_ODBC_COLUMN_INFO& info);
    void GetODBCFieldInfo(short index, YEX_ODBC_COLUMN_INFO& info);
    /// `cType` 0: the default C type of the column. A column can be read once for each row.
    void GetFieldValue(const wchar_t* name, CDBVariant& value, short cType = 0);
    void GetFieldValue(short index, CDBVariant& value, short cType = 0);
    void GetFieldValue(const wchar_t* name, CString& value);
    void GetFieldValue(short index, CString& value);

    /// The C type that GetFieldValue reads for a SQL type; 0 for none.
    static short GetDefaultFieldType(short sqlType);
    /// SQLGetData; returns the length indicator. Any refusal, also SQL_NO_DATA_FOUND, raises.
    static SQLLEN GetData(CDatabase* database, HSTMT statement, short column, short cType,
                          void* buffer, SQLLEN bufferSize, short sqlType);

    /// The statement's text, of the last open.
    CString m_strFilter;
    CString m_strSort;
    /// Set by the subclass's constructor.
    UINT m_nFields = 0;
    UINT m_nParams = 0;
    HSTMT m_hstmt = SQL_NULL_HSTMT;
    CDatabase* m_pDatabase;

    // What the exchange functions use.

    int GetBoundFieldIndex(void* field);
    int GetBoundParamIndex(void* param);
    /// `number` is 0-based.
    SQLLEN* GetLengthBuffer(DWORD number, int fieldKind);
    BYTE GetFieldStatus(DWORD number) const noexcept { return m_pbFieldFlags[number]; }
    void SetFieldStatus(DWORD number, BYTE bits) noexcept { m_pbFieldFlags[number] |= bits; }
    void ClearFieldStatus() noexcept;
    BOOL IsFieldStatusDirty(DWORD number) const noexcept;
    void SetDirtyFieldStatus(DWORD number) noexcept;
    void ClearDirtyFieldStatus(DWORD number) noexcept;
    BOOL IsFieldStatusNull(DWORD number) const noexcept;
    void SetNullFieldStatus(DWORD number) noexcept;
    void ClearNullFieldStatus(DWORD number) noexcept;
    BOOL IsParamStatusNull(DWORD number) const noexcept;
    void SetNullParamStatus(DWORD number) noexcept;
    void ClearNullParamStatus(DWORD number) noexcept;
    BOOL IsColumnNullable(DWORD number) const noexcept;
    /// Makes the block at least `minimum`, preferably `wanted`, bytes and locks it.
    static void* AllocLongBinaryBuffer(CLongBinary* value, DWORD minimum, DWORD wanted);
    /// Sends the data-at-execution values after SQL_NEED_DATA. Throws a CDBException.
    void SendLongBinaryData(HSTMT statement);

    YEX_ODBC_COLUMN_INFO* m_rgODBCFieldInfos = nullptr;
    YEX_FIELD_INFO* m_rgFieldInfos = nullptr;
    CMapPtrToPtr m_mapFieldIndex;
    CMapPtrToPtr m_mapParamIndex;
    /// The 8-bit buffers of text members, one for each field or parameter, made on first use.
    void** m_pvFieldProxy = nullptr;
    void** m_pvParamProxy = nullptr;
    UINT m_nProxyFields = 0;
    UINT m_nProxyParams = 0;
    BOOL m_bRebindParams = FALSE;
    BOOL m_bLongBinaryColumns = FALSE;
    BOOL m_bUseUpdateSQL = FALSE;
    DWORD m_dwOptions = none;
    DWORD m_dwRowsetSize = DefaultRowsetSize;
    BYTE* m_pbFieldFlags = nullptr;
    BYTE* m_pbParamFlags = nullptr;
    SQLLEN* m_plParamLength = nullptr;
    HSTMT m_hstmtUpdate = SQL_NULL_HSTMT;

    /// How far a long binary value is read at first, and how much its block grows by; the field
    /// exchange asks them. Twice the size they are given.
    virtual DWORD GetLongBinaryFetchSize(DWORD size);
    virtual DWORD GetLongBinaryGrowSize(DWORD size);

protected:
    /// "ODBC;": the driver asks for the rest.
    virtual CString GetDefaultConnect();
    /// Empty.
    virtual CString GetDefaultSQL();
    /// The statement options: time-out, bookmarks, cursor type and concurrency.
    virtual void OnSetOptions(HSTMT statement);
    /// The subclass names its columns and parameters here.
    virtual void ExchangeFields(COdbcFieldExchange* exchange);
    virtual void ExchangeBulkFields(COdbcFieldExchange* exchange);
    /// Raises 1021 or 1022 for truncated data or a row in error; other refusals raise.
    virtual void CheckFetchResult(RETCODE returnCode);
    /// TRUE for SQL_SUCCESS, SQL_SUCCESS_WITH_INFO, SQL_NEED_DATA and SQL_NO_DATA_FOUND.
    virtual BOOL CheckResult(RETCODE returnCode) const;
    /// Keeps the position and the record count after a fetch.
    virtual void UpdatePosition(RETCODE returnCode, WORD fetchType, long rows);
    /// Once, before the first fetch.
    virtual void BeforeBindFields();
    /// Null statement: the record set's own.
    virtual void ThrowDBException(RETCODE returnCode, HSTMT statement = SQL_NULL_HSTMT);
    void BuildSQL(const wchar_t* sql);
    BOOL IsSQLUpdatable(const wchar_t* sql);
    /// Stores the table name.
    BOOL IsSelectUpdatable(const wchar_t* sql);
    /// The first place of the token, without case, outside literals and brackets; null if none.
    static const wchar_t* FindSQLToken(const wchar_t* text, const wchar_t* token);
    void BuildUpdateSQL();
    void ExecuteUpdateSQL();
    void PrepareUpdateStatement();
    void UpdateBySetPos();

    void AllocStatusArrays();
    void FreeDataCache();

    UINT m_nOpenType = snapshot;
    UINT m_nDefaultType = snapshot;
    int m_nOpen = unknownStatus;
    int m_nEditMode = noMode;
    UINT m_nLockMode = optimistic;
    BOOL m_bCheckCacheForDirtyFields = TRUE;
    BOOL m_bEOFSeen = FALSE;
    long m_lRecordCount = 0;
    long m_lCurrentRecord = UnknownRecord;
    /// Applications may ask for the cursor library; the library never sets it.
    BOOL m_bUseODBCCursorLib = FALSE;
    short m_nResultCols = -1;
    CString m_strCursorName;
    DWORD m_dwConcurrency = 0;
    UDWORD m_dwDriverConcurrency = 0;
    WORD* m_rgRowStatus = nullptr;
    DWORD m_dwRowsFetched = 0;
    BOOL m_bRecordsetDb = FALSE;
    BOOL m_bBOF = FALSE;
    BOOL m_bEOF = FALSE;
    BOOL m_bUpdatable = FALSE;
    BOOL m_bAppendable = FALSE;
    CString m_strSQL;
    CString m_strUpdateSQL;
    CString m_strTableName;
    BOOL m_bScrollable = FALSE;
    BOOL m_bDeleted = FALSE;
    /// 0 not yet bound, -1 nothing to bind.
    int m_nFieldsBound = 0;
    DWORD m_dwRowsetAllocated = 0;
    CString m_strRequerySQL;
    CString m_strRequeryFilter;
    CString m_strRequerySort;

private:
    BOOL GetStatement();
    void SetOpenState(UINT openType, const wchar_t* sql, DWORD options);
    void OpenOnStatement();
    void PrepareAndExecute();
    BOOL LowerConcurrency(CDBException* refusal);
    void SetCursorOptions();
    UDWORD ChooseCursorType();
    void ChooseUpdateMethod();
    void SetConcurrency();
    void DescribeColumns();
    void AllocRowset();
    void FreeRowset();
    void BindAtFirstMove();
    /// Places the set before the first row of a result set that nothing has been fetched from.
    void StartBeforeFirstRow() noexcept;
    void CheckMove(long rows, WORD fetchType) const;
    void CheckBookmarks() const;
    RETCODE FetchOnce(WORD fetchType, long rows);
    RETCODE FetchSkippingDeleted(WORD fetchType, long rows);
    void UpdateCurrentRecord(BOOL noData, WORD fetchType, long rows);
    void UpdateEnds(BOOL noData, WORD fetchType, long rows);
    void ExchangePass(UINT operation, void* field = nullptr, HSTMT statement = SQL_NULL_HSTMT);
    int BindFieldsToColumns();
    void BindParams(HSTMT statement);
    void RebindParams(HSTMT statement);
    void Fixups();
    void StoreFields();
    void LoadFields();
    void MarkForUpdate();
    void MarkForAddNew();
    void SetAllFieldsNull(void* field, BOOL null);
    void AllocDataCache();
    void AllocRowBuffers();
    void FreeRowBuffers();
    void FreeProxies();
    void FreeFieldInfos();
    BOOL CommonUpdate();
    void WriteRow();
    void AfterUpdate();
    void StoreOrReloadForEdit();
    BOOL IsAnyFieldDirty();
    long ColumnNumber(const wchar_t* name) const;
    void ReadCursorName();
    BOOL CanReuseBulkInsert();
    void WriteUpdateSQL();
    void WriteInsert(COdbcFieldExchange& exchange);
    void SelectFromTable();
    void CheckUpdatable();

    // A cursor that goes on giving a row as it was fetched after the set changed or deleted it:
    // the set keeps such rows and shows them itself when it comes back to them.
    BOOL HidesOwnChanges(DWORD shownBit) const noexcept;
    void KeepFetchedRow(DWORD shownBit);
    /// Readies what the row that the coming write saves or deletes will be remembered by; the
    /// write's success keeps it, its failure drops it.
    void RememberSavedRow(int mode);
    void KeepStagedRow() noexcept;
    void DropStagedRow() noexcept;
    void ShowSavedRow();
    YEX_SAVED_ROW* FindSavedRow();
    /// A copy of the fields' values and null bits, in caches of their own.
    YEX_FIELD_INFO* CopyRow();
    void ShowRow(YEX_FIELD_INFO* row);
    BOOL RowEquals(const YEX_FIELD_INFO* row);
    void SwapCaches(YEX_FIELD_INFO* row) noexcept;
    void FreeRow(YEX_FIELD_INFO*& row) noexcept;
    static void FreeCaches(YEX_FIELD_INFO* infos, UINT count) noexcept;
    void ForgetFetchedRow() noexcept;
    void ForgetSavedRows() noexcept;

    /// The dirty columns of the prepared INSERT that repeated adds reuse; empty for none.
    CString m_strBulkColumns;
    /// The rows that the set changed or deleted while its cursor hides that (YEX_SAVED_ROW*,
    /// owned), the one that the current row shows, and the current row as the cursor gave it
    /// while the set edits or deletes it.
    CPtrList m_listSavedRows;
    YEX_SAVED_ROW* m_pShownSavedRow = nullptr;
    YEX_FIELD_INFO* m_rgFetchedRow = nullptr;
    /// The row that the write under way will remember, owned here until it gets through.
    YEX_SAVED_ROW* m_pStagedRow = nullptr;
    /// Finds the kept rows by their values as the cursor gives them; made with the first.
    YEX_SAVED_ROW_INDEX* m_pSavedRowIndex = nullptr;
    /// Skipping deleted rows has fixed up the row that the move lands on, and shown it as saved.
    BOOL m_bFetchedRowShown = FALSE;
    /// The current row came with a warning that the fetch raised.
    BOOL m_bRowIncomplete = FALSE;
};

} // namespace Ryk
