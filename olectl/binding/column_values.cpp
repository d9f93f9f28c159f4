// The values of a data source's current row: read from the row buffer or the cursor, and the
// bound controls' edits written back.
#include <corvexwin/olectl/data_source_control.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/olectl/control_site.h>

#include "olectl/binding/rowset_layout.h"

#include <algorithm>
#include <cstring>

namespace Ryk {
namespace {

/// The bytes that a cursor binding gives each VARIANT value.
constexpr DWORD CursorValueBytes = sizeof(VARIANT);
/// The NUMERIC sign byte of a negative number.
constexpr BYTE NegativeSign = 0;
constexpr double DecimalStep = 0.1;

void Check(HRESULT result)
{
    if (FAILED(result))
        YexThrowOleException(result);
}

void SetBstr(VARIANT* value, const wchar_t* text, UINT characters)
{
    V_VT(value) = VT_BSTR;
    V_BSTR(value) = SysAllocStringLen(text, characters);
    if (!V_BSTR(value)) {
        V_VT(value) = VT_EMPTY;
        YexThrowMemoryException();
    }
}

void SetNarrowText(VARIANT* value, const char* text)
{
    const int characters = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    V_VT(value) = VT_BSTR;
    V_BSTR(value) = SysAllocStringLen(nullptr, characters > 0 ? characters - 1 : 0);
    if (!V_BSTR(value)) {
        V_VT(value) = VT_EMPTY;
        YexThrowMemoryException();
    }
    if (characters > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, V_BSTR(value), characters);
}

void SetDate(VARIANT* value, WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    DATE date = 0;
    if (!SystemTimeToVariantTime(&time, &date))
        YexThrowOleException(DISP_E_OVERFLOW);
    V_VT(value) = VT_DATE;
    V_DATE(value) = date;
}

double NumericValue(const DB_NUMERIC& number)
{
    LONGLONG mantissa = 0;
    std::memcpy(&mantissa, number.val, sizeof(mantissa));
    double result = static_cast<double>(mantissa);
    for (BYTE step = 0; step < number.scale; ++step)
        result *= DecimalStep;
    return number.sign == NegativeSign ? -result : result;
}

template <class Value>
Value ReadValue(const BYTE* place)
{
    Value value;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): a stored interface pointer is read as a pointer
    std::memcpy(&value, place, sizeof(Value));
    return value;
}

/// The VARIANT type that a column's value is changed to before it is written.
VARTYPE WriteTypeOf(DBTYPE type)
{
    switch (type) {
    case DBTYPE_I2:
    case DBTYPE_I4:
    case DBTYPE_R4:
    case DBTYPE_R8:
    case DBTYPE_CY:
    case DBTYPE_DATE:
    case DBTYPE_BOOL:
    case DBTYPE_DECIMAL:
    case DBTYPE_I1:
    case DBTYPE_UI1:
    case DBTYPE_UI2:
    case DBTYPE_UI4:
        return static_cast<VARTYPE>(type);
    case DBTYPE_WSTR:
    case DBTYPE_STR:
        return VT_BSTR;
    case DBTYPE_DBTIMESTAMP:
        return VT_DATE;
    default:
        return VT_EMPTY;
    }
}

/// Stores a converted value at its place in the row buffer, with its length and status.
HRESULT StoreValue(const CColumnPlace& place, DBTYPE type, const VARIANT& value)
{
    DBLENGTH length = 0;
    switch (type) {
    case DBTYPE_I2:
    case DBTYPE_UI2:
    case DBTYPE_BOOL:
        length = sizeof(SHORT);
        std::memcpy(place.value, &V_I2(&value), length);
        break;
    case DBTYPE_I4:
    case DBTYPE_UI4:
    case DBTYPE_R4:
        length = sizeof(LONG);
        std::memcpy(place.value, &V_I4(&value), length);
        break;
    case DBTYPE_R8:
    case DBTYPE_CY:
    case DBTYPE_DATE:
        length = sizeof(double);
        std::memcpy(place.value, &V_R8(&value), length);
        break;
    case DBTYPE_DECIMAL:
        length = sizeof(DECIMAL);
        std::memcpy(place.value, &V_DECIMAL(&value), length);
        break;
    case DBTYPE_I1:
    case DBTYPE_UI1:
        length = 1;
        std::memcpy(place.value, &V_UI1(&value), length);
        break;
    case DBTYPE_WSTR: {
        const UINT capacity = static_cast<UINT>(place.size / sizeof(wchar_t)) - 1;
        const UINT characters = std::min(SysStringLen(V_BSTR(&value)), capacity);
        auto* text = reinterpret_cast<wchar_t*>(place.value);
        std::wcsncpy(text, V_BSTR(&value) ? V_BSTR(&value) : L"", characters);
        text[characters] = L'\0';
        length = characters * sizeof(wchar_t);
        break;
    }
    case DBTYPE_STR: {
        auto* text = reinterpret_cast<char*>(place.value);
        const int capacity = static_cast<int>(place.size) - 1;
        const int bytes = WideCharToMultiByte(CP_ACP, 0, V_BSTR(&value),
                                              static_cast<int>(SysStringLen(V_BSTR(&value))), text,
                                              capacity, nullptr, nullptr);
        if (bytes == 0 && SysStringLen(V_BSTR(&value)) != 0)
            return HRESULT_FROM_WIN32(GetLastError());
        text[bytes] = '\0';
        length = static_cast<DBLENGTH>(bytes);
        break;
    }
    case DBTYPE_DBTIMESTAMP: {
        SYSTEMTIME time = {};
        if (!VariantTimeToSystemTime(V_DATE(&value), &time))
            return DISP_E_OVERFLOW;
        DBTIMESTAMP stamp = {static_cast<SHORT>(time.wYear),
                             time.wMonth,
                             time.wDay,
                             time.wHour,
                             time.wMinute,
                             time.wSecond,
                             0};
        length = sizeof(stamp);
        std::memcpy(place.value, &stamp, length);
        break;
    }
    default:
        return DB_E_UNSUPPORTEDCONVERSION;
    }
    *place.length = length;
    *place.status = DBSTATUS_S_OK;
    return S_OK;
}

bool IsNullValue(const VARIANT& value)
{
    return V_VT(&value) == VT_EMPTY || V_VT(&value) == VT_NULL;
}

/// How a cursor is told that a value stands for null.
DWORD CursorInformationOf(const VARIANT& value)
{
    const bool empty = V_VT(&value) == VT_EMPTY || V_VT(&value) == VT_NULL ||
                       V_VT(&value) == VT_ERROR ||
                       (V_VT(&value) == VT_BSTR && SysStringLen(V_BSTR(&value)) == 0);
    return empty ? CursorInfoNull : CursorInfoValue;
}

} // namespace

