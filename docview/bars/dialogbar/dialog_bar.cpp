// The dialog bar: a bar made from a dialog template and laid out at the template's size.
#include <corvexwin/docview/dialog_bar.h>

#include "../bar_steps.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/message_map.h>
#include <corvexwin/olectl/occ_manager.h>

namespace Ryk {

YEX_DEFINE_CLASS(CDialogBar)

YEX_MESSAGE_MAP(CDialogBar, On::Message<&CDialogBar::HandleInitDialog>(WM_INITDIALOG))

namespace {

/// The classes that a template's controls may use.
constexpr LONG TemplateControlClasses = WndClass::CommonControls | WndClass::InternetAddress |
                                        WndClass::Rebar | WndClass::ExtendedComboBox |
                                        WndClass::DateTime;
constexpr UINT ShowUnplaced = SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE;

} // namespace

CDialogBar::~CDialogBar()
{
    DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* parent, const wchar_t* templateName, UINT style, UINT id)
{
    m_dwStyle = style & BAR_ALL_STYLES;
    // The record serves only the bar's own hook, which may change the bar style: the window's
    // style comes from the template.
    CREATESTRUCTW create = {};
    create.lpszClass = BarSteps::ControlBarClassName;
    create.style = style | WS_CHILD;
    create.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
    create.hInstance = YexGetInstanceHandle();
    create.hwndParent = parent->GetSafeHwnd();
    if (!PreCreateWindow(create))
        return FALSE;

    m_lpszTemplateName = templateName;
    YexEnsureWndClassesRegistered(TemplateControlClasses);
    const BOOL made = CreateFromTemplate(templateName, parent);
    m_lpszTemplateName = nullptr;
    if (!made)
        return FALSE;

    SetDlgCtrlID(static_cast<int>(id));
    Cvx::CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    ModifyStyle(0, WS_CLIPSIBLINGS);
    if (!ExecuteDlgInit(templateName))
        return FALSE;
    // The frame's layout gives the bar its real place.
    SetWindowPos(nullptr, 0, 0, 0, 0, ShowUnplaced);
    return TRUE;
}

Cvx::CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    if (!stretch)
        return m_sizeDefault;
    if (horz)
        return {StretchLength, m_sizeDefault.cy};
    return {m_sizeDefault.cx, StretchLength};
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    UpdateDialogControls(target, disableIfNoHandler);
}

BOOL CDialogBar::SetOccDialogInfo(YEX_CONTROL_DIALOG_INFO* info)
{
    m_pOccDialogInfo = info;
    return TRUE;
}

LRESULT CDialogBar::HandleInitDialog(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Default();
    COccManager* manager = YexGetModuleState()->m_pControlManager;
    if (manager && m_pOccDialogInfo)
        return manager->CreateDlgControls(this, m_lpszTemplateName, m_pOccDialogInfo);
    return TRUE;
}

} // namespace Ryk
