// How a window object finds the handler of a window message.
#include <corvexwin/core/global_locks.h>
#include <corvexwin/framework/wnd.h>

#include "framework/windows/creation/activation.h"
#include "framework/windows/dispatch/handler_call.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace Ryk {
namespace {

/// A recent look-up; a null entry means that no map handles the message. Readers take no lock:
/// the version is odd while a writer changes the entry and grows with every change, so a reader
/// that sees one even version before and after reading the fields has read one whole look-up.
struct YEX_MESSAGE_CACHE_ENTRY {
    std::atomic<UINT> m_nVersion;
    std::atomic<UINT> m_nMessage;
    std::atomic<const YEX_MSGMAP_ENTRY*> m_pEntry;
    std::atomic<const YEX_MSGMAP*> m_pMap;
};

constexpr std::size_t MessageCacheSize = 512;
constexpr UINT WritingVersionBit = 1;

// Shared by all threads. Writers hold the message-cache lock.
constinit std::array<YEX_MESSAGE_CACHE_ENTRY, MessageCacheSize> messageCache{};

YEX_MESSAGE_CACHE_ENTRY& CacheEntryFor(UINT message, const YEX_MSGMAP* map)
{
    const auto mapBits = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(map));
    return messageCache[(message ^ mapBits) & (MessageCacheSize - 1)];
}

/// The cached look-up of the message for the map, unless the entry holds another one or is being
/// written.
std::optional<const YEX_MSGMAP_ENTRY*> ReadCached(const YEX_MESSAGE_CACHE_ENTRY& cached,
                                                  UINT message, const YEX_MSGMAP* map)
{
    const UINT before = cached.m_nVersion.load(std::memory_order_acquire);
    const bool same = cached.m_nMessage.load(std::memory_order_relaxed) == message &&
                      cached.m_pMap.load(std::memory_order_relaxed) == map;
    const YEX_MSGMAP_ENTRY* entry = cached.m_pEntry.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    const bool whole = (before & WritingVersionBit) == 0 &&
                       cached.m_nVersion.load(std::memory_order_relaxed) == before;
    if (!whole || !same)
        return std::nullopt;
    return entry;
}

/// Under the message-cache lock.
void WriteCached(YEX_MESSAGE_CACHE_ENTRY& cached, UINT message, const YEX_MSGMAP* map,
                 const YEX_MSGMAP_ENTRY* entry)
{
    const UINT version = cached.m_nVersion.load(std::memory_order_relaxed);
    cached.m_nVersion.store(version + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    cached.m_nMessage.store(message, std::memory_order_relaxed);
    cached.m_pEntry.store(entry, std::memory_order_relaxed);
    cached.m_pMap.store(map, std::memory_order_relaxed);
    cached.m_nVersion.store(version + 2, std::memory_order_release);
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

/// The handler of a message for a class, through the cache. No lock is held while the handler
/// runs.
[[gnu::always_inline]] inline const YEX_MSGMAP_ENTRY* LookUp(const YEX_MSGMAP* map, UINT message)
{
    YEX_MESSAGE_CACHE_ENTRY& cached = CacheEntryFor(message, map);
    if (const std::optional<const YEX_MSGMAP_ENTRY*> entry = ReadCached(cached, message, map))
        return *entry;
    const CGlobalLockScope lock(GlobalLockId::MessageCache);
    const YEX_MSGMAP_ENTRY* found = FindHandler(map, message);
    WriteCached(cached, message, map, found);
    return found;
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
    if (result)
        *result = answer;
    return TRUE;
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
    for (YEX_MESSAGE_CACHE_ENTRY& cached : messageCache)
        WriteCached(cached, 0, nullptr, nullptr);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT answer = 0;
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        answer = 1;
        break;
    case WM_NOTIFY: {
        if (!reinterpret_cast<const NMHDR*>(lParam)->hwndFrom)
            return FALSE;
        const BOOL handled = OnNotify(wParam, lParam, &answer);
        if (result)
            *result = answer;
        return handled;
    }
    case WM_SETCURSOR:
        if (YexActivateLastPopup(m_hWnd, LOWORD(lParam), HIWORD(lParam))) {
            answer = 1;
            break;
        }
        return DispatchThroughMaps(*this, message, wParam, lParam, result);
    case WM_ACTIVATE:
        YexNotifyTopLevelActivation(this, reinterpret_cast<HWND>(lParam),
                                    static_cast<UINT>(wParam));
        return DispatchThroughMaps(*this, message, wParam, lParam, result);
    default:
        return DispatchThroughMaps(*this, message, wParam, lParam, result);
    }
    if (result)
        *result = answer;
    return TRUE;
}

} // namespace Ryk
