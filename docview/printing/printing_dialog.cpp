// The status dialog of a print job and the abort procedure that keeps its Cancel button alive.
#include <corvexwin/docview/printing.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

BOOL PumpWaitingMessages()
{
    CWinThread* thread = YexGetThread();
    MSG message{};
    while (!YexPrintUserAbort() && ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!thread->PumpMessage())
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL& YexPrintUserAbort()
{
    return YexGetWindowSystemState()->m_bUserAbort;
}

CPrintingDialog::CPrintingDialog(CWnd* parent)
{
    Create(YEX_DLG_PRINTING, parent);
    YexPrintUserAbort() = FALSE;
}

BOOL CPrintingDialog::OnInitDialog()
{
    SetWindowText(YexGetAppName());
    CenterWindow();
    return CDialog::OnInitDialog();
}

void CPrintingDialog::OnCancel()
{
    YexPrintUserAbort() = TRUE;
    CDialog::OnCancel();
}

BOOL CALLBACK YexPrintAbortProc(HDC /*dc*/, int /*code*/)
{
    // The spooler calls this: no exception may pass into it.
    try {
        if (!PumpWaitingMessages())
            return FALSE;
    } catch (CException* exception) {
        exception->Delete();
        return FALSE;
    }
    return !YexPrintUserAbort();
}

} // namespace Ryk
