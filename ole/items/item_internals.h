// What the sources of compound documents and their client items share.
#pragma once

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/ole_exception.h>

namespace Ryk::ItemInternals {

/// A new compound file in memory: an item's own storage, or the data of one that leaves it.
inline constexpr DWORD MemoryStorageMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

/// A format record that takes any medium.
inline constexpr DWORD AnyMedium = static_cast<DWORD>(-1);

inline void ThrowIfFailed(HRESULT result)
{
    if (FAILED(result))
        YexThrowOleException(result);
}

/// The aspects of the view object's current view advise; 0 without one.
inline DWORD ViewAdviseAspects(IViewObject2* view) noexcept
{
    DWORD aspects = 0;
    DWORD flags = 0;
    IAdviseSink* sink = nullptr;
    if (view && SUCCEEDED(view->GetAdvise(&aspects, &flags, &sink)) && sink)
        sink->Release();
    return aspects;
}

/// Whether the state is one of in-place activation.
inline bool IsInPlace(UINT state)
{
    return state == ClientItemState::Active || state == ClientItemState::ActiveUI;
}

} // namespace Ryk::ItemInternals
