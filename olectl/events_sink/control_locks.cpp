// Control classes kept locked in memory, one list for each module.
#include <corvexwin/olectl/control_lock.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/ole/ole_module.h>

namespace Ryk {
namespace {

constexpr DWORD InProcessContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;

BOOL OleStarted()
{
    return YexGetThreadState()->m_oleStart != _YEX_THREAD_STATE::OleStart::NotStarted ||
           YexInitializeOle();
}

/// Unlinks and deletes the locks that pass the test; TRUE when there was one.
template <class Test>
BOOL RemoveLocks(Test test)
{
    const CGlobalLockScope guard(GlobalLockId::ControlLocks);
    CIntrusiveList<COleControlLock>& locks = YexGetModuleState()->m_controlLocks;
    BOOL removed = FALSE;
    for (COleControlLock* lock = locks.GetHead(); lock;) {
        COleControlLock* next = lock->m_pNextInList;
        if (test(*lock)) {
            locks.Remove(lock);
            delete lock;
            removed = TRUE;
        }
        lock = next;
    }
    return removed;
}

} // namespace

COleControlLock::COleControlLock(REFCLSID classId) : m_clsid(classId)
{
    if (!OleStarted())
        return;
    if (FAILED(CoGetClassObject(classId, InProcessContexts, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&m_pClassFactory)))) {
        m_pClassFactory = nullptr;
        return;
    }
    if (FAILED(m_pClassFactory->LockServer(TRUE))) {
        m_pClassFactory->Release();
        m_pClassFactory = nullptr;
    }
}

COleControlLock::~COleControlLock()
{
    if (!m_pClassFactory)
        return;
    m_pClassFactory->LockServer(FALSE);
    m_pClassFactory->Release();
    m_pClassFactory = nullptr;
}

BOOL YexLockControlClass(REFCLSID classId)
{
    try {
        auto* lock = new COleControlLock(classId);
        if (!lock->m_pClassFactory) {
            delete lock;
            return FALSE;
        }
        const CGlobalLockScope guard(GlobalLockId::ControlLocks);
        YexGetModuleState()->m_controlLocks.AddHead(lock);
        return TRUE;
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        return FALSE;
    }
}

BOOL YexLockControlClass(const wchar_t* classText)
{
    CLSID classId;
    return SUCCEEDED(YexClassIdFromText(classText, &classId)) && YexLockControlClass(classId);
}

BOOL YexUnlockControlClass(REFCLSID classId)
{
    return RemoveLocks(
        [&](const COleControlLock& lock) { return YexIsEqualGuid(lock.m_clsid, classId); });
}

BOOL YexUnlockControlClass(const wchar_t* classText)
{
    CLSID classId;
    return SUCCEEDED(YexClassIdFromText(classText, &classId)) && YexUnlockControlClass(classId);
}

void YexUnlockAllControlClasses()
{
    RemoveLocks([](const COleControlLock&) { return true; });
}

} // namespace Ryk
