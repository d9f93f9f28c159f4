// Databases of the DAO engine, and the objects opened on them.
#include <corvexwin/db/dao.h>
#include <corvexwin/db/dao_recordset.h>

#include "dao_calls.h"

#include <corvex/exceptions.h>

namespace Ryk {

YEX_DEFINE_CLASS(CDaoDatabase)

CDaoDatabase::CDaoDatabase(CDaoWorkspace* workspace)
    : m_pWorkspace(workspace),
      m_mapTableDefs(CMapPtrToPtr::DefaultBlockSize),
      m_mapQueryDefs(CMapPtrToPtr::DefaultBlockSize),
      m_mapRecordsets(CMapPtrToPtr::DefaultBlockSize)
{
    // The bucket counts are set while the maps are still empty.
    m_mapTableDefs.InitHashTable(DaoMapBuckets, false);
    m_mapQueryDefs.InitHashTable(DaoMapBuckets, false);
    m_mapRecordsets.InitHashTable(DaoMapBuckets, false);
}

// The database closes before its workspace, because Close still takes this object out of the
// workspace's map. The workspace is closed and deleted only when InitWorkspace created it; one
// passed to the constructor stays with its owner.
CDaoDatabase::~CDaoDatabase()
{
    if (m_bOpen)
        YexCloseQuietly(*this);
    if (m_nStatus & OwnsWorkspaceBit) {
        YexCloseQuietly(*m_pWorkspace);
        delete std::exchange(m_pWorkspace, nullptr);
    }
}

// Makes sure there is an open workspace before the engine is asked for a database. A workspace
// made here is marked implicit, and OwnsWorkspaceBit tells the destructor to delete it.
void CDaoDatabase::InitWorkspace()
{
    if (!m_pWorkspace) {
        m_pWorkspace = new CDaoWorkspace;
        m_pWorkspace->m_nStatus |= CDaoWorkspace::ImplicitBit;
        m_nStatus |= OwnsWorkspaceBit;
    }
    // A workspace that is already open, or new, is left as it is. Any other is opened with a null
    // name.
    if (!m_pWorkspace->IsOpen() && !m_pWorkspace->IsNew())
        m_pWorkspace->Open(nullptr);
}

void CDaoDatabase::Enlist()
{
    // The key is the object's own address, so listing it twice still leaves one entry.
    m_pWorkspace->m_mapDatabases.SetAt(this, this);
}

void CDaoDatabase::Delist()
{
    // A database that was never opened has no workspace to leave.
    if (m_pWorkspace)
        m_pWorkspace->m_mapDatabases.RemoveKey(this);
}

void CDaoDatabase::Create(const wchar_t* name, const wchar_t* locale, int options)
{
    // This must come first, since the next call goes through the workspace's engine pointer.
    InitWorkspace();
    DaoCheck(m_pWorkspace->m_pDAOWorkspace->CreateDatabase(
        YexMakeBstr(name).Get(), YexMakeBstr(locale).Get(), DaoVarLong(options),
        m_pDAODatabase.Receive()));
    // Reached only when the engine succeeded. A failure raises above, and the object stays out of
    // the workspace's map.
    m_bOpen = TRUE;
    Enlist();
}

void CDaoDatabase::Open(const wchar_t* name, BOOL exclusive, BOOL readOnly, const wchar_t* connect)
{
    // Opening an open database does nothing, even when the name or options differ. Close it first
    // to open another.
    if (m_bOpen)
        return;
    InitWorkspace();
    DaoCheck(m_pWorkspace->m_pDAOWorkspace->OpenDatabase(
        YexMakeBstr(name).Get(), DaoVarBool(exclusive), DaoVarBool(readOnly), DaoVarText(connect),
        m_pDAODatabase.Receive()));
    m_bOpen = TRUE;
    Enlist();
}

// Takes things down from the inside out: the held collections, then recordsets, query definitions
// and table definitions, and last the engine's database. The open objects need their engine
// objects while they close, so the database pointer is released after them.
void CDaoDatabase::Close()
{
    m_pDAOTableDefs.Reset();
    m_pDAORelations.Reset();
    m_pDAOQueryDefs.Reset();
    YexCloseAll<CDaoRecordset>(m_mapRecordsets);
    YexCloseAll<CDaoQueryDef>(m_mapQueryDefs);
    YexCloseAll<CDaoTableDef>(m_mapTableDefs);
    // The object is closed even when the engine refuses, so that no map keeps it.
    SCODE status = S_OK;
    // With ImplicitBit set, only the reference is dropped and the engine's own Close is not
    // called. The pointer is also null when the database was never opened.
    if (m_pDAODatabase) {
        if (!(m_nStatus & ImplicitBit))
            status = m_pDAODatabase->Close();
        m_pDAODatabase.Reset();
    }
    m_bOpen = FALSE;
    Delist();
    // The engine's status is raised only now, when the pointer, the open flag and the workspace's
    // map are already settled. A caller that catches it has a closed object.
    DaoCheck(status);
}

void CDaoDatabase::ThrowDaoException(int libraryCode)
{
    // The failure comes from the library and not from the engine, so the status is S_OK and the
    // library code tells what happened.
    YexThrowDaoException(libraryCode, S_OK);
}

// Needs an open database, as do the other calls below that go straight to m_pDAODatabase: the
// pointer is used without a test.
BOOL CDaoDatabase::CanUpdate()
{
    return DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAODatabase->get_Updatable(value); });
}

