// The DAO field exchange's pass over one member: the work that every type shares.
#include <corvexwin/db/dao_exchange.h>
#include <corvexwin/db/dao_recordset.h>

#include "dao_calls.h"

#include <cstring>

namespace Ryk {

namespace {

// Carries out one step of the field exchange for one member, chosen by m_nOperation, after the
// type's own function has counted the member and done its special work. Default is the
// switchboard: it builds SQL lists, completes bindings, turns fetched nulls into null values, and
// moves values between members and their cache entries. The cache is a map keyed by member
// address, so a member has to be allocated an entry before it can be stored, loaded or compared.
// The marking passes set the dirty bits that WriteDirty later reads to decide which columns to
// write.
constexpr BYTE EntryNull = CDaoRecordset::StatusNull;

wchar_t* CopyOfName(const CString& name)
{
    // The terminator is copied too: a name of 4 characters takes 5 units, or 10 bytes with a
    // 2-byte wchar_t. The caller owns the block.
    const std::size_t bytes = sizeof(wchar_t) * (static_cast<std::size_t>(name.GetLength()) + 1);
    auto* copy = static_cast<wchar_t*>(Cvx::doAlloc(bytes));
    if (!copy)
        Cvx::ThrowMemoryException();
    std::memcpy(copy, static_cast<const wchar_t*>(name), bytes);
    return copy;
}

/// Clears and frees a VARIANT of FillVariant at the end of a scope.
class CFilledVariant : CNonCopyable {
public:
    CFilledVariant(void* member, DWORD type)
    {
        // If FillVariant throws, it has already freed its own block, and this destructor does not
        // run.
        CDaoFieldExchange::FillVariant(member, type, &m_pVariant);
    }
    ~CFilledVariant()
    {
        // Clearing comes first because it releases what the VARIANT holds, such as a BSTR; freeing
        // the block alone would leak that.
        VariantClear(m_pVariant);
        Cvx::doFree(m_pVariant);
    }
    const VARIANT& Get() const noexcept { return *m_pVariant; }

private:
    VARIANT* m_pVariant = nullptr;
};

} // namespace

CDaoFieldExchange::CDaoFieldExchange(UINT operation, CDaoRecordset* recordset, void* target)
    : m_nOperation(operation), m_prs(recordset), m_pvTarget(target)
{}

// Parameter passes accept only param members and the remaining passes only output columns, so a
// mixed sequence of calls can run under each operation and the calls of the wrong kind drop out.
BOOL CDaoFieldExchange::IsValidOperation() const noexcept
{
    if (m_nOperation >= MaxDFXOperation)
        return FALSE;
    const bool onParameters = m_nOperation == AddToParameterList || m_nOperation == BindParam;
    return m_nFieldType == (onParameters ? param : outputColumn);
}

BYTE& CDaoFieldExchange::Status() const noexcept
{
    return m_prs->m_pbFieldFlags[Column()];
}

// The option must match how AllocCacheValue set up the type. A long lives in m_value itself, so
// its address is returned; for a double, m_value holds the address of a separate block.
void* CDaoFieldExchange::CachedValue(CCacheEntry* entry, DWORD bindOptions) noexcept
{
    if (bindOptions & YEX_DAO_CACHE_BY_VALUE)
        return &entry->m_value;
    return reinterpret_cast<void*>(entry->m_value);
}

void CDaoFieldExchange::Default(const wchar_t* name, void* member, DWORD type, DWORD bindOptions)
{
    const bool cached = (bindOptions & YEX_DAO_ENABLE_FIELD_CACHE) != 0;
    switch (m_nOperation) {
    case AddToParameterList:
        // The counter was already raised for this member, so 1 means the first. Two parameters
        // give a list such as "[a] Long,[b] Text", with the comma put before the second.
        if (m_nParam != 1)
            m_prs->m_strSQL += L",";
        m_prs->m_strSQL += name;
        AppendParamType(m_prs->m_strSQL, type);
        break;
    case AddToSelectList:
        if (m_nField != 1)
            m_prs->m_strSQL += L",";
        m_prs->m_strSQL += name;
        break;
    case BindField:
        Bind(name, member);
        break;
    case BindParam:
        HandParameter(name, member, type);
        break;
    case Fixup:
        // The length slot was registered with the binding in Bind. A null column gets its type's
        // null value as well as the status bit, so later passes can recognise it by either.
        if (m_prs->m_pulColumnLengths[Column()] == DaoNullLength) {
            SetNullValue(member, type);
            Status() |= CDaoRecordset::StatusNull;
        }
        break;
    case AllocCache:
        if (cached) {
            CCacheEntry* entry = nullptr;
            AllocCacheValue(entry, type);
            m_prs->m_pMapFieldCache->SetAt(member, entry);
        }
        break;
    case StoreField:
        if (cached)
            Store(member, type, bindOptions);
        break;
    case LoadField:
        if (cached)
            Load(member, type, bindOptions);
        break;
    case SetFieldNull:
        // Without a target, each output column is set to null; with one, only the member at that
        // address is.
        if ((!m_pvTarget && m_nFieldType == outputColumn) || m_pvTarget == member) {
            SetNullValue(member, type);
            if (m_nFieldType == outputColumn)
                Status() |= CDaoRecordset::StatusNull;
        }
        break;
    case MarkForAddNew:
        // A member still holding its null value is left unmarked, so WriteDirty skips it and the
        // new record gets no value for it from here.
        if (cached && !(Status() & CDaoRecordset::StatusDirty) && !IsNullValue(member, type)) {
            Status() |= CDaoRecordset::StatusDirty;
            Status() &= static_cast<BYTE>(~CDaoRecordset::StatusNull);
        }
        break;
    case MarkForEdit:
        if (cached)
            MarkEdited(member, type, bindOptions);
        break;
    case SetDirtyField:
        WriteDirty(name, member, type);
        break;
    default:
        break;
    }
}

// Completes the binding that the type's function began: that function sets the data type, length
// and target, this one the column name and length slot. The index map stores the column number
// counted from 1.
void CDaoFieldExchange::Bind(const wchar_t* name, void* member)
{
    DAOCOLUMNBINDING& binding = m_prs->m_prgDaoColBindInfo[Column()];
    binding.columnID.dwKind = DaoColumnByName;
    binding.columnID.lpwstr = CopyOfName(YexStripBrackets(name));
    binding.cbInfoOffset = reinterpret_cast<ULONG>(&m_prs->m_pulColumnLengths[Column()]);
    m_prs->m_pMapFieldIndex->SetAt(member, reinterpret_cast<void*>(static_cast<INT_PTR>(m_nField)));
}

void CDaoFieldExchange::HandParameter(const wchar_t* name, void* member, DWORD type)
{
    if (!m_prs->m_pQueryDef)
        m_prs->ThrowDaoException(YEX_DAO_ERROR_OBJECT_NOT_OPEN);
    const CFilledVariant value(member, type);
    m_prs->m_pQueryDef->SetParamValue(name, COleVariantValue(value.Get()));
}

void CDaoFieldExchange::Store(void* member, DWORD type, DWORD bindOptions)
{
    // The null bit is saved beside the value, because the value alone cannot tell a null text from
    // an empty one.
    CCacheEntry* entry = GetCacheValue(m_prs, member);
    CopyValue(member, CachedValue(entry, bindOptions), type);
    entry->m_status = (Status() & CDaoRecordset::StatusNull) ? EntryNull : 0;
}

void CDaoFieldExchange::Load(void* member, DWORD type, DWORD bindOptions)
{
    CCacheEntry* entry = GetCacheValue(m_prs, member);
    CopyValue(CachedValue(entry, bindOptions), member, type);
    if (entry->m_status & EntryNull)
        Status() |= CDaoRecordset::StatusNull;
    else
        Status() &= static_cast<BYTE>(~CDaoRecordset::StatusNull);
}

void CDaoFieldExchange::MarkEdited(void* member, DWORD type, DWORD bindOptions)
{
    // A member that was null and now holds 5 loses its null bit here. The bit then disagrees with
    // the cached status, and that alone marks the column dirty.
    if (!IsNullValue(member, type))
        Status() &= static_cast<BYTE>(~CDaoRecordset::StatusNull);
    if (Status() & CDaoRecordset::StatusDirty)
        return;
    CCacheEntry* entry = GetCacheValue(m_prs, member);
    const bool entryNull = (entry->m_status & EntryNull) != 0;
    const bool columnNull = (Status() & CDaoRecordset::StatusNull) != 0;
    // Text changed from "abc" to empty keeps its non-null status, differs from the cached copy and
    // becomes dirty, so WriteDirty sends the member's value instead of VT_NULL.
    if (entryNull == columnNull && !IsDifferent(member, CachedValue(entry, bindOptions), type))
        return;
    Status() |= CDaoRecordset::StatusDirty;
}

void CDaoFieldExchange::WriteDirty(const wchar_t* name, void* member, DWORD type)
{
    if (!(Status() & CDaoRecordset::StatusDirty))
        return;
    const CString column = name[0] == L'[' ? YexStripBrackets(name) : CString(name);
    if (Status() & CDaoRecordset::StatusNull) {
        COleVariantValue null;
        null.vt = VT_NULL;
        m_prs->SetFieldValue(column, null);
        return;
    }
    const CFilledVariant value(member, type);
    m_prs->SetFieldValue(column, COleVariantValue(value.Get()));
}

CDaoFieldExchange::CCacheEntry* CDaoFieldExchange::GetCacheValue(CDaoRecordset* recordset,
                                                                 void* member)
{
    void* entry = nullptr;
    // A member that went through the AllocCache pass without the cache option has no entry and
    // ends here.
    if (!recordset->m_pMapFieldCache || !recordset->m_pMapFieldCache->Lookup(member, entry))
        recordset->ThrowDaoException(YEX_DAO_ERROR_DFX_BIND);
    return static_cast<CCacheEntry*>(entry);
}

// Each type name starts with a space because it follows the parameter's name directly. An unknown
// type adds nothing.
void CDaoFieldExchange::AppendParamType(CString& sql, DWORD type)
{
    switch (type) {
    case TypeBool:
        sql += L" Bit";
        break;
    case TypeByte:
        sql += L" Byte";
        break;
    case TypeShort:
        sql += L" Short";
        break;
    case TypeLong:
        sql += L" Long";
        break;
    case TypeSingle:
        sql += L" IEEESingle";
        break;
    case TypeDouble:
        sql += L" IEEEDouble";
        break;
    case TypeCurrency:
        sql += L" Currency";
        break;
    case TypeDate:
        sql += L" DateTime";
        break;
    case TypeText:
        sql += L" Text";
        break;
    case TypeBinary:
    case TypeLongBinary:
        sql += L" LongBinary";
        break;
    default:
        break;
    }
}

} // namespace Ryk
