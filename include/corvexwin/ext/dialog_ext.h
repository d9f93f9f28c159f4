// The extended dialog, and helpers for the controls of dialogs and pages.
//
// A CDialogExt exchanges its data twice: the framework's DoDataExchange, and DoDataExchangeExt
// with a separate validation pass before anything is saved. After every command and
// notification it refreshes its controls through UpdateControls, unless its update lock holds.
#pragma once

#include <corvexwin/framework/dialog.h>

#include <corvex/geometry.h>
#include <corvex/unicode_string.h>

namespace Ryk {
class CComboBox;
class CListBox;
} // namespace Ryk

class CDataExchangeExt;

/// One button of a radio group and the value it stands for. A group is an array of these ended
/// by {0, 0}; the value -1 stands for no button and is not used by a record.
struct CRadioButtonData {
    int buttonId;
    int buttonValue;
};

class YEX_API CDialogExt : public Ryk::CDialog {
    YEX_EXPORTED_CLASS(CDialogExt, Ryk::CDialog)
    YEX_HANDLES_MESSAGES

public:
    explicit CDialogExt(UINT templateId, Ryk::CWnd* parent = nullptr);
    explicit CDialogExt(const wchar_t* templateName, Ryk::CWnd* parent = nullptr);
    ~CDialogExt() override;

    // Data exchange.

    /// The framework's exchange and, when that succeeds, the extended one; saving validates
    /// everything before it saves anything.
    BOOL UpdateDataExt(BOOL save);
    /// The extended validation pass alone. FALSE when a check failed; its control has the focus.
    BOOL ValidateDataExt();

    /// Returns the previous lock.
    BOOL SetUpdateLock(BOOL lock);
    BOOL IsUpdateLocked() const { return m_bUpdateLock; }

    // Help.

    /// The topic, or without one the template's name; empty for an integer template id.
    Cvx::CUnicodeString GetHelpTopic() const;
    void SetHelpTopic(const Cvx::CUnicodeString& topic);
    /// The caption's help button and F1. For a window made afterwards.
    void EnableContextHelp(BOOL enable);
    /// Help for each control: the caption's button enters the system's help mode, and right
    /// clicks show help.
    void EnableContextHelpDetails(BOOL enable);

    // Controls of this dialog; see the free functions of the same names.

    Ryk::CWnd* GetSafeDlgItem(int id) const;
    void EnableChild(int id, BOOL enable);
    void ShowChild(int id, BOOL show);
    Cvx::CUnicodeString GetControlText(int id) const;
    void SetControlText(int id, const Cvx::CUnicodeString& text);
    int GetRadioValue(const CRadioButtonData* group) const;
    void SetRadioValue(int value, const CRadioButtonData* group);
    /// Makes the button the default one, unless a push button has the focus.
    void SetDefPushButton(int id);

    /// Moves the window's top-left corner there, keeping its size, inside the work area. An empty
    /// rectangle changes nothing.
    static void RestorePosition(Ryk::CWnd* window, const Cvx::CRect& rect);

    // Handlers of the dialog's map.

    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(Ryk::CWnd* window, Cvx::CPoint point);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnDestroy();

    /// Disables the real top-level window too, when the parent is a child window.
    int DoModal() override;
    BOOL OnInitDialog() override;
    /// Ends with IDOK only when both exchanges succeed.
    void OnOK() override;

    /// The caption's help button; also the handler of WM_SYSCOMMAND.
    virtual void OnSysCommand(UINT command, LPARAM lParam);

protected:
    /// No template yet.
    CDialogExt() noexcept;

    /// A list of DDXX_ calls; the base does nothing.
    virtual void DoDataExchangeExt(CDataExchangeExt* exchange);
    /// Enables, shows and fills controls from the dialog's state; the base does nothing.
    virtual void UpdateControls();
    /// Called with the window rectangle, in screen coordinates, when the window is destroyed.
    virtual void SaveScreenRect(const Cvx::CRect& rect);
    /// TRUE with a rectangle to restore; the base gives FALSE.
    virtual BOOL LoadScreenRect(Cvx::CRect& rect);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    BOOL updateOnlyExtData(BOOL save);
    void RefreshAfter(HWND window);

    BOOL m_bUpdateLock = TRUE;
    BOOL m_bContextHelp = TRUE;
    BOOL m_bContextHelpDetails = FALSE;
    Cvx::CUnicodeString m_strHelpTopic;
};

// Controls of a window. A null window or a missing control is an internal error, after which
// these change nothing.

/// The highest window that is reached from `window` through enabled parents and owners; for
/// null, from the main window's last active popup. Null when there is none.
YEX_API HWND LumiGetTopParent(Ryk::CWnd* window);

/// The child object, or null after the internal error.
YEX_API Ryk::CWnd* GetSafeDlgItem(const Ryk::CWnd* window, int id);
YEX_API void EnableChild(Ryk::CWnd* window, int id, BOOL enable);
YEX_API void ShowChild(Ryk::CWnd* window, int id, BOOL show);
YEX_API Cvx::CUnicodeString GetControlText(const Ryk::CWnd* window, int id);
/// Sets the text only when it differs, so that the control does not flicker.
YEX_API void SetControlText(Ryk::CWnd* window, int id, const Cvx::CUnicodeString& text);

/// The value of the first checked button of the group; -1 when none is checked.
YEX_API int GetRadioValueSafe(const Ryk::CWnd* window, const CRadioButtonData* group);
/// The same; no checked button is an internal error.
YEX_API int GetRadioValue(const Ryk::CWnd* window, const CRadioButtonData* group);
/// Checks the button of the value and unchecks the others. FALSE when no button has the value;
/// all are unchecked then.
YEX_API BOOL SetRadioValueSafe(Ryk::CWnd* window, int value, const CRadioButtonData* group);
/// The same; a value without a button is an internal error.
YEX_API void SetRadioValue(Ryk::CWnd* window, int value, const CRadioButtonData* group);

// Combo boxes of the drop-down-list style, and list boxes, whose items carry data. The data -1
// stands for no item.

YEX_API void AddComboValue(Ryk::CComboBox* box, DWORD data, const wchar_t* text);
/// -1 clears the selection and gives TRUE; data that no item has clears it and gives FALSE.
YEX_API BOOL SetComboValue(Ryk::CComboBox* box, DWORD data);
YEX_API DWORD GetComboValue(Ryk::CComboBox* box);
/// A drop-down list selects the item of that text, or none; other combo boxes take the text.
YEX_API void SetComboText(Ryk::CComboBox* box, const Cvx::CUnicodeString& text);
/// A drop-down list gives the selected item's text; no selection is an internal error.
YEX_API Cvx::CUnicodeString GetComboText(Ryk::CComboBox* box);
YEX_API void AddListValue(Ryk::CListBox* box, DWORD data, const wchar_t* text);
YEX_API BOOL SetListValue(Ryk::CListBox* box, DWORD data);
YEX_API DWORD GetListValue(Ryk::CListBox* box);
/// No selection is an internal error.
YEX_API Cvx::CUnicodeString GetListText(Ryk::CListBox* box);

// Small window queries.

YEX_API Cvx::CUnicodeString GetClassNameW(const Ryk::CWnd* window);
YEX_API Cvx::CUnicodeString GetWindowTextW(Ryk::CWnd* window);
YEX_API Cvx::CSize GetClientSize(Ryk::CWnd* window);
/// In screen coordinates.
YEX_API Cvx::CRect GetWindowRect(Ryk::CWnd* window);