BOOL CDaoDatabase::CanTransact()
{
    return DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAODatabase->get_Transactions(value); });
}

CString CDaoDatabase::GetConnect()
{
    return DaoGetText([&](BSTR* connect) { return m_pDAODatabase->get_Connect(connect); });
}

short CDaoDatabase::GetQueryTimeout()
{
    return DaoGet<short>([&](short* seconds) { return m_pDAODatabase->get_QueryTimeout(seconds); });
}

void CDaoDatabase::SetQueryTimeout(short seconds)
{
    DaoCheck(m_pDAODatabase->put_QueryTimeout(seconds));
}

// The engine counts the records touched by the most recent Execute, so read this before running
// another statement.
long CDaoDatabase::GetRecordsAffected()
{
    return DaoGet<long>([&](long* count) { return m_pDAODatabase->get_RecordsAffected(count); });
}

void CDaoDatabase::Execute(const wchar_t* sql, int options)
{
    // The temporary BSTR and VARIANT live until the end of the full expression, so they outlast
    // the engine call.
    DaoCheck(m_pDAODatabase->Execute(YexMakeBstr(sql).Get(), DaoVarLong(options)));
}

// The collection is kept in the member, and later calls reuse it until Close resets it. The two
// functions below do the same for relations and query definitions.
void CDaoDatabase::InitTableDefsCollection()
{
    DaoCheck(m_pDAODatabase->get_TableDefs(m_pDAOTableDefs.Receive()));
}

void CDaoDatabase::InitRelationsCollection()
{
    DaoCheck(m_pDAODatabase->get_Relations(m_pDAORelations.Receive()));
}

void CDaoDatabase::InitQueryDefsCollection()
{
    DaoCheck(m_pDAODatabase->get_QueryDefs(m_pDAOQueryDefs.Receive()));
}

// Obtains the collection on first use, then deletes by name. A name the engine does not accept
// raises through DaoCheck.
void CDaoDatabase::DeleteTableDef(const wchar_t* name)
{
    if (!m_pDAOTableDefs)
        InitTableDefsCollection();
    DaoCheck(m_pDAOTableDefs->Delete(YexMakeBstr(name).Get()));
}

void CDaoDatabase::DeleteQueryDef(const wchar_t* name)
{
    if (!m_pDAOQueryDefs)
        InitQueryDefsCollection();
    DaoCheck(m_pDAOQueryDefs->Delete(YexMakeBstr(name).Get()));
}

void CDaoDatabase::DeleteRelation(const wchar_t* name)
{
    if (!m_pDAORelations)
        InitRelationsCollection();
    DaoCheck(m_pDAORelations->Delete(YexMakeBstr(name).Get()));
}

// DaoCount runs the lambda only when the collection is not held yet, then asks the engine for the
// count. The number itself is not cached.
short CDaoDatabase::GetTableDefCount()
{
    return DaoCount(m_pDAOTableDefs, [&] { InitTableDefsCollection(); });
}

short CDaoDatabase::GetRelationCount()
{
    return DaoCount(m_pDAORelations, [&] { InitRelationsCollection(); });
}

