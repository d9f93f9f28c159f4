#pragma once

#include <corvex/platform.h>

namespace Cvx {

/// Holds a slim lock for a scope. Such a lock needs no set-up, so static constructors and
/// destructors can use it; it is not recursive.
class CSlimLockScope {
public:
    explicit CSlimLockScope(SRWLOCK& lock) noexcept : m_lock(lock)
    {
        AcquireSRWLockExclusive(&m_lock);
    }
    CSlimLockScope(const CSlimLockScope&) = delete;
    CSlimLockScope& operator=(const CSlimLockScope&) = delete;
    ~CSlimLockScope() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK& m_lock;
};

} // namespace Cvx
