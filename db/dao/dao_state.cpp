// The module's DAO state: the engine, made on first use, and its termination.
#include <corvexwin/db/dao.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>

#include "dao_calls.h"

#include <corvex/exceptions.h>

namespace Ryk {

namespace {

// Starts the DAO engine on demand and shuts it down again, keeping the engine pointer, the map of
// workspaces and the COM flag in one state object per module. YexEnsureDaoEngine initializes COM,
// hooks YexTerminateDao into the application and creates the engine; later calls return the held
// pointer until termination resets it. YexDaoCheck turns failure codes into exceptions on the way.
void HookTermination(YEX_DATABASE_TERMINATION hook)
{
    if (CWinApp* application = YexGetModuleState()->m_pApplication)
        application->m_pfnDatabaseTermination = hook;
}

} // namespace

_YEX_DAO_STATE::_YEX_DAO_STATE() : m_mapWorkspaces(CMapPtrToPtr::DefaultBlockSize)
{
    m_mapWorkspaces.InitHashTable(DaoMapBuckets, false);
}

_YEX_DAO_STATE::~_YEX_DAO_STATE() noexcept
{
    m_mapWorkspaces.RemoveAll();
}

_YEX_DAO_STATE* YexGetDaoState()
{
    YEX_MODULE_STATE* module = YexGetModuleState();
    if (!module->m_pDatabaseEngineState)
        module->m_pDatabaseEngineState = new _YEX_DAO_STATE;
    return static_cast<_YEX_DAO_STATE*>(module->m_pDatabaseEngineState);
}

DAODBEngine* YexGetDaoEngine()
{
    // Null until YexEnsureDaoEngine has succeeded: asking here does not start the engine.
    return YexGetDaoState()->m_pEngine.Get();
}

BOOL YexIsLaterDaoGeneration()
{
    return YexGetModuleState()->m_dwBuiltAgainst >= DaoLaterGenerationVersion;
}

DAODBEngine* YexEnsureDaoEngine()
{
    _YEX_DAO_STATE* state = YexGetDaoState();
    if (state->m_pEngine)
        return state->m_pEngine.Get();
    // S_FALSE, which COM returns when the thread is already initialized, is 1 and passes the
    // check. It needs a matching CoUninitialize as well, so the flag is set for it too.
    YexDaoCheck(CoInitialize(nullptr), nullptr, nullptr, nullptr,
                YEX_DAO_ERROR_ENGINE_INITIALIZATION, FALSE);
    state->m_bOleInitialized = TRUE;
    // Hooked before the engine is created, so that termination can still undo the COM
    // initialization if the creation throws.
    HookTermination(YexTerminateDao);
    const bool later = YexIsLaterDaoGeneration();
    // Class and interface must come from the same generation, so one flag picks both.
    const CLSID& engineClass = later ? CLSID_DaoEngineLater : CLSID_DaoEngineFirst;
    const IID& engineInterface = later ? IID_IDAODBEngineW : IID_DaoEngineFirst;
    YexDaoCheck(CoCreateInstance(engineClass, nullptr, CLSCTX_INPROC_SERVER, engineInterface,
                                 state->m_pEngine.ReceiveVoid()),
                nullptr, nullptr, nullptr, YEX_DAO_ERROR_ENGINE_INITIALIZATION, FALSE);
    return state->m_pEngine.Get();
}

void YexTerminateDao()
{
    _YEX_DAO_STATE* state = YexGetDaoState();
    // Order matters: workspaces still use engine objects when they close, and every COM pointer
    // has to be released before CoUninitialize.
    YexCloseAll<CDaoWorkspace>(state->m_mapWorkspaces);
    state->m_pEngine.Reset();
    if (state->m_bOleInitialized) {
        CoUninitialize();
        state->m_bOleInitialized = FALSE;
    }
    HookTermination(nullptr);
}

SCODE YexDaoCheck(SCODE status, const void*, const void*, const void*, int libraryCode,
                  BOOL memoryOnly)
{
    if (status >= 0)
        return status;
    // Tested before memoryOnly, so running out of memory throws even for callers that handle other
    // failures from the returned status.
    if (status == E_OUTOFMEMORY)
        Cvx::ThrowMemoryException();
    if (memoryOnly)
        return status;
    YexThrowDaoException(libraryCode, status);
}

BOOL YexIsDaoCheck(const Cvx::CException* exception) noexcept
{
    const auto* check = dynamic_cast<const Cvx::CCheckException*>(exception);
    // Compares addresses: the exception must refer to the ERR_RYK_DAO object itself. A null or
    // differently typed exception gives FALSE through the failed cast.
    return check && &check->Error() == &ERR_RYK_DAO;
}

} // namespace Ryk
