#include <corvexwin/ext/property_sheet_ext.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/ext/help_error_handler.h>
#include <corvexwin/framework/window_messages.h>

#include "src/dlgext/ext_window_steps.h"

#include <corvex/exceptions.h>
#include <corvex/message_box.h>

#include <iterator>

using namespace Ryk;

YEX_DEFINE_CLASS(CPropertyPageExt)

YEX_MESSAGE_MAP(CPropertyPageExt, On::Message<&CPropertyPageExt::OnCommandHelp>(WM_YEX_COMMANDHELP),
                On::HelpInfo<&CPropertyPageExt::OnHelpInfo>(),
                On::ContextMenu<&CPropertyPageExt::OnContextMenu>(),
                On::Destroy<&CPropertyPageExt::OnDestroy>())

namespace {

constexpr int ClassNameCapacity = 256;

/// Whether a control's command tells that the user changed the page's data.
bool IsDataChange(WPARAM wParam, LPARAM lParam)
{
    if (!lParam)
        return false;
    wchar_t name[ClassNameCapacity] = {};
    ::GetClassNameW(reinterpret_cast<HWND>(lParam), name, std::size(name));
    const UINT code = HIWORD(wParam);
    const auto is = [&](const wchar_t* className) { return ::lstrcmpiW(name, className) == 0; };
    if (is(L"EDIT"))
        return code == EN_CHANGE;
    if (is(L"BUTTON"))
        return code == BN_CLICKED;
    if (is(L"COMBOBOX"))
        return code == CBN_EDITCHANGE || code == CBN_SELCHANGE;
    if (is(L"LISTBOX"))
        return code == LBN_SELCHANGE;
    return true;
}

bool IsDataChangeNotification(const NMHDR* header)
{
    return header && header->hwndFrom && header->idFrom != 0 &&
           header->code != static_cast<UINT>(NM_KILLFOCUS) &&
           header->code != static_cast<UINT>(NM_SETFOCUS);
}

} // namespace

CPropertyPageExt::CPropertyPageExt(int templateId)
    : CPropertyPage(static_cast<UINT>(LOWORD(static_cast<UINT>(templateId)))), m_nPageId(templateId)
{
    init();
}

CPropertyPageExt::CPropertyPageExt(const wchar_t* templateName)
    : CPropertyPage(templateName),
      m_nPageId(static_cast<int>(reinterpret_cast<INT_PTR>(templateName)))
{
    init();
}

CPropertyPageExt::~CPropertyPageExt() = default;

void CPropertyPageExt::init()
{
    m_state = PPS_Inactive;
    m_pPrevPage = nullptr;
    m_bApplyButtonUpdate = FALSE;
    m_bUpdateLock = TRUE;
    m_nNextPage = 0;
}

CPropertySheet* CPropertyPageExt::GetParent() const
{
    CWnd* parent = CWnd::GetParent();
    if (!YEX_EXPECT(parent && parent->IsKindOf(CPropertySheet::GetThisClass())))
        return nullptr;
    return static_cast<CPropertySheet*>(parent);
}

CPropertySheetExt* CPropertyPageExt::GetParentExt() const
{
    CWnd* parent = CWnd::GetParent();
    if (!YEX_EXPECT(parent && parent->IsKindOf(CPropertySheetExt::GetThisClass())))
        return nullptr;
    return static_cast<CPropertySheetExt*>(parent);
}

CPropertySheetExt* CPropertyPageExt::FindSheetExt() const
{
    CWnd* parent = m_hWnd ? CWnd::GetParent() : nullptr;
    if (!parent || !parent->IsKindOf(CPropertySheetExt::GetThisClass()))
        return nullptr;
    return static_cast<CPropertySheetExt*>(parent);
}

BOOL CPropertyPageExt::IsWizardPage() const
{
    const CPropertySheet* sheet = GetParent();
    return sheet && sheet->IsWizard();
}

