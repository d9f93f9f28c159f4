#include <corvexwin/core/local_values.h>

#include <corvexwin/core/global_locks.h>

#include "core/state/thread_slot_table.h"

#include <corvex/exceptions.h>

#include <memory>

namespace Ryk {
namespace {

// Changed only under the loader lock.
constinit int storageUsers = 0;

CThreadSlotTable& Table() noexcept
{
    return CThreadSlotTable::Instance();
}

} // namespace

CNoTrackObject::~CNoTrackObject() = default;

void* CNoTrackObject::operator new(std::size_t bytes)
{
    void* block = LocalAlloc(LMEM_ZEROINIT, bytes);
    if (!block)
        Cvx::ThrowMemoryException();
    return block;
}

void CNoTrackObject::operator delete(void* block) noexcept
{
    LocalFree(block);
}

CThreadLocalValue::~CThreadLocalValue()
{
    if (Slot() != 0 && Table().Exists())
        Table().FreeSlot(Slot());
    m_nSlot = 0;
}

CNoTrackObject* CThreadLocalValue::GetData(YEX_STATE_CREATOR create)
{
    if (CNoTrackObject* value = GetDataNoCreate())
        return value;

    const int slot = Table().AllocSlot(m_nSlot);
    std::unique_ptr<CNoTrackObject> value(create());
    Table().SetValue(slot, value.get());
    return value.release();
}

CNoTrackObject* CThreadLocalValue::GetDataNoCreate() const noexcept
{
    return Table().GetValue(Slot());
}

CProcessLocalValue::~CProcessLocalValue()
{
    delete m_pObject.load();
    m_pObject = nullptr;
}

CNoTrackObject* CProcessLocalValue::GetData(YEX_STATE_CREATOR create)
{
    if (!m_pObject) {
        const CGlobalLockScope lock(GlobalLockId::ProcessLocalValues);
        if (!m_pObject)
            m_pObject = create();
    }
    return m_pObject;
}

void YexAssignSlotsToInstance(HINSTANCE module) noexcept
{
    if (Table().Exists())
        Table().AssignInstance(module);
}

void YexDeleteThreadValues(HINSTANCE module, BOOL allThreads) noexcept
{
    if (Table().Exists())
        Table().DeleteValues(module, allThreads);
}

void YexThreadStorageAddRef() noexcept
{
    ++storageUsers;
}

void YexThreadStorageRelease() noexcept
{
    if (storageUsers > 0)
        --storageUsers;
    if (storageUsers == 0 && Table().Exists())
        Table().Destroy();
}

} // namespace Ryk
