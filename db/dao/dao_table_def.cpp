// Table definitions of an open DAO database, with their fields and indexes.
#include <corvexwin/db/dao.h>

#include "dao_calls.h"

namespace Ryk {

// Wraps one DAO table definition and keeps it listed in its database's map while it is new or
// open. A definition arrives by Create followed by Append, or by Open on an existing table; Close
// drops the interfaces and the listing. Fields and indexes are reached through two collection
// pointers that are fetched when first needed and kept until Close. Engine calls go through
// DaoCheck or the DaoGet helpers, and nearly all members need a definition from Create or Open
// first.
YEX_DEFINE_CLASS(CDaoTableDef)

CDaoTableDef::CDaoTableDef(CDaoDatabase* database) : m_pDatabase(database) {}

CDaoTableDef::~CDaoTableDef()
{
    // An appended or opened definition needs the full Close. One that was created but not appended
    // just leaves the map, which would otherwise keep a pointer to a destroyed object.
    if (m_bOpen)
        CDaoTableDef::Close();
    else if (m_bNew)
        m_pDatabase->m_mapTableDefs.RemoveKey(this);
}

void CDaoTableDef::Create(const wchar_t* name, long attributes, const wchar_t* sourceTable,
                          const wchar_t* connect)
{
    DaoCheck(m_pDatabase->m_pDAODatabase->CreateTableDef(
        DaoVarText(name), DaoVarLong(attributes), DaoVarText(sourceTable), DaoVarText(connect),
        m_pDAOTableDef.Receive()));
    // New but not open: the definition exists in memory and the database does not contain the
    // table until Append. It is listed already, so that the database knows of it.
    m_bNew = TRUE;
    m_pDatabase->m_mapTableDefs.SetAt(this, this);
}

void CDaoTableDef::Append()
{
    CInterfacePtr<DAOTableDefs> tableDefs;
    DaoCheck(m_pDatabase->m_pDAODatabase->get_TableDefs(tableDefs.Receive()));
    // The flags change after the engine has accepted the table. If the call throws, the object
    // stays new and can be corrected and appended again. No listing is needed here, as Create has
    // done it.
    DaoCheck(tableDefs->Append(m_pDAOTableDef.Get()));
    m_bNew = FALSE;
    m_bOpen = TRUE;
}

void CDaoTableDef::Open(const wchar_t* name)
{
    // An open object keeps its current table, even if another name is given; call Close first to
    // switch tables.
    if (m_bOpen)
        return;
    CInterfacePtr<DAOTableDefs> tableDefs;
    DaoCheck(m_pDatabase->m_pDAODatabase->get_TableDefs(tableDefs.Receive()));
    // A name that is not found throws here, before the object is marked open or listed.
    m_pDAOTableDef = DaoItem<DAOTableDef>(tableDefs.Get(), name);
    m_bOpen = TRUE;
    m_pDatabase->m_mapTableDefs.SetAt(this, this);
}

void CDaoTableDef::Close()
{
    // The collections belong to the table definition, so they are released before it. Resetting
    // them also makes a later Open on this object fetch the new table's collections instead of
    // reusing these.
    m_pDAOIndexes.Reset();
    m_pDAOFields.Reset();
    m_pDAOTableDef.Reset();
    m_bOpen = FALSE;
    m_bNew = FALSE;
    m_pDatabase->m_mapTableDefs.RemoveKey(this);
}

void CDaoTableDef::ThrowDaoException(int libraryCode)
{
    // S_OK stands for the absence of an engine failure: the error is described by the library code
    // alone.
    YexThrowDaoException(libraryCode, S_OK);
}

BOOL CDaoTableDef::CanUpdate()
{
    return DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAOTableDef->get_Updatable(value); });
}

CString CDaoTableDef::GetName()
{
    return DaoGetText([&](BSTR* value) { return m_pDAOTableDef->get_Name(value); });
}

void CDaoTableDef::SetName(const wchar_t* name)
{
    DaoCheck(m_pDAOTableDef->put_Name(YexMakeBstr(name).Get()));
}

CString CDaoTableDef::GetSourceTableName()
{
    return DaoGetText([&](BSTR* value) { return m_pDAOTableDef->get_SourceTableName(value); });
}

void CDaoTableDef::SetSourceTableName(const wchar_t* name)
{
    DaoCheck(m_pDAOTableDef->put_SourceTableName(YexMakeBstr(name).Get()));
}

CString CDaoTableDef::GetConnect()
{
    return DaoGetText([&](BSTR* value) { return m_pDAOTableDef->get_Connect(value); });
}

long CDaoTableDef::GetAttributes()
{
    return DaoGet<long>([&](long* value) { return m_pDAOTableDef->get_Attributes(value); });
}

void CDaoTableDef::SetAttributes(long attributes)
{
    DaoCheck(m_pDAOTableDef->put_Attributes(attributes));
}

COleDateValue CDaoTableDef::GetDateCreated()
{
    return DaoGetDate([&](VARIANT* value) { return m_pDAOTableDef->get_DateCreated(value); });
}

COleDateValue CDaoTableDef::GetDateLastUpdated()
{
    return DaoGetDate([&](VARIANT* value) { return m_pDAOTableDef->get_LastUpdated(value); });
}

CString CDaoTableDef::GetValidationRule()
{
    return DaoGetText([&](BSTR* value) { return m_pDAOTableDef->get_ValidationRule(value); });
}

