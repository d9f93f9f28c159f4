#include "core/state/thread_slot_table.h"

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/scopes.h>

#include <corvex/exceptions.h>

#include <algorithm>
#include <memory>

namespace Ryk {
namespace {

constexpr int FirstSlot = 1;
constexpr int SlotsPerGrowth = 32;

/// A destructor may bring back a value that was deleted just before, but not for ever.
constexpr int MostDeletionPasses = 4;

/// Replaces an array of the local heap by a longer one whose new elements are zero.
template <class T>
void Lengthen(T*& array, int oldCount, int newCount)
{
    auto* longer = static_cast<T*>(CNoTrackObject::operator new(newCount * sizeof(T)));
    std::copy_n(array, oldCount, longer);
    LocalFree(std::exchange(array, longer));
}

/// The slot is cleared last, so that the value's destructor still finds it. That destructor may
/// also move the array.
bool DeleteValue(CThreadData& thread, int slot) noexcept
{
    if (slot >= thread.m_nValueCount || !thread.m_ppValues[slot])
        return false;

    delete thread.m_ppValues[slot];
    thread.m_ppValues[slot] = nullptr;
    return true;
}

bool IsEmpty(const CThreadData& thread) noexcept
{
    return std::all_of(thread.m_ppValues, thread.m_ppValues + thread.m_nValueCount,
                       [](const CNoTrackObject* value) { return value == nullptr; });
}

} // namespace

constinit CThreadSlotTable CThreadSlotTable::s_instance;

void CThreadSlotTable::Create()
{
    const CGlobalLockScope lock(GlobalLockId::ProcessLocalValues);
    if (Exists())
        return;

    ReserveRetiredSlots();
    const DWORD index = TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES)
        Cvx::ThrowMemoryException();
    InitializeCriticalSection(&m_section);
    m_tlsIndex = index;
}

// A variable that outlived an earlier table still holds its slot number and uses it again, so
// the new table hands none of those numbers to another variable.
void CThreadSlotTable::ReserveRetiredSlots()
{
    while (m_nCapacity < m_nRetiredSlots)
        GrowSlots();
    for (int slot = FirstSlot; slot < m_nRetiredSlots; ++slot)
        m_pSlots[slot].inUse = true;
    m_nSlotsUsed = std::max(m_nSlotsUsed, m_nRetiredSlots);
    m_nRover = std::max(m_nRover, m_nRetiredSlots);
}

void CThreadSlotTable::Destroy() noexcept
{
    DeleteValues(nullptr, true);
    TlsFree(m_tlsIndex.exchange(TLS_OUT_OF_INDEXES));
    while (CThreadData* thread = m_threads.GetHead()) {
        m_threads.Remove(thread);
        delete thread;
    }

    LocalFree(std::exchange(m_pSlots, nullptr));
    m_nCapacity = 0;
    m_nRover = FirstSlot;
    m_nRetiredSlots = std::max(m_nRetiredSlots, m_nSlotsUsed);
    m_nSlotsUsed = 0;
    DeleteCriticalSection(&m_section);
}

int CThreadSlotTable::AllocSlot(std::atomic<int>& variable)
{
    if (!Exists())
        Create();

    const CSectionScope scope(m_section);
    if (variable != 0)
        return variable;

    const int slot = FindFreeSlot();
    if (slot >= m_nCapacity)
        GrowSlots();

    m_pSlots[slot] = {.inUse = true, .owner = nullptr};
    m_nSlotsUsed = std::max(m_nSlotsUsed, slot + 1);
    m_nRover = slot + 1;
    variable = slot;
    return slot;
}

/// When all are taken, the first slot beyond the capacity.
int CThreadSlotTable::FindFreeSlot() const noexcept
{
    if (m_nRover < m_nCapacity && !m_pSlots[m_nRover].inUse)
        return m_nRover;

    int slot = FirstSlot;
    while (slot < m_nCapacity && m_pSlots[slot].inUse)
        ++slot;
    return slot;
}

void CThreadSlotTable::GrowSlots()
{
    Lengthen(m_pSlots, m_nCapacity, m_nCapacity + SlotsPerGrowth);
    m_nCapacity += SlotsPerGrowth;
}

void CThreadSlotTable::FreeSlot(int slot) noexcept
{
    const CSectionScope scope(m_section);
    for (CThreadData* thread : m_threads)
        DeleteValue(*thread, slot);
    m_pSlots[slot].inUse = false;
}

void CThreadSlotTable::AssignInstance(HINSTANCE module) noexcept
{
    const CSectionScope scope(m_section);
    for (int slot = FirstSlot; slot < m_nSlotsUsed; ++slot) {
        if (m_pSlots[slot].inUse && !m_pSlots[slot].owner)
            m_pSlots[slot].owner = module;
    }
}

void CThreadSlotTable::SetValue(int slot, CNoTrackObject* value)
{
    CThreadData* thread = CallersData();
    const bool hasRoom = thread && slot < thread->m_nValueCount;
    if (!hasRoom && !value)
        return;

    // Other threads walk this thread's array when they free a slot.
    const CSectionScope scope(m_section);
    if (!thread) {
        auto created = std::make_unique<CThreadData>();
        if (!TlsSetValue(m_tlsIndex, created.get()))
            Cvx::ThrowMemoryException();
        thread = created.release();
        m_threads.AddHead(thread);
    }
    if (!hasRoom)
        GrowValues(*thread);
    thread->m_ppValues[slot] = value;
}

void CThreadSlotTable::GrowValues(CThreadData& thread) const
{
    Lengthen(thread.m_ppValues, thread.m_nValueCount, m_nSlotsUsed);
    thread.m_nValueCount = m_nSlotsUsed;
}

void CThreadSlotTable::DeleteValues(HINSTANCE module, bool allThreads) noexcept
{
    const CSectionScope scope(m_section);

    // Another thread's record stays, even when empty: that thread's TLS value points to it.
    if (allThreads) {
        for (CThreadData* thread : m_threads) {
            if (thread != CallersData())
                DeleteValues(*thread, module);
        }
    }

    CThreadData* own = CallersData();
    if (!own)
        return;

    DeleteValues(*own, module);
    if (IsEmpty(*own)) {
        TlsSetValue(m_tlsIndex, nullptr);
        m_threads.Remove(own);
        delete own;
    }
}

void CThreadSlotTable::DeleteValues(CThreadData& thread, HINSTANCE module) noexcept
{
    bool deletedAny = true;
    for (int pass = 0; deletedAny && pass < MostDeletionPasses; ++pass) {
        deletedAny = false;
        for (int slot = FirstSlot; slot < thread.m_nValueCount; ++slot) {
            if (!module || m_pSlots[slot].owner == module)
                deletedAny |= DeleteValue(thread, slot);
        }
    }
}

} // namespace Ryk
