// Scope guards that undo something on every way out, exceptions included.
#pragma once

#include <corvexwin/core/api.h>

#include <type_traits>
#include <utility>

namespace Ryk {

/// Runs an action, which must not raise, at the end of a scope unless it was dismissed.
template <class Action>
class [[nodiscard]] CScopeExit : CNonCopyable {
public:
    explicit CScopeExit(Action action) : m_action(std::move(action)) {}

    ~CScopeExit()
    {
        if (!m_bDismissed)
            m_action();
    }

    void Dismiss() noexcept { m_bDismissed = true; }

private:
    Action m_action;
    bool m_bDismissed = false;
};

/// Gives a variable a value for a scope. The variable must outlive the scope.
template <class T>
class [[nodiscard]] CScopedValue : CNonCopyable {
public:
    CScopedValue(T& variable, std::type_identity_t<T> value)
        : m_variable(variable), m_saved(std::exchange(variable, std::move(value)))
    {}
    ~CScopedValue() { m_variable = std::move(m_saved); }

    const T& Saved() const noexcept { return m_saved; }

private:
    T& m_variable;
    T m_saved;
};

/// Holds a critical section for a scope.
class [[nodiscard]] CSectionScope : CNonCopyable {
public:
    explicit CSectionScope(CRITICAL_SECTION& section) noexcept : m_section(section)
    {
        EnterCriticalSection(&m_section);
    }
    ~CSectionScope() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION& m_section;
};

/// Keeps the thread's last-error value across a scope. Fetching any state record clears it.
class [[nodiscard]] CLastErrorScope : CNonCopyable {
public:
    CLastErrorScope() noexcept = default;
    ~CLastErrorScope() { SetLastError(m_dwError); }

private:
    DWORD m_dwError = GetLastError();
};

} // namespace Ryk
