// The holder of a COM interface.
#pragma once

#include <corvexwin/core/api.h>

#include <cstddef>
#include <unknwn.h>
#include <utility>

namespace Ryk {

/// Owns one reference to what it holds.
template <class Interface>
class CInterfacePtr {
public:
    CInterfacePtr() noexcept = default;

    /// Adds a reference; Attach takes over the caller's.
    explicit CInterfacePtr(Interface* pointer) noexcept : m_pInterface(pointer)
    {
        if (m_pInterface)
            m_pInterface->AddRef();
    }

    CInterfacePtr(const CInterfacePtr& other) noexcept : CInterfacePtr(other.Get()) {}
    CInterfacePtr(CInterfacePtr&& other) noexcept : m_pInterface(other.Detach()) {}
    ~CInterfacePtr() { Reset(); }

    CInterfacePtr& operator=(Interface* pointer) noexcept
    {
        if (pointer != m_pInterface)
            Attach(CInterfacePtr(pointer).Detach());
        return *this;
    }

    CInterfacePtr& operator=(CInterfacePtr other) noexcept
    {
        Attach(other.Detach());
        return *this;
    }

    /// Holds the source's answer to a query. Empty when the source is null or refuses.
    HRESULT QueryFrom(IUnknown* source, REFIID iid) noexcept
    {
        void* answer = nullptr;
        const HRESULT result = source ? source->QueryInterface(iid, &answer) : E_NOINTERFACE;
        Attach(SUCCEEDED(result) ? static_cast<Interface*>(answer) : nullptr);
        return result;
    }

    HRESULT QueryFrom(IUnknown* source) noexcept { return QueryFrom(source, __uuidof(Interface)); }

    /// Takes over the caller's reference, and releases what was held.
    void Attach(Interface* pointer) noexcept
    {
        if (Interface* old = std::exchange(m_pInterface, pointer))
            old->Release();
    }

    /// Hands the reference to the caller.
    Interface* Detach() noexcept { return std::exchange(m_pInterface, nullptr); }

    /// Gives the caller a reference of its own, as for an out parameter. May be null.
    Interface* NewReference() const noexcept { return CInterfacePtr(*this).Detach(); }

    void Reset() noexcept { Attach(nullptr); }
    void Release() noexcept { Reset(); }

    /// Empties the holder and returns the place in which a function can store a new reference.
    Interface** Receive() noexcept
    {
        Reset();
        return &m_pInterface;
    }

    void** ReceiveVoid() noexcept { return reinterpret_cast<void**>(Receive()); }

    Interface* Get() const noexcept { return m_pInterface; }
    Interface* operator->() const noexcept { return m_pInterface; }
    bool IsEmpty() const noexcept { return m_pInterface == nullptr; }
    explicit operator bool() const noexcept { return !IsEmpty(); }

private:
    Interface* m_pInterface = nullptr;
};

/// Another interface of an object; empty when the object is null or lacks it.
template <class Interface>
CInterfacePtr<Interface> YexQuery(IUnknown* source) noexcept
{
    CInterfacePtr<Interface> answer;
    answer.QueryFrom(source);
    return answer;
}

} // namespace Ryk
