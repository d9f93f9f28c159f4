// The common dialogs' base and hook, and the colour, font and find-replace dialogs.
// They are the system's common dialogs as dialog objects. The file dialog is in file_dialog.h,
// the printing ones in print_dialogs.h.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/dialog.h>

#include <commdlg.h>
#include <richedit.h>

namespace Ryk {

class CDC;

/// The common dialogs' registered messages, registered at each WM_INITDIALOG of one of them.
extern YEX_API UINT YexLBSelChangedMessage;
extern YEX_API UINT YexShareViolationMessage;
extern YEX_API UINT YexFileNameOKMessage;
extern YEX_API UINT YexColorOKMessage;
extern YEX_API UINT YexHelpMessage;
extern YEX_API UINT YexSetRGBColorMessage;

/// The hook procedure of every common dialog of the library: binds the system's dialog to its
/// object and hands the dialog's registered messages to it. No exception leaves it.
YEX_API UINT_PTR CALLBACK YexCommonDialogHook(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);

/// The base of the common dialogs, which the system's common-dialog library shows.
class YEX_API CCommonDialog : public CDialog {
    YEX_DERIVED_CLASS(CCommonDialog, CDialog)
    YEX_HANDLES_MESSAGES

public:
    /// The system makes the window, so the dialog has no template of its own (id 0).
    explicit CCommonDialog(CWnd* parent) : CDialog(0U, parent) {}
    ~CCommonDialog() override;

    /// Saves and validates the controls; the system's dialog then closes itself.
    void OnOK() override;
    void OnCancel() override;

    BOOL OnHelpInfo(HELPINFO* info);
};

class YEX_API CColorDialog : public CCommonDialog {
    YEX_EXPORTED_CLASS(CColorDialog, CCommonDialog)
    YEX_HANDLES_MESSAGES

public:
    /// An initial colour of 0 leaves the system's choice.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    int DoModal() override;

    /// Only while the dialog is open.
    void SetCurrentColor(COLORREF colour);
    /// The sixteen custom colours that every colour dialog of the process shares. Raises
    /// Cvx::CMemoryException when they cannot be made.
    static COLORREF* GetSavedCustomColors();

    /// Nonzero refuses the colour that the user chose.
    virtual BOOL OnColorOK();

    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);

    CHOOSECOLORW m_cc;
};
static_assert(sizeof(CHOOSECOLORW) == 36);

class YEX_API CFontDialog : public CCommonDialog {
    YEX_EXPORTED_CLASS(CFontDialog, CCommonDialog)

public:
    /// A given font receives the chosen one too; a printer DC offers the printer's fonts.
    explicit CFontDialog(LOGFONTW* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printerDC = nullptr, CWnd* parent = nullptr);
    /// Starts from a rich edit control's character format.
    CFontDialog(const CHARFORMATA& format, DWORD flags = CF_SCREENFONTS, CDC* printerDC = nullptr,
                CWnd* parent = nullptr);

    int DoModal() override;

    /// While the dialog is open, the font it shows.
    void GetCurrentFont(LOGFONTW* font);
    CString GetFaceName() const;
    /// Fills what the dialog let the user choose; the size field stays the caller's.
    void GetCharFormat(CHARFORMATA& format) const;

    CHOOSEFONTW m_cf;
    LOGFONTW m_lf;

protected:
    /// Fills the own font from the format and returns the flags that the format asks for.
    DWORD CharFormatToLogFont(const CHARFORMATA& format);

    static constexpr int StyleNameLength = 64;
    wchar_t m_szStyleName[StyleNameLength];

private:
    void Prepare(DWORD flags, CDC* printerDC);
};
static_assert(sizeof(CHOOSEFONTW) == 60);

/// The modeless find and replace dialog. Allocate it on the heap: it deletes itself when its
/// window goes.
class YEX_API CFindReplaceDialog : public CCommonDialog {
    YEX_EXPORTED_CLASS(CFindReplaceDialog, CCommonDialog)

public:
    CFindReplaceDialog();

    /// A null parent stands for the main window. After FALSE the object no longer exists.
    BOOL Create(BOOL findOnly, const wchar_t* findWhat, const wchar_t* replaceWith = nullptr,
                DWORD flags = FR_DOWN, CWnd* parent = nullptr);

    /// The dialog whose record the find-replace message's long parameter points at.
    static CFindReplaceDialog* FromFindReplaceParam(LPARAM lParam);

    CString GetFindWhat() const;
    CString GetReplaceWith() const;

    void PostNcDestroy() override;

    FINDREPLACEW m_fr;

protected:
    static constexpr int TextLength = 128;
    wchar_t m_szFindWhat[TextLength];
    wchar_t m_szReplaceWith[TextLength];
};
static_assert(sizeof(FINDREPLACEW) == 40);

} // namespace Ryk
