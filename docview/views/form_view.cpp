// Form views: a modeless child dialog as a view, with data exchange, dialog keys and the focus
// kept across activations.
#include <corvexwin/docview/form_view.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/olectl/occ_manager.h>

#include "control_classes.h"

namespace Ryk {
namespace {

constexpr DWORD PlainChildStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
/// The bits of the template's style that the creator's request replaces.
constexpr DWORD FrameStyleBits = WS_CAPTION;
/// Every kind of control draws three-dimensionally.
constexpr LRESULT AllControls3d = 0xFFFF;

bool IsDescendant(HWND parent, HWND window)
{
    return window && ::IsChild(parent, window);
}

} // namespace

YEX_DEFINE_CLASS(CFormView)

YEX_MESSAGE_MAP(CFormView, On::SetFocus<&CFormView::OnSetFocus>(),
                On::Create<&CFormView::OnCreate>(),
                On::Message<&CFormView::OnQuery3dControls>(WM_YEX_QUERY3DCONTROLS),
                On::Message<&CFormView::OnInitDialog>(WM_INITDIALOG))

CFormView::CFormView(const wchar_t* templateName) : m_lpszTemplateName(templateName) {}

CFormView::CFormView(UINT templateId) : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)) {}

BOOL CFormView::Create(const wchar_t* /*className*/, const wchar_t* /*windowName*/, DWORD style,
                       const RECT& rect, CWnd* parent, UINT id, YEX_CREATE_CONTEXT* context)
{
    m_pCreateContext = context;
    Detail::EnsureControlClasses();
    CREATESTRUCTW create{};
    create.style = style ? style : PlainChildStyle;
    // A view that cannot be made deletes itself, as a window object's creation does; nothing of
    // it may be touched then.
    if (!PreCreateWindow(create)) {
        PostNcDestroy();
        return FALSE;
    }
    HINSTANCE resources = nullptr;
    const DLGTEMPLATE* dialogTemplate = YexLoadDialogTemplate(m_lpszTemplateName, &resources);
    if (!dialogTemplate) {
        PostNcDestroy();
        return FALSE;
    }
    if (!CreateFromTemplateIndirect(dialogTemplate, parent, resources))
        return FALSE;
    m_pCreateContext = nullptr;

    ApplyCreateStyles(create);
    SetDlgCtrlID(static_cast<int>(id));
    Cvx::CRect window;
    GetWindowRect(&window);
    SetScrollSizes(MM_TEXT, window.Size());
    if (!ExecuteDlgInit(m_lpszTemplateName)) {
        DestroyWindow();
        return FALSE;
    }

    const Cvx::CRect placed(rect);
    SetWindowPos(nullptr, placed.left, placed.top, placed.Width(), placed.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

void CFormView::ApplyCreateStyles(const CREATESTRUCTW& create)
{
    // These change nothing, and go to the control site for a hosted form.
    ModifyStyle(FrameStyleBits, create.style & FrameStyleBits);
    ModifyStyleEx(WS_EX_CLIENTEDGE, create.dwExStyle & WS_EX_CLIENTEDGE);
}

int CFormView::OnCreate(CREATESTRUCTW* create)
{
    // The dialog manager passes no creation parameter.
    create->lpCreateParams = m_pCreateContext;
    return CView::OnCreate(create);
}

LRESULT CFormView::OnInitDialog(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Default();
    if (COccManager* manager = YexGetModuleState()->m_pControlManager; manager && m_pOccDialogInfo)
        manager->CreateDlgControls(this, m_lpszTemplateName, m_pOccDialogInfo);
    // The focus is set when the view is activated.
    return FALSE;
}

LRESULT CFormView::OnQuery3dControls(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return AllControls3d;
}

BOOL CFormView::SetOccDialogInfo(YEX_CONTROL_DIALOG_INFO* info)
{
    m_pOccDialogInfo = info;
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    OnUpdate(nullptr, 0, nullptr);
}

void CFormView::OnDraw(CDC* /*dc*/) {}

void CFormView::RememberFocus()
{
    HWND focus = ::GetFocus();
    if (IsDescendant(m_hWnd, focus))
        m_hWndFocus = focus;
}

BOOL CFormView::SaveFocusControl()
{
    HWND focus = ::GetFocus();
    if (!IsDescendant(m_hWnd, focus))
        return FALSE;
    m_hWndFocus = focus;
    return TRUE;
}

void CFormView::OnActivateView(BOOL activate, CView* /*activated*/, CView* /*deactivated*/)
{
    if (SaveFocusControl())
        return;
    if (activate && IsTopParentActive()) {
        // A form that stands for a hosted control takes the focus through its site.
        SetFocus();
    }
}

void CFormView::OnActivateFrame(UINT state, CFrameWnd* /*frame*/)
{
    if (state == WA_INACTIVE)
        RememberFocus();
}

void CFormView::OnSetFocus(CWnd* /*previous*/)
{
    if (::IsWindow(m_hWndFocus) && IsDescendant(m_hWnd, m_hWndFocus)) {
        ::SetFocus(m_hWndFocus);
        return;
    }
    // The dialog manager focuses the first control.
    m_hWndFocus = nullptr;
    Default();
}

BOOL CFormView::PreTranslateMessage(MSG* message)
{
    if (auto filter = GetModuleState()->m_pfnToolTipFilter)
        filter(message, this);
    CFrameWnd* top = GetTopLevelFrame();
    if (top && top->m_bHelpMode != CFrameWnd::HelpModeOff)
        return FALSE;
    // Frame accelerators come before dialog keys.
    for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame()) {
        if (frame->PreTranslateMessage(message))
            return TRUE;
    }
    if (!::GetWindow(m_hWnd, GW_CHILD))
        return FALSE;
    return PreTranslateInput(message);
}

} // namespace Ryk
