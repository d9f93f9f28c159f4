// Static controls, buttons and scroll bars.
#include <corvexwin/framework/controls.h>

namespace Ryk {
namespace {

bool IsButtonChecked(const CWnd& window, int id)
{
    // A window that hosts controls answers through its container, also for a hosted control.
    return window.IsDlgButtonChecked(id) != BST_UNCHECKED;
}

} // namespace

YEX_DEFINE_CLASS(CStatic)
YEX_DEFINE_CLASS(CButton)
YEX_DEFINE_CLASS(CScrollBar)

CStatic::~CStatic()
{
    DestroyWindow();
}

BOOL CStatic::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"STATIC", text, style, rect, parent, id, nullptr);
}

CButton::~CButton()
{
    DestroyWindow();
}

BOOL CButton::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"BUTTON", text, style, rect, parent, id, nullptr);
}

void CButton::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

CScrollBar::~CScrollBar()
{
    DestroyWindow();
}

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SCROLLBAR", nullptr, style, rect, parent, id, nullptr);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id) {
        if (IsButtonChecked(*this, id))
            return id;
    }
    return 0;
}

} // namespace Ryk
