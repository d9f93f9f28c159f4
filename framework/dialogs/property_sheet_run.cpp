// Showing property sheets, modal or modeless, and the sheet's messages.
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/property_sheet.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>

#include "framework/dialogs/dialog_routing.h"
#include "framework/dialogs/template_fields.h"

#include <corvex/exceptions.h>

#include <array>
#include <cstring>

namespace Ryk {
namespace {

/// WS_POPUP, WS_VISIBLE, WS_CAPTION, DS_MODALFRAME, DS_3DLOOK, DS_CONTEXTHELP and DS_SETFONT.
constexpr DWORD StandardSheetStyle = 0x90C020C4;

/// Hides a window without moving, sizing, reordering or activating it.
constexpr UINT HideInPlace =
    SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
constexpr UINT ResizeInPlace = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
constexpr UINT MoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

/// The height to which a tabbed sheet shrinks its tab control.
constexpr int CompactTabHeight = 32;

constexpr std::array<int, 4> StandardButtons{IDOK, IDCANCEL, SheetControl::Apply, IDHELP};
/// The buttons that a wizard makes the default in place of one that cannot be.
constexpr std::array<int, 4> DefaultCandidates{SheetControl::Next, SheetControl::Finish,
                                               SheetControl::Back, IDCANCEL};

// Where the styles lie in the two template formats.
constexpr UINT PlainStyleOffset = 0;
constexpr UINT PlainExStyleOffset = 4;
constexpr UINT ExtendedExStyleOffset = 8;
constexpr UINT ExtendedStyleOffset = 12;
constexpr UINT PlainHeaderSize = 18;
constexpr UINT ExtendedHeaderSize = 26;
constexpr UINT SignatureOffset = 2;
constexpr WORD ExtendedSignature = 0xFFFF;

constexpr UINT ButtonTypeMask = 0xF;
constexpr UINT SystemCommandMask = 0xFFF0;

bool HasApplication()
{
    return YexGetModuleState()->m_pApplication != nullptr;
}

bool IsPushButton(HWND child)
{
    const LRESULT code = ::SendMessageW(child, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON)))
        return false;
    const UINT type = static_cast<UINT>(GetWindowLongW(child, GWL_STYLE)) & ButtonTypeMask;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON ||
           type == BS_OWNERDRAW;
}

bool IsUsable(HWND button)
{
    return button && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
}

RECT ChildRect(HWND parent, HWND child)
{
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

using TemplateFields::ReadDword;
using TemplateFields::ReadWord;
using TemplateFields::WriteDword;

} // namespace

YEX_MESSAGE_MAP(CPropertySheet, On::CtlColor<&CPropertySheet::OnCtlColor>(),
                On::NcCreate<&CPropertySheet::OnNcCreate>(),
                On::Message<&CPropertySheet::HandleInitDialog>(WM_INITDIALOG),
                On::Message<&CPropertySheet::OnCommandHelp>(WM_YEX_COMMANDHELP),
                On::Close<&CPropertySheet::OnClose>(),
                On::SysCommand<&CPropertySheet::OnSysCommand>(),
                On::Message<&CPropertySheet::OnSetDefID>(DM_SETDEFID))

int CPropertySheet::DoModal()
{
    TemplateFields::EnsureControlClasses();
    BuildPageArray();
    if (HasApplication())
        YexEnableContainerModeless(FALSE);

    HWND topLevel = nullptr;
    HWND owner = YexGetSafeOwner(m_pParentWnd, &topLevel);
    GetSheetHeader().hwndParent = owner;
    const bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);
    if (HWND capture = ::GetCapture())
        ::SendMessageW(capture, WM_CANCELMODE, 0, 0);

    const CScopeExit cleanUp([&] {
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0, HideInPlace);
        if (disabledOwner)
            ::EnableWindow(owner, TRUE);
        if (owner && m_hWnd && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        DestroyWindow();
        if (HasApplication())
            YexEnableContainerModeless(TRUE);
        if (topLevel)
            ::EnableWindow(topLevel, TRUE);
    });
    return RunModal();
}

