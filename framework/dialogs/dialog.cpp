// Dialogs: templates, modeless creation, initialisation, keys, routing and help.
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/framework/dialog_template.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/olectl/occ_manager.h>
#include <corvexwin/resource_ids.h>

#include "framework/dialogs/dialog_routing.h"

#include <cstring>

namespace Ryk {
namespace {

constexpr UINT DialogHelpBase = 0x20000;
/// Every kind of control is drawn three-dimensionally.
constexpr LRESULT AllControls3d = 0xFFFF;

// The first command ids that a dialog passes on to its parent and the application.
constexpr UINT FirstRoutedCommand = 0x8000;
constexpr UINT LastRoutedCommand = 0xEFFF;

constexpr int ClassNameCapacity = 32;

// Where the placement fields lie in the two template formats.
constexpr UINT ExtendedStyleOffset = 12;
constexpr UINT ExtendedXOffset = 18;
constexpr UINT PlainXOffset = 10;
constexpr DWORD AutoPlacementStyles = DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE;

bool IsMultiLineEdit(HWND window)
{
    if (!window || !(GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE))
        return false;
    wchar_t name[ClassNameCapacity] = {};
    GetClassNameW(window, name, ClassNameCapacity);
    return lstrcmpiW(name, L"Edit") == 0;
}

bool IsCancelKey(const MSG& message)
{
    return message.message == WM_KEYDOWN &&
           (message.wParam == VK_ESCAPE || message.wParam == VK_CANCEL);
}

} // namespace

YEX_DEFINE_CLASS(CDialog)

YEX_MESSAGE_MAP(CDialog, On::CtlColor<&CDialog::OnCtlColor>(), On::Command<&CDialog::OnOK>(IDOK),
                On::Command<&CDialog::OnCancel>(IDCANCEL),
                On::Message<&CDialog::OnCommandHelp>(WM_YEX_COMMANDHELP),
                On::Message<&CDialog::OnHelpHitTest>(WM_YEX_HELPHITTEST),
                On::Message<&CDialog::HandleInitDialog>(WM_INITDIALOG),
                On::Message<&CDialog::HandleSetFont>(WM_SETFONT),
                On::Message<&CDialog::OnQuery3dControls>(WM_YEX_QUERY3DCONTROLS))

CDialog::CDialog() noexcept = default;

CDialog::CDialog(const wchar_t* templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent)
{
    if (IS_INTRESOURCE(templateName))
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(templateName));
}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_pParentWnd(parent)
{}

CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CDialog::SetModalTemplate(HGLOBAL templateHandle, CWnd* parent)
{
    m_hDialogTemplate = templateHandle;
    if (!m_pParentWnd)
        m_pParentWnd = parent;
    return TRUE;
}

BOOL CDialog::SetModalTemplate(const DLGTEMPLATE* dialogTemplate, CWnd* parent,
                               const void* dialogInit)
{
    m_lpDialogTemplate = dialogTemplate;
    m_lpDialogInit = dialogInit;
    if (!m_pParentWnd)
        m_pParentWnd = parent;
    return TRUE;
}

