// Controls of the tests' own, made in a module state of their own and offered to the process's
// COM, as a control in a DLL of its own would be.
#pragma once

#include "testing.h"

#include <corvexwin/core/module_state.h>

#include <objbase.h>

namespace Test {

/// The module state in which the tests' controls run, so that their window objects and those of
/// the host never meet.
Ryk::YEX_MODULE_STATE& ControlModule();

/// Makes `Control` objects in the control module. It lives as long as the program, so it counts
/// no references; it counts the locks that clients take on it.
template <class Control>
struct CControlFactory : IClassFactory {
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        const Ryk::YEX_MODULE_STATE_GUARD guard(&ControlModule());
        auto* control = new Control;
        const HRESULT answered = control->QuerySelf(iid, object);
        control->ReleaseSelf();
        return answered;
    }
    STDMETHODIMP LockServer(BOOL lock) override
    {
        s_nServerLocks += lock ? 1 : -1;
        return S_OK;
    }

    static inline LONG s_nServerLocks = 0;
};

/// A class object offered to the process's COM for a scope.
class RegisteredClass : Ryk::CNonCopyable {
public:
    RegisteredClass(REFCLSID classId, IClassFactory* factory);
    ~RegisteredClass();

private:
    DWORD m_dwCookie = 0;
};

} // namespace Test
