// The data-source side of data binding: reading a source's columns, keeping the sites that are
// bound to each, and putting the current row into their controls.
#include <corvexwin/olectl/data_source_control.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_site.h>

#include <cstring>

namespace Ryk {
namespace {

/// The control whose window is shown for a moment so that it can give its data.
struct CShownWindow {
    HWND window = nullptr;
    RECT previous = {};
};

HWND TopWindowOf(HWND window)
{
    for (HWND next = YexGetParentOrOwner(window); next; next = YexGetParentOrOwner(window))
        window = next;
    return window;
}

/// A source control shows its data only while its top window is visible: an invisible one is
/// shown, at size 0 in the middle of the desktop.
CShownWindow ShowTopWindow(COleControlSite* site)
{
    CShownWindow shown;
    if (!site->m_pWindow || !site->m_pWindow->m_hWnd)
        return shown;
    HWND top = TopWindowOf(site->m_pWindow->m_hWnd);
    if (::IsWindowVisible(top))
        return shown;
    shown.window = top;
    ::GetWindowRect(top, &shown.previous);
    RECT desktop = {};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    CWnd* object = CWnd::FromHandle(top);
    object->MoveWindow(desktop.right / 2, desktop.bottom / 2, 0, 0, FALSE);
    object->ShowWindow(SW_SHOWNORMAL);
    return shown;
}

void HideAgain(const CShownWindow& shown)
{
    if (!shown.window)
        return;
    CWnd* object = CWnd::FromHandle(shown.window);
    object->MoveWindow(shown.previous.left, shown.previous.top,
                       shown.previous.right - shown.previous.left,
                       shown.previous.bottom - shown.previous.top, FALSE);
    object->ShowWindow(SW_HIDE);
}

/// The bindings of the metadata cursor: the column id and the column's name.
constexpr ULONG ColumnIdNumber = 7;
constexpr ULONG ColumnNameNumber = 16;
constexpr ULONG MetadataRowLength = sizeof(YEX_DATA_SOURCE_COLUMN);

YEX_CURSOR_BINDING MetadataBinding(ULONG number, DWORD offset, DWORD type)
{
    YEX_CURSOR_BINDING binding = {};
    binding.m_columnId.m_guid = CursorMetadataGuid;
    binding.m_columnId.m_dwKind = CursorColumnKind::GuidAndNumber;
    binding.m_columnId.m_nNumber = number;
    binding.m_obData = offset;
    binding.m_obVarDataLen = CursorNoOffset;
    binding.m_obInfo = CursorNoOffset;
    binding.m_dwDataType = type;
    return binding;
}

bool NameIs(const wchar_t* name, const CString& wanted)
{
    return name && std::wcscmp(name, static_cast<const wchar_t*>(wanted)) == 0;
}

void PutIntoControl(COleControlSite* site, VARIANT* value)
{
    CInterfacePtr<IDispatch> dispatch;
    dispatch.QueryFrom(site->m_pObject, IID_IDispatch);
    if (dispatch.IsEmpty())
        return;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters = {value, &named, 1, 1};
    EXCEPINFO exception = {};
    UINT argumentError = 0;
    site->m_bIgnoreNotifications = TRUE;
    dispatch->Invoke(site->m_defaultDispid, IID_NULL, 0, DISPATCH_PROPERTYPUT, &parameters, nullptr,
                     &exception, &argumentError);
    site->m_bIgnoreNotifications = FALSE;
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

} // namespace

CDataSourceControl::CDataSourceControl(COleControlSite* site) : m_pClientSite(site) {}

CDataSourceControl::~CDataSourceControl()
{
    // A source that closes before the controls bound to it keeps their pending edits; a derived
    // class is gone by now, so this class's own write runs.
    CDataSourceControl::UpdateCursor();
    if (m_dwRowsetNotify && m_pDynamicAccessor) {
        CInterfacePtr<IConnectionPointContainer> points;
        CInterfacePtr<IConnectionPoint> point;
        if (SUCCEEDED(
                points.QueryFrom(m_pDynamicAccessor->m_pRowset, IID_IConnectionPointContainer)) &&
            SUCCEEDED(points->FindConnectionPoint(IID_IRowsetNotify, point.Receive())))
            point->Unadvise(m_dwRowsetNotify);
    }
    // Unbinding takes the binding out of the list, so walk a copy.
    CPtrList bound;
    bound.AddTail(m_CursorBoundProps);
    for (YEX_POSITION position = bound.GetHeadPosition(); position;) {
        auto* binding = static_cast<YEX_BOUND_PROPERTY*>(bound.GetNext(position));
        COleControlSite* client = binding->m_pClientSite;
        if (!client)
            continue;
        client->BindProperty(binding->m_dispid, nullptr);
        client->m_pDefaultSource = nullptr;
    }
    ReleaseCursorValues();
    if (m_pCursorMove)
        m_pCursorMove->Release();
    if (m_pCursorUpdateARow)
        m_pCursorUpdateARow->Release();
    ReleaseColumns();
    CoTaskMemFree(m_pVarData);
    if (m_pColumnInfo) {
        YexFreeRowsetColumns(m_pDynamicAccessor ? m_pDynamicAccessor->m_pRowset : nullptr,
                             m_pColumnInfo);
        delete m_pColumnInfo;
    }
    delete m_pDynamicAccessor;
    if (m_pRowPosition)
        m_pRowPosition->Release();
    if (m_pDataSource)
        m_pDataSource->Release();
}

void CDataSourceControl::ReleaseColumns()
{
    for (int index = 0; index < m_nColumns; ++index) {
        CPtrList* clients = m_pMetaRowData[index].m_pClientList;
        if (!clients)
            continue;
        for (YEX_POSITION position = clients->GetHeadPosition(); position;)
            static_cast<COleControlSite*>(clients->GetNext(position))->m_pDefaultSource = nullptr;
        delete clients;
    }
    CoTaskMemFree(m_pMetaRowData);
    m_pMetaRowData = nullptr;
    m_nColumns = 0;
}

void CDataSourceControl::ReleaseCursorValues()
{
    for (int index = 0; index < m_nBindings; ++index) {
        VariantClear(&m_pVarValues[index]);
        const YEX_CURSOR_COLUMNID& column = m_pValues[index].m_columnId;
        if (column.m_dwKind == CursorColumnKind::GuidAndName ||
            column.m_dwKind == CursorColumnKind::Name)
            CoTaskMemFree(column.m_pszName);
    }
    delete[] m_pVarValues;
    delete[] m_pValues;
    m_pVarValues = nullptr;
    m_pValues = nullptr;
    m_nBindings = 0;
}

HRESULT CDataSourceControl::Initialize()
{
    const CShownWindow shown = ShowTopWindow(m_pClientSite);
    HRESULT result = E_NOINTERFACE;
    try {
        CInterfacePtr<DataSource> source;
        source.QueryFrom(m_pClientSite->m_pObject, IID_YexDataSource);
        if (!source.IsEmpty()) {
            m_pDataSource = source.Detach();
            result = InitializeOleDb();
        } else {
            result = InitializeCursor(m_pClientSite->m_pObject);
        }
    } catch (...) {
        HideAgain(shown);
        throw;
    }
    HideAgain(shown);
    return result;
}

HRESULT CDataSourceControl::InitializeOleDb()
{
    IUnknown* position = nullptr;
    const HRESULT result = m_pDataSource->getDataMember(nullptr, IID_IRowPosition, &position);
    if (FAILED(result))
        return result;
    if (!position)
        return E_POINTER;
    m_pRowPosition = static_cast<IRowPosition*>(position);
    return GetMetaData();
}

HRESULT CDataSourceControl::InitializeCursor(IUnknown* source)
{
    CInterfacePtr<ICursorSourceControl> control;
    HRESULT result = control.QueryFrom(source, IID_ICursorSourceControl);
    if (FAILED(result))
        return result;
    CInterfacePtr<IUnknown> cursor;
    result = control->GetCursor(cursor.Receive());
    if (FAILED(result))
        return result;
    if (cursor.IsEmpty())
        return E_FAIL;
    result = cursor->QueryInterface(IID_ICursorMove, reinterpret_cast<void**>(&m_pCursorMove));
    if (FAILED(result)) {
        m_pCursorMove = nullptr;
        return result;
    }
    if (FAILED(cursor->QueryInterface(IID_ICursorUpdateARow,
                                      reinterpret_cast<void**>(&m_pCursorUpdateARow))))
        m_pCursorUpdateARow = nullptr;
    return GetMetaData();
}

HRESULT CDataSourceControl::GetMetaData()
{
    YEX_DATA_SOURCE_COLUMN* oldColumns = m_pMetaRowData;
    const int oldCount = m_nColumns;
    m_pMetaRowData = nullptr;
    m_nColumns = 0;
    const HRESULT result = m_pDataSource ? GetOleDbMetaData() : GetCursorMetaData();
    if (SUCCEEDED(result) && !m_pMetaRowData && m_nColumns == 0) {
        // An empty column set still needs a block that the lists can be freed from.
        m_pMetaRowData = static_cast<YEX_DATA_SOURCE_COLUMN*>(CoTaskMemAlloc(1));
    }
    RenewColumnLists(oldColumns, oldCount);
    return result;
}

HRESULT CDataSourceControl::GetOleDbMetaData()
{
    CInterfacePtr<IUnknown> rowsetUnknown;
    HRESULT result = m_pRowPosition->GetRowset(IID_IRowset, rowsetUnknown.Receive());
    if (FAILED(result))
        return result;
    auto* rowset = static_cast<IRowset*>(rowsetUnknown.Get());

    CInterfacePtr<IConnectionPointContainer> points;
    CInterfacePtr<IConnectionPoint> point;
    if (SUCCEEDED(points.QueryFrom(rowset, IID_IConnectionPointContainer)) &&
        SUCCEEDED(points->FindConnectionPoint(IID_IRowsetNotify, point.Receive())))
        point->Advise(&m_pClientSite->m_xRowsetNotify, &m_dwRowsetNotify);

    m_pDynamicAccessor = new COleDBRowset(rowset);
    m_pColumnInfo = new YEX_OLEDB_COLUMNS;
    m_pDynamicAccessor->m_pColumns = m_pColumnInfo;
    result = YexBindRowset(rowset, m_pColumnInfo);
    if (FAILED(result))
        return result;
    m_nColumns = static_cast<int>(m_pColumnInfo->m_nColumns);
    m_pMetaRowData = static_cast<YEX_DATA_SOURCE_COLUMN*>(
        CoTaskMemAlloc(sizeof(YEX_DATA_SOURCE_COLUMN) * (m_nColumns ? m_nColumns : 1)));
    if (!m_pMetaRowData) {
        m_nColumns = 0;
        return E_OUTOFMEMORY;
    }
    std::memset(m_pMetaRowData, 0, sizeof(YEX_DATA_SOURCE_COLUMN) * m_nColumns);
    m_pDynamicAccessor->MoveFirst();
    HoldCurrentRow();
    return S_OK;
}

void CDataSourceControl::HoldCurrentRow()
{
    // Edits are written into the row that is held; without one, an edit made before the source
    // first moves would be lost. The row position's current row is the one shown.
    HCHAPTER chapter = DB_NULL_HCHAPTER;
    HROW current = DB_NULL_HROW;
    DBPOSITIONFLAGS flags = 0;
    if (FAILED(m_pRowPosition->GetRowPosition(&chapter, &current, &flags)) ||
        current == DB_NULL_HROW)
        return;
    m_pDynamicAccessor->ReleaseRow();
    m_pDynamicAccessor->m_hRow = current;
    if (FAILED(m_pDynamicAccessor->GetData()))
        m_pDynamicAccessor->ReleaseRow();
}

HRESULT CDataSourceControl::GetCursorMetaData()
{
    CInterfacePtr<IUnknown> columnsUnknown;
    ULONG rows = 0;
    HRESULT result = m_pCursorMove->GetColumnsCursor(IID_ICursor, columnsUnknown.Receive(), &rows);
    if (FAILED(result))
        return result;
    CInterfacePtr<ICursor> columns;
    result = columns.QueryFrom(columnsUnknown.Get(), IID_ICursor);
    if (FAILED(result))
        return result;
    YEX_CURSOR_BINDING bindings[] = {
        MetadataBinding(ColumnIdNumber, offsetof(YEX_DATA_SOURCE_COLUMN, m_columnId),
                        CursorTypeColumnId),
        MetadataBinding(ColumnNameNumber, offsetof(YEX_DATA_SOURCE_COLUMN, m_pszName), VT_LPSTR)};
    result = columns->SetBindings(static_cast<ULONG>(std::size(bindings)), bindings,
                                  MetadataRowLength, 0);
    if (FAILED(result))
        return result;
    YEX_CURSOR_FETCH fetch = {rows, CursorFetchCalleeAllocates, nullptr, nullptr, 0, 0};
    result = columns->GetNextRows(LARGE_INTEGER{}, &fetch);
    if (FAILED(result))
        return result;
    m_pVarData = fetch.m_pVarData;
    // A cursor that counts columns without giving them is refused rather than read through null.
    if (!fetch.m_pData && fetch.m_cRowsReturned != 0)
        return E_UNEXPECTED;
    m_pMetaRowData = static_cast<YEX_DATA_SOURCE_COLUMN*>(fetch.m_pData);
    m_nColumns = static_cast<int>(fetch.m_cRowsReturned);
    return S_OK;
}

void CDataSourceControl::RenewColumnLists(YEX_DATA_SOURCE_COLUMN* oldColumns, int oldCount)
{
    for (int index = 0; index < m_nColumns; ++index)
        // NOLINTNEXTLINE(bugprone-throw-keyword-missing): no exception
        m_pMetaRowData[index].m_pClientList = new CPtrList;
    if (!oldColumns)
        return;
    for (int index = 0; index < oldCount; ++index) {
        CPtrList* clients = oldColumns[index].m_pClientList;
        if (!clients)
            continue;
        for (YEX_POSITION position = clients->GetHeadPosition(); position;)
            BindProp(static_cast<COleControlSite*>(clients->GetNext(position)), TRUE);
        delete clients;
    }
    CoTaskMemFree(oldColumns);
}

int CDataSourceControl::ColumnIndexOf(DBORDINAL ordinal) const noexcept
{
    if (!m_pColumnInfo)
        return -1;
    for (DBORDINAL index = 0; index < m_pColumnInfo->m_nColumns; ++index) {
        if (m_pColumnInfo->m_pColumnInfo[index].iOrdinal == ordinal)
            return static_cast<int>(index);
    }
    return -1;
}

IUnknown* CDataSourceControl::GetCursor()
{
    if (m_pDataSource) {
        if (!m_pDynamicAccessor)
            return nullptr;
        m_pDataSource->AddRef();
        return m_pDataSource;
    }
    if (m_pCursorMove) {
        IUnknown* cursor = nullptr;
        if (FAILED(m_pCursorMove->QueryInterface(IID_ICursor, reinterpret_cast<void**>(&cursor))))
            return nullptr;
        return cursor;
    }
    CInterfacePtr<ICursorSourceControl> control;
    if (FAILED(control.QueryFrom(m_pClientSite->m_pObject, IID_ICursorSourceControl)))
        return nullptr;
    IUnknown* cursor = nullptr;
    if (FAILED(control->GetCursor(&cursor)))
        return nullptr;
    return cursor;
}

void CDataSourceControl::BindProp(COleControlSite* site, BOOL bind)
{
    if (!bind) {
        UpdateCursor();
        for (int index = 0; index < m_nColumns; ++index) {
            CPtrList* clients = m_pMetaRowData[index].m_pClientList;
            if (YEX_POSITION position = clients ? clients->Find(site) : nullptr) {
                clients->RemoveAt(position);
                return;
            }
        }
        return;
    }
    BindProp(site, FALSE);
    for (int index = 0; index < m_nColumns; ++index) {
        const YEX_DATA_SOURCE_COLUMN& column = m_pMetaRowData[index];
        const bool matches =
            m_pColumnInfo
                ? NameIs(m_pColumnInfo->m_pColumnInfo[index].pwszName, site->m_strDataField)
                : column.m_pszName && CString(column.m_pszName) == site->m_strDataField;
        if (matches && column.m_pClientList) {
            column.m_pClientList->AddTail(site);
            return;
        }
    }
    site->m_pDefaultSource = nullptr;
}

void CDataSourceControl::BindProp(YEX_BOUND_PROPERTY* binding, BOOL bind)
{
    if (bind) {
        BindProp(binding, FALSE);
        m_CursorBoundProps.AddTail(binding);
        return;
    }
    UpdateCursor();
    if (YEX_POSITION position = m_CursorBoundProps.Find(binding))
        m_CursorBoundProps.RemoveAt(position);
}

HRESULT CDataSourceControl::BindColumns()
{
    if (m_pDataSource) {
        const HRESULT fetched = FetchCurrentRow();
        if (FAILED(fetched))
            return fetched;
        return UpdateControls();
    }
    return BindCursorColumns();
}

HRESULT CDataSourceControl::FetchAndUpdateControls(BOOL updateControls)
{
    const BOOL wasUpdating = m_bUpdatingCursor;
    m_bUpdatingCursor = TRUE;
    const HRESULT fetched = FetchCurrentRow();
    m_bUpdatingCursor = wasUpdating;
    if (updateControls && !wasUpdating && SUCCEEDED(fetched))
        UpdateControls();
    return fetched;
}

HRESULT CDataSourceControl::UpdateControls()
{
    m_bUpdatingCursor = TRUE;
    int valueIndex = 0;
    for (int index = 0; index < m_nColumns; ++index) {
        CPtrList* clients = m_pMetaRowData[index].m_pClientList;
        for (YEX_POSITION position = clients ? clients->GetHeadPosition() : nullptr; position;) {
            auto* site = static_cast<COleControlSite*>(clients->GetNext(position));
            if (m_pColumnInfo) {
                VARIANT value;
                VariantInit(&value);
                GetColumnValue(&value, m_pColumnInfo->m_pColumnInfo[index].iOrdinal);
                PutIntoControl(site, &value);
                VariantClear(&value);
            } else if (valueIndex < m_nBindings) {
                CInterfacePtr<IDispatch> dispatch;
                if (FAILED(dispatch.QueryFrom(site->m_pObject, IID_IDispatch)))
                    continue;
                PutIntoControl(site, &m_pVarValues[valueIndex++]);
            }
        }
    }
    m_bUpdatingCursor = FALSE;
    return S_OK;
}

HRESULT CDataSourceControl::UpdateCursor()
{
    return m_pDataSource ? UpdateRowsetRow() : UpdateCursorRow();
}

BOOL CDataSourceControl::CopyColumnID(YEX_CURSOR_COLUMNID* target,
                                      const YEX_CURSOR_COLUMNID* source)
{
    target->m_dwKind = source->m_dwKind;
    const auto copyName = [&] {
        const std::size_t bytes = (std::wcslen(source->m_pszName) + 1) * sizeof(wchar_t);
        target->m_pszName = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
        if (!target->m_pszName)
            return FALSE;
        std::memcpy(target->m_pszName, source->m_pszName, bytes);
        return TRUE;
    };
    switch (source->m_dwKind) {
    case CursorColumnKind::GuidAndNumber:
        target->m_guid = source->m_guid;
        target->m_nNumber = source->m_nNumber;
        return TRUE;
    case CursorColumnKind::GuidAndName:
        target->m_guid = source->m_guid;
        return copyName();
    case CursorColumnKind::Name:
        return copyName();
    default:
        return TRUE;
    }
}

} // namespace Ryk
