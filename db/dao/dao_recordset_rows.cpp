// DAO record sets: moving, finding and editing rows, and the values of columns and parameters.
#include <corvexwin/db/dao_exchange.h>
#include <corvexwin/db/dao_recordset.h>

#include "dao_calls.h"

#include <iterator>

namespace Ryk {

// Moves through the rows of a record set, finds and edits them, and reads or writes single columns
// and parameters. After a move the bound members are loaded again by Refetch; Find and Seek do so
// just when a row matched. With caching on, AddNew and Edit store the members first, Update
// compares them with that copy to find what to send, and LoadFields restores them after an added
// row or a cancelled edit. The engine's edit mode guides these steps, so they read it before the
// call that changes it.
void CDaoRecordset::Move(long rows)
{
    DAORecordset* engine = m_pDAORecordset.Get();
    switch (rows) {
    case Next:
        DaoCheck(engine->MoveNext());
        break;
    case Previous:
        DaoCheck(engine->MovePrevious());
        break;
    case First:
        DaoCheck(engine->MoveFirst());
        break;
    case Last:
        DaoCheck(engine->_30_MoveLast());
        break;
    default:
        DaoCheck(engine->Move(rows, CVariantHolder()));
        break;
    }
    Refetch();
}

// Without a match the members keep the values they had before the search.
BOOL CDaoRecordset::FoundRow()
{
    const BOOL found = IsMatch();
    if (found)
        Refetch();
    return found;
}

// A kind other than First, Last or Previous searches forward from the current row.
BOOL CDaoRecordset::Find(long kind, const wchar_t* criteria)
{
    DAORecordset* engine = m_pDAORecordset.Get();
    const CBstrHolder text = YexMakeBstr(criteria);
    switch (kind) {
    case First:
        DaoCheck(engine->FindFirst(text.Get()));
        break;
    case Last:
        DaoCheck(engine->FindLast(text.Get()));
        break;
    case Previous:
        DaoCheck(engine->FindPrevious(text.Get()));
        break;
    default:
        DaoCheck(engine->FindNext(text.Get()));
        break;
    }
    return FoundRow();
}

// Spreads up to three keys over the full list. With key1 given and the others null, slot 0 holds
// key1 and the remaining slots are marked missing.
BOOL CDaoRecordset::Seek(const wchar_t* comparison, COleVariantValue* key1, COleVariantValue* key2,
                         COleVariantValue* key3)
{
    COleVariantValue* given[] = {key1, key2, key3};
    const CVariantHolder missing = DaoVarMissing();
    VARIANT keys[MaximumSeekKeys];
    for (WORD index = 0; index < MaximumSeekKeys; ++index) {
        const bool present = index < std::size(given) && given[index];
        keys[index] = present ? *given[index] : missing;
    }
    return Seek(comparison, keys);
}

// Reads slots 0 to 12, so the array must hold 13 filled entries; both other forms see to that.
BOOL CDaoRecordset::Seek(const wchar_t* comparison, const VARIANT* keys)
{
    DaoCheck(m_pDAORecordset->Seek(YexMakeBstr(comparison).Get(), keys[0], keys[1], keys[2],
                                   keys[3], keys[4], keys[5], keys[6], keys[7], keys[8], keys[9],
                                   keys[10], keys[11], keys[12]));
    return FoundRow();
}

BOOL CDaoRecordset::Seek(const wchar_t* comparison, COleVariantValue* keys, WORD count)
{
    // Refused before the array is filled. With a count of 2, slots 0 and 1 come from the caller
    // and the rest are missing.
    if (count > MaximumSeekKeys)
        YexThrowDaoException(YEX_DAO_ERROR_NONE, E_INVALIDARG);
    VARIANT arguments[MaximumSeekKeys];
    const CVariantHolder missing = DaoVarMissing();
    for (WORD index = 0; index < MaximumSeekKeys; ++index)
        arguments[index] = index < count ? keys[index] : missing;
    return Seek(comparison, arguments);
}

COleVariantValue CDaoRecordset::GetBookmark()
{
    return DaoGetBookmark([&](SAFEARRAY** value) { return m_pDAORecordset->get_Bookmark(value); });
}

void CDaoRecordset::SetBookmark(const COleVariantValue& bookmark)
{
    DaoCheck(m_pDAORecordset->put_Bookmark(DaoBookmarkArray(bookmark)));
    // Setting a position moves the engine but not the members, so the row has to be fetched here
    // as after Move.
    Refetch();
}

long CDaoRecordset::GetAbsolutePosition()
{
    return DaoGet<long>([&](long* value) { return m_pDAORecordset->get_AbsolutePosition(value); });
}

// The engine counts from zero: 0 is the first row.
void CDaoRecordset::SetAbsolutePosition(long position)
{
    DaoCheck(m_pDAORecordset->put_AbsolutePosition(position));
    Refetch();
}

float CDaoRecordset::GetPercentPosition()
{
    return DaoGet<float>([&](float* value) { return m_pDAORecordset->get_PercentPosition(value); });
}

void CDaoRecordset::SetPercentPosition(float percent)
{
    DaoCheck(m_pDAORecordset->put_PercentPosition(percent));
    Refetch();
}

// Fixes the order of a table's rows and the index that Seek searches, so it must come before Seek.
// The current row may change with it.
void CDaoRecordset::SetCurrentIndex(const wchar_t* index)
{
    DaoCheck(m_pDAORecordset->put_Index(YexMakeBstr(index).Get()));
    Refetch();
}

BOOL CDaoRecordset::IsMatch()
{
    // The engine reports the failure to match, hence the negation.
    return !DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAORecordset->get_NoMatch(value); });
}

