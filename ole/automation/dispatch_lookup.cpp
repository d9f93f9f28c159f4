// A command target's dispatch part, and how its dispatch maps are searched.
#include <corvexwin/ole/dispatch_map.h>

#include "ole/automation/dispatch_impl.h"

#include <cstring>

namespace Ryk {
namespace {

// An entry without an id of its own gets one from its place: the depth of its map in the high
// half, its index in the low half. The second entry of the direct base map has (1 << 16) | 2,
// which is 65538.
constexpr int DepthShift = 16;
constexpr DISPID IndexMask = 0xFFFF;

bool IsAlias(const YEX_DISPATCH_MAP_ENTRY& entry)
{
    return entry.m_vt == DispatchAliasType;
}

/// The id that the alias entry of the maps gives DISPID_VALUE; DISPID_VALUE itself when there is
/// none.
DISPID ResolveDefaultValue(const YEX_DISPATCH_MAP* map)
{
    const YEX_DISPATCH_MAP_ENTRY* alias = map->Find(IsAlias);
    if (!alias)
        return DISPID_VALUE;
    if (alias->m_dispid != DISPID_UNKNOWN)
        return alias->m_dispid;
    // This cannot lead to another alias, as the search by name passes over alias entries.
    return CCmdTarget::FindDispatchIdByName(map, alias->m_pszName);
}

/// The entry that an implicit id names, or null.
const YEX_DISPATCH_MAP_ENTRY* FindByPlace(const YEX_DISPATCH_MAP* map, DISPID id)
{
    for (int depth = id >> DepthShift; map && depth > 0; --depth)
        map = map->Base();
    // Indexes count from 1, so an id with 0 in its low half names no entry.
    const UINT index = static_cast<UINT>(id & IndexMask);
    if (!map || index == 0 || index > CCmdTarget::GetDispatchEntryCount(map))
        return nullptr;
    const YEX_DISPATCH_MAP_ENTRY& entry = map->begin()[index - 1];
    // An entry with an explicit id cannot be reached by its place as well, unless both are the
    // same number.
    if (IsAlias(entry) || (entry.m_dispid != DISPID_UNKNOWN && entry.m_dispid != id))
        return nullptr;
    return &entry;
}

} // namespace

void CCmdTarget::EnableAutomation()
{
    if (!m_pDispatch)
        m_pDispatch = std::make_unique<COleDispatchImpl>(this);
}

IDispatch* CCmdTarget::GetIDispatch(BOOL addRef)
{
    if (addRef)
        AddRefOuter();
    // Without addRef the pointer is only borrowed, and the caller must not release it.
    return static_cast<IDispatch*>(FindInterface(IID_IDispatch));
}

CCmdTarget* CCmdTarget::FromIDispatch(IDispatch* dispatch)
{
    if (!dispatch || !COleDispatchImpl::IsOurs(dispatch))
        return nullptr;
    // The cast is valid only for an object of this very class, which is why IsOurs has to be asked
    // first.
    return &static_cast<COleDispatchImpl*>(dispatch)->Target();
}

BOOL CCmdTarget::IsResultExpected()
{
    // Reading sets the flag back to TRUE, so a member gets the client's wish only from its first
    // question in a call.
    return std::exchange(m_bResultExpected, TRUE);
}

UINT CCmdTarget::GetDispatchEntryCount(const YEX_DISPATCH_MAP* map)
{
    return static_cast<UINT>(map->m_nCount);
}

DISPID CCmdTarget::FindDispatchIdByName(const YEX_DISPATCH_MAP* map, const wchar_t* name)
{
    if (!name)
        return DISPID_UNKNOWN;
    DISPID depth = 0;
    // The search goes from the target's own map to its bases, so a derived member hides a base
    // member of the same name, whatever the case of its letters.
    for (; map; map = map->Base(), ++depth) {
        DISPID index = 0;
        for (const YEX_DISPATCH_MAP_ENTRY& entry : *map) {
            ++index;
            if (IsAlias(entry) || !entry.m_pszName || lstrcmpiW(entry.m_pszName, name) != 0)
                continue;
            if (entry.m_dispid != DISPID_UNKNOWN)
                return entry.m_dispid;
            return (depth << DepthShift) | index;
        }
    }
    return DISPID_UNKNOWN;
}

const YEX_DISPATCH_MAP_ENTRY* CCmdTarget::FindDispatchEntry(DISPID member)
{
    const YEX_DISPATCH_MAP* map = GetDispatchMap();
    if (member == DISPID_VALUE) {
        member = ResolveDefaultValue(map);
        if (member == DISPID_UNKNOWN)
            return nullptr;
    }
    if (member > 0) {
        // Places are tried first. An id that fits no place is then sought among the explicit ids,
        // as are negative ones.
        if (const YEX_DISPATCH_MAP_ENTRY* entry = FindByPlace(map, member))
            return entry;
    }
    return map->Find([member](const YEX_DISPATCH_MAP_ENTRY& entry) {
        return !IsAlias(entry) && entry.m_dispid == member;
    });
}

bool COleDispatchImpl::IsOurs(IDispatch* dispatch) noexcept
{
    // Every interface starts with the address of its method table; ours is that of this class.
    static const COleDispatchImpl probe(nullptr);
    const auto tableOf = [](const void* object) {
        const void* table = nullptr;
        std::memcpy(&table, object, sizeof table);
        return table;
    };
    // dispatch must not be null, since its first bytes are read; FromIDispatch checks that
    // beforehand.
    return tableOf(dispatch) == tableOf(&probe);
}

void COleDispatchImpl::Disconnect()
{
    Target().DisconnectClients();
}

} // namespace Ryk