short CDaoDatabase::GetQueryDefCount()
{
    return DaoCount(m_pDAOQueryDefs, [&] { InitQueryDefsCollection(); });
}

// DaoDescribe obtains the collection if needed, fetches the item and hands it to the fill
// function, which reads as much as level asks for. An int index reaches the engine as VT_I4, and
// the overload with a name sends a VT_BSTR.
void CDaoDatabase::GetTableDefInfo(int index, CDaoTableDefInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOTableDefs, [&] { InitTableDefsCollection(); }, index, info, level,
        YexFillTableDefInfo);
}

void CDaoDatabase::GetTableDefInfo(const wchar_t* name, CDaoTableDefInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOTableDefs, [&] { InitTableDefsCollection(); }, name, info, level,
        YexFillTableDefInfo);
}

void CDaoDatabase::GetRelationInfo(int index, CDaoRelationInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAORelations, [&] { InitRelationsCollection(); }, index, info, level,
        YexFillRelationInfo);
}

void CDaoDatabase::GetRelationInfo(const wchar_t* name, CDaoRelationInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAORelations, [&] { InitRelationsCollection(); }, name, info, level,
        YexFillRelationInfo);
}

void CDaoDatabase::GetQueryDefInfo(int index, CDaoQueryDefInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOQueryDefs, [&] { InitQueryDefsCollection(); }, index, info, level,
        YexFillQueryDefInfo);
}

void CDaoDatabase::GetQueryDefInfo(const wchar_t* name, CDaoQueryDefInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOQueryDefs, [&] { InitQueryDefsCollection(); }, name, info, level,
        YexFillQueryDefInfo);
}

// Builds the relation in three steps: create the object, append its field pairs, then append the
// relation to the collection. A failure before the last step raises and leaves the collection
// without the new relation.
void CDaoDatabase::CreateRelation(CDaoRelationInfo& info)
{
    if (!m_pDAORelations)
        InitRelationsCollection();
    CInterfacePtr<DAORelation> relation;
    DaoCheck(m_pDAODatabase->CreateRelation(DaoVarText(info.m_strName), DaoVarText(info.m_strTable),
                                            DaoVarText(info.m_strForeignTable),
                                            DaoVarLong(info.m_lAttributes), relation.Receive()));
    CInterfacePtr<DAOFields> fields;
    DaoCheck(relation->get_Fields(fields.Receive()));
    for (int index = 0; index < info.m_nFields; ++index) {
        const CDaoRelationFieldInfo& pair = info.m_pFieldInfos[index];
        CInterfacePtr<DAOField> field;
        // Type and size are left out, because a relation's field only names an existing field of
        // the table.
        DaoCheck(relation->CreateField(DaoVarText(pair.m_strName), DaoVarMissing(), DaoVarMissing(),
                                       field.Receive()));
        // The foreign name is set before the field joins the collection, so the pair is complete
        // when it is appended.
        DaoCheck(field->put_ForeignName(YexMakeBstr(pair.m_strForeignName).Get()));
        DaoCheck(fields->Append(field.Get()));
    }
    // This append is what stores the relation in the database. Until then it exists only as an
    // object held by the local pointer.
    DaoCheck(m_pDAORelations->Append(relation.Get()));
}

// The form for a single pair of fields wraps its arguments in a record and passes it to the
// general form above.
void CDaoDatabase::CreateRelation(const wchar_t* name, const wchar_t* table,
                                  const wchar_t* foreignTable, long attributes,
                                  const wchar_t* field, const wchar_t* foreignField)
{
    CDaoRelationFieldInfo pair;
    pair.m_strName = field;
    pair.m_strForeignName = foreignField;
    CDaoRelationInfo info;
    info.m_strName = name;
    info.m_strTable = table;
    info.m_strForeignTable = foreignTable;
    info.m_lAttributes = attributes;
    // The array is the local pair itself, so m_bCleanupFieldInfo must not be set here:
    // YexDeleteInfoArray would look for a heap block around it. As pair is declared before info,
    // it outlives the record that points to it.
    info.m_pFieldInfos = &pair;
    info.m_nFields = 1;
    CreateRelation(info);
}

} // namespace Ryk
