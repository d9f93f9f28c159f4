// The update object of OLE commands, and the routing step that translates their ids.
#include <corvexwin/ole/ole_cmd_ui.h>

namespace Ryk {
namespace {

constexpr int CheckedState = 1;
constexpr int IndeterminateState = 2;

void SetFlag(DWORD& flags, DWORD flag, BOOL on) noexcept
{
    if (on)
        flags |= flag;
    else
        flags &= ~flag;
}

/// A query without a group matches only entries without one.
bool SameGroup(const GUID* entryGroup, const GUID* wanted) noexcept
{
    if (!wanted)
        return entryGroup == nullptr;
    return entryGroup && IsEqualGUID(*entryGroup, *wanted);
}

} // namespace

COleCmdUI::COleCmdUI(OLECMD* commands, ULONG count, const GUID* group)
    : m_rgCommands(commands), m_pGroup(group)
{
    m_nIndexLimit = count;
}

OLECMD* COleCmdUI::Current() const noexcept
{
    return m_rgCommands ? &m_rgCommands[m_nIndex] : nullptr;
}

void COleCmdUI::Enable(BOOL on)
{
    if (OLECMD* command = Current()) {
        SetFlag(command->cmdf, OLECMDF_ENABLED, on);
        m_bEnableChanged = TRUE;
    }
}

void COleCmdUI::SetCheck(int state)
{
    if (OLECMD* command = Current()) {
        command->cmdf &= ~(OLECMDF_LATCHED | OLECMDF_NINCHED);
        if (state == CheckedState)
            command->cmdf |= OLECMDF_LATCHED;
        else if (state == IndeterminateState)
            command->cmdf |= OLECMDF_NINCHED;
    }
}

void COleCmdUI::SetText(const wchar_t* text)
{
    m_strText = text;
}

BOOL COleCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    m_bEnableChanged = FALSE;
    OLECMD* command = Current();
    if (!target->RouteCommand(m_nId, RouteCode::OleCommand, this, nullptr)) {
        // The id is an OLE id, not one of ours: routing it as a command could run anything.
        if (command)
            command->cmdf &= ~(OLECMDF_SUPPORTED | OLECMDF_ENABLED);
        return FALSE;
    }

    const BOOL handled = target->RouteCommand(m_nId, RouteCode::Update, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        YEX_CMDHANDLERINFO info;
        const BOOL exists = target->RouteCommand(m_nId, RouteCode::Command, nullptr, &info);
        if (command)
            SetFlag(command->cmdf, OLECMDF_SUPPORTED, exists);
        Enable(exists);
        return exists;
    }
    if (command)
        SetFlag(command->cmdf, OLECMDF_SUPPORTED, m_bEnableChanged);
    return handled;
}

BOOL YexMapOleCommand(CCmdTarget* target, COleCmdUI* item)
{
    for (const YEX_OLE_COMMAND_MAP* map = target->GetOleCommandMap(); map; map = map->Base()) {
        for (const YEX_OLE_COMMAND_MAP_ENTRY& entry : *map) {
            if (entry.m_nOleId == 0 || entry.m_nId == 0)
                break;
            if (entry.m_nOleId == item->m_nId && SameGroup(entry.m_pGroup, item->m_pGroup)) {
                item->m_nId = entry.m_nId;
                return TRUE;
            }
        }
    }
    return FALSE;
}

} // namespace Ryk
