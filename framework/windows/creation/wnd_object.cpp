// A window object's life, and the base behaviour of its overridables.
#include <corvexwin/framework/wnd.h>

#include <cstdint>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>

namespace Ryk {

YEX_DEFINE_CREATABLE_CLASS(CWnd)

// Their handles are the special values of SetWindowPos; they never stand for a window.
const CWnd YexWndPlaceTop(HWND_TOP);
const CWnd YexWndPlaceBottom(HWND_BOTTOM);
const CWnd YexWndPlaceTopmost(HWND_TOPMOST);
const CWnd YexWndPlaceNotopmost(HWND_NOTOPMOST);

namespace {

/// The size of the tool record of the first common-control release.
constexpr UINT ToolRecordSize = 40;
/// The tip of a control other than a button stays up while the mouse moves over it, and its tip
/// window is not the child itself.
constexpr UINT NotButtonToolFlags = 0x80000002;

bool IsPlacementObject(const CWnd* window)
{
    return window == &YexWndPlaceTop || window == &YexWndPlaceBottom ||
           window == &YexWndPlaceTopmost || window == &YexWndPlaceNotopmost;
}

} // namespace

CWnd::CWnd() noexcept : CWnd(nullptr) {}

CWnd::CWnd(HWND window) noexcept
    : m_hWnd(window),
      m_hWndOwner(nullptr),
      m_nFlags(0),
      m_pfnOldWndProc(nullptr),
      m_nModalResult(0),
      m_pDropTarget(nullptr),
      m_pControlContainer(nullptr),
      m_pControlSite(nullptr)
{}

CWnd::~CWnd()
{
    if (m_hWnd && !IsPlacementObject(this))
        DestroyOwnWindow();
    delete m_pControlContainer;
    m_pControlContainer = nullptr;
    if (m_pControlSite && m_pControlSite->m_pWindow == this)
        m_pControlSite->m_pWindow = nullptr;
}

HWND CWnd::GetSafeHwnd() const noexcept
{
    // Called on null by code that holds a window object that may not exist.
    return reinterpret_cast<std::uintptr_t>(this) == 0 ? nullptr : m_hWnd;
}

BOOL CWnd::DestroyWindow()
{
    return DestroyOwnWindow();
}

BOOL CWnd::DestroyOwnWindow()
{
    if (!m_hWnd)
        return FALSE;

    // A permanent window is detached by its WM_NCDESTROY, after which the object may be gone.
    CHandleTable* table = YexGetWindowHandleTable(FALSE);
    const bool permanent = table && table->FindPermanent(m_hWnd);
    if (m_pControlSite)
        return m_pControlSite->DestroyControl();
    const BOOL destroyed = ::DestroyWindow(m_hWnd);
    if (!permanent)
        Detach();
    return destroyed;
}

void CWnd::OnLastRelease()
{
    if (m_hWnd)
        DestroyWindow();
    else
        PostNcDestroy();
}

void CWnd::PreSubclassWindow() {}

CWnd* CWnd::GetScrollBarCtrl(int /*bar*/) const
{
    return nullptr;
}

WNDPROC* CWnd::GetOldWndProcAddr()
{
    return &m_pfnOldWndProc;
}

void CWnd::DoDataExchange(CDataExchange* /*exchange*/) {}

void CWnd::BeginModalState()
{
    ::EnableWindow(m_hWnd, FALSE);
}

void CWnd::EndModalState()
{
    ::EnableWindow(m_hWnd, TRUE);
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::CheckAutoCenter()
{
    return TRUE;
}

BOOL CWnd::IsFrameWnd() const
{
    return FALSE;
}

BOOL CWnd::SetOccDialogInfo(YEX_CONTROL_DIALOG_INFO* /*info*/)
{
    return FALSE;
}

INT_PTR CWnd::ToolHitTest(Cvx::CPoint point, TOOLINFOW* tool) const
{
    HWND child = YexChildWindowFromPoint(point, m_hWnd);
    if (!child)
        return -1;
    if (tool && tool->cbSize >= ToolRecordSize) {
        tool->uFlags |= TTF_IDISHWND;
        tool->hwnd = m_hWnd;
        tool->uId = reinterpret_cast<UINT_PTR>(child);
        tool->lpszText = LPSTR_TEXTCALLBACKW;
        if (!(::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            tool->uFlags |= NotButtonToolFlags;
    }
    return LOWORD(::GetDlgCtrlID(child));
}

BOOL CWnd::PreTranslateMessage(MSG* message)
{
    if (auto filter = GetModuleState()->m_pfnToolTipFilter)
        filter(message, this);
    return FALSE;
}

} // namespace Ryk
