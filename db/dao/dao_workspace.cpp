// Workspaces of the DAO engine, and the engine's own settings.
#include <corvexwin/db/dao.h>

#include "dao_calls.h"

namespace Ryk {

// Wraps one DAO workspace and gives access to the settings of the engine behind it. A workspace
// comes from Create and Append or from Open, is listed in the module's DAO state so that
// termination can close it, and lists its own databases in m_mapDatabases. Close works downwards:
// databases first, then the workspace, then the listing. Members that go through Engine() start
// the engine if necessary and need no open workspace, while transactions and the workspace's own
// properties do.
YEX_DEFINE_CLASS(CDaoWorkspace)

namespace {

/// The engine's own workspace, first in its collection.
constexpr long DefaultWorkspaceIndex = 0;

DAODBEngine* Engine()
{
    return YexEnsureDaoEngine();
}

} // namespace

CDaoWorkspace::CDaoWorkspace() : m_mapDatabases(CMapPtrToPtr::DefaultBlockSize)
{
    m_mapDatabases.InitHashTable(DaoMapBuckets, false);
}

CDaoWorkspace::~CDaoWorkspace()
{
    // A workspace that was never appended may still hold databases opened in it, so it is
    // closed like an open one.
    if (m_bOpen || m_bNew) {
        // The bit makes Close release the workspace without calling the engine's Close. Close can
        // still throw from its final check, and no exception may leave a destructor, hence the
        // quiet call.
        m_nStatus |= DestroyingBit;
        YexCloseQuietly(*this);
    }
}

void CDaoWorkspace::Enlist()
{
    // The object's address is the key, so the object must stay where it is until Delist, and
    // listing it twice leaves one entry.
    YexGetDaoState()->m_mapWorkspaces.SetAt(this, this);
}

void CDaoWorkspace::Delist()
{
    YexGetDaoState()->m_mapWorkspaces.RemoveKey(this);
}

void CDaoWorkspace::Create(const wchar_t* name, const wchar_t* userName, const wchar_t* password)
{
    DaoCheck(Engine()->_30_CreateWorkspace(YexMakeBstr(name).Get(), YexMakeBstr(userName).Get(),
                                           YexMakeBstr(password).Get(), m_pDAOWorkspace.Receive()));
    // Listed while still new, so that termination also finds a workspace that never reaches
    // Append.
    m_bNew = TRUE;
    Enlist();
}

void CDaoWorkspace::Append()
{
    CInterfacePtr<DAOWorkspaces> workspaces;
    DaoCheck(Engine()->get_Workspaces(workspaces.Receive()));
    DaoCheck(workspaces->Append(m_pDAOWorkspace.Get()));
    m_bNew = FALSE;
    m_bOpen = TRUE;
}

void CDaoWorkspace::Open(const wchar_t* name)
{
    if (m_bOpen)
        return;
    // The variant's type selects the lookup: text finds a workspace by name, while a null name
    // becomes the number 0 and takes the first item.
    const CVariantHolder key = name ? DaoVarText(name) : DaoVarLong(DefaultWorkspaceIndex);
    DaoCheck(Engine()->get_Workspaces(m_pDAOWorkspaces.Receive()));
    DaoCheck(m_pDAOWorkspaces->get_Item(key, m_pDAOWorkspace.Receive()));
    // Only the default workspace once it is held: a workspace that is later opened by name on the
    // same object is closed in the engine as usual.
    if (!name)
        m_nStatus |= DefaultBit;
    m_bOpen = TRUE;
    // The collection was needed for the lookup alone; GetWorkspaceCount and GetWorkspaceInfo fetch
    // a fresh one when asked.
    m_pDAOWorkspaces.Reset();
    Enlist();
}

void CDaoWorkspace::Close()
{
    m_pDAODatabases.Reset();
    // Databases are closed while the workspace interface is still held, since they live inside it.
    YexCloseAll<CDaoDatabase>(m_mapDatabases);
    // The object is closed even when the engine refuses, so that termination cannot meet it
    // again.
    SCODE status = S_OK;
    if (m_pDAOWorkspace) {
        // Any one of the three bits is enough to skip the engine's Close; the interface is merely
        // released then. A workspace opened by name with none of them set is really closed.
        if (!(m_nStatus & (ImplicitBit | DestroyingBit | DefaultBit)))
            status = m_pDAOWorkspace->Close();
        m_pDAOWorkspace.Reset();
    }
    m_pDAOWorkspaces.Reset();
    // Cleared so that the same object can next open a named workspace and have it closed in the
    // engine.
    m_nStatus &= ~DefaultBit;
    m_bOpen = FALSE;
    m_bNew = FALSE;
    Delist();
    // A refusal is reported last, when the object is already reset and delisted. The caller may
    // see an exception, yet must not treat the workspace as still open.
    DaoCheck(status);
}

void CDaoWorkspace::ThrowDaoException(int libraryCode)
{
    YexThrowDaoException(libraryCode, S_OK);
}

CString CDaoWorkspace::GetName()
{
    return DaoGetText([&](BSTR* name) { return m_pDAOWorkspace->get_Name(name); });
}

CString CDaoWorkspace::GetUserName()
{
    return DaoGetText([&](BSTR* name) { return m_pDAOWorkspace->get_UserName(name); });
}

BOOL CDaoWorkspace::GetIsolateODBCTrans()
{
    return DaoGetBool(
        [&](VARIANT_BOOL* isolate) { return m_pDAOWorkspace->get_IsolateODBCTrans(isolate); });
}

void CDaoWorkspace::SetIsolateODBCTrans(BOOL isolate)
{
    DaoCheck(m_pDAOWorkspace->put_IsolateODBCTrans(DaoBool(isolate)));
}

void CDaoWorkspace::BeginTrans()
{
    // A transaction belongs to the workspace, so it covers the changes in all databases opened in
    // it.
    DaoCheck(m_pDAOWorkspace->BeginTrans());
}

void CDaoWorkspace::CommitTrans()
{
    // The test uses the same version that chose the engine's class, so the call form matches the
    // object. Under 32-bit stdcall the callee removes the arguments, and one argument too many
    // would leave the stack pointer 4 bytes off. The 0 asks for no commit options.
    if (YexIsLaterDaoGeneration()) {
        DaoCheck(m_pDAOWorkspace->CommitTrans(0));
        return;
    }
    // The first generation's commit takes no argument: its own call form keeps the stack whole.
    auto* first = reinterpret_cast<DAOWorkspaceFirst*>(m_pDAOWorkspace.Get());
    DaoCheck(first->CommitTrans());
}

void CDaoWorkspace::Rollback()
{
    DaoCheck(m_pDAOWorkspace->Rollback());
}

void CDaoWorkspace::InitWorkspacesCollection()
{
    // Uses the engine, not m_pDAOWorkspace, so workspaces can be counted and described from an
    // object that was never opened.
    DaoCheck(Engine()->get_Workspaces(m_pDAOWorkspaces.Receive()));
}

void CDaoWorkspace::InitDatabasesCollection()
{
    // Unlike the workspaces collection, this one needs an open or newly created workspace.
    DaoCheck(m_pDAOWorkspace->get_Databases(m_pDAODatabases.Receive()));
}

short CDaoWorkspace::GetWorkspaceCount()
{
    return DaoCount(m_pDAOWorkspaces, [&] { InitWorkspacesCollection(); });
}

void CDaoWorkspace::GetWorkspaceInfo(int index, CDaoWorkspaceInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOWorkspaces, [&] { InitWorkspacesCollection(); }, index, info, level,
        YexFillWorkspaceInfo);
}

