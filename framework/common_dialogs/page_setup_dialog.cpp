// The page-setup dialog and the paint hook of its sample page.
#include <corvexwin/framework/print_dialogs.h>

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>

#include "framework/common_dialogs/common_dialog_state.h"
#include "framework/common_dialogs/device_names.h"
#include "framework/windows/creation/activation.h"

namespace Ryk {
namespace {

bool IsDrawingMessage(UINT message)
{
    // Relies on the drawing messages having consecutive numbers. WM_PSD_PAGESETUPDLG lies just
    // below the range and is handled apart, as its parameters mean something else.
    return message >= WM_PSD_FULLPAGERECT && message <= WM_PSD_YAFULLPAGERECT;
}

UINT_PTR PaintSteps(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The hook receives the sample page's window, whose parent is the dialog. When no
    // CPageSetupDialog is bound to that parent, the zero returned leaves the drawing to the
    // system.
    auto* dialog = dynamic_cast<CPageSetupDialog*>(CWnd::FromHandlePermanent(::GetParent(window)));
    if (!dialog)
        return 0;
    // Comes before the drawing messages of each repaint, with the paper size in the low word of
    // wParam and the flags in the high word.
    if (message == WM_PSD_PAGESETUPDLG) {
        return dialog->PreDrawPage(LOWORD(wParam), HIWORD(wParam),
                                   reinterpret_cast<PAGESETUPDLGW*>(lParam));
    }
    if (IsDrawingMessage(message)) {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        return dialog->OnDrawPage(dc, message, reinterpret_cast<RECT*>(lParam));
    }
    return 0;
}

} // namespace

YEX_DEFINE_CLASS(CPageSetupDialog)

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) : CCommonDialog(parent), m_psd{}
{
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.Flags = flags | PSD_ENABLEPAGESETUPHOOK | PSD_ENABLEPAGEPAINTHOOK;
    if (!YexSystemData.m_bNewShell && YexHasHelpHandler())
        m_psd.Flags |= PSD_SHOWHELP;
    m_psd.lpfnPageSetupHook = YexCommonDialogHook;
    m_psd.lpfnPagePaintHook = PaintHookProc;
}

int CPageSetupDialog::DoModal()
{
    // The owner field is passed by reference, so it is filled in before the system call reads the
    // record.
    return YexRunCommonDialog(*this, m_psd.hwndOwner, [&] { return PageSetupDlgW(&m_psd); });
}

DEVMODEW* CPageSetupDialog::GetDevMode() const
{
    // The block comes back locked, so the caller owes a GlobalUnlock on the handle for each
    // non-null result.
    return YexLockDevMode(m_psd.hDevMode);
}

CString CPageSetupDialog::GetDriverName() const
{
    return YexGetDeviceName(m_psd.hDevNames, DeviceName::Driver);
}

CString CPageSetupDialog::GetDeviceName() const
{
    return YexGetDeviceName(m_psd.hDevNames, DeviceName::Device);
}

CString CPageSetupDialog::GetPortName() const
{
    return YexGetDeviceName(m_psd.hDevNames, DeviceName::Output);
}

HDC CPageSetupDialog::CreatePrinterDC()
{
    // Each call makes a new device context, which the caller must delete; the result is null when
    // there are no device names.
    return YexCreateDCFromDevNames(m_psd.hDevNames, m_psd.hDevMode);
}

void CPageSetupDialog::GetMargins(RECT* margins, RECT* minimumMargins) const
{
    // Either pointer may be null. The units follow the record's flags: 1000 is one inch in
    // thousandths of an inch, but 10 millimetres in hundredths of a millimetre.
    if (margins)
        *margins = m_psd.rtMargin;
    if (minimumMargins)
        *minimumMargins = m_psd.rtMinMargin;
}

UINT CPageSetupDialog::PreDrawPage(WORD /*paper*/, WORD /*flags*/, PAGESETUPDLGW* /*setup*/)
{
    // Zero lets the drawing messages follow; an override that returns nonzero stops them for this
    // repaint.
    return 0;
}

UINT CPageSetupDialog::OnDrawPage(CDC* /*dc*/, UINT /*message*/, RECT* /*rect*/)
{
    // Zero lets the system draw this part of the sample; nonzero tells it that the override has
    // dealt with it.
    return 0;
}

UINT_PTR CALLBACK CPageSetupDialog::PaintHookProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    // The system's drawing of the sample page lies between here and the dialog.
    try {
        return PaintSteps(window, message, wParam, lParam);
    } catch (...) {
        return YexAnswerHookException(window, message, wParam, lParam);
    }
}

} // namespace Ryk
