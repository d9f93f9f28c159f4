// The page-setup and print dialogs, and printer DCs from their device blocks.
#pragma once

#include <corvexwin/framework/common_dialogs.h>

namespace Ryk {

class YEX_API CPageSetupDialog : public CCommonDialog {
    YEX_EXPORTED_CLASS(CPageSetupDialog, CCommonDialog)

public:
    explicit CPageSetupDialog(DWORD flags = PSD_MARGINS | PSD_INWININIINTLMEASURE,
                              CWnd* parent = nullptr);

    int DoModal() override;

    /// Locked and left locked; null without one.
    DEVMODEW* GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    /// Null when the record names no printer. The DC is the caller's.
    HDC CreatePrinterDC();
    /// Either may be null.
    void GetMargins(RECT* margins, RECT* minimumMargins) const;

    // Overridables, in this order.

    /// Before the system draws the sample page; nonzero draws nothing.
    virtual UINT PreDrawPage(WORD paper, WORD flags, PAGESETUPDLGW* setup);
    /// For each part of the sample page; nonzero means drawn.
    virtual UINT OnDrawPage(CDC* dc, UINT message, RECT* rect);

    /// The paint hook of every page-setup dialog of the library. No exception leaves it.
    static UINT_PTR CALLBACK PaintHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    PAGESETUPDLGW m_psd;
};
static_assert(sizeof(PAGESETUPDLGW) == 84);

class YEX_API CPrintDialog : public CCommonDialog {
    YEX_EXPORTED_CLASS(CPrintDialog, CCommonDialog)
    YEX_HANDLES_MESSAGES

public:
    /// `setupOnly` asks for the printer set-up dialog, otherwise the print dialog returns a DC.
    explicit CPrintDialog(BOOL setupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                        PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* parent = nullptr);
    /// Works on the caller's record, which must outlive the object.
    explicit CPrintDialog(PRINTDLGW& record);

    int DoModal() override;
    /// The default printer, without showing anything. FALSE when there is none.
    BOOL GetDefaults();

    /// Stores the DC in the record and returns it; null when the record names no printer.
    HDC CreatePrinterDC();
    int GetCopies() const;
    /// Locked and left locked; null without one.
    DEVMODEW* GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;

    /// The set-up dialog that the Setup button shows. Raises Cvx::CMemoryException.
    virtual CPrintDialog* CreateSetupDialog();

    void OnPrintSetup();

    /// The record in use: the own one, or the caller's.
    PRINTDLGW& m_pd;

private:
    PRINTDLGW m_pdOwn;
};
static_assert(sizeof(PRINTDLGW) == 66);

/// A DC for the printer that the blocks name; null without DEVNAMES or when it cannot be locked.
YEX_API HDC YexCreateDCFromDevNames(HGLOBAL devNames, HGLOBAL devMode);

} // namespace Ryk
