// DAO record sets: the bindings of the bound fetch, the fetch after each move, the status bytes
// of the columns and the value cache that finds edited members.
#include <corvexwin/db/dao_exchange.h>
#include <corvexwin/db/dao_recordset.h>
#include <corvexwin/resource_ids.h>

#include "dao_calls.h"

#include <cstring>

namespace Ryk {

namespace {

// Binds the columns of a record set to the members of its class and keeps both in step. BindFields
// allocates one binding, one length and one status byte per column and lets the field exchange
// fill them; each fetch then reads a row through those bindings, clears the status bytes and runs
// the fixup. A map leads from a member's address to its column. With caching on, a second map
// holds copies of the members, against which edits are found and from which the members are
// restored.
constexpr wchar_t GetRowsSource[] = L"ICDAORecordset.GetRows";
constexpr DWORD LowWordMask = 0xFFFF;

// Gives plain storage without running constructors, to be freed with Cvx::doFree. Three DWORD
// elements take 12 bytes. The zeros matter: a status byte starts with no marks and a column
// without a name has a null pointer.
template <class Element>
Element* NewZeroed(int count)
{
    const std::size_t bytes = sizeof(Element) * static_cast<std::size_t>(count);
    void* block = Cvx::doAlloc(bytes);
    if (!block)
        Cvx::ThrowMemoryException();
    std::memset(block, 0, bytes);
    return static_cast<Element*>(block);
}

CMapPtrToPtr* NewMemberMap()
{
    auto* map = new CMapPtrToPtr(CMapPtrToPtr::DefaultBlockSize);
    map->InitHashTable(DaoMapBuckets, false);
    return map;
}

// Answers YEX_DAO_ERROR_NONE for a status without a code of its own, which the caller takes as an
// ordinary engine error.
int GetRowsCode(HRESULT status) noexcept
{
    switch (status) {
    case DaoRowsShortRow:
        return YEX_DAO_ERROR_GETROWS_SHORT_ROW;
    case DaoRowsBindingError:
        return YEX_DAO_ERROR_GETROWS_BINDING;
    case DaoRowsNoSuchColumn:
        return YEX_DAO_ERROR_GETROWS_NO_COLUMN;
    default:
        return YEX_DAO_ERROR_NONE;
    }
}

} // namespace

// Does not return. Lack of memory gets its own exception, and the three row errors known to
// GetRowsCode get a description built here.
void YexThrowGetRowsError(HRESULT status)
{
    if (status == E_OUTOFMEMORY)
        Cvx::ThrowMemoryException();
    const int code = GetRowsCode(status);
    if (code == YEX_DAO_ERROR_NONE)
        YexThrowDaoException(YEX_DAO_ERROR_NONE, status);
    // Stays in force to the end of the function, so that the exception and its details both come
    // from the default memory manager.
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    auto* exception = new CDaoException;
    exception->m_scode = status;
    void* block = Cvx::doAlloc(sizeof(CDaoErrorInfo));
    if (!block) {
        // The half-made exception is given back before another one takes its place.
        exception->Delete();
        Cvx::ThrowMemoryException();
    }
    exception->m_pErrorInfo = new (block) CDaoErrorInfo;
    // Keeps the low 16 bits of the status: 0x80040005 would give 5.
    exception->m_pErrorInfo->m_lErrorCode = static_cast<long>(status & LowWordMask);
    exception->m_pErrorInfo->m_strSource = GetRowsSource;
    exception->m_pErrorInfo->m_lHelpContext = 0;
    exception->m_pErrorInfo->m_strDescription.LoadString(YEX_STR_DAO_CODE_BASE + code);
    throw exception;
}

void CDaoRecordset::BindFields()
{
    // A set without bound fields leaves all arrays null, which is why other methods test the count
    // or the pointers before using them.
    if (m_nFields <= 0)
        return;
    m_prgDaoColBindInfo = NewZeroed<DAOCOLUMNBINDING>(m_nFields);
    m_pulColumnLengths = NewZeroed<DWORD>(m_nFields);
    m_pbFieldFlags = NewZeroed<BYTE>(m_nFields);
    m_fetchRequest = DAOFETCHROWS{};
    // One row at a time is enough, since the class has one set of members to receive it.
    m_fetchRequest.cRowsRequested = 1;
    m_fetchRequest.dwFlags = DaoFetchAbsoluteAddresses;
    m_pMapFieldIndex = NewMemberMap();
    // Comes last, because the exchange needs the arrays and the map to exist. They are sized by
    // m_nFields, so it must not bind more columns than that.
    RunExchange(CDaoFieldExchange::BindField);
}

void CDaoRecordset::BindParameters()
{
    RunExchange(CDaoFieldExchange::BindParam);
}

// The row interface is asked for at the first fetch and kept until Close releases it.
void CDaoRecordset::EnsureRowFetch()
{
    if (!m_pICDAORecordsetGetRows)
        DaoCheck(m_pDAORecordset->QueryInterface(IID_ICDAORecordset,
                                                 m_pICDAORecordsetGetRows.ReceiveVoid()));
}

void CDaoRecordset::GetDataAndFixupNulls()
{
    if (m_nFields <= 0)
        return;
    const BOOL atEnd = IsEOF();
    const BOOL atBeginning = IsBOF();
    // Before the first or after the last row there is nothing to fetch, so the members become null
    // instead. An empty set takes this path as well.
    if (atEnd || atBeginning) {
        RunExchange(CDaoFieldExchange::SetFieldNull);
        return;
    }
    EnsureRowFetch();
    const HRESULT status = m_pICDAORecordsetGetRows->GetRows(
        0, m_nFields, m_prgDaoColBindInfo, m_cbFixedLengthFields, &m_fetchRequest);
    if (FAILED(status))
        YexThrowGetRowsError(status);
    // Written anew by each fetch, so moving to another row removes the mark that Delete left.
    m_bDeleted = status == DaoRowsDeleted;
    // Cleared before the fixup, so that marks of the previous row do not survive. What was learnt
    // about nullable columns is dropped too.
    ClearAllStatus();
    FixupFields();
}

void CDaoRecordset::SetCursorAttributes()
{
    m_bScrollable = !(m_nOptions & DaoForwardOnly);
    // An append-only set accepts new rows even when the engine reports it as not updatable, unless
    // it was also opened read-only.
    m_bAppendable = CanUpdate() || ((m_nOptions & DaoAppendOnly) && !(m_nOptions & DaoReadOnly));
}

void CDaoRecordset::FixupFields()
{
    RunExchange(CDaoFieldExchange::Fixup);
}

// One cache serves the set until FreeCache; a later call finds the map and returns.
void CDaoRecordset::AllocFieldCache()
{
    if (!IsCaching() || m_pMapFieldCache)
        return;
    m_pMapFieldCache = NewMemberMap();
    RunExchange(CDaoFieldExchange::AllocCache);
}

void CDaoRecordset::StoreFields()
{
    if (IsCaching())
        RunExchange(CDaoFieldExchange::StoreField);
}

// Puts the stored values back into the members. They then agree with the cache again, so no column
// may stay marked as edited.
void CDaoRecordset::LoadFields()
{
    if (!IsCaching())
        return;
    RunExchange(CDaoFieldExchange::LoadField);
    for (int column = 0; column < m_nFields; ++column)
        ClearStatusDirty(column);
}

void CDaoRecordset::FreeCache()
{
    if (!IsCaching() || !m_pMapFieldCache)
        return;
    for (YEX_POSITION position = m_pMapFieldCache->GetStartPosition(); position;) {
        void* member = nullptr;
        void* value = nullptr;
        m_pMapFieldCache->GetNextEntry(position, member, value);
        auto* entry = static_cast<CDaoFieldExchange::CCacheEntry*>(value);
        // The entry's own type is passed along because the map holds untyped pointers, and a value
        // must be destroyed as what it is.
        CDaoFieldExchange::DeleteCacheValue(entry, entry->m_type);
    }
    m_pMapFieldCache->RemoveAll();
    delete std::exchange(m_pMapFieldCache, nullptr);
}

void CDaoRecordset::MarkForAddNew()
{
    RunExchange(CDaoFieldExchange::MarkForAddNew);
}

void CDaoRecordset::MarkForEdit()
{
    RunExchange(CDaoFieldExchange::MarkForEdit);
}

void CDaoRecordset::SetDirtyFields()
{
    // The fields are fetched ahead of the exchange, which sends the edited columns to the engine.
    if (!m_pDAOFields)
        InitFieldsCollection();
    RunExchange(CDaoFieldExchange::SetDirtyField);
}

DWORD CDaoRecordset::GetFieldLength(int index) const
{
    return m_pulColumnLengths[index];
}

// The map holds numbers one higher than the column: a stored 3 means column 2. An address that was
// never bound, or a set without a map, gives -1.
int CDaoRecordset::ColumnOf(void* member) const
{
    void* number = nullptr;
    if (!m_pMapFieldIndex || !m_pMapFieldIndex->Lookup(member, number))
        return -1;
    return static_cast<int>(reinterpret_cast<INT_PTR>(number)) - 1;
}

int CDaoRecordset::GetFieldIndex(void* member)
{
    return ColumnOf(member);
}

// A null member stands for all columns, and an unknown one changes nothing. Bits are set first and
// cleared second, so a bit named in both ends up clear.
void CDaoRecordset::ForColumns(void* member, BYTE set, BYTE clear)
{
    if (m_nFields <= 0 || !m_pbFieldFlags)
        return;
    auto change = [&](int column) {
        m_pbFieldFlags[column] = static_cast<BYTE>((m_pbFieldFlags[column] | set) & ~clear);
    };
    if (!member) {
        for (int column = 0; column < m_nFields; ++column)
            change(column);
        return;
    }
    const int column = ColumnOf(member);
    if (column >= 0)
        change(column);
}

void CDaoRecordset::SetFieldDirty(void* member, BOOL dirty)
{
    ForColumns(member, dirty ? StatusDirty : 0, dirty ? 0 : StatusDirty);
}

// Outside an edit nothing is dirty. With caching on, the call first marks the columns whose
// members were changed, and Update calls it for that effect alone.
BOOL CDaoRecordset::IsFieldDirty(void* member)
{
    const short mode = GetEditMode();
    if (mode == DaoEditNone || m_nFields <= 0)
        return FALSE;
    if (m_bCheckCacheForDirtyFields) {
        if (mode == DaoEditInProgress)
            MarkForEdit();
        else
            MarkForAddNew();
    }
    if (member) {
        const int column = ColumnOf(member);
        return column >= 0 && IsStatusDirty(column);
    }
    for (int column = 0; column < m_nFields; ++column) {
        if (IsStatusDirty(column))
            return TRUE;
    }
    return FALSE;
}

// Making a field null goes through the exchange, since the member itself must change too. Taking
// the null away clears just the mark and leaves the member's value as it is.
void CDaoRecordset::SetFieldNull(void* member, BOOL null)
{
    if (m_nFields <= 0)
        return;
    if (null)
        RunExchange(CDaoFieldExchange::SetFieldNull, member);
    else
        ForColumns(member, 0, StatusNull);
}

BOOL CDaoRecordset::IsFieldNull(void* member)
{
    if (m_nFields <= 0 || !m_pbFieldFlags)
        return FALSE;
    if (member) {
        const int column = ColumnOf(member);
        return column >= 0 && IsStatusNull(column);
    }
    // Without a member the question is whether at least one column is null.
    for (int column = 0; column < m_nFields; ++column) {
        if (IsStatusNull(column))
            return TRUE;
    }
    return FALSE;
}

// The engine's field is found by the bound name: a set's fields need not stand in the order of
// its bindings.
BOOL CDaoRecordset::ColumnNullable(int column)
{
    // Two bits are needed to tell "not nullable" from "not asked yet". The engine is asked once
    // per column, until the next fetch clears both.
    if (!IsStatusNullableKnown(column)) {
        CDaoFieldInfo info;
        GetFieldInfo(m_prgDaoColBindInfo[column].columnID.lpwstr, info, YEX_DAO_SECONDARY_INFO);
        if (!info.m_bRequired)
            SetStatusNullable(column);
        SetStatusNullableKnown(column);
    }
    return IsStatusNullable(column);
}

BOOL CDaoRecordset::IsFieldNullable(void* member)
{
    if (m_nFields <= 0 || !m_pbFieldFlags)
        return FALSE;
    if (member) {
        const int column = ColumnOf(member);
        return column >= 0 && ColumnNullable(column);
    }
    for (int column = 0; column < m_nFields; ++column) {
        if (ColumnNullable(column))
            return TRUE;
    }
    return FALSE;
}

// This and the following helpers check nothing: the column must lie between 0 and m_nFields - 1,
// and the fields must be bound.
BOOL CDaoRecordset::IsStatusDirty(int column) const
{
    return (m_pbFieldFlags[column] & StatusDirty) != 0;
}

void CDaoRecordset::SetStatusDirty(int column)
{
    m_pbFieldFlags[column] |= StatusDirty;
}

void CDaoRecordset::ClearStatusDirty(int column)
{
    // The complement is computed as an int, so the cast brings the mask back to one byte.
    m_pbFieldFlags[column] &= static_cast<BYTE>(~StatusDirty);
}

BOOL CDaoRecordset::IsStatusNull(int column) const
{
    return (m_pbFieldFlags[column] & StatusNull) != 0;
}

void CDaoRecordset::SetStatusNull(int column)
{
    m_pbFieldFlags[column] |= StatusNull;
}

void CDaoRecordset::ClearStatusNull(int column)
{
    m_pbFieldFlags[column] &= static_cast<BYTE>(~StatusNull);
}

BOOL CDaoRecordset::IsStatusNullable(int column) const
{
    return (m_pbFieldFlags[column] & StatusNullable) != 0;
}

void CDaoRecordset::SetStatusNullable(int column)
{
    m_pbFieldFlags[column] |= StatusNullable;
}

BOOL CDaoRecordset::IsStatusNullableKnown(int column) const
{
    return (m_pbFieldFlags[column] & StatusNullableKnown) != 0;
}

void CDaoRecordset::SetStatusNullableKnown(int column)
{
    m_pbFieldFlags[column] |= StatusNullableKnown;
}

void CDaoRecordset::ClearAllStatus()
{
    if (m_pbFieldFlags)
        std::memset(m_pbFieldFlags, 0, static_cast<std::size_t>(m_nFields));
}

} // namespace Ryk