int CPropertySheet::RunModal()
{
    PROPSHEETHEADERW& header = GetSheetHeader();
    m_nModalResult = 0;
    m_nFlags |= WndFlag::ContinueModal;
    YexHookWindowCreate(this);
    header.dwFlags |= PSH_MODELESS;
    const INT_PTR made = PropertySheetW(&header);
    header.dwFlags &= ~static_cast<DWORD>(PSH_MODELESS);
    YexUnhookWindowCreate();
    if (made == 0 || made == -1)
        m_nFlags &= ~WndFlag::ContinueModal;
    if (!ContinueModal())
        return m_nModalResult;
    DWORD flags = ModalFlag::ShowWhenIdle;
    if (GetStyle() & DS_NOIDLEMSG)
        flags |= ModalFlag::NoEnterIdle;
    return RunModalLoop(flags);
}

BOOL CPropertySheet::ContinueModal()
{
    return (m_nFlags & WndFlag::ContinueModal) && SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (style == static_cast<DWORD>(-1)) {
        style = StandardSheetStyle;
        if (!IsWizard())
            style |= WS_SYSMENU;
    }
    thread->m_dwSheetStyle = style;
    thread->m_dwSheetExStyle = exStyle;

    TemplateFields::EnsureControlClasses();
    BuildPageArray();
    m_bModeless = TRUE;
    PROPSHEETHEADERW& header = GetSheetHeader();
    header.dwFlags |= PSH_MODELESS | PSH_USECALLBACK;
    header.pfnCallback = YexPropSheetCallback;
    header.hwndParent = parent ? parent->m_hWnd : nullptr;

    YexHookWindowCreate(this);
    const INT_PTR made = PropertySheetW(&header);
    if (!YexUnhookWindowCreate())
        PostNcDestroy();
    return made != 0 && made != -1;
}

int CALLBACK YexPropSheetCallback(HWND /*window*/, UINT message, LPARAM lParam)
{
    if (message != PSCB_PRECREATE || !lParam)
        return 0;
    auto* header = reinterpret_cast<BYTE*>(lParam);
    const bool extended = ReadWord(header + SignatureOffset) == ExtendedSignature;
    BYTE* style = header + (extended ? ExtendedStyleOffset : PlainStyleOffset);
    BYTE* exStyle = header + (extended ? ExtendedExStyleOffset : PlainExStyleOffset);

    const _YEX_THREAD_STATE* thread = YexGetThreadState();
    const DWORD oldStyle = ReadDword(style);
    if (oldStyle == thread->m_dwSheetStyle && ReadDword(exStyle) == thread->m_dwSheetExStyle)
        return 0;
    DWORD protection = 0;
    VirtualProtect(header, extended ? ExtendedHeaderSize : PlainHeaderSize, PAGE_READWRITE,
                   &protection);
    WriteDword(style, (thread->m_dwSheetStyle & ~static_cast<DWORD>(DS_SETFONT)) |
                          (oldStyle & DS_SETFONT));
    WriteDword(exStyle, thread->m_dwSheetExStyle);
    return 1;
}

UINT CALLBACK YexPropPageCallback(HWND /*window*/, UINT message, PROPSHEETPAGEW* record)
{
    switch (message) {
    case PSPCB_CREATE:
        // The system's frames lie around this call, so nothing may leave it.
        try {
            YexHookWindowCreate(reinterpret_cast<CPropertyPage*>(record->lParam));
            return TRUE;
        } catch (...) {
            YexConsumeCurrentException();
            return FALSE;
        }
    case PSPCB_RELEASE:
        YexUnhookWindowCreate();
        return 0;
    default:
        return 0;
    }
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog()
{
    if (!m_bStacked) {
        if (CTabCtrl* tabs = GetTabControl())
            tabs->ModifyStyle(TCS_MULTILINE, 0);
    }
    // Before default processing, which lays the sheet out around the tab control.
    if (!IsWizard())
        CompactTabs();
    const auto result = static_cast<BOOL>(Default());
    if (m_bModeless && !IsWizard())
        HideStandardButtons();
    if (!(GetStyle() & WS_CHILD))
        CenterWindow();
    return result;
}

void CPropertySheet::CompactTabs()
{
    HWND tabs = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    if (!tabs)
        return;
    const RECT tabRect = ChildRect(m_hWnd, tabs);
    RECT compact{0, 0, 0, CompactTabHeight};
    ::MapDialogRect(m_hWnd, &compact);
    if (compact.bottom >= tabRect.bottom)
        return;
    const int delta = (tabRect.bottom - tabRect.top) - compact.bottom;
    ::SetWindowPos(tabs, nullptr, 0, 0, tabRect.right - tabRect.left, compact.bottom,
                   ResizeInPlace);
    for (const int id : StandardButtons) {
        if (HWND button = ::GetDlgItem(m_hWnd, id)) {
            const RECT place = ChildRect(m_hWnd, button);
            ::SetWindowPos(button, nullptr, place.left, place.top - delta, 0, 0, MoveOnly);
        }
    }
    RECT sheet{};
    GetWindowRect(&sheet);
    SetWindowPos(nullptr, 0, 0, sheet.right - sheet.left, sheet.bottom - sheet.top - delta,
                 ResizeInPlace);
}

void CPropertySheet::HideStandardButtons()
{
    if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) {
        RECT button{};
        ::GetWindowRect(ok, &button);
        RECT sheet{};
        GetWindowRect(&sheet);
        SetWindowPos(nullptr, 0, 0, sheet.right - sheet.left, button.top - sheet.top,
                     ResizeInPlace);
    }
    for (const int id : StandardButtons) {
        if (HWND button = ::GetDlgItem(m_hWnd, id)) {
            ::ShowWindow(button, SW_HIDE);
            ::EnableWindow(button, FALSE);
        }
    }
}

