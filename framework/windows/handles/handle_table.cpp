// The handle tables, their temporary wrappers and the locks that keep those alive.
#include <corvexwin/framework/handle_table.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>

#include <corvex/memory.h>

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Ryk {
namespace {

constexpr int TemporaryBlockSize = 4;
/// Few foreign handles are in use at once.
constexpr UINT TemporaryBuckets = 7;

/// Objects come from the base library, so a table must not outlive the memory manager that made
/// them: only the runtime heap's is as long-lived as a table.
void CheckMemoryManager()
{
    Cvx::CMemoryManager* manager = Cvx::CMemoryManagerSwitcher::CurrentManager();
    YEX_EXPECT(!manager || typeid(*manager) == typeid(Cvx::CRuntimeHeapManager));
}

HANDLE* HandleFields(CObject* wrapper, std::size_t offset)
{
    return reinterpret_cast<HANDLE*>(reinterpret_cast<std::byte*>(wrapper) + offset);
}

} // namespace

CHandleTable::CHandleTable(CRuntimeClass* temporaryClass, std::size_t handleOffset, int handleCount)
    : m_temporaryMap(TemporaryBlockSize),
      m_pTemporaryClass(temporaryClass),
      m_nHandleOffset(handleOffset),
      m_nHandles(handleCount)
{
    CheckMemoryManager();
    m_temporaryMap.InitHashTable(TemporaryBuckets, false);
}

CHandleTable::~CHandleTable()
{
    DeleteTemp();
}

void* CHandleTable::operator new(std::size_t bytes)
{
    return YexAllocate(bytes);
}

void CHandleTable::operator delete(void* block) noexcept
{
    Cvx::doFree(block);
}

CObject* CHandleTable::FromHandle(HANDLE handle)
{
    if (!handle)
        return nullptr;
    if (CObject* permanent = FindPermanent(handle))
        return permanent;
    if (CObject* temporary = FindTemporary(handle)) {
        SetHandles(temporary, handle);
        return temporary;
    }
    return MakeTemporary(handle);
}

CObject* CHandleTable::MakeTemporary(HANDLE handle)
{
    CheckMemoryManager();
    CObject* wrapper = nullptr;
    {
        const CScopedValue handler(YexGetModuleThreadState()->m_pfnAllocationFailed,
                                   YexSafetyPoolNewHandler);
        wrapper = m_pTemporaryClass->CreateObject();
        if (!wrapper)
            Cvx::ThrowMemoryException();
        try {
            m_temporaryMap.SetAt(handle, wrapper);
        } catch (...) {
            delete wrapper;
            throw;
        }
    }
    SetHandles(wrapper, handle);
    return wrapper;
}

void CHandleTable::SetHandles(CObject* wrapper, HANDLE handle) const
{
    HANDLE* fields = HandleFields(wrapper, m_nHandleOffset);
    for (int field = 0; field < m_nHandles; ++field)
        fields[field] = handle;
}

void CHandleTable::SetPermanent(HANDLE handle, CObject* object)
{
    CheckMemoryManager();
    m_permanentMap.SetAt(handle, object);
}

void CHandleTable::RemovePermanent(HANDLE handle)
{
    m_permanentMap.RemoveKey(handle);
}

CObject* CHandleTable::FindPermanent(HANDLE handle) const
{
    return static_cast<CObject*>(m_permanentMap.FindValue(handle));
}

CObject* CHandleTable::FindTemporary(HANDLE handle) const
{
    return static_cast<CObject*>(m_temporaryMap.FindValue(handle));
}

void CHandleTable::DeleteTemp()
{
    // Callers pass the table of a thread that may have none.
    if (reinterpret_cast<std::uintptr_t>(this) == 0)
        return;

    YEX_POSITION position = m_temporaryMap.GetStartPosition();
    while (position) {
        void* handle = nullptr;
        void* wrapper = nullptr;
        m_temporaryMap.GetNextEntry(position, handle, wrapper);
        // Cleared first, so that the destructor leaves what the handle stands for alone.
        SetHandles(static_cast<CObject*>(wrapper), nullptr);
        delete static_cast<CObject*>(wrapper);
    }
    m_temporaryMap.RemoveAll();
}

} // namespace Ryk