// Both conditions are needed: without bound fields there is nothing to store or compare.
bool CDaoRecordset::IsCaching() const noexcept
{
    return m_bCheckCacheForDirtyFields && m_nFields > 0;
}

void CDaoRecordset::AddNew()
{
    if (IsCaching()) {
        const short mode = GetEditMode();
        if (mode != DaoEditAdd) {
            // During an edit the cache already holds the row as fetched. Storing again would
            // overwrite it with the edited members.
            if (mode != DaoEditInProgress) {
                AllocFieldCache();
                StoreFields();
            }
            // The new row starts with null, unmarked fields, so that just the values set from now
            // on count as edits.
            RunExchange(CDaoFieldExchange::SetFieldNull);
            SetFieldDirty(nullptr, FALSE);
        }
    }
    DaoCheck(m_pDAORecordset->AddNew());
}

void CDaoRecordset::Edit()
{
    if (IsCaching()) {
        const short mode = GetEditMode();
        // Leaving an unfinished AddNew brings back the members of the row it started from, so that
        // the edit works on the current row.
        if (mode == DaoEditAdd) {
            LoadFields();
        } else if (mode == DaoEditNone) {
            // The copy is taken before the application changes a member; later changes are found
            // by comparing with it. A repeated Edit skips this and keeps the first copy.
            AllocFieldCache();
            StoreFields();
            SetFieldDirty(nullptr, FALSE);
        }
    }
    DaoCheck(m_pDAORecordset->Edit());
}

void CDaoRecordset::Update()
{
    short mode = DaoEditNone;
    if (m_nFields > 0) {
        if (IsCaching()) {
            // Called for its effect and not its answer: it marks the changed columns that
            // SetDirtyFields then sends.
            IsFieldDirty(nullptr);
            // Read before the update, because the engine leaves the edit mode once the row is
            // written.
            mode = GetEditMode();
        }
        SetDirtyFields();
    }
    DaoCheck(m_pDAORecordset->_30_Update());
    // The engine stays on the row that was current before AddNew, so the members must show that
    // row again and not the new one.
    if (IsCaching() && mode == DaoEditAdd)
        LoadFields();
}

void CDaoRecordset::CancelUpdate()
{
    // The engine goes first: if it refuses, the members keep the edited values.
    DaoCheck(m_pDAORecordset->_30_CancelUpdate());
    if (IsCaching())
        LoadFields();
}

