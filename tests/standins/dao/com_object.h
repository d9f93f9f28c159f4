// The COM object machinery of the stand-in engine: references, and IUnknown written once.
#pragma once

#include <windows.h>

#include <utility>

namespace DaoStandin {

/// Counts the engine's live objects.
extern LONG g_liveObjects;

/// A reference that releases itself.
template <class Interface>
class Ref {
public:
    Ref() = default;
    Ref(Interface* pointer) : m_pPointer(pointer)
    {
        if (m_pPointer)
            m_pPointer->AddRef();
    }
    Ref(const Ref& other) : Ref(other.m_pPointer) {}
    Ref& operator=(const Ref& other)
    {
        Ref copy(other);
        std::swap(m_pPointer, copy.m_pPointer);
        return *this;
    }
    ~Ref()
    {
        if (m_pPointer)
            m_pPointer->Release();
    }
    Interface* operator->() const { return m_pPointer; }
    Interface* Get() const { return m_pPointer; }
    explicit operator bool() const { return m_pPointer != nullptr; }
    /// Hands out a reference of its own.
    template <class Out>
    HRESULT Give(Out** out) const
    {
        *out = m_pPointer;
        if (m_pPointer)
            m_pPointer->AddRef();
        return S_OK;
    }

private:
    Interface* m_pPointer = nullptr;
};

/// The engine's interfaces are dispatch interfaces, whose late binding the stand-in does not serve.
template <class... Interfaces>
class UnservedDispatch : public Interfaces... {
public:
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        return E_NOTIMPL;
    }
};

/// IUnknown written once for every object. An object with more than one interface answers
/// IUnknown and IDispatch with the first.
template <class Interface, class... Others>
class Object : public UnservedDispatch<Interface, Others...> {
public:
    Object() { InterlockedIncrement(&g_liveObjects); }
    virtual ~Object() { InterlockedDecrement(&g_liveObjects); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *object = static_cast<Interface*>(this);
        else
            *object = Other(iid);
        if (!*object)
            return E_NOINTERFACE;
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_nReferences); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&m_nReferences);
        if (left == 0)
            delete this;
        return left;
    }

protected:
    /// Further interfaces of the object.
    virtual void* Other(REFIID) { return nullptr; }

private:
    LONG m_nReferences = 1;
};

/// Makes an object whose creation reference the holder takes.
template <class Class, class... Arguments>
Ref<Class> Make(Arguments&&... arguments)
{
    auto* object = new Class(std::forward<Arguments>(arguments)...);
    Ref<Class> held(object);
    object->Release();
    return held;
}

} // namespace DaoStandin
