// Query definitions of an open DAO database: stored and temporary queries and their parameters.
#include <corvexwin/db/dao.h>

#include "dao_calls.h"

namespace Ryk {

// Wraps a query definition of a DAO database, from its making through its properties, parameters
// and fields to its close. A definition made by Create with a name is new until Append stores it;
// one made without a name, or by Open, is open at once. In both states it is enlisted in the
// database's map, and Close or the destructor takes it out. The accessors hand the matching engine
// call to a helper as a lambda or pass its status to DaoCheck, so they need m_pDAOQueryDef to be
// set first.
YEX_DEFINE_CLASS(CDaoQueryDef)

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* database) : m_pDatabase(database) {}

// An open definition goes through the full Close, quietly, because an exception must not leave a
// destructor. A new one that was never appended just leaves the map. Both paths reach into the
// database, so it must outlive them.
CDaoQueryDef::~CDaoQueryDef()
{
    if (m_bOpen)
        YexCloseQuietly(*this);
    else if (m_bNew)
        Delist();
}

// The object is its own key, so enlisting it twice still leaves one entry.
void CDaoQueryDef::Enlist()
{
    m_pDatabase->m_mapQueryDefs.SetAt(this, this);
}

void CDaoQueryDef::Delist()
{
    m_pDatabase->m_mapQueryDefs.RemoveKey(this);
}

// A null name and an empty one are treated alike: both give a temporary query. Create(L"Late",
// sql) gives a new definition that waits for Append.
void CDaoQueryDef::Create(const wchar_t* name, const wchar_t* sql)
{
    DAODatabase* database = m_pDatabase->m_pDAODatabase.Get();
    // DAO stores a definition at once when CreateQueryDef is given its name. Both arguments are
    // therefore left missing, and name and text are set afterwards as properties.
    if (name && *name) {
        DaoCheck(
            database->CreateQueryDef(DaoVarMissing(), DaoVarMissing(), m_pDAOQueryDef.Receive()));
        // Set before the name and the text, so that the destructor still takes the object out of
        // the map if either of them is refused.
        m_bNew = TRUE;
        Enlist();
        SetName(name);
        if (sql)
            SetSQL(sql);
        return;
    }
    // The empty name asks the engine for a temporary query, which never joins the stored ones;
    // hence it is open without Append.
    DaoCheck(database->CreateQueryDef(DaoVarText(L""), DaoVarText(sql), m_pDAOQueryDef.Receive()));
    m_bOpen = TRUE;
    Enlist();
}

// The flags change after the engine has accepted the definition. A failed Append leaves it new,
// and the destructor then just delists it.
void CDaoQueryDef::Append()
{
    CInterfacePtr<DAOQueryDefs> queryDefs;
    DaoCheck(m_pDatabase->m_pDAODatabase->get_QueryDefs(queryDefs.Receive()));
    DaoCheck(queryDefs->Append(m_pDAOQueryDef.Get()));
    m_bNew = FALSE;
    m_bOpen = TRUE;
}

// Does nothing on an open definition, whatever name is given. A null name makes a temporary query
// without text, which CDaoRecordset::OpenOnQuery fills through SetSQL.
void CDaoQueryDef::Open(const wchar_t* name)
{
    if (m_bOpen)
        return;
    DAODatabase* database = m_pDatabase->m_pDAODatabase.Get();
    if (name)
        DaoCheck(database->OpenQueryDef(YexMakeBstr(name).Get(), m_pDAOQueryDef.Receive()));
    else
        DaoCheck(
            database->CreateQueryDef(DaoVarText(L""), DaoVarMissing(), m_pDAOQueryDef.Receive()));
    m_bOpen = TRUE;
    Enlist();
}

void CDaoQueryDef::Close()
{
    // The collections come from the definition, so they are released before it is closed.
    m_pDAOParameters.Reset();
    m_pDAOFields.Reset();
    // The engine's status is kept until the end, so that the object is reset and delisted even
    // when the close fails, and the failure is reported after that.
    SCODE status = S_OK;
    if (m_pDAOQueryDef) {
        status = m_pDAOQueryDef->Close();
        m_pDAOQueryDef.Reset();
    }
    m_bOpen = FALSE;
    m_bNew = FALSE;
    Delist();
    DaoCheck(status);
}

void CDaoQueryDef::Execute(int options)
{
    DaoCheck(m_pDAOQueryDef->Execute(DaoVarLong(options)));
}

void CDaoQueryDef::ThrowDaoException(int libraryCode)
{
    YexThrowDaoException(libraryCode, S_OK);
}

void CDaoQueryDef::InitFieldsCollection()
{
    DaoCheck(m_pDAOQueryDef->get_Fields(m_pDAOFields.Receive()));
}

void CDaoQueryDef::InitParametersCollection()
{
    DaoCheck(m_pDAOQueryDef->get_Parameters(m_pDAOParameters.Receive()));
}

// Takes a position or a name. The collection is fetched at the first use and kept until Close
// drops it.
template <class Key>
CInterfacePtr<DAOParameter> CDaoQueryDef::Parameter(Key key)
{
    if (!m_pDAOParameters)
        InitParametersCollection();
    return DaoItem<DAOParameter>(m_pDAOParameters.Get(), key);
}

