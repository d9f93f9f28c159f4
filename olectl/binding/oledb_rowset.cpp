// An OLE DB rowset with its current row, and the accessor over all its columns.
#include <corvexwin/olectl/data_source_control.h>

#include <corvexwin/core/interface_ptr.h>

#include "olectl/binding/rowset_layout.h"

#include <cstdlib>
#include <memory>

namespace Ryk {
namespace {

/// The length and status words after a column's value area.
constexpr DBLENGTH LengthAndStatusBytes = sizeof(DBLENGTH) + sizeof(DBSTATUS);
/// Fetch one row at a time.
constexpr DBROWCOUNT OneRow = 1;
/// From the restarted position, the last row.
constexpr DBROWOFFSET LastRowOffset = -1;

HRESULT ReadColumnInfo(IRowset* rowset, YEX_OLEDB_COLUMNS* columns)
{
    CInterfacePtr<IColumnsInfo> info;
    HRESULT result = info.QueryFrom(rowset, IID_IColumnsInfo);
    if (FAILED(result))
        return result;
    result = info->GetColumnInfo(&columns->m_nColumns, &columns->m_pColumnInfo,
                                 &columns->m_pNamesBuffer);
    columns->m_bSearchOrdinals = 0;
    return result;
}

} // namespace

HRESULT YexBindRowset(IRowset* rowset, YEX_OLEDB_COLUMNS* columns)
{
    CInterfacePtr<IAccessor> accessor;
    HRESULT result = accessor.QueryFrom(rowset, IID_IAccessor);
    if (FAILED(result))
        return result;
    if (!columns->m_pColumnInfo) {
        result = ReadColumnInfo(rowset, columns);
        if (FAILED(result))
            return result;
    }

    const DBORDINAL count = columns->m_nColumns;
    std::unique_ptr<DBBINDING[]> bindings(new (std::nothrow) DBBINDING[count]());
    std::unique_ptr<DBOBJECT[]> objects(new (std::nothrow) DBOBJECT[count]());
    auto* slot = static_cast<YEX_OLEDB_COLUMNS::CAccessor*>(
        std::calloc(1, sizeof(YEX_OLEDB_COLUMNS::CAccessor)));
    if ((count && (!bindings || !objects)) || !slot) {
        std::free(slot);
        return E_OUTOFMEMORY;
    }
    DBLENGTH offset = 0;
    for (DBORDINAL index = 0; index < count; ++index) {
        DBCOLUMNINFO& column = columns->m_pColumnInfo[index];
        const DBLENGTH area = ValueAreaOf(BoundSizeOf(column));
        bindings[index] = BindingOf(column, offset);
        if (IsObjectColumn(column)) {
            objects[index].iid = IID_ISequentialStream;
            bindings[index].pObject = &objects[index];
            column.wType = DBTYPE_IUNKNOWN;
        }
        // The column's own type information is not used; its word keeps the value's offset.
        column.pTypeInfo = reinterpret_cast<ITypeInfo*>(offset);
        offset += area + LengthAndStatusBytes;
    }

    columns->m_pRowBuffer = static_cast<BYTE*>(std::calloc(1, offset ? offset : 1));
    if (!columns->m_pRowBuffer) {
        std::free(slot);
        return E_OUTOFMEMORY;
    }
    const DBACCESSORFLAGS kind = count && bindings[0].eParamIO != DBPARAMIO_NOTPARAM
                                     ? DBACCESSOR_PARAMETERDATA
                                     : DBACCESSOR_ROWDATA;
    result =
        accessor->CreateAccessor(kind, count, bindings.get(), offset, &slot->m_hAccessor, nullptr);
    if (FAILED(result)) {
        std::free(slot);
        return result;
    }
    slot->m_bInUse = TRUE;
    columns->m_pAccessors = slot;
    columns->m_nAccessors = 1;
    return S_OK;
}

void YexFreeRowsetColumns(IRowset* rowset, YEX_OLEDB_COLUMNS* columns)
{
    CInterfacePtr<IAccessor> accessor;
    if (rowset && columns->m_nAccessors)
        accessor.QueryFrom(rowset, IID_IAccessor);
    for (ULONG index = 0; index < columns->m_nAccessors; ++index) {
        if (accessor && columns->m_pAccessors[index].m_bInUse)
            accessor->ReleaseAccessor(columns->m_pAccessors[index].m_hAccessor, nullptr);
    }
    std::free(columns->m_pAccessors);
    std::free(columns->m_pRowBuffer);
    CoTaskMemFree(columns->m_pColumnInfo);
    CoTaskMemFree(columns->m_pNamesBuffer);
    *columns = YEX_OLEDB_COLUMNS{};
}

COleDBRowset::COleDBRowset(IRowset* rowset) : m_pRowset(rowset)
{
    m_pRowset->AddRef();
    if (FAILED(m_pRowset->QueryInterface(IID_IRowsetChange,
                                         reinterpret_cast<void**>(&m_pRowsetChange))))
        m_pRowsetChange = nullptr;
}

COleDBRowset::~COleDBRowset()
{
    ReleaseRow();
    if (m_pRowsetChange)
        m_pRowsetChange->Release();
    m_pRowset->Release();
}

void COleDBRowset::ReleaseRow()
{
    if (m_hRow == DB_NULL_HROW)
        return;
    m_pRowset->ReleaseRows(1, &m_hRow, nullptr, nullptr, nullptr);
    m_hRow = DB_NULL_HROW;
}

HRESULT COleDBRowset::MoveNext(DBROWOFFSET skip)
{
    ReleaseRow();
    DBCOUNTITEM obtained = 0;
    HROW* rows = &m_hRow;
    const HRESULT result = m_pRowset->GetNextRows(DB_NULL_HCHAPTER, skip, OneRow, &obtained, &rows);
    if (result != S_OK) {
        if (obtained == 0)
            m_hRow = DB_NULL_HROW;
        return result;
    }
    const HRESULT read = GetData();
    if (FAILED(read))
        ReleaseRow();
    return read;
}

HRESULT COleDBRowset::MoveFirst()
{
    ReleaseRow();
    const HRESULT restarted = m_pRowset->RestartPosition(DB_NULL_HCHAPTER);
    if (FAILED(restarted))
        return restarted;
    return MoveNext(0);
}

HRESULT COleDBRowset::MoveLast()
{
    ReleaseRow();
    const HRESULT restarted = m_pRowset->RestartPosition(DB_NULL_HCHAPTER);
    if (FAILED(restarted))
        return restarted;
    DBCOUNTITEM obtained = 0;
    HROW* rows = &m_hRow;
    const HRESULT result =
        m_pRowset->GetNextRows(DB_NULL_HCHAPTER, LastRowOffset, OneRow, &obtained, &rows);
    if (FAILED(result) || obtained == 0) {
        m_hRow = DB_NULL_HROW;
        return FAILED(result) ? result : DB_S_ENDOFROWSET;
    }
    const HRESULT read = GetData();
    if (FAILED(read))
        ReleaseRow();
    return read;
}

HRESULT COleDBRowset::GetData()
{
    if (!m_pColumns)
        return E_UNEXPECTED;
    for (ULONG index = 0; index < m_pColumns->m_nAccessors; ++index) {
        const YEX_OLEDB_COLUMNS::CAccessor& accessor = m_pColumns->m_pAccessors[index];
        if (!accessor.m_bInUse)
            continue;
        const HRESULT result =
            m_pRowset->GetData(m_hRow, accessor.m_hAccessor, m_pColumns->m_pRowBuffer);
        if (FAILED(result))
            return result;
    }
    return S_OK;
}

HRESULT COleDBRowset::SetData()
{
    if (!m_pRowsetChange)
        return E_NOINTERFACE;
    if (!m_pColumns)
        return E_UNEXPECTED;
    for (ULONG index = 0; index < m_pColumns->m_nAccessors; ++index) {
        const HRESULT result = m_pRowsetChange->SetData(
            m_hRow, m_pColumns->m_pAccessors[index].m_hAccessor, m_pColumns->m_pRowBuffer);
        if (FAILED(result))
            return result;
    }
    return S_OK;
}

} // namespace Ryk
