// The window calls that go to a hosted control's site, or to a host's control container, when
// the object has one, and otherwise to the system.
#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/olectl/occ_manager.h>

namespace Ryk {

// Dialog items. TODO(olectl): each of these asks the control container when the window has one.

void CWnd::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkedId)
{
    ::CheckRadioButton(m_hWnd, firstId, lastId, checkedId);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

HWND CWnd::GetDlgItem(int id, HWND* window) const
{
    *window = ::GetDlgItem(m_hWnd, id);
    return *window;
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

int CWnd::GetDlgItemText(int id, wchar_t* buffer, int capacity) const
{
    return static_cast<int>(::GetDlgItemTextW(m_hWnd, id, buffer, capacity));
}

namespace {

int ReadWindowText(HWND window, CString& text)
{
    const int length = ::GetWindowTextLengthW(window);
    ::GetWindowTextW(window, text.GetBuffer(length), length + 1);
    // The text may have become shorter meanwhile.
    text.ReleaseBuffer();
    return text.GetLength();
}

} // namespace

int CWnd::GetDlgItemText(int id, CString& text) const
{
    text.Empty();
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item)
        return 0;
    return ReadWindowText(item, text);
}

void CWnd::SetDlgItemText(int id, const wchar_t* text)
{
    ::SetDlgItemTextW(m_hWnd, id, text);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
}

BOOL CWnd::OnAmbientProperty(COleControlSite* /*site*/, DISPID /*member*/, VARIANT* /*value*/)
{
    // TODO(olectl): the control container's ambient property (GetAmbientProp).
    return FALSE;
}

BOOL CWnd::IsDialogMessage(MSG* message)
{
    COccManager* manager = YexGetModuleState()->m_pControlManager;
    if (manager && (m_nFlags & WndFlag::HostsDialogControls))
        return manager->IsDialogMessage(this, message);
    return ::IsDialogMessageW(m_hWnd, message);
}

// Window operations. TODO(olectl): each of these goes to the control site when the object
// stands for a hosted control.

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyle(m_hWnd, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleEx(m_hWnd, remove, add, flags);
}

void CWnd::SetWindowText(const wchar_t* text)
{
    ::SetWindowTextW(m_hWnd, text);
}

int CWnd::GetWindowText(wchar_t* buffer, int capacity) const
{
    return ::GetWindowTextW(m_hWnd, buffer, capacity);
}

int CWnd::GetWindowText(CString& text) const
{
    return ReadWindowText(m_hWnd, text);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int id)
{
    return static_cast<int>(SetWindowLongW(m_hWnd, GWL_ID, id));
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter->GetSafeHwnd(), x, y, width, height, flags);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

int CWnd::ScrollWindowEx(int dx, int dy, const RECT* scroll, const RECT* clip, CRgn* update,
                         RECT* updateRect, UINT flags)
{
    auto* region = static_cast<HRGN>(update ? update->GetSafeHandle() : nullptr);
    const int result = ::ScrollWindowEx(m_hWnd, dx, dy, scroll, clip, region, updateRect, flags);
    // TODO(olectl): with SW_SCROLLCHILDREN, the control container moves its sites too.
    return result;
}

// A hosted control's automation. TODO(olectl): each of these goes to the control site.

IUnknown* CWnd::GetControlInterface()
{
    return nullptr;
}

void CWnd::InvokeHelper(DISPID /*member*/, WORD /*flags*/, VARTYPE /*resultType*/, void* /*result*/,
                        const BYTE* /*parameterTypes*/, ...)
{}

void CWnd::GetProperty(DISPID /*member*/, VARTYPE /*type*/, void* /*result*/) const {}

void CWnd::SetProperty(DISPID /*member*/, VARTYPE /*type*/, ...) {}

IUnknown* CWnd::GetDataSourceCursor()
{
    return nullptr;
}

void CWnd::BindDefaultProperty(DISPID /*member*/, VARTYPE /*type*/, const wchar_t* /*column*/,
                               CWnd* /*dataSource*/)
{}

void CWnd::BindProperty(DISPID /*member*/, CWnd* /*dataSource*/) {}

COleControlSite* CWnd::AttachControlSite(CWnd* /*parent*/)
{
    return m_pControlSite;
}

void CWnd::AttachControlSite(CHandleTable* /*table*/) {}

} // namespace Ryk
