// A module's control manager: the factory of the containers and sites that host ActiveX controls,
// the entry of their events into the event-sink maps, and the dialog code's helper for templates
// that hold controls.
#pragma once

#include <corvexwin/core/local_values.h>
#include <corvexwin/framework/cmd_target.h>

namespace Ryk {

class COleControlContainer;
class COleControlSite;
class CWnd;
struct YEX_CONTROL_EVENT;
struct YEX_CONTROL_DIALOG_INFO;

/// Installed in a module state by YexEnableControlContainer. A derived manager may make
/// containers and sites of derived classes.
class YEX_API COccManager : public CNoTrackObject {
public:
    COccManager() = default;
    ~COccManager() override;

    /// Calls the target's event-sink handler for the event, or with `handlerInfo` only says
    /// whether it has one. FALSE when nothing handled it.
    virtual BOOL OnEvent(CCmdTarget* target, UINT id, YEX_CONTROL_EVENT* event,
                         YEX_CMDHANDLERINFO* handlerInfo);
    /// A new container for the window, which owns it. Raises Cvx::CMemoryException.
    virtual COleControlContainer* CreateContainer(CWnd* window);
    /// A new, empty site, which the container owns once its control exists. Raises
    /// Cvx::CMemoryException.
    virtual COleControlSite* CreateSite(COleControlContainer* container);

    // Dialog templates with controls (dialog_controls.h).

    /// Fills the record and gives the template to create the dialog from: one without the
    /// control items, or the source when it has none. Null when the record cannot be made;
    /// raises Cvx::CMemoryException when the reduced template cannot be.
    virtual const DLGTEMPLATE* PreCreateDialog(YEX_CONTROL_DIALOG_INFO* info,
                                               const DLGTEMPLATE* dialogTemplate);
    /// Frees what PreCreateDialog put into the record.
    virtual void PostCreateDialog(YEX_CONTROL_DIALOG_INFO* info);
    /// The template without its control items, in GlobalAlloc memory, and in `items` one entry
    /// for each item: its address for a control, null for another, then DialogItemsEnd. Null
    /// when the template has no control. Raises Cvx::CMemoryException when the copy cannot be
    /// had, for a dialog without its controls would be a broken one.
    virtual DLGTEMPLATE* SplitDialogTemplate(const DLGTEMPLATE* dialogTemplate, const BYTE** items);
    /// Creates the controls of a dialog that PreCreateDialog has split, from its initialisation
    /// data (null: none). FALSE when one of them cannot be created.
    virtual BOOL CreateDlgControls(CWnd* dialog, const BYTE* initData,
                                   YEX_CONTROL_DIALOG_INFO* info);
    /// The same with the dialog-initialisation resource of that name; no resource, no data.
    virtual BOOL CreateDlgControls(CWnd* dialog, const wchar_t* initName,
                                   YEX_CONTROL_DIALOG_INFO* info);
    /// The dialog's keyboard handling, which also reaches its controls. TRUE when the message
    /// was handled.
    virtual BOOL IsDialogMessage(CWnd* dialog, MSG* message);
};

} // namespace Ryk