COleVariantValue CDaoQueryDef::GetParamValue(int index)
{
    COleVariantValue value;
    // The temporary holder returned by Parameter lives to the end of the statement, which keeps
    // the engine's parameter alive during the call.
    DaoCheck(Parameter(index)->get_Value(&value));
    return value;
}

COleVariantValue CDaoQueryDef::GetParamValue(const wchar_t* name)
{
    COleVariantValue value;
    DaoCheck(Parameter(name)->get_Value(&value));
    return value;
}

void CDaoQueryDef::SetParamValue(int index, const COleVariantValue& value)
{
    DaoCheck(Parameter(index)->put_Value(value));
}

void CDaoQueryDef::SetParamValue(const wchar_t* name, const COleVariantValue& value)
{
    DaoCheck(Parameter(name)->put_Value(value));
}

void CDaoQueryDef::SetParamValueNull(int index)
{
    SetParamValue(index, DaoNullValue());
}

void CDaoQueryDef::SetParamValueNull(const wchar_t* name)
{
    SetParamValue(name, DaoNullValue());
}

BOOL CDaoQueryDef::CanUpdate()
{
    // COM's VARIANT_BOOL is 16 bits wide and writes true as -1, so the value is read through a
    // variable of that type and not straight into a BOOL.
    return DaoGetBool([&](VARIANT_BOOL* value) { return m_pDAOQueryDef->get_Updatable(value); });
}

CString CDaoQueryDef::GetName()
{
    return DaoGetText([&](BSTR* value) { return m_pDAOQueryDef->get_Name(value); });
}

void CDaoQueryDef::SetName(const wchar_t* name)
{
    // The temporary string is freed at the end of the statement, after the engine call has
    // returned.
    DaoCheck(m_pDAOQueryDef->put_Name(YexMakeBstr(name).Get()));
}

CString CDaoQueryDef::GetSQL()
{
    return DaoGetText([&](BSTR* value) { return m_pDAOQueryDef->get_SQL(value); });
}

void CDaoQueryDef::SetSQL(const wchar_t* sql)
{
    DaoCheck(m_pDAOQueryDef->put_SQL(YexMakeBstr(sql).Get()));
}

short CDaoQueryDef::GetType()
{
    return DaoGet<short>([&](short* value) { return m_pDAOQueryDef->get_Type(value); });
}

COleDateValue CDaoQueryDef::GetDateCreated()
{
    return DaoGetDate([&](VARIANT* value) { return m_pDAOQueryDef->get_DateCreated(value); });
}

COleDateValue CDaoQueryDef::GetDateLastUpdated()
{
    return DaoGetDate([&](VARIANT* value) { return m_pDAOQueryDef->get_LastUpdated(value); });
}

CString CDaoQueryDef::GetConnect()
{
    return DaoGetText([&](BSTR* value) { return m_pDAOQueryDef->get_Connect(value); });
}

void CDaoQueryDef::SetConnect(const wchar_t* connect)
{
    DaoCheck(m_pDAOQueryDef->put_Connect(YexMakeBstr(connect).Get()));
}

short CDaoQueryDef::GetODBCTimeout()
{
    return DaoGet<short>([&](short* value) { return m_pDAOQueryDef->get_ODBCTimeout(value); });
}

void CDaoQueryDef::SetODBCTimeout(short seconds)
{
    DaoCheck(m_pDAOQueryDef->put_ODBCTimeout(seconds));
}

BOOL CDaoQueryDef::GetReturnsRecords()
{
    return DaoGetBool(
        [&](VARIANT_BOOL* value) { return m_pDAOQueryDef->get_ReturnsRecords(value); });
}

// Concerns the last Execute, so read it before running the query again.
long CDaoQueryDef::GetRecordsAffected()
{
    return DaoGet<long>([&](long* value) { return m_pDAOQueryDef->get_RecordsAffected(value); });
}

short CDaoQueryDef::GetParameterCount()
{
    return DaoCount(m_pDAOParameters, [&] { InitParametersCollection(); });
}

// The raw pointer given to the filler is valid just for this call, since its holder is a
// temporary.
void CDaoQueryDef::GetParameterInfo(int index, CDaoParameterInfo& info, DWORD level)
{
    YexFillParameterInfo(Parameter(index).Get(), info, level);
}

void CDaoQueryDef::GetParameterInfo(const wchar_t* name, CDaoParameterInfo& info, DWORD level)
{
    YexFillParameterInfo(Parameter(name).Get(), info, level);
}

short CDaoQueryDef::GetFieldCount()
{
    return DaoCount(m_pDAOFields, [&] { InitFieldsCollection(); });
}

void CDaoQueryDef::GetFieldInfo(int index, CDaoFieldInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOFields, [&] { InitFieldsCollection(); }, index, info, level, YexFillFieldInfo);
}

void CDaoQueryDef::GetFieldInfo(const wchar_t* name, CDaoFieldInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOFields, [&] { InitFieldsCollection(); }, name, info, level, YexFillFieldInfo);
}

} // namespace Ryk
