// Printing: the current printer, a view's print job, the print command and the status dialog.
// The job is prepared for the view, the command runs it, and the dialog has its abort procedure.
//
// The application and view classes enter no print commands in their maps: applications route
// their print, print-direct and print-setup commands to these functions from their own handlers.
#pragma once

#include <corvexwin/framework/dialog.h>

#include <commdlg.h>

namespace Ryk {

class CDC;
class CPrintDialog;
class CView;
class CWinApp;
struct CPrintJobInfo;

// The application's current printer: m_hDevNames and m_hDevMode of the application.

/// Follows a change of the system's default printer when the stored printer is the default one;
/// with `forceDefaults`, or without a stored printer, takes the default printer.
YEX_API void YexUpdatePrinterSelection(CWinApp& application, BOOL forceDefaults);
/// Gives the record the stored printer's handles, which stay the application's. FALSE when there
/// is no printer at all.
YEX_API BOOL YexGetPrinterDeviceDefaults(CWinApp& application, PRINTDLGW* record);
/// Runs the dialog on the stored printer and keeps what the user chose. A printer that vanished
/// or changed is forgotten and the dialog shown again. Returns the dialog's result.
YEX_API int YexDoPrintDialog(CWinApp& application, CPrintDialog* dialog);
/// The print-setup command.
YEX_API void YexFilePrintSetup(CWinApp& application);
/// Takes ownership of both handles; with `freeOld`, frees the stored ones that they replace.
YEX_API void YexSelectPrinter(CWinApp& application, HGLOBAL devNames, HGLOBAL devMode,
                              BOOL freeOld = TRUE);
/// Attaches a new DC of the stored printer to the object, deleting one it held. FALSE when none
/// can be made.
YEX_API BOOL YexCreatePrinterDC(CWinApp& application, CDC& dc);

/// The status dialog of a running print job, with its Cancel button. Modeless.
class YEX_API CPrintingDialog : public CDialog {
public:
    /// Creates the window, and clears the user-abort flag.
    explicit CPrintingDialog(CWnd* parent);

    BOOL OnInitDialog() override;
    /// Sets the user-abort flag.
    void OnCancel() override;
};

/// The process's user-abort flag of print jobs: set by the printing dialog's Cancel, cleared when
/// a dialog is made and when a job record is destroyed.
YEX_API BOOL& YexPrintUserAbort();

/// The abort procedure of print jobs: lets the thread's waiting messages through until the user
/// cancels. FALSE once the user has cancelled or the quit message came.
YEX_API BOOL CALLBACK YexPrintAbortProc(HDC dc, int code);

} // namespace Ryk
