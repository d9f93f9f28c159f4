// Small services: messages, rectangles, styles, placement and message boxes.
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/wnd.h>

#include <corvex/message_box.h>

#include <shellapi.h>
#include <utility>

namespace Ryk {
namespace {

constexpr DWORD RightToLeftLayout = WS_EX_LAYOUTRTL;
constexpr UINT RedrawFrameOnly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

BOOL ChangeLong(HWND window, int index, DWORD remove, DWORD add, UINT flags)
{
    const auto old = static_cast<DWORD>(GetWindowLongW(window, index));
    const DWORD changed = (old & ~remove) | add;
    if (changed == old)
        return FALSE;
    SetWindowLongW(window, index, static_cast<LONG>(changed));
    if (flags)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, flags | RedrawFrameOnly);
    return TRUE;
}

} // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ModifyStyle(HWND window, DWORD remove, DWORD add, UINT flags)
{
    return ChangeLong(window, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(HWND window, DWORD remove, DWORD add, UINT flags)
{
    return ChangeLong(window, GWL_EXSTYLE, remove, add, flags);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

void CWnd::GetWindowRect(RECT* rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::GetClientRect(RECT* rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::ScreenToClient(POINT* point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ClientToScreen(POINT* point) const
{
    ::ClientToScreen(m_hWnd, point);
}

void CWnd::ScreenToClient(RECT* rect) const
{
    auto* corners = reinterpret_cast<POINT*>(rect);
    ::ScreenToClient(m_hWnd, &corners[0]);
    ::ScreenToClient(m_hWnd, &corners[1]);
    if (GetExStyle() & RightToLeftLayout)
        std::swap(rect->left, rect->right);
}

void CWnd::ClientToScreen(RECT* rect) const
{
    auto* corners = reinterpret_cast<POINT*>(rect);
    ::ClientToScreen(m_hWnd, &corners[0]);
    ::ClientToScreen(m_hWnd, &corners[1]);
    if (GetExStyle() & RightToLeftLayout)
        std::swap(rect->left, rect->right);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    placement->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, placement);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    WINDOWPLACEMENT copy = *placement;
    copy.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &copy);
}

void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

void CWnd::CalcWindowRect(RECT* rect, UINT adjustType)
{
    DWORD exStyle = GetExStyle();
    if (adjustType == 0)
        exStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(rect, GetStyle(), FALSE, exStyle);
}

void CWnd::DragAcceptFiles(BOOL accept)
{
    ::DragAcceptFiles(m_hWnd, accept);
}

int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type)
{
    if (!caption)
        caption = YexGetAppName();
    return Cvx::CMessageHandlerSwitcher::DoMessage(GetSafeHwnd(), text, caption, type);
}

} // namespace Ryk
