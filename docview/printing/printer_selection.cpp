// The application's current printer: following the default printer, the print and print-setup
// dialogs with recovery from a vanished printer, and DCs of the stored printer.
#include <corvexwin/docview/printing.h>

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/framework/win_app.h>

#include <utility>

namespace Ryk {
namespace {

constexpr DWORD SetupFlags =
    PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE;

/// The default printer's handles, which the caller owns; both null when there is none.
struct DefaultPrinter {
    HGLOBAL devNames = nullptr;
    HGLOBAL devMode = nullptr;
};

DefaultPrinter AskDefaultPrinter()
{
    CPrintDialog dialog(TRUE, SetupFlags);
    dialog.GetDefaults();
    return {dialog.m_pd.hDevNames, dialog.m_pd.hDevMode};
}

void FreeStored(CWinApp& application)
{
    application.m_hDevNames = YexGlobalUnlockAndFree(application.m_hDevNames);
    application.m_hDevMode = YexGlobalUnlockAndFree(application.m_hDevMode);
}

void Store(CWinApp& application, DefaultPrinter printer)
{
    FreeStored(application);
    application.m_hDevNames = printer.devNames;
    application.m_hDevMode = printer.devMode;
}

bool ChoseExplicitly(HGLOBAL devNames)
{
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames));
    const bool explicitly = names && (names->wDefault & DN_DEFAULTPRN) == 0;
    ::GlobalUnlock(devNames);
    return explicitly;
}

bool SamePrinter(HGLOBAL stored, HGLOBAL current)
{
    PRINTDLGW storedRecord{};
    storedRecord.hDevNames = stored;
    PRINTDLGW currentRecord{};
    currentRecord.hDevNames = current;
    const CPrintDialog storedPrinter(storedRecord);
    const CPrintDialog currentPrinter(currentRecord);
    return ::lstrcmpW(storedPrinter.GetDriverName(), currentPrinter.GetDriverName()) == 0 &&
           ::lstrcmpW(storedPrinter.GetDeviceName(), currentPrinter.GetDeviceName()) == 0 &&
           ::lstrcmpW(storedPrinter.GetPortName(), currentPrinter.GetPortName()) == 0;
}

/// The errors of a dialog whose stored printer is gone or no longer matches.
bool PrinterVanished(DWORD error)
{
    return error == PDERR_PRINTERNOTFOUND || error == PDERR_DNDMMISMATCH ||
           error == PDERR_DEFAULTDIFFERENT;
}

} // namespace

void YexUpdatePrinterSelection(CWinApp& application, BOOL forceDefaults)
{
    if (forceDefaults || !application.m_hDevNames) {
        Store(application, AskDefaultPrinter());
        return;
    }
    if (ChoseExplicitly(application.m_hDevNames))
        return;
    const DefaultPrinter current = AskDefaultPrinter();
    if (!current.devNames) {
        ::GlobalFree(current.devMode);
        FreeStored(application);
        return;
    }
    if (SamePrinter(application.m_hDevNames, current.devNames)) {
        YexGlobalUnlockAndFree(current.devNames);
        YexGlobalUnlockAndFree(current.devMode);
        return;
    }
    Store(application, current);
}

BOOL YexGetPrinterDeviceDefaults(CWinApp& application, PRINTDLGW* record)
{
    YexUpdatePrinterSelection(application, application.m_hDevNames == nullptr);
    if (!application.m_hDevNames)
        return FALSE;
    record->hDevNames = application.m_hDevNames;
    record->hDevMode = application.m_hDevMode;
    ::GlobalUnlock(record->hDevNames);
    ::GlobalUnlock(record->hDevMode);
    return TRUE;
}

int YexDoPrintDialog(CWinApp& application, CPrintDialog* dialog)
{
    YexUpdatePrinterSelection(application, FALSE);
    PRINTDLGW& record = dialog->m_pd;
    record.hDevMode = application.m_hDevMode;
    record.hDevNames = application.m_hDevNames;
    int result = dialog->DoModal();
    while (result != IDOK) {
        // A failed dialog answers IDCANCEL too: only the extended error tells it from the user's
        // cancel.
        const DWORD error = ::CommDlgExtendedError();
        if (error == 0)
            break;
        if (!PrinterVanished(error) || (!record.hDevNames && !record.hDevMode))
            return result;
        record.hDevNames = YexGlobalUnlockAndFree(record.hDevNames);
        record.hDevMode = YexGlobalUnlockAndFree(record.hDevMode);
        application.m_hDevNames = nullptr;
        application.m_hDevMode = nullptr;
        result = dialog->DoModal();
    }
    application.m_hDevMode = record.hDevMode;
    application.m_hDevNames = record.hDevNames;
    return result;
}

void YexFilePrintSetup(CWinApp& application)
{
    CPrintDialog dialog(TRUE, SetupFlags);
    YexDoPrintDialog(application, &dialog);
}

void YexSelectPrinter(CWinApp& application, HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld)
{
    if (freeOld) {
        if (application.m_hDevNames && application.m_hDevNames != devNames)
            ::GlobalFree(application.m_hDevNames);
        if (application.m_hDevMode && application.m_hDevMode != devMode)
            ::GlobalFree(application.m_hDevMode);
    }
    application.m_hDevNames = devNames;
    application.m_hDevMode = devMode;
}

BOOL YexCreatePrinterDC(CWinApp& application, CDC& dc)
{
    const HDC printer = YexCreateDCFromDevNames(application.m_hDevNames, application.m_hDevMode);
    if (!printer)
        return FALSE;
    if (dc.m_hOutputDC)
        ::DeleteDC(dc.Detach());
    dc.Attach(printer);
    return TRUE;
}

void CWinApp::UpdatePrinterSelection(BOOL forceDefaults)
{
    YexUpdatePrinterSelection(*this, forceDefaults);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGW* record)
{
    return YexGetPrinterDeviceDefaults(*this, record);
}

int CWinApp::DoPrintDialog(CPrintDialog* dialog)
{
    return YexDoPrintDialog(*this, dialog);
}

void CWinApp::SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld)
{
    YexSelectPrinter(*this, devNames, devMode, freeOld);
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    return YexCreatePrinterDC(*this, dc);
}

void CWinApp::OnFilePrintSetup()
{
    YexFilePrintSetup(*this);
}

} // namespace Ryk
