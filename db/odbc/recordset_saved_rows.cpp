// The rows that a record set changed or deleted on a cursor that goes on giving them as they were
// fetched. A static cursor that does not see its own updates would show the old values when the
// set comes back to such a row, and the next update through a driver that writes every bound
// column would store those old values again; so the set keeps the row as the cursor gives it and
// as the set made it, and shows the latter whenever a fetch gives the former. A set may keep a
// row for every row it saves, and looks for one after every fetch: it finds them by a hash of
// their values.
#include <corvexwin/db/recordset.h>

#include <corvexwin/core/scopes.h>

#include "field_cache.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Ryk {

/// A row as the cursor gives it, and as the set wrote it; no written values for a deleted row.
struct YEX_SAVED_ROW {
    YEX_FIELD_INFO* m_rgFetched;
    YEX_FIELD_INFO* m_rgSaved;
    /// The hash of the fetched values, and the next row in the same bucket of the index.
    std::size_t m_nHash;
    YEX_SAVED_ROW* m_pNextAlike;
};

/// The saved rows by the hash of their fetched values. A bucket holds its rows in the order in
/// which they were saved, so that of two rows with equal values the first saved is found, as in
/// the list.
struct YEX_SAVED_ROW_INDEX {
    std::vector<YEX_SAVED_ROW*> m_buckets;
    UINT m_nRows = 0;
    /// A kept row, whose caches tell the data type of each field.
    const YEX_FIELD_INFO* m_rgTypes = nullptr;
};

namespace {

/// A field whose exchange keeps no copy, as a long binary value.
constexpr int NoCopy = 0;

/// The index starts with this many buckets, and doubles them when it holds as many rows.
constexpr std::size_t FirstBucketCount = 64;

/// What a null field adds to its row's hash, and the step that sets apart the terms of fields.
constexpr std::size_t NullHash = 0x6E756C6C;
constexpr std::size_t FieldSpread = 0x9E3779B9;

// Spreads every bit of the value over the whole word, so that terms added up stay apart.
std::size_t Mixed(std::size_t value) noexcept
{
    constexpr std::size_t FirstFactor = 0x85EBCA6B;
    constexpr std::size_t SecondFactor = 0xC2B2AE35;
    constexpr int HalfShift = 16;
    constexpr int MiddleShift = 13;
    value ^= value >> HalfShift;
    value *= FirstFactor;
    value ^= value >> MiddleShift;
    value *= SecondFactor;
    value ^= value >> HalfShift;
    return value;
}

// A row's hash adds up one term for each field that RowEquals compares, so the map's order of
// the fields does not matter. `field` gives a field's null state and value by its member and
// 0-based number.
template <class Field>
std::size_t RowHash(CRecordset& recordset, const YEX_FIELD_INFO* types, Field field) noexcept
{
    std::size_t hash = 0;
    YEX_POSITION position = recordset.m_mapFieldIndex.GetStartPosition();
    while (position != nullptr) {
        void* member = nullptr;
        void* number = nullptr;
        recordset.m_mapFieldIndex.GetNextEntry(position, member, number);
        const auto index = static_cast<UINT>(reinterpret_cast<UINT_PTR>(number)) - 1;
        const int dataType = types[index].m_nDataType;
        if (dataType == NoCopy)
            continue;
        const auto [null, value] = field(member, index);
        const std::size_t term = null ? NullHash : FieldCache::Hash(value, dataType);
        hash += Mixed(term + index * FieldSpread);
    }
    return hash;
}

std::size_t KeptRowHash(CRecordset& recordset, const YEX_FIELD_INFO* row) noexcept
{
    return RowHash(recordset, row, [row](void*, UINT index) {
        const YEX_FIELD_INFO& kept = row[index];
        const BOOL null = (kept.m_bStatus & YEX_SQL_FIELD_FLAG_NULL) != 0;
        return std::pair{null, FieldCache::Location(kept)};
    });
}

std::size_t CurrentRowHash(CRecordset& recordset, const YEX_FIELD_INFO* types) noexcept
{
    return RowHash(recordset, types, [&recordset](void* member, UINT index) {
        return std::pair{recordset.IsFieldStatusNull(index), static_cast<const void*>(member)};
    });
}

YEX_SAVED_ROW*& BucketOf(YEX_SAVED_ROW_INDEX& index, std::size_t hash) noexcept
{
    return index.m_buckets[hash % index.m_buckets.size()];
}

// Appends the row to its bucket.
void Link(YEX_SAVED_ROW_INDEX& index, YEX_SAVED_ROW* row) noexcept
{
    row->m_pNextAlike = nullptr;
    YEX_SAVED_ROW** next = &BucketOf(index, row->m_nHash);
    while (*next != nullptr)
        next = &(*next)->m_pNextAlike;
    *next = row;
    ++index.m_nRows;
    if (index.m_rgTypes == nullptr)
        index.m_rgTypes = row->m_rgFetched;
}

// Makes room for one more row, so that linking it cannot fail. The rows of the list that are
// linked already go into the new buckets in the list's order.
void ReserveRow(YEX_SAVED_ROW_INDEX*& index, const CPtrList& rows)
{
    if (index == nullptr)
        index = new YEX_SAVED_ROW_INDEX;
    const std::size_t wanted = std::max(FirstBucketCount, std::size_t{index->m_nRows} + 1);
    if (wanted <= index->m_buckets.size())
        return;
    std::vector<YEX_SAVED_ROW*> buckets(std::max(wanted, index->m_buckets.size() * 2));
    index->m_buckets.swap(buckets);
    index->m_nRows = 0;
    YEX_POSITION position = rows.GetHeadPosition();
    while (position != nullptr) {
        auto* row = static_cast<YEX_SAVED_ROW*>(rows.GetNext(position));
        if (row->m_rgFetched != nullptr)
            Link(*index, row);
    }
}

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
    if (m_pShownSavedRow == nullptr)
        ReserveRow(m_pSavedRowIndex, m_listSavedRows);
    YEX_FIELD_INFO* written = mode == edit ? CopyRow() : nullptr;
    YEX_SAVED_ROW* staged = nullptr;
    try {
        staged = new YEX_SAVED_ROW{nullptr, written, 0, nullptr};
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
    staged->m_nHash = KeptRowHash(*this, staged->m_rgFetched);
    Link(*m_pSavedRowIndex, staged);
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
    if (m_pSavedRowIndex == nullptr || m_pSavedRowIndex->m_nRows == 0)
        return nullptr;
    const std::size_t hash = CurrentRowHash(*this, m_pSavedRowIndex->m_rgTypes);
    for (YEX_SAVED_ROW* row = BucketOf(*m_pSavedRowIndex, hash); row != nullptr;
         row = row->m_pNextAlike) {
        if (row->m_nHash == hash && RowEquals(row->m_rgFetched))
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
    delete m_pSavedRowIndex;
    m_pSavedRowIndex = nullptr;
    m_pShownSavedRow = nullptr;
    m_pStagedRow = nullptr;
    ForgetFetchedRow();
}

} // namespace Ryk