VARIANT* CDataSourceControl::GetColumnValue(VARIANT* value, DBORDINAL ordinal)
{
    VariantClear(value);
    const int index = ColumnIndexOf(ordinal);
    if (index < 0)
        return value;
    const DBCOLUMNINFO& column = m_pColumnInfo->m_pColumnInfo[index];
    const CColumnPlace place(m_pColumnInfo->m_pRowBuffer, column);
    if (*place.status == DBSTATUS_S_ISNULL)
        return value;
    const BYTE* data = place.value;
    switch (column.wType) {
    case DBTYPE_I2:
    case DBTYPE_UI2:
        V_VT(value) = VT_I2;
        V_I2(value) = ReadValue<SHORT>(data);
        break;
    case DBTYPE_I4:
    case DBTYPE_UI4:
        V_VT(value) = VT_I4;
        V_I4(value) = ReadValue<LONG>(data);
        break;
    case DBTYPE_R4:
        V_VT(value) = VT_R4;
        V_R4(value) = ReadValue<FLOAT>(data);
        break;
    case DBTYPE_R8:
        V_VT(value) = VT_R8;
        V_R8(value) = ReadValue<DOUBLE>(data);
        break;
    case DBTYPE_CY:
        V_VT(value) = VT_CY;
        V_CY(value) = ReadValue<CY>(data);
        break;
    case DBTYPE_DATE:
        V_VT(value) = VT_DATE;
        V_DATE(value) = ReadValue<DATE>(data);
        break;
    case DBTYPE_WSTR: {
        const auto* text = reinterpret_cast<const wchar_t*>(data);
        SetBstr(value, text, static_cast<UINT>(std::wcslen(text)));
        break;
    }
    case DBTYPE_BOOL:
        V_VT(value) = VT_BOOL;
        V_BOOL(value) = ReadValue<VARIANT_BOOL>(data) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case DBTYPE_VARIANT:
        Check(VariantCopy(value, reinterpret_cast<VARIANT*>(const_cast<BYTE*>(data))));
        break;
    case DBTYPE_I1:
    case DBTYPE_UI1:
        V_VT(value) = VT_UI1;
        V_UI1(value) = *data;
        break;
    case DBTYPE_STR:
        SetNarrowText(value, reinterpret_cast<const char*>(data));
        break;
    case DBTYPE_NUMERIC:
        V_VT(value) = VT_R8;
        V_R8(value) = NumericValue(ReadValue<DB_NUMERIC>(data));
        break;
    case DBTYPE_DBDATE: {
        const auto day = ReadValue<DBDATE>(data);
        SetDate(value, static_cast<WORD>(day.year), day.month, day.day, 0, 0, 0);
        break;
    }
    case DBTYPE_DBTIME: {
        const auto time = ReadValue<DBTIME>(data);
        SetDate(value, 1899, 12, 30, time.hour, time.minute, time.second);
        break;
    }
    case DBTYPE_DBTIMESTAMP: {
        const auto stamp = ReadValue<DBTIMESTAMP>(data);
        SetDate(value, static_cast<WORD>(stamp.year), stamp.month, stamp.day, stamp.hour,
                stamp.minute, stamp.second);
        break;
    }
    case DBTYPE_IUNKNOWN: {
        // A long column comes as a stream of the fetch, which nobody else releases.
        auto* stream = ReadValue<IUnknown*>(data);
        if (stream)
            stream->Release();
        std::memset(place.value, 0, sizeof(IUnknown*));
        break;
    }
    default:
        break;
    }
    return value;
}

