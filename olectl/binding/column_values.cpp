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
/// The day of date 0, which a time of day alone is put on.
constexpr WORD DayZeroYear = 1899;
constexpr WORD DayZeroMonth = 12;
constexpr WORD DayZeroDay = 30;

/// A column type whose value is a fixed number of bytes, and the VARIANT type that it is read as
/// (VT_EMPTY: it is only written). Written, it is converted to the VARIANT type of its own number.
struct CFixedColumnType {
    DBTYPE column;
    VARTYPE readAs;
    DBLENGTH bytes;
};

constexpr CFixedColumnType FixedColumnTypes[] = {
    {DBTYPE_I2, VT_I2, sizeof(SHORT)},
    {DBTYPE_UI2, VT_I2, sizeof(SHORT)},
    {DBTYPE_I4, VT_I4, sizeof(LONG)},
    {DBTYPE_UI4, VT_I4, sizeof(LONG)},
    {DBTYPE_R4, VT_R4, sizeof(FLOAT)},
    {DBTYPE_R8, VT_R8, sizeof(DOUBLE)},
    {DBTYPE_CY, VT_CY, sizeof(CY)},
    {DBTYPE_DATE, VT_DATE, sizeof(DATE)},
    {DBTYPE_BOOL, VT_BOOL, sizeof(VARIANT_BOOL)},
    {DBTYPE_I1, VT_UI1, sizeof(BYTE)},
    {DBTYPE_UI1, VT_UI1, sizeof(BYTE)},
    {DBTYPE_DECIMAL, VT_EMPTY, sizeof(DECIMAL)},
};

const CFixedColumnType* FixedColumnTypeOf(DBTYPE type)
{
    for (const CFixedColumnType& fixed : FixedColumnTypes) {
        if (fixed.column == type)
            return &fixed;
    }
    return nullptr;
}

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

/// A fixed-size value as its VARIANT type; a BOOL is made VARIANT_TRUE or VARIANT_FALSE.
void ReadFixedValue(VARIANT* value, const CFixedColumnType& fixed, const BYTE* data)
{
    if (fixed.readAs == VT_EMPTY)
        return;
    V_VT(value) = fixed.readAs;
    // Every VARIANT member of up to eight bytes starts where the eight-byte currency does.
    std::memcpy(&V_CY(value), data, fixed.bytes);
    if (fixed.readAs == VT_BOOL)
        V_BOOL(value) = V_BOOL(value) ? VARIANT_TRUE : VARIANT_FALSE;
}

/// A value of a type with a form of its own: text, a VARIANT, a number or date record, or a
/// stream. Other types stay VT_EMPTY.
void ReadOtherValue(VARIANT* value, DBTYPE type, BYTE* data)
{
    switch (type) {
    case DBTYPE_WSTR: {
        const auto* text = reinterpret_cast<const wchar_t*>(data);
        SetBstr(value, text, static_cast<UINT>(std::wcslen(text)));
        break;
    }
    case DBTYPE_VARIANT:
        Check(VariantCopy(value, reinterpret_cast<VARIANT*>(data)));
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
        SetDate(value, DayZeroYear, DayZeroMonth, DayZeroDay, time.hour, time.minute, time.second);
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
        std::memset(data, 0, sizeof(IUnknown*));
        break;
    }
    default:
        break;
    }
}

/// The VARIANT type that a column's value is changed to before it is written.
VARTYPE WriteTypeOf(DBTYPE type)
{
    if (FixedColumnTypeOf(type))
        return static_cast<VARTYPE>(type);
    switch (type) {
    case DBTYPE_WSTR:
    case DBTYPE_STR:
        return VT_BSTR;
    case DBTYPE_DBTIMESTAMP:
        return VT_DATE;
    default:
        return VT_EMPTY;
    }
}

/// The bytes of a fixed-size VARIANT value: a DECIMAL fills the whole VARIANT, every smaller
/// member starts where the eight-byte currency does.
const void* FixedBytesOf(const VARIANT& value, DBTYPE type)
{
    if (type == DBTYPE_DECIMAL)
        return &V_DECIMAL(&value);
    return &V_CY(&value);
}

/// UTF-16 text, cut to the characters that the value area holds.
DBLENGTH StoreWideText(const CColumnPlace& place, BSTR text)
{
    const UINT capacity = static_cast<UINT>(place.size / sizeof(wchar_t)) - 1;
    const UINT characters = std::min(SysStringLen(text), capacity);
    auto* stored = reinterpret_cast<wchar_t*>(place.value);
    std::wcsncpy(stored, text ? text : L"", characters);
    stored[characters] = L'\0';
    return characters * sizeof(wchar_t);
}

/// Text in the system code page, which must fit the value area's bytes.
HRESULT StoreNarrowText(const CColumnPlace& place, BSTR text, DBLENGTH& length)
{
    auto* stored = reinterpret_cast<char*>(place.value);
    const int capacity = static_cast<int>(place.size) - 1;
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(SysStringLen(text)),
                                          stored, capacity, nullptr, nullptr);
    if (bytes == 0 && SysStringLen(text) != 0)
        return HRESULT_FROM_WIN32(GetLastError());
    stored[bytes] = '\0';
    length = static_cast<DBLENGTH>(bytes);
    return S_OK;
}

