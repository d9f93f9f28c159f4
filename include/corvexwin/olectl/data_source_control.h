// Data binding between the controls of a container: a control that is a data source, the columns
// of its current row shown in the controls bound to it, and the edits written back.
//
// Two source protocols are served. An OLE DB source answers DataSource and gives its rows through
// IRowPosition and IRowset. A cursor source answers IID_ICursorSourceControl and gives a cursor
// (ICursor, ICursorMove, ICursorUpdateARow). The cursor protocol's interfaces are not in the
// platform's headers; only their ids and the methods this library calls are known, so the method
// order, base interfaces and records of ICursor, ICursorMove, ICursorUpdateARow, IBoundObject and
// ICursorSourceControl below are this library's own, and a cursor source must be written to them.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/olectl/binding_interfaces.h>

#include <msdatsrc.h>
#include <oledb.h>
#include <oledberr.h>

namespace Ryk {

class COleControlSite;

inline constexpr IID IID_IBoundObject = {
    0x9BFBBC00, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_ICursor = {
    0x9F6AA700, 0xD188, 0x11CD, {0xAD, 0x48, 0x00, 0xAA, 0x00, 0x3C, 0x9C, 0xB6}};
inline constexpr IID IID_ICursorMove = {
    0xACFF0690, 0xD188, 0x11CD, {0xAD, 0x48, 0x00, 0xAA, 0x00, 0x3C, 0x9C, 0xB6}};
inline constexpr IID IID_ICursorUpdateARow = {
    0xD14216A0, 0xD188, 0x11CD, {0xAD, 0x48, 0x00, 0xAA, 0x00, 0x3C, 0x9C, 0xB6}};
inline constexpr IID IID_ICursorSourceControl = {
    0x1AB42240, 0x8C70, 0x11CE, {0x94, 0x21, 0x00, 0xAA, 0x00, 0x62, 0xBE, 0x57}};
/// The platform's uuid library lacks it.
inline constexpr IID IID_YexDataSource = {
    0x7C0FFAB3, 0xCD84, 0x11D0, {0x94, 0x9A, 0x00, 0xA0, 0xC9, 0x11, 0x10, 0xED}};
/// The GUID of the metadata columns of a cursor.
inline constexpr GUID CursorMetadataGuid = {
    0xFE284700, 0xD188, 0x11CD, {0xAD, 0x48, 0x00, 0xAA, 0x00, 0x3C, 0x9C, 0xB6}};

/// The id of a cursor column: a GUID with a name or a number, or a name alone.
struct YEX_CURSOR_COLUMNID {
    GUID m_guid;
    DWORD m_dwKind;
    union {
        wchar_t* m_pszName;
        ULONG m_nNumber;
    };
};
static_assert(sizeof(YEX_CURSOR_COLUMNID) == 24);

namespace CursorColumnKind {
inline constexpr DWORD GuidAndName = 0;
inline constexpr DWORD GuidAndNumber = 1;
inline constexpr DWORD Name = 2;
} // namespace CursorColumnKind

/// How a cursor hands one column to its caller.
struct YEX_CURSOR_BINDING {
    YEX_CURSOR_COLUMNID m_columnId;
    DWORD m_obData;
    DWORD m_cbMaxLen;
    /// CursorNoOffset: none.
    DWORD m_obVarDataLen;
    DWORD m_obInfo;
    DWORD m_dwBinding;
    DWORD m_dwDataType;
};
static_assert(sizeof(YEX_CURSOR_BINDING) == 48);

inline constexpr DWORD CursorNoOffset = 0xFFFFFFFF;
/// m_dwBinding: the column comes as a VARIANT.
inline constexpr DWORD CursorBindVariant = 1;
/// The data type of a column id in the metadata cursor.
inline constexpr DWORD CursorTypeColumnId = 507;

/// Rows asked for and handed back; with CursorFetchCalleeAllocates the cursor allocates the two
/// blocks with CoTaskMemAlloc and the caller frees them.
struct YEX_CURSOR_FETCH {
    ULONG m_cRowsRequested;
    DWORD m_dwFlags;
    void* m_pData;
    void* m_pVarData;
    ULONG m_cbVarData;
    ULONG m_cRowsReturned;
};

inline constexpr DWORD CursorFetchCalleeAllocates = 1;

/// Edit modes of ICursorUpdateARow.
inline constexpr DWORD CursorEditNone = 1;
inline constexpr DWORD CursorUpdateEdit = 1;

struct ICursor : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID iid, IUnknown** columns,
                                                       ULONG* rowCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, YEX_CURSOR_BINDING* bindings,
                                                  ULONG rowLength, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextRows(LARGE_INTEGER skip, YEX_CURSOR_FETCH* fetch) = 0;
};

struct ICursorMove : ICursor {
    /// Moves to the row at `offset` from the bookmarked one and fetches from there.
    virtual HRESULT STDMETHODCALLTYPE Move(ULONG bookmarkLength, const BYTE* bookmark,
                                           LARGE_INTEGER offset, YEX_CURSOR_FETCH* fetch) = 0;
};

inline constexpr DWORD CursorInfoNull = 255;
inline constexpr DWORD CursorInfoValue = 16;

/// The one-byte bookmark of the current row.
inline constexpr BYTE CursorBookmarkCurrent = 1;

struct ICursorUpdateARow : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE BeginUpdate(DWORD mode) = 0;
    /// The binding says how the data comes (m_dwBinding, m_dwDataType); `information` is
    /// CursorInfoNull for a value that stands for null, else CursorInfoValue.
    virtual HRESULT STDMETHODCALLTYPE SetColumn(YEX_CURSOR_COLUMNID* column,
                                                YEX_CURSOR_BINDING* binding, void* data,
                                                ULONG variableLength, DWORD information) = 0;
    virtual HRESULT STDMETHODCALLTYPE Update(BYTE* bookmark, ULONG* bookmarkLength,
                                             ULONG* bookmarkBytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEditMode(DWORD* mode) = 0;
};

/// What a cursor source control answers; only its third method is used.
struct ICursorSourceControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSourceName(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSourceName(BSTR name) = 0;
    /// The cursor, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetCursor(IUnknown** cursor) = 0;
};

/// What a bound control may answer: it is told when its source changes and asked for edits.
struct IBoundObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSourceChanged(DISPID member, BOOL bound,
                                                      BOOL* ownerTransfer) = 0;
    /// S_OK when the property has an edit that is not written back.
    virtual HRESULT STDMETHODCALLTYPE IsDirty(DISPID member) = 0;
};

