// The process's map from the handles of the internet services to the sessions they belong to.
#pragma once

#include <corvexwin/core/maps.h>
#include <corvexwin/core/sync.h>

namespace Ryk {

class CInternetSession;

/// Every access holds the map's own lock, since status reports arrive on any thread.
class CSessionMapPtrToPtr : public CMapPtrToPtr {
public:
    static constexpr UINT Buckets = 17;

    CSessionMapPtrToPtr() noexcept;

    void Add(void* handle, CInternetSession* session);
    void Remove(void* handle);
    CInternetSession* Find(void* handle);

private:
    CCriticalSection m_section;
};

} // namespace Ryk