HRESULT CDataSourceControl::FetchCurrentRow()
{
    if (m_pDataSource)
        return m_pDynamicAccessor && m_pDynamicAccessor->m_hRow != DB_NULL_HROW
                   ? m_pDynamicAccessor->GetData()
                   : S_OK;
    if (m_nBindings == 0)
        return S_OK;
    for (int index = 0; index < m_nBindings; ++index)
        VariantClear(&m_pVarValues[index]);
    const BYTE current = CursorBookmarkCurrent;
    YEX_CURSOR_FETCH fetch = {1, 0, m_pVarValues, nullptr, 0, 0};
    return m_pCursorMove->Move(sizeof(current), &current, LARGE_INTEGER{}, &fetch);
}

HRESULT CDataSourceControl::BindCursorColumns()
{
    ReleaseCursorValues();
    int count = 0;
    for (int index = 0; index < m_nColumns; ++index)
        count += m_pMetaRowData[index].m_pClientList->GetCount();
    if (!m_pCursorMove)
        return S_OK;
    m_pValues = new YEX_CURSOR_BINDING[count]();
    m_pVarValues = new VARIANT[count]();
    m_nBindings = count;
    int binding = 0;
    for (int index = 0; index < m_nColumns; ++index) {
        CPtrList* clients = m_pMetaRowData[index].m_pClientList;
        for (YEX_POSITION position = clients->GetHeadPosition(); position; ++binding) {
            auto* site = static_cast<COleControlSite*>(clients->GetNext(position));
            YEX_CURSOR_BINDING& value = m_pValues[binding];
            if (!CopyColumnID(&value.m_columnId, &m_pMetaRowData[index].m_columnId))
                YexThrowMemoryException();
            value.m_obData = CursorValueBytes * binding;
            value.m_obVarDataLen = CursorNoOffset;
            value.m_obInfo = CursorNoOffset;
            value.m_dwBinding = CursorBindVariant;
            value.m_dwDataType = site->m_defaultType;
        }
    }
    const HRESULT bound = m_pCursorMove->SetBindings(count, m_pValues, count * CursorValueBytes, 0);
    if (FAILED(bound))
        return bound;
    const HRESULT fetched = FetchCurrentRow();
    if (FAILED(fetched))
        return fetched;
    return UpdateControls();
}

