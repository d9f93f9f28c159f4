// How a window object finds the handler of a window message.
#include <corvexwin/core/global_locks.h>
#include <corvexwin/framework/wnd.h>

#include "framework/windows/creation/activation.h"
#include "framework/windows/dispatch/handler_call.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Ryk {
namespace {

/// A recent look-up; a null entry means that no map handles the message.
struct YEX_MESSAGE_CACHE_ENTRY {
    UINT m_nMessage;
    const YEX_MSGMAP_ENTRY* m_pEntry;
    const YEX_MSGMAP* m_pMap;
};

constexpr std::size_t MessageCacheSize = 512;

// Shared by all threads, under the message-cache lock.
constinit std::array<YEX_MESSAGE_CACHE_ENTRY, MessageCacheSize> messageCache{};

YEX_MESSAGE_CACHE_ENTRY& CacheEntryFor(UINT message, const YEX_MSGMAP* map)
{
    const auto mapBits = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(map));
    return messageCache[(message ^ mapBits) & (MessageCacheSize - 1)];
}

bool IsRegistered(UINT message)
{
    return message >= FirstRegisteredMessage;
}

const YEX_MSGMAP_ENTRY* FindHandler(const YEX_MSGMAP* map, UINT message)
{
    if (!IsRegistered(message)) {
        for (; map; map = map->Base()) {
            if (const YEX_MSGMAP_ENTRY* entry = YexFindMessageEntry(map, message, 0, 0))
                return entry;
        }
        return nullptr;
    }
    return map->Find([message](const YEX_MSGMAP_ENTRY& entry) {
        return entry.m_nMessage == FirstRegisteredMessage && entry.m_nCode == 0 &&
               entry.m_nFirstId == 0 && entry.m_pRegisteredMessage &&
               *entry.m_pRegisteredMessage == message;
    });
}

/// The handler of a message for a class, through the cache. The lock is not held while the
/// handler runs.
[[gnu::always_inline]] inline const YEX_MSGMAP_ENTRY* LookUp(const YEX_MSGMAP* map, UINT message)
{
    const CGlobalLockScope lock(GlobalLockId::MessageCache);
    YEX_MESSAGE_CACHE_ENTRY& cached = CacheEntryFor(message, map);
    if (cached.m_nMessage == message && cached.m_pMap == map)
        return cached.m_pEntry;
    cached = {message, FindHandler(map, message), map};
    return cached.m_pEntry;
}

/// Hands the answer of a handled message to a caller that wants it.
BOOL Handled(LRESULT* result, LRESULT answer)
{
    if (result)
        *result = answer;
    return TRUE;
}

/// Looks the message up in the maps and calls its handler.
[[gnu::always_inline]] inline BOOL DispatchThroughMaps(CWnd& window, UINT message, WPARAM wParam,
                                                       LPARAM lParam, LRESULT* result)
{
    const YEX_MSGMAP_ENTRY* entry = LookUp(window.GetMessageMap(), message);
    if (!entry)
        return FALSE;

    LRESULT answer = 0;
    if (IsRegistered(message)) {
        answer = entry->m_pfnHandler(&window, YexHandlerArguments(wParam, lParam));
    } else {
        const std::optional<LRESULT> called =
            YexCallMessageHandler(&window, *entry, wParam, lParam);
        if (!called)
            return FALSE;
        answer = *called;
    }
    return Handled(result, answer);
}

} // namespace

const YEX_MSGMAP_ENTRY* YexFindMessageEntry(const YEX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    const auto found = std::ranges::find_if(*map, [&](const YEX_MSGMAP_ENTRY& entry) {
        return entry.m_nMessage == message && entry.m_nCode == code && entry.m_nFirstId <= id &&
               id <= entry.m_nLastId;
    });
    return found == map->end() ? nullptr : found;
}

void YexClearMessageCache()
{
    const CGlobalLockScope lock(GlobalLockId::MessageCache);
    messageCache.fill({});
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        return Handled(result, 1);
    case WM_NOTIFY: {
        if (!reinterpret_cast<const NMHDR*>(lParam)->hwndFrom)
            return FALSE;
        LRESULT answer = 0;
        const BOOL handled = OnNotify(wParam, lParam, &answer);
        if (result)
            *result = answer;
        return handled;
    }
    case WM_SETCURSOR:
        if (YexActivateLastPopup(m_hWnd, LOWORD(lParam), HIWORD(lParam)))
            return Handled(result, 1);
        break;
    case WM_ACTIVATE:
        YexNotifyTopLevelActivation(this, reinterpret_cast<HWND>(lParam),
                                    static_cast<UINT>(wParam));
        break;
    default:
        break;
    }
    // The maps are searched in one place only, which keeps the path of most messages short.
    return DispatchThroughMaps(*this, message, wParam, lParam, result);
}

} // namespace Ryk