void CDaoTableDef::SetValidationRule(const wchar_t* rule)
{
    DaoCheck(m_pDAOTableDef->put_ValidationRule(YexMakeBstr(rule).Get()));
}

CString CDaoTableDef::GetValidationText()
{
    return DaoGetText([&](BSTR* value) { return m_pDAOTableDef->get_ValidationText(value); });
}

void CDaoTableDef::SetValidationText(const wchar_t* text)
{
    DaoCheck(m_pDAOTableDef->put_ValidationText(YexMakeBstr(text).Get()));
}

long CDaoTableDef::GetRecordCount()
{
    // DAO reports -1 for a linked table, so a negative result is not a failure.
    return DaoGet<long>([&](long* value) { return m_pDAOTableDef->get_RecordCount(value); });
}

void CDaoTableDef::RefreshLink()
{
    DaoCheck(m_pDAOTableDef->RefreshLink());
}

void CDaoTableDef::InitFieldsCollection()
{
    // Fills the cached pointer that the field methods share; they call this when the pointer is
    // empty.
    DaoCheck(m_pDAOTableDef->get_Fields(m_pDAOFields.Receive()));
}

void CDaoTableDef::InitIndexesCollection()
{
    DaoCheck(m_pDAOTableDef->get_Indexes(m_pDAOIndexes.Receive()));
}

void CDaoTableDef::CreateField(CDaoFieldInfo& info)
{
    CInterfacePtr<DAOField> field;
    DaoCheck(m_pDAOTableDef->CreateField(DaoVarText(info.m_strName), DaoVarShort(info.m_nType),
                                         DaoVarLong(info.m_lSize), field.Receive()));
    // The properties are set while the field is still detached, because DAO makes several of them
    // read-only once the field belongs to a collection.
    YexApplyFieldInfo(field.Get(), info);
    if (!m_pDAOFields)
        InitFieldsCollection();
    DaoCheck(m_pDAOFields->Append(field.Get()));
}

void CDaoTableDef::CreateField(const wchar_t* name, short type, long size, long attributes)
{
    // Only these four members are given; the others keep what the constructor of CDaoFieldInfo
    // leaves in them.
    CDaoFieldInfo info;
    info.m_strName = name;
    info.m_nType = type;
    info.m_lSize = size;
    info.m_lAttributes = attributes;
    CreateField(info);
}

void CDaoTableDef::DeleteField(const wchar_t* name)
{
    if (!m_pDAOFields)
        InitFieldsCollection();
    DaoCheck(m_pDAOFields->Delete(YexMakeBstr(name).Get()));
}

void CDaoTableDef::DeleteField(int index)
{
    CDaoFieldInfo info;
    // The collection deletes by name, so the position is first turned into one, and the primary
    // level is enough for that. With fields Id, Name and City, index 2 gives City. Later fields
    // move down after a deletion, so a loop that deletes by position should run from the last to
    // the first.
    GetFieldInfo(index, info, YEX_DAO_PRIMARY_INFO);
    DeleteField(info.m_strName);
}

short CDaoTableDef::GetFieldCount()
{
    // The callback tells DaoCount how to load the collection, so callers need not call
    // InitFieldsCollection themselves.
    return DaoCount(m_pDAOFields, [&] { InitFieldsCollection(); });
}

void CDaoTableDef::GetFieldInfo(int index, CDaoFieldInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOFields, [&] { InitFieldsCollection(); }, index, info, level, YexFillFieldInfo);
}

void CDaoTableDef::GetFieldInfo(const wchar_t* name, CDaoFieldInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOFields, [&] { InitFieldsCollection(); }, name, info, level, YexFillFieldInfo);
}

void CDaoTableDef::CreateIndex(CDaoIndexInfo& info)
{
    CInterfacePtr<DAOIndex> index;
    DaoCheck(m_pDAOTableDef->CreateIndex(DaoVarText(info.m_strName), index.Receive()));
    // As with fields, the index is completed before Append: an index in the collection can no
    // longer be given its fields.
    YexApplyIndexInfo(index.Get(), info);
    if (!m_pDAOIndexes)
        InitIndexesCollection();
    DaoCheck(m_pDAOIndexes->Append(index.Get()));
}

void CDaoTableDef::DeleteIndex(const wchar_t* name)
{
    if (!m_pDAOIndexes)
        InitIndexesCollection();
    DaoCheck(m_pDAOIndexes->Delete(YexMakeBstr(name).Get()));
}

void CDaoTableDef::DeleteIndex(int index)
{
    CDaoIndexInfo info;
    // Position to name, as in DeleteField, since the index collection also deletes by name.
    GetIndexInfo(index, info, YEX_DAO_PRIMARY_INFO);
    DeleteIndex(info.m_strName);
}

short CDaoTableDef::GetIndexCount()
{
    return DaoCount(m_pDAOIndexes, [&] { InitIndexesCollection(); });
}

void CDaoTableDef::GetIndexInfo(int index, CDaoIndexInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOIndexes, [&] { InitIndexesCollection(); }, index, info, level, YexFillIndexInfo);
}

void CDaoTableDef::GetIndexInfo(const wchar_t* name, CDaoIndexInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOIndexes, [&] { InitIndexesCollection(); }, name, info, level, YexFillIndexInfo);
}

} // namespace Ryk