HRESULT CDataSourceControl::WriteColumn(COleControlSite* site, int index)
{
    DBCOLUMNINFO& column = m_pColumnInfo->m_pColumnInfo[index];
    const CColumnPlace place(m_pColumnInfo->m_pRowBuffer, column);
    HRESULT result = S_OK;
    if (IsNullValue(site->m_boundValue)) {
        *place.length = 0;
        *place.status = DBSTATUS_S_ISNULL;
    } else {
        const VARTYPE type = WriteTypeOf(column.wType);
        if (type == VT_EMPTY)
            return DB_E_UNSUPPORTEDCONVERSION;
        VARIANT converted;
        VariantInit(&converted);
        result = VariantChangeType(&converted, &site->m_boundValue, 0, type);
        if (SUCCEEDED(result))
            result = StoreValue(place, column.wType, converted);
        VariantClear(&converted);
        if (FAILED(result))
            return result;
    }

    CInterfacePtr<IAccessor> accessor;
    result = accessor.QueryFrom(m_pDynamicAccessor->m_pRowset, IID_IAccessor);
    if (FAILED(result))
        return result;
    const DBBINDING binding = BindingOf(column, ValueOffsetOf(column));
    YEX_OLEDB_COLUMNS::CAccessor single = {};
    result =
        accessor->CreateAccessor(DBACCESSOR_ROWDATA, 1, &binding, 0, &single.m_hAccessor, nullptr);
    if (FAILED(result))
        return result;
    single.m_bInUse = TRUE;
    YEX_OLEDB_COLUMNS oneColumn = *m_pColumnInfo;
    oneColumn.m_pAccessors = &single;
    oneColumn.m_nAccessors = 1;
    m_pDynamicAccessor->m_pColumns = &oneColumn;
    result = m_pDynamicAccessor->SetData();
    m_pDynamicAccessor->m_pColumns = m_pColumnInfo;
    accessor->ReleaseAccessor(single.m_hAccessor, nullptr);
    return result;
}

HRESULT CDataSourceControl::UpdateRowsetRow()
{
    if (!m_pColumnInfo || !m_pDynamicAccessor)
        return S_OK;
    HRESULT result = S_OK;
    for (int index = 0; index < m_nColumns && SUCCEEDED(result); ++index) {
        CPtrList* clients = m_pMetaRowData[index].m_pClientList;
        for (YEX_POSITION position = clients->GetHeadPosition(); position;) {
            auto* site = static_cast<COleControlSite*>(clients->GetNext(position));
            if (!site->m_bBoundValueChanged)
                continue;
            site->m_bBoundValueChanged = FALSE;
            m_bUpdatingCursor = TRUE;
            result = WriteColumn(site, index);
            if (FAILED(result)) {
                // The edit stays pending, to be written when the row can take it.
                site->m_bBoundValueChanged = TRUE;
                break;
            }
        }
    }
    m_bUpdatingCursor = FALSE;
    return result;
}

