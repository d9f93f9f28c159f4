// The rows of a table, stored query or SQL statement of a DAO database, bound to the members of
// an application's subclass.
#pragma once

#include <corvexwin/db/dao.h>
#include <corvexwin/ole/currency_value.h>

namespace Ryk {

class CDaoFieldExchange;

/// A set of rows with a current row, whose columns an application's DoFieldExchange binds to its
/// members. Failures raise the check ERR_RYK_DAO (see YexThrowDaoException).
class YEX_API CDaoRecordset : public CObject {
    YEX_EXPORTED_CLASS(CDaoRecordset, CObject)
    friend class CDaoFieldExchange;

public:
    /// Bits of m_nStatus.
    enum StatusBit : DWORD {
        OwnsDatabaseBit = 0x2,
        OwnsQueryDefBit = 0x4,
        OwnsTableDefBit = 0x8,
    };
    /// Row counts of Move and kinds of Find.
    static constexpr long First = static_cast<long>(0x80000000);
    static constexpr long Last = 0x7FFFFFFF;
    static constexpr long Next = 1;
    static constexpr long Previous = -1;
    /// The type of Open that asks for m_nDefaultType.
    static constexpr int DefaultType = -1;
    /// Seek takes at most this many keys.
    static constexpr WORD MaximumSeekKeys = 13;

    // Bits of the status bytes.
    static constexpr BYTE StatusDirty = 0x1;
    static constexpr BYTE StatusNull = 0x2;
    static constexpr BYTE StatusNullableKnown = 0x4;
    static constexpr BYTE StatusNullable = 0x8;

    /// Null: the set makes a database of its own from GetDefaultDBName.
    explicit CDaoRecordset(CDaoDatabase* database = nullptr);
    ~CDaoRecordset() override;

    /// A table-type set on the definition, which must be open.
    virtual void Open(CDaoTableDef* tableDef, int type = DaoOpenTable, int options = 0);
    /// A set of the query, which must be open.
    virtual void Open(CDaoQueryDef* queryDef, int type = DefaultType, int options = 0);
    /// A statement, or a table or query name from which the statement is built; empty or null
    /// takes GetDefaultSQL.
    virtual void Open(int type = DefaultType, const wchar_t* sql = nullptr, int options = 0);
    virtual void Close();
    virtual void Move(long rows);
    /// TRUE, with the row fetched, when a row meets the criteria.
    virtual BOOL Find(long kind, const wchar_t* criteria);
    virtual void AddNew();
    virtual void Edit();
    virtual void Update();
    virtual void Delete();
    virtual void CancelUpdate();
    virtual COleVariantValue GetFieldValue(int index);
    virtual COleVariantValue GetFieldValue(const wchar_t* name);
    virtual void GetFieldValue(int index, COleVariantValue& value);
    virtual void GetFieldValue(const wchar_t* name, COleVariantValue& value);
    virtual void SetFieldValue(int index, const COleVariantValue& value);
    virtual void SetFieldValue(const wchar_t* name, const COleVariantValue& value);
    virtual COleVariantValue GetParamValue(int index);
    virtual COleVariantValue GetParamValue(const wchar_t* name);
    virtual void SetParamValue(int index, const COleVariantValue& value);
    virtual void SetParamValue(const wchar_t* name, const COleVariantValue& value);
    virtual void Requery();
    virtual CString GetDefaultDBName();
    virtual CString GetDefaultSQL();
    virtual void DoFieldExchange(CDaoFieldExchange* exchange);
    /// Writes every dirty member to the engine.
    virtual void SetDirtyFields();
    [[noreturn]] virtual void ThrowDaoException(int libraryCode);

    BOOL IsOpen() const noexcept { return m_bOpen; }