/// One property of a control bound to a data source; in the client site's list.
struct YEX_API YEX_BOUND_PROPERTY {
    YEX_BOUND_PROPERTY(YEX_BOUND_PROPERTY* next, DISPID member, WORD sourceId)
    noexcept : m_nDSCCtrlID(sourceId), m_dispid(member), m_pNext(next)
    {}

    void SetClientSite(COleControlSite* site) noexcept { m_pClientSite = site; }
    /// Tells the control when the source changes.
    void SetDSCSite(COleControlSite* site);
    void RemoveSource();
    YEX_BOUND_PROPERTY* GetNext() const noexcept { return m_pNext; }
    /// Registers the binding with its source and gives the source's cursor with a reference;
    /// null without a source.
    IUnknown* GetCursor();
    /// Tells the bound control of its source, by IBoundObject or by handing it the cursor.
    void Notify();

    COleControlSite* m_pClientSite = nullptr;
    /// Only while a dialog is being built.
    WORD m_nDSCCtrlID;
    DISPID m_dispid;
    COleControlSite* m_pDSCSite = nullptr;
    BOOL m_bOwnXferOut = FALSE;
    DWORD m_dwReserved = 0;
    YEX_BOUND_PROPERTY* m_pNext;
};

/// The accessors, row buffer and column information of an OLE DB rowset.
struct YEX_OLEDB_COLUMNS {
    struct CAccessor {
        HACCESSOR m_hAccessor;
        BOOL m_bInUse;
    };

    CAccessor* m_pAccessors = nullptr;
    ULONG m_nAccessors = 0;
    /// Owned.
    BYTE* m_pRowBuffer = nullptr;
    DBORDINAL m_nColumns = 0;
    /// From IColumnsInfo::GetColumnInfo; CoTaskMemFree. The type-information word of each
    /// column holds the offset of its value in the row buffer.
    DBCOLUMNINFO* m_pColumnInfo = nullptr;
    OLECHAR* m_pNamesBuffer = nullptr;
    /// 1 when the caller supplied the column information and ordinals must be searched.
    BYTE m_bSearchOrdinals = 0;
};

/// Holds an OLE DB rowset and its current row.
class YEX_API COleDBRowset {
public:
    /// Takes a reference to the rowset, and its IRowsetChange when it has one.
    explicit COleDBRowset(IRowset* rowset);
    COleDBRowset(const COleDBRowset&) = delete;
    COleDBRowset& operator=(const COleDBRowset&) = delete;
    /// Releases the row and the interfaces.
    ~COleDBRowset();

    HRESULT MoveFirst();
    /// The row `skip` rows after the next one. DB_S_ENDOFROWSET and failures come back as they
    /// are, with no row held.
    HRESULT MoveNext(DBROWOFFSET skip = 0);
    /// A failure when there is no last row or it cannot be read.
    HRESULT MoveLast();
    /// Reads the held row into the row buffer through every accessor in use.
    HRESULT GetData();
    /// Writes the row buffer into the held row; E_NOINTERFACE when the rowset cannot be changed.
    HRESULT SetData();
    void ReleaseRow();

    IRowset* m_pRowset;
    IRowsetChange* m_pRowsetChange = nullptr;
    /// Not owned.
    YEX_OLEDB_COLUMNS* m_pColumns = nullptr;
    HROW m_hRow = DB_NULL_HROW;
};