void CPropertySheet::EndDialog(int result)
{
    m_nModalResult = result;
    if (m_nFlags & WndFlag::ContinueModal) {
        m_nFlags &= ~WndFlag::ContinueModal;
        PostMessage(WM_NULL);
    }
    if (m_bModeless)
        DestroyWindow();
    else
        PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
}

BOOL CPropertySheet::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    return CCmdTarget::RouteCommand(id, code, extra, handlerInfo) ||
           YexRouteDialogCommand(this, id, code, extra, handlerInfo);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The system ends the sheet itself; the result is the button that did it.
    HWND child = reinterpret_cast<HWND>(lParam);
    if (HIWORD(wParam) == BN_CLICKED && child && IsPushButton(child))
        m_nModalResult = LOWORD(wParam);
    return FALSE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* message)
{
    if (auto filter = YexGetModuleState()->m_pfnToolTipFilter)
        filter(message, this);
    const bool pageKey =
        message->wParam == VK_TAB || message->wParam == VK_PRIOR || message->wParam == VK_NEXT;
    if (message->message == WM_KEYDOWN && pageKey && GetAsyncKeyState(VK_CONTROL) < 0 &&
        SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(message)))
        return TRUE;
    return PreTranslateInput(message);
}

LRESULT CPropertySheet::OnSetDefID(WPARAM wParam, LPARAM lParam)
{
    if (IsWizard() && !IsUsable(::GetDlgItem(m_hWnd, static_cast<int>(wParam)))) {
        for (const int id : DefaultCandidates) {
            HWND button = ::GetDlgItem(m_hWnd, id);
            if (!IsUsable(button))
                continue;
            HWND focus = ::GetFocus();
            if (focus && !::IsWindowEnabled(focus))
                ::SetFocus(button);
            return DefWindowProc(DM_SETDEFID, static_cast<WPARAM>(id), lParam);
        }
    }
    return Default();
}

void CPropertySheet::OnClose()
{
    m_nModalResult = IDCANCEL;
    if (m_bModeless)
        DestroyWindow();
    else
        Default();
}

void CPropertySheet::OnSysCommand(UINT command, LPARAM /*lParam*/)
{
    m_nModalResult = IDCANCEL;
    if ((command & SystemCommandMask) == SC_CLOSE && m_bModeless)
        SendMessage(WM_CLOSE);
    else
        Default();
}

BOOL CPropertySheet::OnNcCreate(CREATESTRUCTW* /*create*/)
{
    ModifyStyleEx(WS_EX_CONTEXTHELP, 0);
    return static_cast<BOOL>(Default());
}

LRESULT CPropertySheet::OnCommandHelp(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage* page = GetActivePage();
    if (!page)
        return 0;
    return YexCallWndProc(page, page->m_hWnd, WM_YEX_COMMANDHELP, wParam, lParam);
}

HBRUSH CPropertySheet::OnCtlColor(CDC* dc, CWnd* control, UINT type)
{
    LRESULT reflected = 0;
    if (control && YexReflectToChild(control->m_hWnd, &reflected))
        return reinterpret_cast<HBRUSH>(reflected);
    if (YexSystemData.m_bNewShell)
        return CWnd::OnCtlColor(dc, control, type);
    HBRUSH brush = YexSystemData.m_hButtonFaceBrush;
    if (YexSetControlColors(dc->GetSafeHdc(), control ? control->m_hWnd : nullptr, type, brush,
                            YexSystemData.m_clrButtonText))
        return brush;
    return reinterpret_cast<HBRUSH>(Default());
}

} // namespace Ryk
