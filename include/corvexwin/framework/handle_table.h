// The per-thread tables that tell which wrapper object stands for a system handle.
#pragma once

#include <corvexwin/core/maps.h>
#include <corvexwin/core/object.h>

#include <cstddef>

namespace Ryk {

/// One table for each kind of handle, module and thread. Objects that the program attaches are
/// entered permanently and belong to it; for any other handle the table makes a temporary
/// wrapper, which it owns and deletes at the thread's next idle time.
class YEX_API CHandleTable : CNonCopyable {
public:
    /// A temporary wrapper is made from `temporaryClass`; its `handleCount` (1 or 2) handle fields
    /// start `handleOffset` bytes into the object. Raises Cvx::CMemoryException.
    CHandleTable(CRuntimeClass* temporaryClass, std::size_t handleOffset, int handleCount);
    ~CHandleTable();

    /// Tables lie in base-library memory.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block) noexcept;

    /// The permanent object, else a temporary wrapper, made when there is none; null for null.
    /// Raises Cvx::CMemoryException. A temporary wrapper must not be kept past idle time.
    CObject* FromHandle(HANDLE handle);

    /// Replaces an earlier entry for the handle. The object stays the caller's.
    void SetPermanent(HANDLE handle, CObject* object);
    void RemovePermanent(HANDLE handle);

    // Null when the table has no such entry; neither makes one.
    CObject* FindPermanent(HANDLE handle) const;
    CObject* FindTemporary(HANDLE handle) const;

    /// Deletes every temporary wrapper, but not what their handles stand for. May be called on
    /// null, which does nothing.
    void DeleteTemp();

private:
    CObject* MakeTemporary(HANDLE handle);
    void SetHandles(CObject* wrapper, HANDLE handle) const;

    CMapPtrToPtr m_permanentMap;
    CMapPtrToPtr m_temporaryMap;
    CRuntimeClass* m_pTemporaryClass;
    std::size_t m_nHandleOffset;
    int m_nHandles;
};

// The calling thread's table of each kind in the current module. With `create` FALSE a table
// that does not exist yet gives null. They raise Cvx::CMemoryException.
YEX_API CHandleTable* YexGetWindowHandleTable(BOOL create);
YEX_API CHandleTable* YexGetMenuHandleTable(BOOL create);
YEX_API CHandleTable* YexGetDCHandleTable(BOOL create);
YEX_API CHandleTable* YexGetGdiHandleTable(BOOL create);
YEX_API CHandleTable* YexGetImageListHandleTable(BOOL create);

/// While the temporary maps are locked, idle time does not delete the temporary wrappers.
YEX_API void YexLockTempMaps();

/// Unlocks them once. At zero a nonzero `deleteTemporaries` deletes the temporary wrappers; -1
/// leaves out the thread's library-release callback. TRUE while they are still locked.
YEX_API BOOL YexUnlockTempMaps(BOOL deleteTemporaries = TRUE);

/// The allocation-failure handler while tables and wrappers are made: gives up the thread's
/// safety pool piece by piece, then raises Cvx::CMemoryException.
YEX_API int YexSafetyPoolNewHandler(std::size_t bytes);

} // namespace Ryk