BOOL CPropertyPageExt::IsActive() const
{
    if (!m_hWnd)
        return FALSE;
    CWnd* parent = CWnd::GetParent();
    if (!parent || !parent->IsKindOf(CPropertySheet::GetThisClass()))
        return FALSE;
    auto* sheet = static_cast<CPropertySheet*>(parent);
    if (sheet->IsWizard() && parent->IsKindOf(CPropertySheetExt::GetThisClass()))
        return static_cast<CPropertySheetExt*>(sheet)->m_pActivePage == this;
    return sheet->GetActivePage() == this;
}

void CPropertyPageExt::EnableApplyButtonUpdate(BOOL enable)
{
    m_bApplyButtonUpdate = enable;
}

BOOL CPropertyPageExt::LockUpdate(BOOL lock)
{
    return std::exchange(m_bUpdateLock, lock);
}

Cvx::CUnicodeString CPropertyPageExt::GetHelpTopic() const
{
    // An integer template id gives the empty string, and is not read as text.
    return m_strHelpTopic.IsEmpty() ? Cvx::CUnicodeString(m_lpszTemplateName) : m_strHelpTopic;
}

void CPropertyPageExt::SetHelpTopic(const Cvx::CUnicodeString& topic)
{
    m_strHelpTopic = topic;
}

BOOL CPropertyPageExt::UpdateDataExt(BOOL save)
{
    return UpdateData(save) && updateOnlyExtData(save);
}

BOOL CPropertyPageExt::ValidateDataExt()
{
    return ExtSteps::RunPass(this, UDS_Validate,
                             [this](CDataExchangeExt* exchange) { DoDataExchangeExt(exchange); });
}

BOOL CPropertyPageExt::updateOnlyExtData(BOOL save)
{
    return ExtSteps::UpdateOnlyExtData(
        this, save, [this](CDataExchangeExt* exchange) { DoDataExchangeExt(exchange); });
}

BOOL CPropertyPageExt::OnInitDialog()
{
    m_bUpdateLock = TRUE;
    const bool wizard = IsWizardPage();
    if (wizard) {
        if (CPropertySheetExt* sheet = GetParentExt()) {
            // The wizard's first page enters the stack here.
            if (!sheet->m_pActivePage)
                sheet->addActivePage(this);
            if (YEX_EXPECT(m_state == PPS_Inactive) && YEX_EXPECT(sheet->m_pActivePage == this))
                sheet->incrementActivePageStateTo(PPS_DataLoaded);
        }
    }
    CPropertyPage::OnInitDialog();
    if (!wizard)
        updateOnlyExtData(FALSE);
    m_bUpdateLock = FALSE;
    return TRUE;
}

BOOL CPropertyPageExt::OnSetActive()
{
    try {
        if (IsWizardPage()) {
            UpdateWizardButtons();
        } else if (m_bFirstActivation) {
            m_bFirstActivation = FALSE;
        } else {
            UpdateData(FALSE);
        }
        if (!m_bUpdateLock)
            UpdateControls();
    } catch (Cvx::CException* exception) {
        Cvx::Warning(exception);
        exception->Delete();
    }
    if (CPropertySheetExt* sheet = FindSheetExt())
        sheet->OnChangeActivePage(m_nPageId);
    return TRUE;
}

BOOL CPropertyPageExt::OnKillActive()
{
    // A wizard validates in its Next step.
    if (IsWizardPage())
        return TRUE;
    return ValidateDataExt() && UpdateData(TRUE);
}

BOOL CPropertyPageExt::OnApply()
{
    if (!ValidateDataExt())
        return FALSE;
    OnOK();
    return TRUE;
}

