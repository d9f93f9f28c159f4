// The standard commands that a container asks an active document about: OLE command maps,
// which translate an OLE command group and id into a framework command id, and the update
// object that records the command targets' answers as OLECMDF flags.
//
//     class CSketchView : public Ryk::CView {
//         YEX_CREATABLE_CLASS(CSketchView, CView)
//         YEX_HANDLES_OLE_COMMANDS
//     };
//
//     YEX_OLE_COMMAND_MAP(CSketchView,
//         OleCmd::Map(OLECMDID_PRINT, IdFilePrint),
//         OleCmd::Map(ZoomIn, IdViewZoomIn, &CGID_SketchCommands))
#pragma once

#include <corvexwin/core/class_map.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/cmd_ui.h>

#include <docobj.h>

namespace Ryk {

struct YEX_OLE_COMMAND_MAP_ENTRY {
    /// The command group; null for the standard commands (OLECMDID_...).
    const GUID* m_pGroup;
    ULONG m_nOleId;
    /// The framework command id under which the command is routed.
    UINT m_nId;
};

namespace OleCmd {

/// Maps an OLE command of the group (null: no group) to a framework command id. An entry with a
/// zero id ends the map.
constexpr Detail::CEntryOf<YEX_OLE_COMMAND_MAP_ENTRY, CCmdTarget> Map(ULONG oleId, UINT id,
                                                                      const GUID* group = nullptr)
{
    return {{group, oleId, id}};
}

} // namespace OleCmd

/// Records the answers of the command-update handlers for an array of OLE commands. The current
/// entry is `m_rgCommands[m_nIndex]`; `m_nId` holds the OLE id until an OLE command map has
/// translated it.
class YEX_API COleCmdUI : public CCmdUI {
public:
    /// The array is not copied; it may be null, and then the operations record nothing.
    COleCmdUI(OLECMD* commands, ULONG count, const GUID* group);

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int state = 1) override;
    void SetText(const wchar_t* text) override;

    /// Asks the target about the current entry and sets its OLECMDF_SUPPORTED flag. A command
    /// that no OLE command map knows is reported unsupported and disabled without being routed.
    /// Returns whether a handler answered.
    virtual BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    /// What the caller asked for, OLECMDTEXTF_...; 0 when it wants no text.
    DWORD m_nTextFlags = 0;
    OLECMD* m_rgCommands;
    /// May be null.
    const GUID* m_pGroup;
    /// The last text that an update handler set.
    CString m_strText;

private:
    OLECMD* Current() const noexcept;
};

/// IOleCommandTarget::QueryStatus answered by the command routing of `target` (the in-place
/// frame of an active document, or whatever stands for it). Without a target every entry is
/// cleared.
YEX_API HRESULT YexQueryOleCommandStatus(OLECMD* commands, ULONG count, CCmdTarget* target,
                                         const GUID* group, OLECMDTEXT* text);

/// IOleCommandTarget::Exec carried out as an ordinary command of `target`.
YEX_API HRESULT YexExecOleCommand(DWORD oleId, CCmdTarget* target, const GUID* group, DWORD option);

/// The routing step of OLE command queries: looks the update object's command up in the
/// target's OLE command maps and writes the framework id into it. TRUE when one knew it.
YEX_API BOOL YexMapOleCommand(CCmdTarget* target, COleCmdUI* item);

} // namespace Ryk

/// In the body of a class that has an OLE command map. What follows it is private.
#define YEX_HANDLES_OLE_COMMANDS                                                                   \
    YEX_DETAIL_DECLARE_MAP(::Ryk::YEX_OLE_COMMAND_MAP_ENTRY, OleCommandMap)

/// In a source file: the class, then its entries.
#define YEX_OLE_COMMAND_MAP(...)                                                                   \
    YEX_DETAIL_DEFINE_MAP(::Ryk::YEX_OLE_COMMAND_MAP_ENTRY, OleCommandMap, OleCmd, __VA_ARGS__)
