// Synchronisation objects, and scopes that hold them.
#pragma once

#include <corvexwin/core/object.h>
#include <corvexwin/core/owned_handle.h>

#include <span>

namespace Ryk {

/// The constructors of the kinds that have a kernel object raise the resource error on failure.
class YEX_API CSyncObject : public CObject {
    YEX_EXPORTED_CLASS(CSyncObject, CObject)

public:
    explicit CSyncObject(const wchar_t* name = nullptr) noexcept;

    /// Null for a critical section.
    HANDLE Handle() const noexcept { return m_handle.Get(); }

    /// An abandoned mutex does not count as acquired.
    virtual BOOL Lock(DWORD timeout = INFINITE);
    /// Releases only a semaphore; the other kinds answer TRUE and do nothing.
    virtual BOOL Unlock(LONG count, LONG* previousCount = nullptr);
    virtual BOOL Unlock() = 0;

protected:
    void TakeCreated(HANDLE handle);

private:
    COwnedKernelHandle m_handle;
};

class YEX_API CSemaphore : public CSyncObject {
    YEX_EXPORTED_CLASS(CSemaphore, CSyncObject)

public:
    explicit CSemaphore(LONG initialCount = 1, LONG maximumCount = 1, const wchar_t* name = nullptr,
                        SECURITY_ATTRIBUTES* security = nullptr);

    BOOL Unlock(LONG count, LONG* previousCount = nullptr) override;
    BOOL Unlock() override;
};

class YEX_API CMutex : public CSyncObject {
    YEX_EXPORTED_CLASS(CMutex, CSyncObject)

public:
    explicit CMutex(BOOL initiallyOwned = FALSE, const wchar_t* name = nullptr,
                    SECURITY_ATTRIBUTES* security = nullptr);

    using CSyncObject::Unlock;
    BOOL Unlock() override;
};

class YEX_API CEvent : public CSyncObject {
    YEX_EXPORTED_CLASS(CEvent, CSyncObject)

public:
    explicit CEvent(BOOL initiallySet = FALSE, BOOL manualReset = FALSE,
                    const wchar_t* name = nullptr, SECURITY_ATTRIBUTES* security = nullptr);

    BOOL SetEvent() { return ::SetEvent(Handle()); }
    BOOL ResetEvent() { return ::ResetEvent(Handle()); }

    using CSyncObject::Unlock;
    BOOL Unlock() override;
};

class YEX_API CCriticalSection : public CSyncObject {
    YEX_EXPORTED_CLASS(CCriticalSection, CSyncObject)

public:
    CCriticalSection() noexcept;
    ~CCriticalSection() override;

    /// Waits for as long as it takes, whatever the timeout.
    BOOL Lock(DWORD timeout = INFINITE) override;
    using CSyncObject::Unlock;
    BOOL Unlock() override;

private:
    CRITICAL_SECTION m_section;
};

/// Releases its object, if acquired, at the end of the scope.
class YEX_API CSingleObjectLock {
public:
    explicit CSingleObjectLock(CSyncObject* object, BOOL lockNow = FALSE);
    CSingleObjectLock(const CSingleObjectLock&) = delete;
    CSingleObjectLock& operator=(const CSingleObjectLock&) = delete;
    ~CSingleObjectLock();

    BOOL Lock(DWORD timeout = INFINITE);
    /// Both forms answer whether the object is now not acquired.
    BOOL Unlock();
    BOOL Unlock(LONG count, LONG* previousCount = nullptr);
    BOOL IsLocked() const noexcept { return m_bHeld; }

private:
    CSyncObject* m_pObject;
    BOOL m_bHeld = FALSE;
};

/// Waits for several kernel objects, and releases those acquired at the end of the scope.
class YEX_API CMultiObjectLock {
public:
    /// The array must outlive the lock.
    CMultiObjectLock(CSyncObject* const objects[], DWORD count, BOOL lockNow = FALSE);
    CMultiObjectLock(const CMultiObjectLock&) = delete;
    CMultiObjectLock& operator=(const CMultiObjectLock&) = delete;
    ~CMultiObjectLock();

    /// Returns the system's wait result. With a wake mask, a message ends the wait too.
    DWORD Lock(DWORD timeout = INFINITE, BOOL waitForAll = TRUE, DWORD wakeMask = 0);
    BOOL Unlock();
    /// TRUE when any object was acquired.
    BOOL Unlock(LONG count, LONG* previousCount = nullptr);
    BOOL IsLocked(DWORD index) const noexcept { return m_pHeld[index]; }

private:
    static constexpr DWORD InlineCount = 8;

    std::span<CSyncObject* const> m_objects;
    HANDLE* m_pHandles = m_inlineHandles;
    BOOL* m_pHeld = m_inlineHeld;
    HANDLE m_inlineHandles[InlineCount] = {};
    BOOL m_inlineHeld[InlineCount] = {};
};

} // namespace Ryk
