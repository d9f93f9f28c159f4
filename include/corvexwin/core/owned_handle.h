// The owner of a system handle.
#pragma once

#include <corvexwin/core/api.h>

#include <utility>

namespace Ryk {

/// Gives a handle to `Close` when it ends. Null and INVALID_HANDLE_VALUE both mean "none".
template <class Handle, auto Close>
class COwnedHandle {
public:
    COwnedHandle() noexcept = default;
    explicit COwnedHandle(Handle handle) noexcept : m_handle(handle) {}
    COwnedHandle(COwnedHandle&& other) noexcept : m_handle(other.Detach()) {}
    ~COwnedHandle() { Reset(); }

    COwnedHandle& operator=(COwnedHandle&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }

    Handle Get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return IsValid(m_handle); }

    /// Gives up ownership.
    Handle Detach() noexcept { return std::exchange(m_handle, Handle{}); }

    void Reset(Handle handle = Handle{}) noexcept
    {
        const Handle old = std::exchange(m_handle, handle);
        if (IsValid(old))
            Close(old);
    }

    /// Closes the handle and returns the place in which a function can store a new one.
    Handle* Receive() noexcept
    {
        Reset();
        return &m_handle;
    }

private:
    static bool IsValid(Handle handle) noexcept
    {
        return handle && static_cast<const void*>(handle) != INVALID_HANDLE_VALUE;
    }

    Handle m_handle{};
};

using COwnedKernelHandle = COwnedHandle<HANDLE, ::CloseHandle>;
using COwnedRegistryKey = COwnedHandle<HKEY, ::RegCloseKey>;
using COwnedGlobalMemory = COwnedHandle<HGLOBAL, ::GlobalFree>;
using COwnedModule = COwnedHandle<HMODULE, ::FreeLibrary>;
using COwnedMenu = COwnedHandle<HMENU, ::DestroyMenu>;
using COwnedDC = COwnedHandle<HDC, ::DeleteDC>;

template <class Handle>
using COwnedGdiHandle = COwnedHandle<Handle, ::DeleteObject>;

template <class T>
using COwnedLocalMemory = COwnedHandle<T*, ::LocalFree>;

template <class T>
using COwnedTaskMemory = COwnedHandle<T*, ::CoTaskMemFree>;

/// Keeps a global memory block locked for a scope. Empty for null, or when locking fails.
template <class T>
class [[nodiscard]] CGlobalMemoryView : CNonCopyable {
public:
    explicit CGlobalMemoryView(HGLOBAL memory) noexcept
        : m_hMemory(memory), m_pData(memory ? static_cast<T*>(GlobalLock(memory)) : nullptr)
    {}

    ~CGlobalMemoryView()
    {
        if (m_pData)
            GlobalUnlock(m_hMemory);
    }

    T* Get() const noexcept { return m_pData; }
    T* operator->() const noexcept { return m_pData; }
    explicit operator bool() const noexcept { return m_pData != nullptr; }

private:
    HGLOBAL m_hMemory;
    T* m_pData;
};

/// A function of a DLL that is loaded at run time; null when the DLL lacks it.
template <class Function>
Function* YexGetFunction(HMODULE module, const char* name) noexcept
{
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace Ryk
