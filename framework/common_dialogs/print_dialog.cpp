// The print dialog and its printer set-up dialog.
#include <corvexwin/framework/print_dialogs.h>

#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>

#include "framework/common_dialogs/common_dialog_state.h"
#include "framework/common_dialogs/device_names.h"

#include <dlgs.h>
#include <memory>

namespace Ryk {
namespace {

constexpr UINT PrintHelpId = 0x7008;
constexpr UINT PrintSetupHelpId = 0x7009;
constexpr UINT SetupButton = psh1;

} // namespace

YEX_DEFINE_CLASS(CPrintDialog)

YEX_MESSAGE_MAP(CPrintDialog, On::Command<&CPrintDialog::OnPrintSetup>(SetupButton))

CPrintDialog::CPrintDialog(BOOL setupOnly, DWORD flags, CWnd* parent)
    : CCommonDialog(parent), m_pd(m_pdOwn), m_pdOwn{}
{
    // m_pd is a reference, bound here to the object's own m_pdOwn.
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = flags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    if (!YexSystemData.m_bNewShell && YexHasHelpHandler())
        m_pd.Flags |= PD_SHOWHELP;
    m_pd.lpfnPrintHook = YexCommonDialogHook;
    m_pd.lpfnSetupHook = YexCommonDialogHook;
    if (setupOnly) {
        m_nIDHelp = PrintSetupHelpId;
        m_pd.Flags |= PD_PRINTSETUP;
    } else {
        m_nIDHelp = PrintHelpId;
        m_pd.Flags |= PD_RETURNDC;
    }
    // Cleared last, so a caller's flag cannot turn the requested device context into an
    // information context.
    m_pd.Flags &= ~PD_RETURNIC;
}

// Works directly on another dialog's record, which must outlive this object. Flags and hooks are
// taken as they stand there.
CPrintDialog::CPrintDialog(PRINTDLGW& record) : CCommonDialog(nullptr), m_pd(record), m_pdOwn{} {}

int CPrintDialog::DoModal()
{
    return YexRunCommonDialog(*this, m_pd.hwndOwner, [&] { return PrintDlgW(&m_pd); });
}

BOOL CPrintDialog::GetDefaults()
{
    // With this flag PrintDlgW shows no dialog and just fills in the default printer. It fails
    // unless hDevMode and hDevNames are both null beforehand.
    m_pd.Flags |= PD_RETURNDEFAULT;
    return PrintDlgW(&m_pd);
}

HDC CPrintDialog::CreatePrinterDC()
{
    // The record and the caller hold the same handle, so it must be deleted only once.
    m_pd.hDC = YexCreateDCFromDevNames(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // With this flag the count is in the DEVMODE and nCopies does not carry it; without a DEVMODE
    // nCopies is the fallback.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        if (const DEVMODEW* mode = GetDevMode())
            return mode->dmCopies;
    }
    return m_pd.nCopies;
}

DEVMODEW* CPrintDialog::GetDevMode() const
{
    return YexLockDevMode(m_pd.hDevMode);
}

CString CPrintDialog::GetDriverName() const
{
    return YexGetDeviceName(m_pd.hDevNames, DeviceName::Driver);
}

CString CPrintDialog::GetDeviceName() const
{
    return YexGetDeviceName(m_pd.hDevNames, DeviceName::Device);
}

CString CPrintDialog::GetPortName() const
{
    return YexGetDeviceName(m_pd.hDevNames, DeviceName::Output);
}

CPrintDialog* CPrintDialog::CreateSetupDialog()
{
    // Shares this dialog's record, so a printer chosen in the set-up dialog is at once the print
    // dialog's too. The caller owns the result.
    auto* setup = new CPrintDialog(m_pd);
    setup->m_pParentWnd = m_pParentWnd;
    setup->m_nIDHelp = PrintSetupHelpId;
    return setup;
}

void CPrintDialog::OnPrintSetup()
{
    // Default lets the system open its set-up dialog, and the creation hook binds that window to
    // this object. Locals are destroyed in reverse order, so the hook is off before the object is
    // deleted.
    const std::unique_ptr<CPrintDialog> setup(CreateSetupDialog());
    YexHookWindowCreate(setup.get());
    const CScopeExit unhook([] { YexUnhookWindowCreate(); });
    Default();
}

} // namespace Ryk
