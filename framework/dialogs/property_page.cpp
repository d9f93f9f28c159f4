// Property pages: their system records, notifications and wizard steps.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/property_sheet.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/olectl/dialog_controls.h>
#include <corvexwin/olectl/occ_manager.h>
#include <corvexwin/resource_ids.h>

#include <corvex/resources.h>

#include <cstdlib>
#include <cstring>

namespace Ryk {
namespace {

constexpr LRESULT RefuseActivation = -1;

} // namespace

YEX_DEFINE_CLASS(CPropertyPage)
YEX_DEFINE_CLASS(CPropertyPageEx)

YEX_MESSAGE_MAP(CPropertyPage, On::CtlColor<&CPropertyPage::OnCtlColor>(),
                On::Message<&CPropertyPage::OnQuery3dControls>(WM_YEX_QUERY3DCONTROLS))

CPropertyPage::CPropertyPage()
{
    InitPageRecord(nullptr, 0);
}

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
{
    Construct(templateId, captionId);
}

CPropertyPage::CPropertyPage(const wchar_t* templateName, UINT captionId)
{
    Construct(templateName, captionId);
}

CPropertyPage::~CPropertyPage()
{
    ReleaseControlTemplate();
    if (m_hDialogTemplate)
        GlobalFree(m_hDialogTemplate);
}

void CPropertyPage::Construct(UINT templateId, UINT captionId)
{
    Construct(MAKEINTRESOURCEW(templateId), captionId);
}

void CPropertyPage::Construct(const wchar_t* templateName, UINT captionId)
{
    m_lpszTemplateName = templateName;
    InitPageRecord(templateName, captionId);
}

void CPropertyPage::InitPageRecord(const wchar_t* templateName, UINT captionId)
{
    std::memset(&m_psp, 0, sizeof(m_psp));
    m_psp.dwSize = SheetRecordSize::Page;
    m_psp.dwFlags = PSP_USECALLBACK;
    if (templateName) {
        HINSTANCE module = Cvx::FindResourceW(templateName, RT_DIALOG);
        m_psp.hInstance = module ? module : YexGetModuleState()->m_hResources;
        if (IS_INTRESOURCE(templateName))
            m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(templateName));
    }
    m_psp.pszTemplate = templateName;
    m_psp.pfnDlgProc = YexDialogProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    m_psp.pfnCallback = YexPropPageCallback;
    if (captionId) {
        m_strCaption.LoadString(captionId);
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    if (YexHasHelpHandler())
        m_psp.dwFlags |= PSP_HASHELP;
    m_bFirstActivation = TRUE;
}

void CPropertyPage::PreparePageTemplate(PROPSHEETPAGEW* record, BOOL wizard)
{
    const DLGTEMPLATE* dialogTemplate = nullptr;
    if (record->dwFlags & PSP_DLGINDIRECT) {
        dialogTemplate = record->pResource;
    } else {
        HRSRC resource = FindResourceW(record->hInstance, record->pszTemplate, RT_DIALOG);
        HGLOBAL loaded = resource ? LoadResource(record->hInstance, resource) : nullptr;
        dialogTemplate = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    }
    // Without a template the system refuses the page itself.
    if (!dialogTemplate)
        return;
    if (YexGetModuleState()->m_pControlManager)
        PreprocessControlTemplate(&dialogTemplate);

    HGLOBAL copy = YexChangePageTemplateFont(wizard, dialogTemplate);
    if (m_hDialogTemplate)
        GlobalFree(m_hDialogTemplate);
    m_hDialogTemplate = copy;
    if (copy)
        dialogTemplate = static_cast<const DLGTEMPLATE*>(static_cast<void*>(copy));
    record->pResource = dialogTemplate;
    record->dwFlags |= PSP_DLGINDIRECT;
}

void CPropertyPage::PreprocessControlTemplate(const DLGTEMPLATE** dialogTemplate)
{
    ReleaseControlTemplate();
    auto* controls =
        static_cast<YEX_CONTROL_DIALOG_INFO*>(std::calloc(1, sizeof(YEX_CONTROL_DIALOG_INFO)));
    if (!controls)
        YexThrowMemoryException();
    m_pControlTemplateState = controls;
    const DLGTEMPLATE* reduced =
        YexGetModuleState()->m_pControlManager->PreCreateDialog(controls, *dialogTemplate);
    if (!reduced)
        YexThrowMemoryException();
    *dialogTemplate = reduced;
    // The page creates its controls from the record when it initialises.
    SetOccDialogInfo(controls);
}

void CPropertyPage::ReleaseControlTemplate()
{
    if (!m_pControlTemplateState)
        return;
    auto* controls = static_cast<YEX_CONTROL_DIALOG_INFO*>(m_pControlTemplateState);
    if (COccManager* manager = YexGetModuleState()->m_pControlManager)
        manager->PostCreateDialog(controls);
    if (m_pOccDialogInfo == controls)
        SetOccDialogInfo(nullptr);
    std::free(m_pControlTemplateState);
    m_pControlTemplateState = nullptr;
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

void CPropertyPage::CancelToClose()
{
    ::SendMessageW(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

void CPropertyPage::SetModified(BOOL changed)
{
    if (!m_hWnd)
        return;
    const UINT message = changed ? PSM_CHANGED : PSM_UNCHANGED;
    ::SendMessageW(::GetParent(m_hWnd), message, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

void CPropertyPage::EndDialog(int result)
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->EndDialog(result);
}

BOOL CPropertyPage::IsButtonEnabled(int id)
{
    HWND button = ::GetDlgItem(::GetParent(m_hWnd), id);
    return button && ::IsWindowEnabled(button);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first time, OnInitDialog has just loaded the controls.
    if (m_bFirstActivation)
        m_bFirstActivation = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG* message)
{
    if (auto filter = YexGetModuleState()->m_pfnToolTipFilter)
        filter(message, this);
    return FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CDialog::OnNotify(wParam, lParam, result))
        return TRUE;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom != m_hWnd && header->hwndFrom != ::GetParent(m_hWnd))
        return FALSE;
    LRESULT answer = 0;
    if (!HandleNotification(header->code, &answer))
        return FALSE;
    if (result)
        *result = answer;
    return TRUE;
}

BOOL CPropertyPage::HandleNotification(UINT code, LRESULT* result)
{
    switch (code) {
    case PSN_SETACTIVE: {
        CPropertySheet* sheet = GetSheet();
        const bool tearingDown =
            sheet && !sheet->m_bModeless && !(sheet->m_nFlags & WndFlag::ContinueModal);
        *result = tearingDown || !OnSetActive() ? RefuseActivation : 0;
        return TRUE;
    }
    case PSN_KILLACTIVE:
        *result = !OnKillActive();
        return TRUE;
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        return TRUE;
    case PSN_HELP:
        SendMessage(WM_COMMAND, YEX_CMD_HELP);
        return TRUE;
    case PSN_WIZBACK:
        if (IsButtonEnabled(SheetControl::Back))
            *result = MapWizardResult(OnWizardBack());
        return TRUE;
    case PSN_WIZNEXT:
        if (IsButtonEnabled(SheetControl::Next))
            *result = MapWizardResult(OnWizardNext());
        return TRUE;
    case PSN_WIZFINISH:
        *result = !OnWizardFinish();
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = !OnQueryCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CPropertyPage::MapWizardResult(LRESULT result)
{
    if (result == 0 || result == -1)
        return result;
    CPropertySheet* sheet = GetSheet();
    const void* built = sheet ? sheet->FindBuiltTemplate(result) : nullptr;
    return built ? reinterpret_cast<LRESULT>(built) : result;
}

HBRUSH CPropertyPage::OnCtlColor(CDC* dc, CWnd* control, UINT type)
{
    LRESULT reflected = 0;
    if (control && YexReflectToChild(control->m_hWnd, &reflected))
        return reinterpret_cast<HBRUSH>(reflected);
    if (YexSystemData.m_bNewShell)
        return OnDialogCtlColor(dc, control, type);
    HBRUSH brush = YexSystemData.m_hButtonFaceBrush;
    if (YexSetControlColors(dc->GetSafeHdc(), control ? control->m_hWnd : nullptr, type, brush,
                            YexSystemData.m_clrButtonText))
        return brush;
    return reinterpret_cast<HBRUSH>(Default());
}

CPropertyPageEx::CPropertyPageEx() = default;

CPropertyPageEx::CPropertyPageEx(UINT templateId, UINT captionId, UINT headerTitleId,
                                 UINT headerSubtitleId)
{
    Construct(templateId, captionId, headerTitleId, headerSubtitleId);
}

CPropertyPageEx::CPropertyPageEx(const wchar_t* templateName, UINT captionId, UINT headerTitleId,
                                 UINT headerSubtitleId)
{
    Construct(templateName, captionId, headerTitleId, headerSubtitleId);
}

void CPropertyPageEx::Construct(UINT templateId, UINT captionId, UINT headerTitleId,
                                UINT headerSubtitleId)
{
    Construct(MAKEINTRESOURCEW(templateId), captionId, headerTitleId, headerSubtitleId);
}

void CPropertyPageEx::Construct(const wchar_t* templateName, UINT captionId, UINT headerTitleId,
                                UINT headerSubtitleId)
{
    CPropertyPage::Construct(templateName, captionId);
    LoadHeaderTexts(headerTitleId, headerSubtitleId);
}

void CPropertyPageEx::LoadHeaderTexts(UINT headerTitleId, UINT headerSubtitleId)
{
    m_strHeaderTitle.Empty();
    m_strHeaderSubTitle.Empty();
    if (headerTitleId)
        m_strHeaderTitle.LoadString(headerTitleId);
    if (headerSubtitleId)
        m_strHeaderSubTitle.LoadString(headerSubtitleId);
}

} // namespace Ryk