/// One column of a data source: the cursor protocol's metadata row, or zeros for OLE DB, and the
/// list of the sites whose default property shows it.
struct YEX_DATA_SOURCE_COLUMN {
    YEX_CURSOR_COLUMNID m_columnId;
    DWORD m_dwUnused1;
    /// Cursor protocol: the column's name, in the metadata block.
    const char* m_pszName;
    DWORD m_dwUnused2;
    /// Owned: the COleControlSite pointers.
    CPtrList* m_pClientList;
};
static_assert(sizeof(YEX_DATA_SOURCE_COLUMN) == 40);

/// The data-source side of a control that other controls are bound to; its site owns it.
class YEX_API CDataSourceControl {
public:
    explicit CDataSourceControl(COleControlSite* site);
    CDataSourceControl(const CDataSourceControl&) = delete;
    CDataSourceControl& operator=(const CDataSourceControl&) = delete;
    /// Unbinds every control that is bound to the source and releases the source.
    virtual ~CDataSourceControl();

    /// The source's cursor or data source, with a reference for the caller; null when the
    /// source gives none.
    virtual IUnknown* GetCursor();
    virtual void BindProp(YEX_BOUND_PROPERTY* binding, BOOL bind);
    /// Puts the site's default binding into the list of its column; a site whose column does not
    /// exist loses its source.
    virtual void BindProp(COleControlSite* site, BOOL bind);
    /// Reads the bound columns of the current row into the controls.
    virtual HRESULT BindColumns();
    virtual HRESULT UpdateControls();
    /// Writes the bound controls' edits into the current row.
    virtual HRESULT UpdateCursor();

    HRESULT Initialize();
    HRESULT GetMetaData();
    HRESULT FetchCurrentRow();
    /// The value of the column of that ordinal in the row buffer. Raises the OLE or memory
    /// exception when it cannot be copied.
    VARIANT* GetColumnValue(VARIANT* value, DBORDINAL ordinal);
    /// FALSE when the name cannot be allocated.
    static BOOL CopyColumnID(YEX_CURSOR_COLUMNID* target, const YEX_CURSOR_COLUMNID* source);

    /// The rowset's columns again after they changed; the column array follows their count.
    HRESULT RebindRowset();
    BOOL IsUpdating() const noexcept { return m_bUpdatingCursor; }
    /// Fetches the current row with the updating flag set, then, unless the flag was set before
    /// or `updateControls` is FALSE, puts its values into the controls.
    HRESULT FetchAndUpdateControls(BOOL updateControls = TRUE);
    /// The position of the column of that ordinal in the column array; -1 when none has it.
    int ColumnIndexOf(DBORDINAL ordinal) const noexcept;

    COleControlSite* m_pClientSite;
    ICursorMove* m_pCursorMove = nullptr;
    ICursorUpdateARow* m_pCursorUpdateARow = nullptr;
    int m_nColumns = 0;
    /// CoTaskMemAlloc.
    YEX_DATA_SOURCE_COLUMN* m_pMetaRowData = nullptr;
    CPtrList m_CursorBoundProps{10};
    /// The metadata's variable data; CoTaskMemFree.
    void* m_pVarData = nullptr;
    int m_nBindings = 0;
    YEX_CURSOR_BINDING* m_pValues = nullptr;
    VARIANT* m_pVarValues = nullptr;
    BOOL m_bUpdatingCursor = FALSE;
    DataSource* m_pDataSource = nullptr;
    IRowPosition* m_pRowPosition = nullptr;
    COleDBRowset* m_pDynamicAccessor = nullptr;
    YEX_OLEDB_COLUMNS* m_pColumnInfo = nullptr;
    DWORD m_dwRowsetNotify = 0;

private:
    HRESULT InitializeOleDb();
    HRESULT InitializeCursor(IUnknown* source);
    HRESULT GetOleDbMetaData();
    void HoldCurrentRow();
    HRESULT GetCursorMetaData();
    /// New empty lists in every column, with the sites of the old ones bound again.
    void RenewColumnLists(YEX_DATA_SOURCE_COLUMN* oldColumns, int oldCount);
    HRESULT BindCursorColumns();
    HRESULT UpdateCursorRow();
    HRESULT UpdateRowsetRow();
    HRESULT WriteColumn(COleControlSite* site, int column);
    void ReleaseColumns();
    void ReleaseCursorValues();
};

/// Fills the columns from the rowset: its column information unless the record holds some, one
/// accessor over all columns and the row buffer.
YEX_API HRESULT YexBindRowset(IRowset* rowset, YEX_OLEDB_COLUMNS* columns);
/// Releases the accessors and frees the buffer and the column information.
YEX_API void YexFreeRowsetColumns(IRowset* rowset, YEX_OLEDB_COLUMNS* columns);

} // namespace Ryk
