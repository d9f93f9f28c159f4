// The control's own operations: one message or call each.
#include <corvexwin/ext/unicode_rich_edit.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/framework/wnd.h>

#include <utility>

using namespace Ryk;

namespace {

/// The message's long parameter for a record.
template <class Record>
LPARAM Pointer(Record* record)
{
    return reinterpret_cast<LPARAM>(record);
}

void SwapSides(RECT* rect)
{
    std::swap(rect->left, rect->right);
}

} // namespace

bool CUnicodeRichEdit::HasWindow() const
{
    return YEX_EXPECT(::IsWindow(m_hWnd));
}

LRESULT CUnicodeRichEdit::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return HasWindow() ? ::SendMessageW(m_hWnd, message, wParam, lParam) : 0;
}

DWORD CUnicodeRichEdit::SetEventMask(DWORD mask)
{
    return static_cast<DWORD>(Send(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
}

void CUnicodeRichEdit::GetWindowRect(RECT* rect) const
{
    if (HasWindow())
        ::GetWindowRect(m_hWnd, rect);
}

Cvx::CRect CUnicodeRichEdit::GetWindowRect() const
{
    Cvx::CRect rect;
    GetWindowRect(&rect);
    return rect;
}

void CUnicodeRichEdit::GetClientRect(RECT* rect) const
{
    if (HasWindow())
        ::GetClientRect(m_hWnd, rect);
}

HWND CUnicodeRichEdit::SetFocus()
{
    return HasWindow() ? ::SetFocus(m_hWnd) : nullptr;
}

void CUnicodeRichEdit::SetSel(CHARRANGE& range)
{
    Send(EM_EXSETSEL, 0, Pointer(&range));
}

void CUnicodeRichEdit::SetSel(long start, long end)
{
    CHARRANGE range = {start, end};
    SetSel(range);
}

void CUnicodeRichEdit::GetSel(CHARRANGE& range) const
{
    Send(EM_EXGETSEL, 0, Pointer(&range));
}

void CUnicodeRichEdit::GetSel(long& start, long& end) const
{
    CHARRANGE range = {};
    GetSel(range);
    start = range.cpMin;
    end = range.cpMax;
}

void CUnicodeRichEdit::LimitText(long characters)
{
    Send(EM_EXLIMITTEXT, 0, characters);
}

int CUnicodeRichEdit::GetLineCount() const
{
    return static_cast<int>(Send(EM_GETLINECOUNT));
}

void CUnicodeRichEdit::Clear()
{
    Send(WM_CLEAR);
}

void CUnicodeRichEdit::Copy()
{
    Send(WM_COPY);
}

void CUnicodeRichEdit::Cut()
{
    Send(WM_CUT);
}

void CUnicodeRichEdit::Paste()
{
    Send(WM_PASTE);
}

BOOL CUnicodeRichEdit::Undo()
{
    return static_cast<BOOL>(Send(EM_UNDO));
}

BOOL CUnicodeRichEdit::CanUndo() const
{
    return static_cast<BOOL>(Send(EM_CANUNDO));
}

BOOL CUnicodeRichEdit::SetReadOnly(BOOL readOnly)
{
    Send(EM_SETBKGNDCOLOR, !readOnly, static_cast<LPARAM>(GetSysColor(COLOR_BTNFACE)));
    return static_cast<BOOL>(Send(EM_SETREADONLY, readOnly));
}

void CUnicodeRichEdit::GetRect(RECT* rect) const
{
    Send(EM_GETRECT, 0, Pointer(rect));
}

void CUnicodeRichEdit::SetRect(const RECT* rect)
{
    Send(EM_SETRECT, 0, Pointer(rect));
}

UINT CUnicodeRichEdit::SetOptions(WORD operation, DWORD options)
{
    return static_cast<UINT>(Send(EM_SETOPTIONS, operation, static_cast<LPARAM>(options)));
}

COLORREF CUnicodeRichEdit::SetBackgroundColor(BOOL systemColour, COLORREF colour)
{
    return static_cast<COLORREF>(Send(EM_SETBKGNDCOLOR, systemColour, static_cast<LPARAM>(colour)));
}

LRESULT CUnicodeRichEdit::SendMessageW(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Send(message, wParam, lParam);
}

void CUnicodeRichEdit::SetRedraw(BOOL redraw)
{
    Send(WM_SETREDRAW, redraw);
}

long CUnicodeRichEdit::LineFromChar(long character) const
{
    return static_cast<long>(Send(EM_EXLINEFROMCHAR, 0, character));
}

DWORD CUnicodeRichEdit::GetStyle() const
{
    return HasWindow() ? static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE)) : 0;
}

DWORD CUnicodeRichEdit::GetExStyle() const
{
    return HasWindow() ? static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE)) : 0;
}

BOOL CUnicodeRichEdit::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height,
                                    UINT flags)
{
    return HasWindow() &&
           ::SetWindowPos(m_hWnd, insertAfter->GetSafeHwnd(), x, y, width, height, flags);
}

int CUnicodeRichEdit::GetDlgCtrlID() const
{
    return HasWindow() ? ::GetDlgCtrlID(m_hWnd) : 0;
}

void CUnicodeRichEdit::ClientToScreen(POINT* point) const
{
    if (HasWindow())
        ::ClientToScreen(m_hWnd, point);
}

void CUnicodeRichEdit::ScreenToClient(POINT* point) const
{
    if (HasWindow())
        ::ScreenToClient(m_hWnd, point);
}

void CUnicodeRichEdit::ClientToScreen(RECT* rect) const
{
    if (!HasWindow())
        return;
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        SwapSides(rect);
}

void CUnicodeRichEdit::ScreenToClient(RECT* rect) const
{
    if (!HasWindow())
        return;
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        SwapSides(rect);
}

void CUnicodeRichEdit::CalcWindowRect(RECT* rect, UINT adjustType) const
{
    constexpr UINT WithoutClientEdge = 0;
    constexpr UINT WithScrollBars = 1;
    if (!HasWindow())
        return;
    const DWORD style = GetStyle();
    DWORD exStyle = GetExStyle();
    if (adjustType == WithoutClientEdge)
        exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    AdjustWindowRectEx(rect, style, FALSE, exStyle);
    if (adjustType != WithScrollBars)
        return;
    if (style & WS_VSCROLL)
        rect->right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        rect->bottom += GetSystemMetrics(SM_CYHSCROLL);
}

HWND CUnicodeRichEdit::GetSafeHwnd() const noexcept
{
    return this == nullptr ? nullptr : m_hWnd;
}

CWnd* CUnicodeRichEdit::GetParent() const
{
    return CWnd::FromHandle(::GetParent(m_hWnd));
}

void CUnicodeRichEdit::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}
