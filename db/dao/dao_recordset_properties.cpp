// DAO record sets: the engine's properties of the set and the description of its fields and
// indexes.
#include <corvexwin/db/dao_recordset.h>

#include "dao_calls.h"

namespace Ryk {

// Reads and sets the properties of the engine's record set and describes its fields and indexes.
// Each accessor hands one engine call to a helper or to DaoCheck, so the set must be open. The
// field and index collections are fetched through the Init methods and kept in the set until Close
// releases them. Nothing here moves to another row or changes the bound members.
BOOL CDaoRecordset::IsBOF()
{
    return DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAORecordset->get_BOF(value); });
}

// True together with IsBOF on an empty set. The fetch asks both before it reads a row.
BOOL CDaoRecordset::IsEOF()
{
    return DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAORecordset->get_EOF(value); });
}

BOOL CDaoRecordset::CanUpdate()
{
    // SetCursorAttributes uses this answer to decide whether rows can be added.
    return DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAORecordset->get_Updatable(value); });
}

BOOL CDaoRecordset::CanRestart()
{
    return DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAORecordset->get_Restartable(value); });
}

BOOL CDaoRecordset::CanTransact()
{
    return DaoGetBool(
        [&](VARIANT_BOOL* value) { return m_pDAORecordset->get_Transactions(value); });
}

BOOL CDaoRecordset::CanBookmark()
{
    return DaoGetBool(
        [&](VARIANT_BOOL* value) { return m_pDAORecordset->get_Bookmarkable(value); });
}

CString CDaoRecordset::GetName()
{
    return DaoGetText([&](BSTR* value) { return m_pDAORecordset->get_Name(value); });
}

short CDaoRecordset::GetType()
{
    return DaoGet<short>([&](short* value) { return m_pDAORecordset->get_Type(value); });
}

// The engine keeps this state. AddNew, Edit, Update and IsFieldDirty read it to decide what to do
// with the cached members.
short CDaoRecordset::GetEditMode()
{
    return DaoGet<short>([&](short* value) { return m_pDAORecordset->get_EditMode(value); });
}

// Gives the text that the set built for itself, with filter and sort, without asking the engine.
// Opening on the application's definition does not write it.
CString CDaoRecordset::GetSQL() const
{
    return m_strSQL;
}

COleDateValue CDaoRecordset::GetDateLastUpdated()
{
    return DaoGetDate([&](VARIANT* value) { return m_pDAORecordset->get_LastUpdated(value); });
}

COleVariantValue CDaoRecordset::GetLastModifiedBookmark()
{
    // The engine hands out bookmarks as arrays of bytes; the helper wraps them in a variant for
    // the caller.
    return DaoGetBookmark(
        [&](SAFEARRAY** value) { return m_pDAORecordset->get_LastModified(value); });
}

CString CDaoRecordset::GetValidationRule()
{
    return DaoGetText([&](BSTR* value) { return m_pDAORecordset->get_ValidationRule(value); });
}

CString CDaoRecordset::GetValidationText()
{
    return DaoGetText([&](BSTR* value) { return m_pDAORecordset->get_ValidationText(value); });
}

// For sets other than tables the engine counts the rows visited so far, so the number is complete
// after a move to the last row.
long CDaoRecordset::GetRecordCount()
{
    return DaoGet<long>([&](long* value) { return m_pDAORecordset->get_RecordCount(value); });
}

// TRUE locks from Edit on, FALSE just while Update writes.
void CDaoRecordset::SetLockingMode(BOOL pessimistic)
{
    DaoCheck(m_pDAORecordset->put_LockEdits(DaoBool(pessimistic)));
}

long CDaoRecordset::GetCacheSize()
{
    return DaoGet<long>([&](long* value) { return m_pDAORecordset->get_CacheSize(value); });
}

void CDaoRecordset::SetCacheSize(long size)
{
    DaoCheck(m_pDAORecordset->put_CacheSize(size));
}

COleVariantValue CDaoRecordset::GetCacheStart()
{
    return DaoGetBookmark(
        [&](SAFEARRAY** value) { return m_pDAORecordset->get_CacheStart(value); });
}

void CDaoRecordset::SetCacheStart(const COleVariantValue& bookmark)
{
    // The engine expects the array inside the variant, so a bookmark from one of the getters is
    // unpacked here.
    DaoCheck(m_pDAORecordset->put_CacheStart(DaoBookmarkArray(bookmark)));
}

// Either argument may be null and is then passed as missing, which leaves the choice to the
// engine. FillCache(nullptr, nullptr) sends two missing arguments.
void CDaoRecordset::FillCache(const long* rows, const COleVariantValue* bookmark)
{
    const CVariantHolder count = rows ? DaoVarLong(*rows) : DaoVarMissing();
    // A named local and not a temporary, because the reference below may refer to it until the
    // call is done.
    const CVariantHolder missing = DaoVarMissing();
    const VARIANT& start = bookmark ? static_cast<const VARIANT&>(*bookmark) : missing;
    DaoCheck(m_pDAORecordset->FillCache(count, start));
}

// Also run by SetDirtyFields, which needs the fields before it writes edited columns.
void CDaoRecordset::InitFieldsCollection()
{
    DaoCheck(m_pDAORecordset->get_Fields(m_pDAOFields.Receive()));
}

void CDaoRecordset::InitIndexesCollection()
{
    // Indexes belong to the table definition. A set opened on a query has none and gets an error
    // here instead of a call through a null pointer.
    if (!m_pTableDef || !m_pTableDef->m_pDAOTableDef)
        ThrowDaoException(YEX_DAO_ERROR_OBJECT_NOT_OPEN);
    DaoCheck(m_pTableDef->m_pDAOTableDef->get_Indexes(m_pDAOIndexes.Receive()));
}

short CDaoRecordset::GetFieldCount()
{
    return DaoCount(m_pDAOFields, [&] { InitFieldsCollection(); });
}

void CDaoRecordset::GetFieldInfo(int index, CDaoFieldInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOFields, [&] { InitFieldsCollection(); }, index, info, level, YexFillFieldInfo);
}

void CDaoRecordset::GetFieldInfo(const wchar_t* name, CDaoFieldInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOFields, [&] { InitFieldsCollection(); }, name, info, level, YexFillFieldInfo);
}

short CDaoRecordset::GetIndexCount()
{
    return DaoCount(m_pDAOIndexes, [&] { InitIndexesCollection(); });
}

void CDaoRecordset::GetIndexInfo(int index, CDaoIndexInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOIndexes, [&] { InitIndexesCollection(); }, index, info, level, YexFillIndexInfo);
}

void CDaoRecordset::GetIndexInfo(const wchar_t* name, CDaoIndexInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOIndexes, [&] { InitIndexesCollection(); }, name, info, level, YexFillIndexInfo);
}

} // namespace Ryk