void CDaoWorkspace::GetWorkspaceInfo(const wchar_t* name, CDaoWorkspaceInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAOWorkspaces, [&] { InitWorkspacesCollection(); }, name, info, level,
        YexFillWorkspaceInfo);
}

short CDaoWorkspace::GetDatabaseCount()
{
    return DaoCount(m_pDAODatabases, [&] { InitDatabasesCollection(); });
}

void CDaoWorkspace::GetDatabaseInfo(int index, CDaoDatabaseInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAODatabases, [&] { InitDatabasesCollection(); }, index, info, level,
        YexFillDatabaseInfo);
}

void CDaoWorkspace::GetDatabaseInfo(const wchar_t* name, CDaoDatabaseInfo& info, DWORD level)
{
    DaoDescribe(
        m_pDAODatabases, [&] { InitDatabasesCollection(); }, name, info, level,
        YexFillDatabaseInfo);
}

CString CDaoWorkspace::GetVersion()
{
    // The lambda captures nothing, because the version belongs to the engine and is the same for
    // every workspace object.
    return DaoGetText([](BSTR* version) { return Engine()->get_Version(version); });
}

CString CDaoWorkspace::GetIniPath()
{
    return DaoGetText([](BSTR* path) { return Engine()->get_IniPath(path); });
}

