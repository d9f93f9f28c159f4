// The rows that a record set changed or deleted on a cursor that goes on giving them as they were
// fetched. A static cursor that does not see its own updates would show the old values when the
// set comes back to such a row, and the next update through a driver that writes every bound
// column would store those old values again; so the set keeps the row as the cursor gives it and
// as the set made it, and shows the latter whenever a fetch gives the former.
#include <corvexwin/db/recordset.h>

#include <corvexwin/core/scopes.h>

#include "field_cache.h"

#include <utility>

namespace Ryk {

/// A row as the cursor gives it, and as the set wrote it; no written values for a deleted row.
struct YEX_SAVED_ROW {
    YEX_FIELD_INFO* m_rgFetched;
    YEX_FIELD_INFO* m_rgSaved;
};

namespace {

/// A field whose exchange keeps no copy, as a long binary value.
constexpr int NoCopy = 0;

} // namespace

BOOL CRecordset::HidesOwnChanges(DWORD shownBit) const noexcept
{
    const BOOL keyedCursor = m_nOpenType == snapshot || m_nOpenType == dynaset;
    return keyedCursor && m_nFieldsBound > 0 && !(m_dwOptions & useMultiRowFetch) &&
           m_pDatabase != nullptr && !(m_pDatabase->m_dwUpdateOptions & shownBit);
}

// The values at the start of an edit or a delete are those that the cursor gives for the row,
// unless the row already shows what the set wrote earlier.
void CRecordset::KeepFetchedRow(DWORD shownBit)
{
    if (m_pShownSavedRow != nullptr || m_rgFetchedRow != nullptr || !HidesOwnChanges(shownBit))
        return;
    m_rgFetchedRow = CopyRow();
}

// Everything that remembering the row needs is made before the row is written, so that a written
// row is never left showing what the cursor gives, nor taken for a deleted one.
void CRecordset::RememberSavedRow(int mode)
{
    const DWORD shownBit = mode == edit ? YEX_SQL_SHOWSOWNUPDATES : YEX_SQL_SHOWSOWNDELETES;
    if (!HidesOwnChanges(shownBit))
        return;
    if (m_pShownSavedRow == nullptr && m_rgFetchedRow == nullptr)
        return;
    YEX_FIELD_INFO* written = mode == edit ? CopyRow() : nullptr;
    YEX_SAVED_ROW* staged = nullptr;
    try {
        staged = new YEX_SAVED_ROW{nullptr, written};
        // A new row waits at the tail, with no fetched values yet, for the write to get through.
        if (m_pShownSavedRow == nullptr)
            m_listSavedRows.AddTail(staged);
    } catch (...) {
        delete staged;
        FreeRow(written);
        throw;
    }
    m_pStagedRow = staged;
}

void CRecordset::KeepStagedRow() noexcept
{
    YEX_SAVED_ROW* staged = std::exchange(m_pStagedRow, nullptr);
    if (staged == nullptr)
        return;
    if (m_pShownSavedRow != nullptr) {
        std::swap(m_pShownSavedRow->m_rgSaved, staged->m_rgSaved);
        FreeRow(staged->m_rgSaved);
        delete staged;
        return;
    }
    staged->m_rgFetched = std::exchange(m_rgFetchedRow, nullptr);
    m_pShownSavedRow = staged;
}

void CRecordset::DropStagedRow() noexcept
{
    YEX_SAVED_ROW* staged = std::exchange(m_pStagedRow, nullptr);
    if (staged == nullptr)
        return;
    if (m_pShownSavedRow == nullptr)
        m_listSavedRows.RemoveTail();
    FreeRow(staged->m_rgSaved);
    delete staged;
}

void CRecordset::ShowSavedRow()
{
    m_pShownSavedRow = FindSavedRow();
    if (m_pShownSavedRow == nullptr)
        return;
    if (m_pShownSavedRow->m_rgSaved != nullptr) {
        ShowRow(m_pShownSavedRow->m_rgSaved);
        return;
    }
    m_bDeleted = TRUE;
    SetAllFieldsNull(nullptr, TRUE);
}

// Rows are told apart by their values, not by their position: the position is not always
// known, and a delete moves the count of the rows behind it.
YEX_SAVED_ROW* CRecordset::FindSavedRow()
{
    YEX_POSITION position = m_listSavedRows.GetHeadPosition();
    while (position != nullptr) {
        auto* row = static_cast<YEX_SAVED_ROW*>(m_listSavedRows.GetNext(position));
        if (RowEquals(row->m_rgFetched))
            return row;
    }
    return nullptr;
}

YEX_FIELD_INFO* CRecordset::CopyRow()
{
    auto* row = new YEX_FIELD_INFO[m_nFields]();
    SwapCaches(row);
    try {
        AllocDataCache();
        StoreFields();
    } catch (...) {
        SwapCaches(row);
        FreeRow(row);
        throw;
    }
    SwapCaches(row);
    // A row shown again is unchanged until the application changes it.
    for (UINT index = 0; index < m_nFields; ++index)
        row[index].m_bStatus &= ~YEX_SQL_FIELD_FLAG_DIRTY;
    return row;
}

void CRecordset::ShowRow(YEX_FIELD_INFO* row)
{
    SwapCaches(row);
    const CScopeExit restore([&] { SwapCaches(row); });
    LoadFields();
}

BOOL CRecordset::RowEquals(const YEX_FIELD_INFO* row)
{
    YEX_POSITION position = m_mapFieldIndex.GetStartPosition();
    while (position != nullptr) {
        void* member = nullptr;
        void* number = nullptr;
        m_mapFieldIndex.GetNextEntry(position, member, number);
        const auto index = static_cast<UINT>(reinterpret_cast<UINT_PTR>(number)) - 1;
        const YEX_FIELD_INFO& kept = row[index];
        if (kept.m_nDataType == NoCopy)
            continue;
        const BOOL null = IsFieldStatusNull(index);
        const BOOL keptNull = (kept.m_bStatus & YEX_SQL_FIELD_FLAG_NULL) != 0;
        if (null != keptNull)
            return FALSE;
        if (!null && !YexCompareValue(member, FieldCache::Location(kept), kept.m_nDataType))
            return FALSE;
    }
    return TRUE;
}

// The exchange functions keep their copies in the field descriptions; a row of its own is
// swapped in for as long as they work on it.
void CRecordset::SwapCaches(YEX_FIELD_INFO* row) noexcept
{
    for (UINT index = 0; index < m_nFields; ++index) {
        YEX_FIELD_INFO& own = m_rgFieldInfos[index];
        std::swap(own.m_pvDataCache, row[index].m_pvDataCache);
        std::swap(own.m_nDataType, row[index].m_nDataType);
        std::swap(own.m_bStatus, row[index].m_bStatus);
    }
}

void CRecordset::FreeRow(YEX_FIELD_INFO*& row) noexcept
{
    if (row == nullptr)
        return;
    FreeCaches(row, m_nFields);
    delete[] row;
    row = nullptr;
}

void CRecordset::ForgetFetchedRow() noexcept
{
    FreeRow(m_rgFetchedRow);
}

void CRecordset::ForgetSavedRows() noexcept
{
    while (!m_listSavedRows.IsEmpty()) {
        auto* row = static_cast<YEX_SAVED_ROW*>(m_listSavedRows.RemoveHead());
        FreeRow(row->m_rgFetched);
        FreeRow(row->m_rgSaved);
        delete row;
    }
    m_pShownSavedRow = nullptr;
    m_pStagedRow = nullptr;
    ForgetFetchedRow();
}

} // namespace Ryk