void CDaoRecordset::Delete()
{
    DaoCheck(m_pDAORecordset->Delete());
    if (IsCaching()) {
        RunExchange(CDaoFieldExchange::SetFieldNull);
        SetFieldDirty(nullptr, FALSE);
    }
    // The deleted row remains current until the next move, and the next fetch sets this mark
    // afresh.
    m_bDeleted = TRUE;
}

template <class Key>
void CDaoRecordset::FieldValue(Key key, COleVariantValue& value)
{
    // The engine overwrites the variant without freeing its contents, so a string left from an
    // earlier call would be lost.
    VariantClear(&value);
    DaoCheck(m_pDAORecordset->get_Collect(DaoVarItem(key), &value));
}

// Writes straight to the engine's row, which must be in AddNew or Edit. A bound member of the same
// column is not changed.
template <class Key>
void CDaoRecordset::PutFieldValue(Key key, const VARIANT& value)
{
    DaoCheck(m_pDAORecordset->put_Collect(DaoVarItem(key), value));
}

void CDaoRecordset::GetFieldValue(int index, COleVariantValue& value)
{
    FieldValue(index, value);
}

void CDaoRecordset::GetFieldValue(const wchar_t* name, COleVariantValue& value)
{
    FieldValue(name, value);
}

COleVariantValue CDaoRecordset::GetFieldValue(int index)
{
    COleVariantValue value;
    GetFieldValue(index, value);
    return value;
}

COleVariantValue CDaoRecordset::GetFieldValue(const wchar_t* name)
{
    COleVariantValue value;
    GetFieldValue(name, value);
    return value;
}

void CDaoRecordset::SetFieldValue(int index, const COleVariantValue& value)
{
    PutFieldValue(index, value);
}

void CDaoRecordset::SetFieldValue(const wchar_t* name, const COleVariantValue& value)
{
    PutFieldValue(name, value);
}

void CDaoRecordset::SetFieldValue(int index, const wchar_t* value)
{
    COleVariantValue text;
    text.vt = VT_BSTR;
    // Detach hands the string over to the variant, so that it has one owner and is freed once.
    text.bstrVal = YexMakeBstr(value).Detach();
    SetFieldValue(index, text);
}

void CDaoRecordset::SetFieldValue(const wchar_t* name, const wchar_t* value)
{
    COleVariantValue text;
    text.vt = VT_BSTR;
    text.bstrVal = YexMakeBstr(value).Detach();
    SetFieldValue(name, text);
}

void CDaoRecordset::SetFieldValueNull(int index)
{
    SetFieldValue(index, DaoNullValue());
}

void CDaoRecordset::SetFieldValueNull(const wchar_t* name)
{
    SetFieldValue(name, DaoNullValue());
}

// Parameters live in the query definition, the set's own or the application's. A set opened on a
// table has none and raises an error.
COleVariantValue CDaoRecordset::GetParamValue(int index)
{
    if (!m_pQueryDef)
        ThrowDaoException(YEX_DAO_ERROR_OBJECT_NOT_OPEN);
    return m_pQueryDef->GetParamValue(index);
}

COleVariantValue CDaoRecordset::GetParamValue(const wchar_t* name)
{
    if (!m_pQueryDef)
        ThrowDaoException(YEX_DAO_ERROR_OBJECT_NOT_OPEN);
    return m_pQueryDef->GetParamValue(name);
}

// The value reaches the definition at once, but the rows already selected do not change until
// Requery runs the query again.
void CDaoRecordset::SetParamValue(int index, const COleVariantValue& value)
{
    if (!m_pQueryDef)
        ThrowDaoException(YEX_DAO_ERROR_OBJECT_NOT_OPEN);
    m_pQueryDef->SetParamValue(index, value);
}

void CDaoRecordset::SetParamValue(const wchar_t* name, const COleVariantValue& value)
{
    if (!m_pQueryDef)
        ThrowDaoException(YEX_DAO_ERROR_OBJECT_NOT_OPEN);
    m_pQueryDef->SetParamValue(name, value);
}

void CDaoRecordset::SetParamValueNull(int index)
{
    SetParamValue(index, DaoNullValue());
}

void CDaoRecordset::SetParamValueNull(const wchar_t* name)
{
    SetParamValue(name, DaoNullValue());
}

} // namespace Ryk
