// Objects that are made on first use, once for each thread or once for the process.
#pragma once

#include <corvexwin/core/api.h>

#include <atomic>
#include <cstddef>

namespace Ryk {

/// The base of all state records. They lie in zero-filled memory of the system's local heap, so
/// that they come and go regardless of the current memory manager.
class YEX_API CNoTrackObject {
public:
    CNoTrackObject() = default;
    CNoTrackObject(const CNoTrackObject&) = delete;
    CNoTrackObject& operator=(const CNoTrackObject&) = delete;
    virtual ~CNoTrackObject();

    static void* operator new(std::size_t bytes);
    static void operator delete(void* block) noexcept;
};

using YEX_STATE_CREATOR = CNoTrackObject* (*)();

/// A variable with one object for each thread. Needs no constructor to run.
class YEX_API CThreadLocalValue {
public:
    constexpr CThreadLocalValue() noexcept = default;
    /// Deletes the object of every thread.
    ~CThreadLocalValue();

    CNoTrackObject* GetData(YEX_STATE_CREATOR create);
    /// Null when the calling thread has no object yet.
    CNoTrackObject* GetDataNoCreate() const noexcept;

    /// 0 until the variable is first used.
    int Slot() const noexcept { return m_nSlot.load(std::memory_order_acquire); }

private:
    std::atomic<int> m_nSlot = 0;
};

/// A variable with one object for the process. Needs no constructor to run.
class YEX_API CProcessLocalValue {
public:
    constexpr CProcessLocalValue() noexcept = default;
    ~CProcessLocalValue();

    /// When the creation raises, the next call tries again.
    CNoTrackObject* GetData(YEX_STATE_CREATOR create);
    CNoTrackObject* GetDataNoCreate() const noexcept { return m_pObject; }

private:
    std::atomic<CNoTrackObject*> m_pObject = nullptr;
};

/// Either kind of variable, for a state record of a known type.
template <class State, class Variable>
class CLocalState {
public:
    State* Get() { return static_cast<State*>(m_variable.GetData(&CreateObject)); }
    State* GetIfCreated() const { return static_cast<State*>(m_variable.GetDataNoCreate()); }
    State* operator->() { return Get(); }

private:
    static CNoTrackObject* CreateObject() { return new State; }

    Variable m_variable;
};

template <class State>
using CPerThread = CLocalState<State, CThreadLocalValue>;

template <class State>
using CPerProcess = CLocalState<State, CProcessLocalValue>;

/// Makes the module the owner of every thread-local variable that has none yet.
YEX_API void YexAssignSlotsToInstance(HINSTANCE module) noexcept;

/// Deletes the thread-local objects that the module owns (null: all of them), for the calling
/// thread or for all threads.
YEX_API void YexDeleteThreadValues(HINSTANCE module, BOOL allThreads = FALSE) noexcept;

/// Count the modules that use thread-local variables; the last release frees the storage.
YEX_API void YexThreadStorageAddRef() noexcept;
YEX_API void YexThreadStorageRelease() noexcept;

} // namespace Ryk