    void MoveNext() { Move(Next); }
    void MovePrev() { Move(Previous); }
    void MoveFirst() { Move(First); }
    void MoveLast() { Move(Last); }
    BOOL FindNext(const wchar_t* criteria) { return Find(Next, criteria); }
    BOOL FindPrev(const wchar_t* criteria) { return Find(Previous, criteria); }
    BOOL FindFirst(const wchar_t* criteria) { return Find(First, criteria); }
    BOOL FindLast(const wchar_t* criteria) { return Find(Last, criteria); }
    /// Absent keys are null.
    BOOL Seek(const wchar_t* comparison, COleVariantValue* key1, COleVariantValue* key2 = nullptr,
              COleVariantValue* key3 = nullptr);
    /// At most MaximumSeekKeys keys; more is refused with E_INVALIDARG.
    BOOL Seek(const wchar_t* comparison, COleVariantValue* keys, WORD count);

    COleVariantValue GetBookmark();
    void SetBookmark(const COleVariantValue& bookmark);
    long GetAbsolutePosition();
    void SetAbsolutePosition(long position);
    float GetPercentPosition();
    void SetPercentPosition(float percent);
    void SetCurrentIndex(const wchar_t* index);
    BOOL IsMatch();

    void SetFieldValue(int index, const wchar_t* value);
    void SetFieldValue(const wchar_t* name, const wchar_t* value);
    void SetFieldValueNull(int index);
    void SetFieldValueNull(const wchar_t* name);
    void SetParamValueNull(int index);
    void SetParamValueNull(const wchar_t* name);
    /// The length that the last fetch gave the column.
    DWORD GetFieldLength(int index) const;

    BOOL IsBOF();
    BOOL IsEOF();
    BOOL IsDeleted() const noexcept { return m_bDeleted; }
    BOOL CanAppend() const noexcept { return m_bAppendable; }
    BOOL CanUpdate();
    BOOL CanRestart();
    BOOL CanTransact();
    BOOL CanBookmark();
    BOOL CanScroll() const noexcept { return m_bScrollable; }
    CString GetName();
    short GetType();
    short GetEditMode();
    CString GetSQL() const;
    COleDateValue GetDateLastUpdated();
    COleVariantValue GetLastModifiedBookmark();
    CString GetValidationRule();
    CString GetValidationText();
    long GetRecordCount();
    void SetLockingMode(BOOL pessimistic);
    long GetCacheSize();
    void SetCacheSize(long size);
    COleVariantValue GetCacheStart();
    void SetCacheStart(const COleVariantValue& bookmark);
    /// Null arguments are left out.
    void FillCache(const long* rows = nullptr, const COleVariantValue* bookmark = nullptr);

