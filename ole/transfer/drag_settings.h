// The profile's settings of drag and drop, which a process reads once.
#pragma once

#include <corvexwin/core/global_locks.h>

#include <windows.h>

namespace Ryk::DragSettings {

/// One setting of the profile's [windows] section; the default when the section has none.
inline UINT Read(const wchar_t* key, UINT defaultValue)
{
    return GetProfileIntW(L"windows", key, defaultValue);
}

/// A record of settings that the first caller of any thread reads, under the record's own lock,
/// and that stays as it is for the life of the process.
template <class Settings>
class CReadOnce {
public:
    explicit constexpr CReadOnce(GlobalLockId lock) noexcept : m_lock(lock) {}
    CReadOnce(const CReadOnce&) = delete;
    CReadOnce& operator=(const CReadOnce&) = delete;

    /// On the first call, `fill` reads each setting into the record.
    template <class Fill>
    const Settings& Get(Fill fill)
    {
        const CGlobalLockScope lock(m_lock);
        if (!m_bRead) {
            fill(m_settings);
            m_bRead = true;
        }
        return m_settings;
    }

private:
    GlobalLockId m_lock;
    Settings m_settings{};
    bool m_bRead = false;
};

} // namespace Ryk::DragSettings