/// The date to the second; the fraction is 0.
HRESULT StoreTimestamp(const CColumnPlace& place, DATE date, DBLENGTH& length)
{
    SYSTEMTIME time = {};
    if (!VariantTimeToSystemTime(date, &time))
        return DISP_E_OVERFLOW;
    const DBTIMESTAMP stamp = {static_cast<SHORT>(time.wYear),
                               time.wMonth,
                               time.wDay,
                               time.wHour,
                               time.wMinute,
                               time.wSecond,
                               0};
    length = sizeof(stamp);
    std::memcpy(place.value, &stamp, length);
    return S_OK;
}

/// Stores a value that is already converted to WriteTypeOf the column's type.
HRESULT StoreConvertedValue(const CColumnPlace& place, DBTYPE type, const VARIANT& value,
                            DBLENGTH& length)
{
    if (const CFixedColumnType* fixed = FixedColumnTypeOf(type)) {
        length = fixed->bytes;
        std::memcpy(place.value, FixedBytesOf(value, type), length);
        return S_OK;
    }
    switch (type) {
    case DBTYPE_WSTR:
        length = StoreWideText(place, V_BSTR(&value));
        return S_OK;
    case DBTYPE_STR:
        return StoreNarrowText(place, V_BSTR(&value), length);
    case DBTYPE_DBTIMESTAMP:
        return StoreTimestamp(place, V_DATE(&value), length);
    default:
        return DB_E_UNSUPPORTEDCONVERSION;
    }
}

/// Stores a converted value at its place in the row buffer, with its length and status.
HRESULT StoreValue(const CColumnPlace& place, DBTYPE type, const VARIANT& value)
{
    DBLENGTH length = 0;
    const HRESULT result = StoreConvertedValue(place, type, value, length);
    if (FAILED(result))
        return result;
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

/// The cursor's edit of its current row, begun at the first change that is found: the row is put
/// into edit mode unless it is in one already, and the source counts as updating from then on.
class CCursorRowEdit {
public:
    CCursorRowEdit(ICursorUpdateARow* updater, BOOL& updating) noexcept
        : m_pUpdater(updater), m_bUpdating(updating)
    {}

    /// Begins the edit at the first call; later calls find it begun.
    HRESULT Begin()
    {
        if (m_bChanged)
            return S_OK;
        m_bChanged = true;
        DWORD mode = 0;
        HRESULT result = m_pUpdater->GetEditMode(&mode);
        if (SUCCEEDED(result) && mode == CursorEditNone)
            result = m_pUpdater->BeginUpdate(CursorUpdateEdit);
        if (SUCCEEDED(result))
            m_bUpdating = TRUE;
        return result;
    }

    bool HasChanges() const noexcept { return m_bChanged; }

private:
    ICursorUpdateARow* m_pUpdater;
    BOOL& m_bUpdating;
    bool m_bChanged = false;
};

/// Hands a site's edited value to the cursor, as the site's value binding names its column.
HRESULT SetCursorColumn(ICursorUpdateARow* updater, YEX_CURSOR_BINDING& binding, VARIANT& edited)
{
    VARIANT copy;
    VariantInit(&copy);
    VariantCopy(&copy, &edited);
    YEX_CURSOR_BINDING how = {};
    how.m_dwBinding = CursorBindVariant;
    how.m_dwDataType = binding.m_dwDataType;
    const HRESULT result =
        updater->SetColumn(&binding.m_columnId, &how, &copy, 0, CursorInformationOf(copy));
    VariantClear(&copy);
    return result;
}

/// Every edited default binding's value goes to the cursor, the edit begun first. A column that
/// the cursor refuses ends the updating state.
HRESULT SetEditedColumns(CDataSourceControl& control, CCursorRowEdit& edit)
{
    int binding = 0;
    for (int index = 0; index < control.m_nColumns; ++index) {
        CPtrList* clients = control.m_pMetaRowData[index].m_pClientList;
        for (YEX_POSITION position = clients->GetHeadPosition(); position; ++binding) {
            auto* site = static_cast<COleControlSite*>(clients->GetNext(position));
            if (!site->m_bBoundValueChanged || binding >= control.m_nBindings)
                continue;
            site->m_bBoundValueChanged = FALSE;
            HRESULT result = edit.Begin();
            if (FAILED(result))
                return result;
            result = SetCursorColumn(control.m_pCursorUpdateARow, control.m_pValues[binding],
                                     site->m_boundValue);
            if (FAILED(result)) {
                control.m_bUpdatingCursor = FALSE;
                return result;
            }
        }
    }
    return S_OK;
}

/// A bound property whose control reports an edit changes the row too.
HRESULT NoteDirtyProperties(CPtrList& properties, CCursorRowEdit& edit)
{
    for (YEX_POSITION position = properties.GetHeadPosition(); position;) {
        auto* property = static_cast<YEX_BOUND_PROPERTY*>(properties.GetNext(position));
        CInterfacePtr<IBoundObject> bound;
        if (!property->m_pClientSite ||
            FAILED(bound.QueryFrom(property->m_pClientSite->m_pObject, IID_IBoundObject)))
            continue;
        if (bound->IsDirty(property->m_dispid) == S_OK) {
            const HRESULT result = edit.Begin();
            if (FAILED(result))
                return result;
        }
    }
    return S_OK;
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
    if (const CFixedColumnType* fixed = FixedColumnTypeOf(column.wType))
        ReadFixedValue(value, *fixed, place.value);
    else
        ReadOtherValue(value, column.wType, place.value);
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

    CCursorRowEdit edit(m_pCursorUpdateARow, m_bUpdatingCursor);
    HRESULT result = SetEditedColumns(*this, edit);
    if (SUCCEEDED(result))
        result = NoteDirtyProperties(m_CursorBoundProps, edit);
    if (FAILED(result))
        return result;
    if (!edit.HasChanges())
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