    short GetFieldCount();
    void GetFieldInfo(int index, CDaoFieldInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetFieldInfo(const wchar_t* name, CDaoFieldInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    /// For a set opened on a table.
    short GetIndexCount();
    void GetIndexInfo(int index, CDaoIndexInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);
    void GetIndexInfo(const wchar_t* name, CDaoIndexInfo& info, DWORD level = YEX_DAO_PRIMARY_INFO);

    // The members bound to columns, by address; null means every column.

    /// -1 for an address that is not bound.
    int GetFieldIndex(void* member);
    void SetFieldDirty(void* member, BOOL dirty = TRUE);
    /// FALSE outside an edit.
    BOOL IsFieldDirty(void* member);
    /// TRUE gives the member its null value.
    void SetFieldNull(void* member, BOOL null = TRUE);
    BOOL IsFieldNull(void* member);
    /// Asks the engine once for each column.
    BOOL IsFieldNullable(void* member);

    // The status bytes, by 0-based column.

    BOOL IsStatusDirty(int column) const;
    void SetStatusDirty(int column);
    void ClearStatusDirty(int column);
    BOOL IsStatusNull(int column) const;
    void SetStatusNull(int column);
    void ClearStatusNull(int column);
    BOOL IsStatusNullable(int column) const;
    void SetStatusNullable(int column);
    BOOL IsStatusNullableKnown(int column) const;
    void SetStatusNullableKnown(int column);
    void ClearAllStatus();

    /// Not owned unless OwnsDatabaseBit is set.
    CDaoDatabase* m_pDatabase;
    CInterfacePtr<DAORecordset> m_pDAORecordset;
    /// Placed after " WHERE " and " ORDER BY ".
    CString m_strFilter;
    CString m_strSort;
    /// The numbers of column and parameter DFX calls in DoFieldExchange.
    int m_nFields = 0;
    int m_nParams = 0;
    /// Keeps a copy of the bound values to find the changed ones.
    BOOL m_bCheckCacheForDirtyFields = TRUE;
    CString m_strSQL;
    /// The definition the set was opened on; owned when the set made it.
    CDaoQueryDef* m_pQueryDef = nullptr;
    CDaoTableDef* m_pTableDef = nullptr;
    CInterfacePtr<ICDAORecordset> m_pICDAORecordsetGetRows;
    CInterfacePtr<DAOFields> m_pDAOFields;
    CInterfacePtr<DAOIndexes> m_pDAOIndexes;

    // The bindings of the bound fetch.

    DWORD m_cbFixedLengthFields = 0;
    DAOCOLUMNBINDING* m_prgDaoColBindInfo = nullptr;
    DWORD* m_pulColumnLengths = nullptr;
    DAOFETCHROWS m_fetchRequest{};
    BYTE* m_pbFieldFlags = nullptr;
    /// Member address -> cache entry; null until the first edit.
    CMapPtrToPtr* m_pMapFieldCache = nullptr;
    /// Member address -> 1-based column number.
    CMapPtrToPtr* m_pMapFieldIndex = nullptr;

    BOOL m_bOpen = FALSE;
    DWORD m_nStatus = 0;
    BOOL m_bAppendable = FALSE;
    BOOL m_bScrollable = FALSE;
    BOOL m_bDeleted = FALSE;
    int m_nOpenType = 0;
    int m_nDefaultType = DaoOpenDynaset;
    int m_nOptions = 0;
    CString m_strRequerySQL;
    CString m_strRequeryFilter;
    CString m_strRequerySort;

protected:
    void AllocDatabase();
    void BuildSQL();
    void BuildParameterList();
    void BuildSelectList();
    void BindFields();
    void BindParameters();
    void GetDataAndFixupNulls();
    void SetCursorAttributes();
    void FixupFields();
    void AllocFieldCache();
    void StoreFields();
    void LoadFields();
    void FreeCache();
    void MarkForAddNew();
    void MarkForEdit();
    void InitFieldsCollection();
    void InitIndexesCollection();

private:
    void RunExchange(int operation, void* target = nullptr);
    bool IsCaching() const noexcept;
    /// Whether an open makes a snapshot read-only.
    enum SnapshotOptions { SnapshotReadOnly, SnapshotAsGiven };
    void BeginOpen(int& type, int& options, SnapshotOptions snapshot);
    void TakeDatabase(CDaoDatabase* database);
    void OpenOnTable(int type, int options);
    void OpenOnQuery(int type, int options);
    void FinishOpen();
    void ReleaseOwnedDatabase();
    void DeleteOwnedDefinitions();
    void FreeBindings();
    void EnsureRowFetch();
    void Refetch() { GetDataAndFixupNulls(); }
    BOOL FoundRow();
    /// MaximumSeekKeys keys.
    BOOL Seek(const wchar_t* comparison, const VARIANT* keys);
    template <class Key>
    void FieldValue(Key key, COleVariantValue& value);
    template <class Key>
    void PutFieldValue(Key key, const VARIANT& value);
    int ColumnOf(void* member) const;
    void ForColumns(void* member, BYTE set, BYTE clear);
    BOOL ColumnNullable(int column);
};

/// Raises the failure of a bound fetch: the fetch's own three statuses as a CDaoException with
/// the library's texts, others as the DAO exception.
[[noreturn]] YEX_API void YexThrowGetRowsError(HRESULT status);

} // namespace Ryk
