#include <corvexwin/core/object.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>

#include <corvex/memory.h>

namespace Ryk {

CObject* CRuntimeClass::CreateObject() const
{
    if (!m_pfnCreate)
        return nullptr;

    try {
        return m_pfnCreate();
    } catch (Cvx::CException* exception) {
        exception->Delete();
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* record = this; record; record = record->m_pfnGetBase()) {
        if (record == base)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CObject::GetThisClass()
{
    constexpr auto noBase = []() -> CRuntimeClass* { return nullptr; };
    static constinit CRuntimeClass record{
        "CObject", sizeof(CObject), CRuntimeClass::NotSerializable, nullptr, noBase, nullptr};
    return &record;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

CObject::~CObject() noexcept(false) = default;

void CObject::Serialize(CArchive& /*archive*/) {}

void CObject::CheckValid() const {}

void CObject::Dump(CDebugDumpContext& /*context*/) const {}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_nSchema != CRuntimeClass::NotSerializable;
}

void* CObject::operator new(std::size_t bytes)
{
    return YexAllocate(bytes);
}

void CObject::operator delete(void* block) noexcept
{
    Cvx::doFree(block);
}

CObject* YexDynamicDownCast(const CRuntimeClass* runtimeClass, CObject* object)
{
    return object && object->IsKindOf(runtimeClass) ? object : nullptr;
}

void YexClassInit(CRuntimeClass* runtimeClass)
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    state->m_classes.AddHead(runtimeClass);
}

} // namespace Ryk
