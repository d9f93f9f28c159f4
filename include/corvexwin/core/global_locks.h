// The process's numbered critical sections.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

enum class GlobalLockId {
    /// The lists of classes, factories and libraries; loading and freeing of DLLs.
    ModuleLists,
    UnregisterList,
    WaitCursor,
    DragSourceSettings,
    DropTargetSettings,
    RectTracker,
    EditViewFont,
    MessageCache,
    HalftoneBrush,
    SplitterCursor,
    MiniFrame,
    ControlLocks,
    // The number 12 names no lock.
    TypeLibCache = 13,
    StockMasks,
    Odbc,
    ProcessLocalValues,
};

/// Runs at library start; only the first call does anything.
YEX_API BOOL YexInitGlobalLocks() noexcept;
YEX_API void YexTermGlobalLocks() noexcept;

YEX_API void YexEnterGlobalLock(GlobalLockId id) noexcept;
YEX_API void YexLeaveGlobalLock(GlobalLockId id) noexcept;

class [[nodiscard]] CGlobalLockScope : CNonCopyable {
public:
    explicit CGlobalLockScope(GlobalLockId id) noexcept : m_id(id) { YexEnterGlobalLock(id); }
    ~CGlobalLockScope() { YexLeaveGlobalLock(m_id); }

private:
    GlobalLockId m_id;
};

} // namespace Ryk
