// The class object of a creatable COM class.
//
//     YEX_CREATABLE_CLASS in the class, then, as a static object in a source file:
//     Ryk::COleObjectFactory gaugeFactory(CLSID_Gauge, CGauge::GetThisClass(), FALSE,
//                                         L"Corvex.Gauge");
#pragma once

#include <corvexwin/ole/interface_map.h>

namespace Ryk {

/// Links itself into the module's list of factories while it lives, so that the module can
/// register, revoke and find all of its classes at once.
class YEX_API COleObjectFactory : public CCmdTarget {
    YEX_EXPORTED_CLASS(COleObjectFactory, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    /// With `multipleInstances`, every client starts a server of its own: COM may give the class
    /// object to one client only. The prog id is not copied, and may be null.
    COleObjectFactory(REFCLSID classId, CRuntimeClass* runtimeClass, BOOL multipleInstances,
                      const wchar_t* progId);
    ~COleObjectFactory() override;

    /// Whether COM holds the class object. In a DLL, where COM asks the module, never.
    virtual BOOL IsRegistered() const;
    /// In a program, offers the class object to COM; in a DLL, lets the module answer for it.
    virtual BOOL Register();
    /// With `registering` and a prog id, writes the class's registry entries as an automation
    /// object. Answers whether that worked.
    virtual BOOL UpdateRegistration(BOOL registering);
    /// A new object of the class. Raises Cvx::CMemoryException when it cannot be made.
    virtual CCmdTarget* CreateObjectInstance();

    /// The registry entries of an automation object, under the prog id or else the factory's.
    /// FALSE when there is neither.
    BOOL WriteRegistration(const wchar_t* progId = nullptr);
    /// Withdraws the class object; nothing when it is not registered.
    void Revoke();

    const CLSID& GetClassID() const noexcept { return m_clsid; }

    /// Registers those of the module and of its extension DLLs that are not yet registered and
    /// have a class id. FALSE when any failed; the others are registered all the same.
    static BOOL RegisterAllFactories();
    static void RevokeAllFactories();
    /// Stops at the first failure.
    static BOOL UpdateAllRegistrations(BOOL registering = TRUE);
    /// Changes nothing: class objects are withdrawn with RevokeAllFactories.
    static BOOL UnregisterAllFactories();

    COleObjectFactory* m_pNextInList = nullptr;
    /// COM's cookie; 0 while COM does not hold the class object.
    DWORD m_dwRegister = 0;
    CLSID m_clsid;
    CRuntimeClass* m_pRuntimeClass;
    BOOL m_bMultipleInstances;
    const wchar_t* m_pszProgId;
    /// How often it is registered; it stops at MaxRegistrations. Not zero means registered.
    BYTE m_nRegistered = 0;
    /// The kind of server under which a template server has registered it; NoAppType until then.
    BYTE m_nAppType = NoAppType;

    static constexpr BYTE MaxRegistrations = 255;
    static constexpr BYTE NoAppType = 255;

    struct YEX_API XClassFactory : CInterfacePart<COleObjectFactory, IClassFactory> {
        using CInterfacePart::CInterfacePart;

        // A class object is never aggregated, so it counts on itself.
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

        STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
        STDMETHODIMP LockServer(BOOL lock) override;
    } m_xClassFactory{this};

private:
    HRESULT CreateInstanceFor(IUnknown* outer, REFIID iid, void** object);
};

/// The body of a DLL's DllGetClassObject: the class object of a registered factory of the
/// current module or its extension DLLs. CLASS_E_CLASSNOTAVAILABLE when there is none.
YEX_API HRESULT YexGetClassObject(REFCLSID classId, REFIID iid, void** object);

/// The body of a DLL's DllCanUnloadNow: S_FALSE while the module has OLE locks, or a client holds
/// one of its class objects.
YEX_API HRESULT YexCanUnloadModule();

} // namespace Ryk
