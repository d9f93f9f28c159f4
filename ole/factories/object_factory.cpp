// Class objects: the module's list of them, their registration with COM, and creation.
#include <corvexwin/ole/object_factory.h>

#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/server_registration.h>

namespace Ryk {
namespace {

/// Calls the visit for each factory of the module, then of each of its extension DLLs, under the
/// lock of the lists, which it leaves between the lists. A visit that answers true ends the walk.
template <class Visit>
bool VisitFactories(YEX_MODULE_STATE& state, Visit visit)
{
    // The visit runs with the lock held and the list under iteration, so it must not create or
    // destroy a factory.
    const auto visitList = [&](const CIntrusiveList<COleObjectFactory>& factories) {
        const CGlobalLockScope lock(GlobalLockId::ModuleLists);
        for (COleObjectFactory* factory : factories) {
            if (visit(*factory))
                return true;
        }
        return false;
    };
    // The module's own list comes first, so its factory wins when an extension DLL offers the same
    // class.
    if (visitList(state.m_factories))
        return true;
    for (const CDynLinkLibrary* library : state.m_libraries) {
        if (visitList(library->m_factories))
            return true;
    }
    return false;
}

DWORD RegistrationFlags(BOOL multipleInstances)
{
    // Single use hands the class object to one client, and COM starts another process for the
    // next. Multiple use lets one process serve them all.
    return multipleInstances ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE;
}

} // namespace

YEX_DEFINE_CLASS(COleObjectFactory)

YEX_INTERFACE_MAP(COleObjectFactory,
                  Answer::With<&COleObjectFactory::m_xClassFactory>(IID_IClassFactory))

COleObjectFactory::COleObjectFactory(REFCLSID classId, CRuntimeClass* runtimeClass,
                                     BOOL multipleInstances, const wchar_t* progId)
    : m_clsid(classId),
      m_pRuntimeClass(runtimeClass),
      m_bMultipleInstances(multipleInstances),
      m_pszProgId(progId)
{
    // The factory is listed at once, but YexGetClassObject passes over it until Register has
    // raised its count.
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    GetModuleState()->m_factories.AddHead(this);
}

COleObjectFactory::~COleObjectFactory()
{
    YEX_MODULE_STATE* state = GetModuleState();
    if (!state)
        return;

    // COM may hold a pointer to m_xClassFactory, a member of this object, so the registration ends
    // before the object does.
    Revoke();
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    // The factory may sit in an extension DLL's list instead, so the lists are tried until one
    // gives it up.
    if (state->m_factories.Remove(this))
        return;
    for (CDynLinkLibrary* library : state->m_libraries) {
        if (library->m_factories.Remove(this))
            return;
    }
}

BOOL COleObjectFactory::IsRegistered() const
{
    // Speaks of COM's registration only. In a DLL, Register raises the count but leaves this
    // cookie alone.
    return m_dwRegister != 0;
}

BOOL COleObjectFactory::Register()
{
    // Only an executable hands its class object to COM. A DLL is asked for it through
    // YexGetClassObject, which goes by the count below.
    if (!GetModuleState()->m_bIsDll) {
        const HRESULT result =
            CoRegisterClassObject(m_clsid, &m_xClassFactory, CLSCTX_LOCAL_SERVER,
                                  RegistrationFlags(m_bMultipleInstances), &m_dwRegister);
        if (FAILED(result))
            return FALSE;
    }
    // A count that wrapped around would hide the class from its module.
    if (m_nRegistered < MaxRegistrations)
        ++m_nRegistered;
    return TRUE;
}

void COleObjectFactory::Revoke()
{
    // Ends all registrations at once, however often Register was called; a further call does
    // nothing.
    if (m_nRegistered == 0)
        return;
    if (m_dwRegister != 0)
        CoRevokeClassObject(m_dwRegister);
    m_dwRegister = 0;
    m_nRegistered = 0;
}

CCmdTarget* COleObjectFactory::CreateObjectInstance()
{
    // A missing runtime class and a failed creation both throw, so this version never returns
    // null. The runtime class has to derive from CCmdTarget for the cast below to hold.
    CObject* object = m_pRuntimeClass ? m_pRuntimeClass->CreateObject() : nullptr;
    if (!object)
        Cvx::ThrowMemoryException();
    return static_cast<CCmdTarget*>(object);
}

BOOL COleObjectFactory::UpdateRegistration(BOOL registering)
{
    // Unregistering, or having no ProgID, counts as success, so such a factory does not end the
    // walk in UpdateAllRegistrations.
    if (!registering || !m_pszProgId)
        return TRUE;
    return WriteRegistration(m_pszProgId);
}

BOOL COleObjectFactory::WriteRegistration(const wchar_t* progId)
{
    const wchar_t* name = progId ? progId : m_pszProgId;
    if (!name)
        return FALSE;
    return YexRegisterServerClass(m_clsid, name, name, name, OleAppType::Automation);
}

BOOL COleObjectFactory::RegisterAllFactories()
{
    BOOL result = TRUE;
    VisitFactories(*YexGetModuleState(), [&](COleObjectFactory& factory) {
        // A failure does not stop the walk: if the second of three factories fails, the third is
        // still registered and the result is FALSE. Null class IDs and factories already known to
        // COM are passed over.
        if (!factory.IsRegistered() && factory.m_clsid != CLSID_NULL)
            result &= factory.Register();
        return false;
    });
    return result;
}

void COleObjectFactory::RevokeAllFactories()
{
    VisitFactories(*YexGetModuleState(), [](COleObjectFactory& factory) {
        factory.Revoke();
        return false;
    });
}

BOOL COleObjectFactory::UpdateAllRegistrations(BOOL registering)
{
    const bool failed = VisitFactories(*YexGetModuleState(), [&](COleObjectFactory& factory) {
        // Answers true on failure, which ends the walk, so factories after the first failing one
        // are not updated.
        return !factory.UpdateRegistration(registering);
    });
    return !failed;
}

BOOL COleObjectFactory::UnregisterAllFactories()
{
    VisitFactories(*YexGetModuleState(), [](COleObjectFactory& factory) {
        factory.IsRegistered();
        return false;
    });
    return TRUE;
}

HRESULT YexGetClassObject(REFCLSID classId, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;

    HRESULT result = CLASS_E_CLASSNOTAVAILABLE;
    VisitFactories(*YexGetModuleState(), [&](COleObjectFactory& factory) {
        if (factory.m_nRegistered == 0 || factory.m_clsid != classId)
            return false;
        // A matching class ends the search even when the interface is refused. The caller then
        // sees the error of QuerySelf, not CLASS_E_CLASSNOTAVAILABLE.
        result = factory.QuerySelf(iid, object);
        return true;
    });
    return result;
}

HRESULT YexCanUnloadModule()
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    if (state->m_nLiveObjects != 0)
        return S_FALSE;
    const bool held = VisitFactories(
        *state, [](const COleObjectFactory& factory) { return factory.m_nReferences > 1; });
    return held ? S_FALSE : S_OK;
}

} // namespace Ryk
