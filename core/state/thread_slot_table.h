// The storage behind all thread-local variables, which share one of the system's TLS indexes.
#pragma once

#include <corvexwin/core/intrusive_list.h>
#include <corvexwin/core/local_values.h>

#include <atomic>

namespace Ryk {

/// One thread's values. Only that thread changes the array's size, under the table's section.
struct CThreadData : CNoTrackObject {
    ~CThreadData() override { LocalFree(m_ppValues); }

    CThreadData* m_pNextInList = nullptr;
    int m_nValueCount = 0;
    CNoTrackObject** m_ppValues = nullptr;
};

/// There is one table, which needs no constructor or destructor to run.
class CThreadSlotTable {
public:
    static CThreadSlotTable& Instance() noexcept { return s_instance; }

    bool Exists() const noexcept { return m_tlsIndex != TLS_OUT_OF_INDEXES; }
    void Destroy() noexcept;

    /// Gives the variable a slot unless it has one. Creates the table when there is none.
    int AllocSlot(std::atomic<int>& variable);
    /// Deletes every thread's value in the slot.
    void FreeSlot(int slot) noexcept;
    void AssignInstance(HINSTANCE module) noexcept;

    /// Takes no lock. Slot 0, which stands for "none yet", never holds a value.
    CNoTrackObject* GetValue(int slot) const noexcept
    {
        const CThreadData* thread = CallersData();
        return thread && slot < thread->m_nValueCount ? thread->m_ppValues[slot] : nullptr;
    }

    void SetValue(int slot, CNoTrackObject* value);
    void DeleteValues(HINSTANCE module, bool allThreads) noexcept;

private:
    struct Slot {
        bool inUse;
        HINSTANCE owner;
    };

    /// Without a table the index is not valid, for which the system answers null.
    CThreadData* CallersData() const noexcept
    {
        return static_cast<CThreadData*>(TlsGetValue(m_tlsIndex.load(std::memory_order_acquire)));
    }

    void Create();
    void ReserveRetiredSlots();
    int FindFreeSlot() const noexcept;
    void GrowSlots();
    void GrowValues(CThreadData& thread) const;
    void DeleteValues(CThreadData& thread, HINSTANCE module) noexcept;

    static CThreadSlotTable s_instance;

    std::atomic<DWORD> m_tlsIndex = TLS_OUT_OF_INDEXES;
    int m_nCapacity = 0;
    /// The slot to try next.
    int m_nRover = 1;
    /// One past the highest slot that was ever handed out.
    int m_nSlotsUsed = 0;
    /// The same, for the tables destroyed before this one. Their variables keep those slots.
    int m_nRetiredSlots = 0;
    Slot* m_pSlots = nullptr;
    CIntrusiveList<CThreadData> m_threads;
    CRITICAL_SECTION m_section = {};
};

} // namespace Ryk