void CDaoWorkspace::SetIniPath(const wchar_t* path)
{
    // An engine-wide setting that DAO reads when it initializes itself, so set it before other
    // work with the engine.
    DaoCheck(Engine()->put_IniPath(YexMakeBstr(path).Get()));
}

void CDaoWorkspace::SetDefaultUser(const wchar_t* name)
{
    // Default user and password are used for the default workspace, so they must be set before
    // that workspace is first used.
    DaoCheck(Engine()->put_DefaultUser(YexMakeBstr(name).Get()));
}

void CDaoWorkspace::SetDefaultPassword(const wchar_t* password)
{
    DaoCheck(Engine()->put_DefaultPassword(YexMakeBstr(password).Get()));
}

short CDaoWorkspace::GetLoginTimeout()
{
    return DaoGet<short>([](short* seconds) { return Engine()->get_LoginTimeout(seconds); });
}

void CDaoWorkspace::SetLoginTimeout(short seconds)
{
    DaoCheck(Engine()->put_LoginTimeout(seconds));
}

void CDaoWorkspace::Idle(int action)
{
    DaoCheck(Engine()->Idle(DaoVarLong(action)));
}

void CDaoWorkspace::RepairDatabase(const wchar_t* name)
{
    DaoCheck(Engine()->RepairDatabase(YexMakeBstr(name).Get()));
}

void CDaoWorkspace::CompactDatabase(const wchar_t* source, const wchar_t* destination,
                                    const wchar_t* locale, int options, const wchar_t* password)
{
    DAODBEngine* engine = Engine();
    // A null password is passed as a missing argument, which the engine treats as omitted; a text,
    // even an empty one, would count as given.
    const CVariantHolder passwordArgument = password ? DaoVarText(password) : DaoVarMissing();
    // DAO needs the source closed and a destination different from it: it writes a compacted copy
    // and leaves the source as it is.
    DaoCheck(engine->CompactDatabase(YexMakeBstr(source).Get(), YexMakeBstr(destination).Get(),
                                     DaoVarText(locale), DaoVarLong(options), passwordArgument));
}

void CDaoWorkspace::CompactDatabase(const wchar_t* source, const wchar_t* destination,
                                    const wchar_t* locale, int options)
{
    CompactDatabase(source, destination, locale, options, nullptr);
}

void CDaoWorkspace::InitializeEngine()
{
    // The returned pointer is not needed: the call is made for its effect, and throws if the
    // engine cannot be started.
    Engine();
}

void YexFillWorkspaceInfo(DAOWorkspace* workspace, CDaoWorkspaceInfo& info, DWORD level)
{
    // Levels build on each other: primary gives the name, secondary adds the user name, and all
    // adds the isolation flag. Members beyond the requested level keep their earlier contents, so
    // a reused info may hold values of another workspace.
    info.m_strName = DaoGetText([&](BSTR* name) { return workspace->get_Name(name); });
    if (level == YEX_DAO_PRIMARY_INFO)
        return;
    info.m_strUserName = DaoGetText([&](BSTR* name) { return workspace->get_UserName(name); });
    if (level != YEX_DAO_ALL_INFO)
        return;
    info.m_bIsolateODBCTrans =
        DaoGetBool([&](VARIANT_BOOL* isolate) { return workspace->get_IsolateODBCTrans(isolate); });
}

} // namespace Ryk
