/*
 * Wraps Windows synchronization handles, and a critical section, behind one Lock and Unlock pair
 * that reports success as BOOL. The handle-based constructors pass what the Create call returned
 * to TakeCreated, so a failed creation throws. The two lock classes keep pointers to such objects,
 * remember for each whether a wait succeeded, and release those still held in their destructors.
 * The objects must therefore outlive the locks that point at them.
 */
#include <corvexwin/core/sync.h>

#include <corvexwin/core/exception.h>

#include <algorithm>
#include <memory>

namespace Ryk {

YEX_DEFINE_CLASS(CSyncObject)
YEX_DEFINE_CLASS(CSemaphore)
YEX_DEFINE_CLASS(CMutex)
YEX_DEFINE_CLASS(CEvent)
YEX_DEFINE_CLASS(CCriticalSection)

CSyncObject::CSyncObject(const wchar_t* /*name*/) noexcept {}

void CSyncObject::TakeCreated(HANDLE handle)
{
    if (!handle)
        YexThrowResourceException();
    m_handle.Reset(handle);
}

BOOL CSyncObject::Lock(DWORD timeout)
{
    // A timeout and a failed wait both give FALSE, and the result does not tell them apart.
    return WaitForSingleObject(Handle(), timeout) == WAIT_OBJECT_0;
}

BOOL CSyncObject::Unlock(LONG /*count*/, LONG* /*previousCount*/)
{
    return TRUE;
}

CSemaphore::CSemaphore(LONG initialCount, LONG maximumCount, const wchar_t* name,
                       SECURITY_ATTRIBUTES* security)
{
    // When a semaphore of this name already exists, Windows opens it and ignores both counts.
    TakeCreated(CreateSemaphoreW(security, initialCount, maximumCount, name));
}

BOOL CSemaphore::Unlock(LONG count, LONG* previousCount)
{
    return ReleaseSemaphore(Handle(), count, previousCount);
}

BOOL CSemaphore::Unlock()
{
    return Unlock(1, nullptr);
}

CMutex::CMutex(BOOL initiallyOwned, const wchar_t* name, SECURITY_ATTRIBUTES* security)
{
    TakeCreated(CreateMutexW(security, initiallyOwned, name));
}

BOOL CMutex::Unlock()
{
    return ReleaseMutex(Handle());
}

CEvent::CEvent(BOOL initiallySet, BOOL manualReset, const wchar_t* name,
               SECURITY_ATTRIBUTES* security)
{
    TakeCreated(CreateEventW(security, manualReset, initiallySet, name));
}

BOOL CEvent::Unlock()
{
    // An event has no owner to release, so its state stays as it is; the TRUE lets a lock clear
    // its held flag.
    return TRUE;
}

CCriticalSection::CCriticalSection() noexcept
{
    InitializeCriticalSection(&m_section);
}

CCriticalSection::~CCriticalSection()
{
    DeleteCriticalSection(&m_section);
}

BOOL CCriticalSection::Lock(DWORD /*timeout*/)
{
    // Waits until the section is free, however long that takes. A thread that already owns it
    // enters again and must then leave it as many times.
    EnterCriticalSection(&m_section);
    return TRUE;
}

BOOL CCriticalSection::Unlock()
{
    LeaveCriticalSection(&m_section);
    return TRUE;
}

CSingleObjectLock::CSingleObjectLock(CSyncObject* object, BOOL lockNow) : m_pObject(object)
{
    if (lockNow)
        Lock();
}

CSingleObjectLock::~CSingleObjectLock()
{
    Unlock();
}

BOOL CSingleObjectLock::Lock(DWORD timeout)
{
    m_bHeld = m_pObject->Lock(timeout);
    return m_bHeld;
}

BOOL CSingleObjectLock::Unlock()
{
    // The flag drops when the object reports success, so a failed release can be tried again and a
    // call with nothing held does nothing.
    if (m_bHeld)
        m_bHeld = !m_pObject->Unlock();
    return !m_bHeld;
}

BOOL CSingleObjectLock::Unlock(LONG count, LONG* previousCount)
{
    if (m_bHeld)
        m_bHeld = !m_pObject->Unlock(count, previousCount);
    return !m_bHeld;
}

CMultiObjectLock::CMultiObjectLock(CSyncObject* const objects[], DWORD count, BOOL lockNow)
    : m_objects(objects, count)
{
    if (count > InlineCount) {
        // The unique_ptr owns the handles until the second allocation has succeeded, since a
        // constructor that throws runs no destructor.
        auto handles = std::make_unique<HANDLE[]>(count);
        m_pHeld = new BOOL[count]();
        m_pHandles = handles.release();
    }
    std::ranges::transform(m_objects, m_pHandles, &CSyncObject::Handle);

    if (lockNow)
        Lock();
}

CMultiObjectLock::~CMultiObjectLock()
{
    Unlock();
    // Must test the same limit as the constructor, because smaller counts allocate nothing.
    if (m_objects.size() > InlineCount) {
        delete[] m_pHandles;
        delete[] m_pHeld;
    }
}

DWORD CMultiObjectLock::Lock(DWORD timeout, BOOL waitForAll, DWORD wakeMask)
{
    const DWORD count = m_objects.size();
    const DWORD result =
        wakeMask != 0 ? MsgWaitForMultipleObjects(count, m_pHandles, waitForAll, timeout, wakeMask)
                      : WaitForMultipleObjects(count, m_pHandles, waitForAll, timeout);

    // Unsigned subtraction puts timeouts, failures and the wake-up for a message outside 0 to
    // count - 1. With three objects and waitForAll FALSE, a result of 1 marks the second object as
    // held, while a message gives 3 and marks none.
    const DWORD signalled = result - WAIT_OBJECT_0;
    if (signalled < count) {
        if (waitForAll)
            std::fill_n(m_pHeld, count, TRUE);
        else
            m_pHeld[signalled] = TRUE;
    }
    return result;
}

BOOL CMultiObjectLock::Unlock()
{
    for (size_t index = 0; index < m_objects.size(); ++index) {
        if (m_pHeld[index])
            m_pHeld[index] = !m_objects[index]->Unlock();
    }
    return TRUE;
}

BOOL CMultiObjectLock::Unlock(LONG count, LONG* previousCount)
{
    BOOL calledAny = FALSE;
    for (size_t index = 0; index < m_objects.size(); ++index) {
        if (m_pHeld[index] && m_objects[index]) {
            m_pHeld[index] = !m_objects[index]->Unlock(count, previousCount);
            calledAny = TRUE;
        }
    }
    return calledAny;
}

} // namespace Ryk