void CPropertyPageExt::OnOK()
{
    YEX_EXPECT(updateOnlyExtData(TRUE));
    if (CWnd* sheet = CWnd::GetParent())
        sheet->SendMessage(PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
    DynamicUpdate();
}

BOOL CPropertyPageExt::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND window = m_hWnd;
    const BOOL handled = CPropertyPage::OnCommand(wParam, lParam);
    ExtSteps::RefreshAfter(this, window, m_bUpdateLock, [&] {
        UpdateControls();
        if (m_bApplyButtonUpdate && IsActive() && IsDataChange(wParam, lParam))
            CWnd::GetParent()->SendMessage(PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd));
    });
    return handled;
}

BOOL CPropertyPageExt::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    HWND window = m_hWnd;
    const BOOL handled = CPropertyPage::OnNotify(wParam, lParam, result);
    ExtSteps::RefreshAfter(this, window, m_bUpdateLock, [&] {
        if (!IsActive() || (IsWizardPage() && m_state != PPS_DataLoaded))
            return;
        UpdateControls();
        if (m_bApplyButtonUpdate && IsDataChangeNotification(reinterpret_cast<NMHDR*>(lParam)))
            CWnd::GetParent()->SendMessage(PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd));
    });
    return handled;
}

void CPropertyPageExt::OnDestroy()
{
    m_bUpdateLock = TRUE;
    YEX_EXPECT(m_state == PPS_Inactive);
    CWnd::OnDestroy();
}

LRESULT CPropertyPageExt::OnCommandHelp(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const Cvx::CUnicodeString topic = GetHelpTopic();
    return ExtSteps::HasTopic(topic) ? ProcessCommandHelp(this, topic) : 0;
}

BOOL CPropertyPageExt::OnHelpInfo(HELPINFO* info)
{
    const CPropertySheetExt* sheet = FindSheetExt();
    const Cvx::CUnicodeString topic = GetHelpTopic();
    if (sheet && sheet->m_bContextHelp && ExtSteps::HasTopic(topic) &&
        ProcessWMHelp(this, topic, info))
        return TRUE;
    return CWnd::OnHelpInfo(info);
}

void CPropertyPageExt::OnContextMenu(CWnd* window, Cvx::CPoint point)
{
    const CPropertySheetExt* sheet = FindSheetExt();
    const Cvx::CUnicodeString topic = GetHelpTopic();
    if (sheet && sheet->m_bContextHelp && sheet->m_bContextHelpDetails &&
        ExtSteps::HasTopic(topic) && ProcessWMContextMenu(this, topic, window, point))
        return;
    Default();
}

CWnd* CPropertyPageExt::GetSafeDlgItem(int id) const
{
    return ::GetSafeDlgItem(this, id);
}

void CPropertyPageExt::EnableChild(int id, BOOL enable)
{
    ::EnableChild(this, id, enable);
}

void CPropertyPageExt::ShowChild(int id, BOOL show)
{
    ::ShowChild(this, id, show);
}

Cvx::CUnicodeString CPropertyPageExt::GetControlText(int id) const
{
    return ::GetControlText(this, id);
}

void CPropertyPageExt::SetControlText(int id, const Cvx::CUnicodeString& text)
{
    ::SetControlText(this, id, text);
}

int CPropertyPageExt::GetRadioValue(const CRadioButtonData* group) const
{
    return ::GetRadioValue(this, group);
}

void CPropertyPageExt::SetRadioValue(int value, const CRadioButtonData* group)
{
    ::SetRadioValue(this, value, group);
}

void CPropertyPageExt::DynamicUpdate() {}

void CPropertyPageExt::DoDataExchangeExt(CDataExchangeExt* /*exchange*/) {}

void CPropertyPageExt::UpdateControls() {}

void CPropertyPageExt::AddPageGroup(CPropertySheetExt* /*sheet*/) {}

BOOL CPropertyPageExt::DoActivate()
{
    return TRUE;
}

void CPropertyPageExt::UndoActivate() {}

BOOL CPropertyPageExt::DoAction()
{
    return TRUE;
}

void CPropertyPageExt::UndoAction() {}

void CPropertyPageExt::DoPostActionCleaning() {}
