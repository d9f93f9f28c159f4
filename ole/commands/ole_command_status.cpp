// IOleCommandTarget answered through the framework's command routing.
#include <corvexwin/ole/ole_cmd_ui.h>

#include <algorithm>
#include <cwchar>

namespace Ryk {
namespace {

void ClearAll(OLECMD* commands, ULONG count) noexcept
{
    for (ULONG index = 0; index < count; ++index)
        commands[index].cmdf = 0;
}

/// Copies as much of the text as the record's buffer holds with its terminator; a buffer of no
/// characters gets nothing.
void CopyText(const CString& text, OLECMDTEXT* record) noexcept
{
    if (record->cwBuf == 0) {
        record->cwActual = 0;
        return;
    }
    const auto length = std::min<ULONG>(static_cast<ULONG>(text.GetLength()), record->cwBuf - 1);
    std::wmemcpy(record->rgwz, static_cast<const wchar_t*>(text), length);
    record->rgwz[length] = L'\0';
    record->cwActual = length;
}

} // namespace

HRESULT YexQueryOleCommandStatus(OLECMD* commands, ULONG count, CCmdTarget* target,
                                 const GUID* group, OLECMDTEXT* text)
{
    if (!commands)
        return E_POINTER;
    if (!target) {
        ClearAll(commands, count);
        return S_OK;
    }

    COleCmdUI state(commands, count, group);
    if (text)
        state.m_nTextFlags = text->cmdtextf;
    for (ULONG index = 0; index < count; ++index) {
        state.m_nIndex = index;
        state.m_nId = commands[index].cmdID;
        state.DoUpdate(target, TRUE);
    }
    if (text && text->cmdtextf != 0)
        CopyText(state.m_strText, text);
    return S_OK;
}

HRESULT YexExecOleCommand(DWORD oleId, CCmdTarget* target, const GUID* group, DWORD option)
{
    if (!target)
        return OLECMDERR_E_NOHELP;

    OLECMD command{oleId, 0};
    COleCmdUI state(&command, 1, group);
    state.m_nId = oleId;
    if (option == OLECMDEXECOPT_SHOWHELP)
        return OLECMDERR_E_DISABLED;
    if (!state.DoUpdate(target, TRUE))
        return OLECMDERR_E_NOTSUPPORTED;
    if ((command.cmdf & OLECMDF_ENABLED) == 0)
        return OLECMDERR_E_DISABLED;
    // The routing step has put our own id in place of the OLE one.
    return target->RouteCommand(state.m_nId, RouteCode::Command, nullptr, nullptr) ? S_OK : E_FAIL;
}

} // namespace Ryk