BOOL CDialog::Create(const wchar_t* templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    if (IS_INTRESOURCE(templateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(templateName));
    HINSTANCE resources = nullptr;
    const DLGTEMPLATE* dialogTemplate = YexLoadDialogTemplate(templateName, &resources);
    if (!dialogTemplate)
        return FALSE;
    return CreateIndirect(dialogTemplate, parent, nullptr, resources);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    return Create(MAKEINTRESOURCEW(templateId), parent);
}

BOOL CDialog::CreateIndirect(HGLOBAL templateHandle, CWnd* parent)
{
    return CreateIndirect(templateHandle, parent, nullptr);
}

BOOL CDialog::CreateIndirect(HGLOBAL templateHandle, CWnd* parent, HINSTANCE resources)
{
    const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(LockResource(templateHandle));
    return CreateIndirect(dialogTemplate, parent, nullptr, resources);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent,
                             const void* dialogInit)
{
    return CreateIndirect(dialogTemplate, parent, dialogInit, nullptr);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent,
                             const void* dialogInit, HINSTANCE resources)
{
    if (!parent)
        parent = YexGetMainWnd();
    m_lpDialogInit = dialogInit;
    return CreateFromTemplateIndirect(dialogTemplate, parent, resources);
}

const DLGTEMPLATE* CDialog::FindTemplate(HINSTANCE* resources) const
{
    if (m_lpszTemplateName)
        return YexLoadDialogTemplate(m_lpszTemplateName, resources);
    *resources = YexGetModuleState()->m_hResources;
    if (m_hDialogTemplate)
        return static_cast<const DLGTEMPLATE*>(LockResource(m_hDialogTemplate));
    return m_lpDialogTemplate;
}

BOOL CDialog::SetOccDialogInfo(YEX_CONTROL_DIALOG_INFO* info)
{
    m_pOccDialogInfo = info;
    return TRUE;
}

BOOL CDialog::CheckAutoCenter()
{
    HINSTANCE resources = nullptr;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(&resources);
    if (!dialogTemplate)
        return TRUE;
    const auto* header = reinterpret_cast<const BYTE*>(dialogTemplate);
    const bool extended = CDialogTemplateBuffer::IsExtendedTemplate(dialogTemplate);
    DWORD style = 0;
    std::memcpy(&style, header + (extended ? ExtendedStyleOffset : 0), sizeof(style));
    short position[2] = {};
    std::memcpy(position, header + (extended ? ExtendedXOffset : PlainXOffset), sizeof(position));
    return !(style & AutoPlacementStyles) && position[0] == 0 && position[1] == 0;
}

LRESULT CDialog::HandleInitDialog(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    PreInitDialog();
    COccManager* manager = YexGetModuleState()->m_pControlManager;
    if (manager && m_pOccDialogInfo) {
        const BOOL created =
            m_lpDialogInit ? manager->CreateDlgControls(
                                 this, static_cast<const BYTE*>(m_lpDialogInit), m_pOccDialogInfo)
                           : manager->CreateDlgControls(this, m_lpszTemplateName, m_pOccDialogInfo);
        if (!created) {
            EndDialog(-1);
            return FALSE;
        }
    }
    LRESULT result = Default();
    if (result && (m_nFlags & WndFlag::HostsDialogControls)) {
        if (HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) {
            CWnd::FromHandle(first)->SetFocus();
            result = FALSE;
        }
    }
    return result;
}

BOOL CDialog::OnInitDialog()
{
    const BOOL initialised =
        m_lpDialogInit ? ExecuteDlgInit(m_lpDialogInit) : ExecuteDlgInit(m_lpszTemplateName);
    if (!initialised || !UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    ShowHelpButton();
    return TRUE;
}

void CDialog::ShowHelpButton()
{
    if (CWnd* help = GetDlgItem(YEX_CMD_HELP))
        help->ShowWindow(YexHasHelpHandler() ? SW_SHOW : SW_HIDE);
}

void CDialog::OnSetFont(CFont* /*font*/) {}

void CDialog::PreInitDialog() {}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM /*lParam*/)
{
    auto* font = static_cast<CFont*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(wParam)));
    OnSetFont(font);
    return Default();
}

LRESULT CDialog::OnQuery3dControls(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return AllControls3d;
}

HBRUSH CDialog::OnCtlColor(CDC* dc, CWnd* control, UINT type)
{
    return OnDialogCtlColor(dc, control, type);
}

LRESULT CDialog::OnCommandHelp(WPARAM /*wParam*/, LPARAM lParam)
{
    DWORD context = static_cast<DWORD>(lParam);
    if (context == 0) {
        if (m_nIDHelp == 0)
            return FALSE;
        context = m_nIDHelp + DialogHelpBase;
    }
    if (CWinApp* application = YexGetModuleState()->m_pApplication)
        application->WinHelp(context, HELP_CONTEXT);
    return TRUE;
}

LRESULT CDialog::OnHelpHitTest(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return m_nIDHelp ? m_nIDHelp + DialogHelpBase : 0;
}

BOOL CDialog::PreTranslateMessage(MSG* message)
{
    if (auto filter = YexGetModuleState()->m_pfnToolTipFilter)
        filter(message, this);
    // In context-help mode the keys belong to the help loop, not to the dialog.
    CFrameWnd* frame = GetTopLevelFrame();
    if (frame && frame->m_bHelpMode != CFrameWnd::HelpModeOff)
        return FALSE;

    // A multi-line edit control keeps Esc for itself, so the dialog would never see it.
    if (IsCancelKey(*message) && IsMultiLineEdit(message->hwnd)) {
        HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
        if (!cancel || ::IsWindowEnabled(cancel)) {
            SendMessage(WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
    }
    return PreTranslateInput(message);
}

BOOL YexRouteDialogCommand(CWnd* window, UINT id, int code, void* extra,
                           YEX_CMDHANDLERINFO* handlerInfo)
{
    if ((code != RouteCode::Command && code != RouteCode::Update) || id < FirstRoutedCommand ||
        id > LastRoutedCommand)
        return FALSE;
    CWnd* parent = CWnd::FromHandle(::GetParent(window->m_hWnd));
    if (parent && parent->RouteCommand(id, code, extra, handlerInfo))
        return TRUE;
    CWinThread* thread = YexGetThread();
    return thread && thread->RouteCommand(id, code, extra, handlerInfo);
}

BOOL CDialog::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    return CCmdTarget::RouteCommand(id, code, extra, handlerInfo) ||
           YexRouteDialogCommand(this, id, code, extra, handlerInfo);
}

BOOL YexHasHelpHandler()
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (!application)
        return FALSE;
    YEX_CMDHANDLERINFO handler;
    CWinThread* thread = YexGetThread();
    CWnd* main = thread ? thread->GetMainWnd() : nullptr;
    if (main && main->RouteCommand(YEX_CMD_HELP, RouteCode::Command, nullptr, &handler))
        return TRUE;
    return application->RouteCommand(YEX_CMD_HELP, RouteCode::Command, nullptr, &handler);
}

} // namespace Ryk
