// The window calls that go to a hosted control's site, or to a host's control container, when
// the object has one, and otherwise to the system.
#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/data_source_control.h>
#include <corvexwin/olectl/occ_manager.h>
#include <cstdint>

namespace Ryk {

// Dialog items.

void CWnd::CheckDlgButton(int id, UINT check)
{
    if (m_pControlContainer)
        m_pControlContainer->CheckDlgButton(id, check);
    else
        ::CheckDlgButton(m_hWnd, id, check);
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkedId)
{
    if (m_pControlContainer)
        m_pControlContainer->CheckRadioButton(firstId, lastId, checkedId);
    else
        ::CheckRadioButton(m_hWnd, firstId, lastId, checkedId);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    if (m_pControlContainer)
        return m_pControlContainer->IsDlgButtonChecked(id);
    return ::IsDlgButtonChecked(m_hWnd, id);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (m_pControlContainer)
        return m_pControlContainer->GetDlgItem(id);
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

HWND CWnd::GetDlgItem(int id, HWND* window) const
{
    if (m_pControlContainer)
        m_pControlContainer->GetDlgItem(id, window);
    else
        *window = ::GetDlgItem(m_hWnd, id);
    return *window;
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    if (m_pControlContainer)
        return m_pControlContainer->GetDlgItemInt(id, translated, isSigned);
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    if (m_pControlContainer)
        m_pControlContainer->SetDlgItemInt(id, value, isSigned);
    else
        ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

int CWnd::GetDlgItemText(int id, wchar_t* buffer, int capacity) const
{
    if (m_pControlContainer)
        return m_pControlContainer->GetDlgItemText(id, buffer, capacity);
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
    CWnd* item = GetDlgItem(id);
    if (!item)
        return 0;
    return item->GetWindowText(text);
}

void CWnd::SetDlgItemText(int id, const wchar_t* text)
{
    if (m_pControlContainer)
        m_pControlContainer->SetDlgItemText(id, text);
    else
        ::SetDlgItemTextW(m_hWnd, id, text);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pControlContainer)
        return m_pControlContainer->SendDlgItemMessage(id, message, wParam, lParam);
    return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
}

BOOL CWnd::OnAmbientProperty(COleControlSite* site, DISPID member, VARIANT* value)
{
    return m_pControlContainer && m_pControlContainer->GetAmbientProp(site, member, value);
}

BOOL CWnd::IsDialogMessage(MSG* message)
{
    COccManager* manager = YexGetModuleState()->m_pControlManager;
    if (manager && (m_nFlags & WndFlag::HostsDialogControls))
        return manager->IsDialogMessage(this, message);
    return ::IsDialogMessageW(m_hWnd, message);
}

// Window operations.

DWORD CWnd::GetStyle() const
{
    if (m_pControlSite)
        return m_pControlSite->GetStyle();
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    if (m_pControlSite)
        return m_pControlSite->GetExStyle();
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    if (m_pControlSite)
        return m_pControlSite->ModifyStyle(remove, add, flags);
    return ModifyStyle(m_hWnd, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    if (m_pControlSite)
        return m_pControlSite->ModifyStyleEx(remove, add, flags);
    return ModifyStyleEx(m_hWnd, remove, add, flags);
}

void CWnd::SetWindowText(const wchar_t* text)
{
    if (m_pControlSite)
        m_pControlSite->SetWindowText(text);
    else
        ::SetWindowTextW(m_hWnd, text);
}

int CWnd::GetWindowText(wchar_t* buffer, int capacity) const
{
    if (m_pControlSite)
        return m_pControlSite->GetWindowText(buffer, capacity);
    return ::GetWindowTextW(m_hWnd, buffer, capacity);
}

int CWnd::GetWindowText(CString& text) const
{
    if (!m_pControlSite)
        return ReadWindowText(m_hWnd, text);
    m_pControlSite->GetWindowText(text);
    return text.GetLength();
}

int CWnd::GetWindowTextLength() const
{
    if (m_pControlSite)
        return m_pControlSite->GetWindowTextLength();
    return ::GetWindowTextLengthW(m_hWnd);
}

int CWnd::GetDlgCtrlID() const
{
    if (m_pControlSite)
        return m_pControlSite->GetDlgCtrlID();
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int id)
{
    if (m_pControlSite)
        return m_pControlSite->SetDlgCtrlID(id);
    return static_cast<int>(SetWindowLongW(m_hWnd, GWL_ID, id));
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (m_pControlSite)
        m_pControlSite->MoveWindow(x, y, width, height, repaint);
    else
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (m_pControlSite)
        return m_pControlSite->SetWindowPos(insertAfter, x, y, width, height, flags);
    return ::SetWindowPos(m_hWnd, insertAfter->GetSafeHwnd(), x, y, width, height, flags);
}

BOOL CWnd::ShowWindow(int command)
{
    if (m_pControlSite)
        return m_pControlSite->ShowWindow(command);
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowEnabled() const
{
    if (m_pControlSite)
        return m_pControlSite->IsWindowEnabled();
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (m_pControlSite)
        return m_pControlSite->EnableWindow(enable);
    return ::EnableWindow(m_hWnd, enable);
}

CWnd* CWnd::SetFocus()
{
    if (m_pControlSite)
        return m_pControlSite->SetFocus();
    return FromHandle(::SetFocus(m_hWnd));
}

int CWnd::ScrollWindowEx(int dx, int dy, const RECT* scroll, const RECT* clip, CRgn* update,
                         RECT* updateRect, UINT flags)
{
    auto* region = static_cast<HRGN>(update ? update->GetSafeHandle() : nullptr);
    const int result = ::ScrollWindowEx(m_hWnd, dx, dy, scroll, clip, region, updateRect, flags);
    if (m_pControlContainer && (flags & SW_SCROLLCHILDREN))
        m_pControlContainer->ScrollChildren(dx, dy);
    return result;
}

// A hosted control's automation.

IUnknown* CWnd::GetControlInterface()
{
    return m_pControlSite ? m_pControlSite->m_pObject : nullptr;
}

void CWnd::InvokeHelper(DISPID member, WORD flags, VARTYPE resultType, void* result,
                        const BYTE* parameterTypes, ...)
{
    if (!m_pControlSite)
        return;
    va_list arguments;
    va_start(arguments, parameterTypes);
    const CScopeExit end([&] { va_end(arguments); });
    m_pControlSite->InvokeHelperV(member, flags, resultType, result, parameterTypes, arguments);
}

void CWnd::GetProperty(DISPID member, VARTYPE type, void* result) const
{
    if (m_pControlSite)
        const_cast<CWnd*>(this)->InvokeHelper(member, DISPATCH_PROPERTYGET, type, result, nullptr);
}

void CWnd::SetProperty(DISPID member, VARTYPE type, ...)
{
    if (!m_pControlSite)
        return;
    va_list arguments;
    va_start(arguments, type);
    const CScopeExit end([&] { va_end(arguments); });
    m_pControlSite->SetPropertyV(member, type, arguments);
}

IUnknown* CWnd::GetDataSourceCursor()
{
    if (!m_pControlSite)
        return nullptr;
    m_pControlSite->EnableDataSourceControl();
    // With a reference for the caller, as the data-source control hands it out.
    CDataSourceControl* source = m_pControlSite->m_pDataSourceControl;
    return source ? source->GetCursor() : nullptr;
}

void CWnd::BindDefaultProperty(DISPID member, VARTYPE type, const wchar_t* column, CWnd* dataSource)
{
    if (m_pControlSite)
        m_pControlSite->BindDefaultProperty(member, type, column, dataSource);
}

void CWnd::BindProperty(DISPID member, CWnd* dataSource)
{
    if (m_pControlSite)
        m_pControlSite->BindProperty(member, dataSource);
}

// Linking window objects to the sites of the controls they stand for.

COleControlSite* CWnd::AttachControlSite(CWnd* parent)
{
    if (m_pControlSite)
        return m_pControlSite;
    if (!parent || !parent->m_pControlContainer)
        return nullptr;
    return parent->m_pControlContainer->AttachControlSite(this);
}

void CWnd::AttachControlSite(CHandleTable* table)
{
    if (reinterpret_cast<std::uintptr_t>(this) == 0 || m_pControlSite || !table || !m_hWnd)
        return;
    auto* parent = static_cast<CWnd*>(table->FindPermanent(::GetParent(m_hWnd)));
    if (parent && parent->m_pControlContainer)
        parent->m_pControlContainer->AttachControlSite(this);
}

} // namespace Ryk