HRESULT CDataSourceControl::UpdateCursorRow()
{
    if (!m_pCursorUpdateARow && m_pCursorMove &&
        FAILED(m_pCursorMove->QueryInterface(IID_ICursorUpdateARow,
                                             reinterpret_cast<void**>(&m_pCursorUpdateARow))))
        m_pCursorUpdateARow = nullptr;
    if (!m_pCursorUpdateARow)
        return S_OK;

    bool changed = false;
    const auto firstChange = [&]() -> HRESULT {
        if (changed)
            return S_OK;
        changed = true;
        DWORD mode = 0;
        HRESULT result = m_pCursorUpdateARow->GetEditMode(&mode);
        if (SUCCEEDED(result) && mode == CursorEditNone)
            result = m_pCursorUpdateARow->BeginUpdate(CursorUpdateEdit);
        if (SUCCEEDED(result))
            m_bUpdatingCursor = TRUE;
        return result;
    };

    int binding = 0;
    for (int index = 0; index < m_nColumns; ++index) {
        CPtrList* clients = m_pMetaRowData[index].m_pClientList;
        for (YEX_POSITION position = clients->GetHeadPosition(); position; ++binding) {
            auto* site = static_cast<COleControlSite*>(clients->GetNext(position));
            if (!site->m_bBoundValueChanged || binding >= m_nBindings)
                continue;
            site->m_bBoundValueChanged = FALSE;
            HRESULT result = firstChange();
            if (FAILED(result))
                return result;
            VARIANT copy;
            VariantInit(&copy);
            VariantCopy(&copy, &site->m_boundValue);
            YEX_CURSOR_BINDING how = {};
            how.m_dwBinding = CursorBindVariant;
            how.m_dwDataType = m_pValues[binding].m_dwDataType;
            result = m_pCursorUpdateARow->SetColumn(&m_pValues[binding].m_columnId, &how, &copy, 0,
                                                    CursorInformationOf(copy));
            VariantClear(&copy);
            if (FAILED(result)) {
                m_bUpdatingCursor = FALSE;
                return result;
            }
        }
    }
    for (YEX_POSITION position = m_CursorBoundProps.GetHeadPosition(); position;) {
        auto* property = static_cast<YEX_BOUND_PROPERTY*>(m_CursorBoundProps.GetNext(position));
        CInterfacePtr<IBoundObject> bound;
        if (!property->m_pClientSite ||
            FAILED(bound.QueryFrom(property->m_pClientSite->m_pObject, IID_IBoundObject)))
            continue;
        if (bound->IsDirty(property->m_dispid) == S_OK) {
            const HRESULT result = firstChange();
            if (FAILED(result))
                return result;
        }
    }
    if (!changed)
        return S_OK;
    const HRESULT updated = m_pCursorUpdateARow->Update(nullptr, nullptr, nullptr);
    m_bUpdatingCursor = FALSE;
    if (FAILED(updated))
        UpdateControls();
    return updated;
}

HRESULT CDataSourceControl::RebindRowset()
{
    if (!m_pColumnInfo || !m_pDynamicAccessor)
        return S_OK;
    IRowset* rowset = m_pDynamicAccessor->m_pRowset;
    const int oldCount = m_nColumns;
    YexFreeRowsetColumns(rowset, m_pColumnInfo);
    const HRESULT result = YexBindRowset(rowset, m_pColumnInfo);
    if (FAILED(result)) {
        // Without its columns the source has nothing to show: its controls are unbound rather
        // than left reading column information that is gone.
        YexFreeRowsetColumns(rowset, m_pColumnInfo);
        ReleaseColumns();
        return result;
    }
    const int newCount = static_cast<int>(m_pColumnInfo->m_nColumns);
    if (newCount == oldCount)
        return S_OK;
    // The sites of the old columns are bound again by name to the new ones.
    YEX_DATA_SOURCE_COLUMN* oldColumns = m_pMetaRowData;
    m_pMetaRowData = static_cast<YEX_DATA_SOURCE_COLUMN*>(
        CoTaskMemAlloc(sizeof(YEX_DATA_SOURCE_COLUMN) * (newCount ? newCount : 1)));
    if (!m_pMetaRowData) {
        m_pMetaRowData = oldColumns;
        return E_OUTOFMEMORY;
    }
    std::memset(m_pMetaRowData, 0, sizeof(YEX_DATA_SOURCE_COLUMN) * newCount);
    m_nColumns = newCount;
    RenewColumnLists(oldColumns, oldCount);
    return S_OK;
}

} // namespace Ryk
