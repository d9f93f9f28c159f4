#include <corvexwin/ext/property_sheet_ext.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/ext/help_error_handler.h>
#include <corvexwin/framework/window_messages.h>

#include "src/dlgext/ext_window_steps.h"

#include <corvex/exceptions.h>

#include <iterator>

using namespace Ryk;

YEX_DEFINE_CLASS(CPropertySheetExt)

YEX_MESSAGE_MAP(CPropertySheetExt, On::SysCommand<&CPropertySheetExt::OnSysCommand>(),
                On::HelpInfo<&CPropertySheetExt::OnHelpInfo>(),
                On::ContextMenu<&CPropertySheetExt::OnContextMenu>(),
                On::Destroy<&CPropertySheetExt::OnDestroy>(),
                On::NcDestroy<&CPropertySheetExt::OnNcDestroy>(),
                On::Message<&CPropertySheetExt::OnSetWizardButtons>(PSM_SETWIZBUTTONS))

namespace {

/// The controls of the PSBTN_ buttons, by index.
constexpr int ButtonControls[] = {
    SheetControl::Back,
    SheetControl::Next,
    SheetControl::Finish,
    IDOK,
    SheetControl::Apply,
    IDCANCEL,
    IDHELP,
};
static_assert(std::size(ButtonControls) == PSBTN_MAX + 1);

constexpr WPARAM RepaintWholeFrame = 1;
/// What a wizard's run gives when it ended through Next or Finish.
constexpr int WizardNextResult = SheetControl::Next;
constexpr int WizardFinishResult = SheetControl::Finish;

} // namespace

CPropertySheetExt::CPropertySheetExt()
{
    GetSheetHeader().dwFlags |= PSH_NOAPPLYNOW;
}

CPropertySheetExt::CPropertySheetExt(UINT captionId, CWnd* parent, UINT startPage)
    : CPropertySheet(captionId, parent, startPage)
{
    GetSheetHeader().dwFlags |= PSH_NOAPPLYNOW;
}

CPropertySheetExt::CPropertySheetExt(const wchar_t* caption, CWnd* parent, UINT startPage)
    : CPropertySheet(caption, parent, startPage)
{
    GetSheetHeader().dwFlags |= PSH_NOAPPLYNOW;
}

CPropertySheetExt::~CPropertySheetExt()
{
    if (m_pDeleted)
        *m_pDeleted = true;
}

void CPropertySheetExt::ShowApplyNowButton(BOOL show)
{
    DWORD& flags = GetSheetHeader().dwFlags;
    flags = show ? flags & ~static_cast<DWORD>(PSH_NOAPPLYNOW) : flags | PSH_NOAPPLYNOW;
}

void CPropertySheetExt::EnableHelpButton(BOOL enable)
{
    DWORD& flags = GetSheetHeader().dwFlags;
    flags = enable ? flags | PSH_HASHELP : flags & ~static_cast<DWORD>(PSH_HASHELP);
    for (int index = 0; index < m_pages.GetSize(); ++index) {
        DWORD& pageFlags = static_cast<CPropertyPage*>(m_pages.GetAt(index))->m_psp.dwFlags;
        pageFlags = enable ? pageFlags | PSP_HASHELP : pageFlags & ~static_cast<DWORD>(PSP_HASHELP);
    }
}

void CPropertySheetExt::EnableContextHelp(BOOL enable)
{
    m_bContextHelp = enable;
}

void CPropertySheetExt::EnableContextHelpDetails(BOOL enable)
{
    m_bContextHelpDetails = enable;
}

void CPropertySheetExt::AddPage(CPropertyPage* page)
{
    if (!YEX_EXPECT(page))
        return;
    CPropertySheet::AddPage(page);
    if (page->IsKindOf(CPropertyPageExt::GetThisClass()))
        static_cast<CPropertyPageExt*>(page)->AddPageGroup(this);
}

CPropertyPageExt* CPropertySheetExt::GetPageExt(int index) const
{
    CPropertyPage* page = GetPage(index);
    if (!YEX_EXPECT(page && page->IsKindOf(CPropertyPageExt::GetThisClass())))
        return nullptr;
    return static_cast<CPropertyPageExt*>(page);
}

int CPropertySheetExt::GetPageIndex(int pageId) const
{
    const int count = GetPageCount();
    for (int index = 0; index < count; ++index) {
        const CPropertyPageExt* page = GetPageExt(index);
        if (page && page->PageID() == pageId)
            return index;
    }
    return -1;
}

CPropertyPageExt* CPropertySheetExt::GetPageByID(int pageId) const
{
    const int index = GetPageIndex(pageId);
    return index < 0 ? nullptr : GetPageExt(index);
}

LRESULT CPropertySheetExt::PressButtonExt(int button)
{
    // A negative index would read before the table.
    if (!YEX_EXPECT(button >= 0 && button < std::ssize(ButtonControls)))
        return FALSE;
    m_bNextOrBackInProcess = FALSE;
    CWnd* control = GetDlgItem(ButtonControls[button]);
    if (!control)
        return FALSE;
    HWND controlHandle = control->m_hWnd;
    const bool wasDisabled = !control->IsWindowEnabled();
    if (wasDisabled)
        control->EnableWindow(TRUE);
    const CScopeExit disableAgain([&] {
        if (wasDisabled && ::IsWindow(controlHandle))
            ::EnableWindow(controlHandle, FALSE);
    });
    return SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button));
}

void CPropertySheetExt::PressNextOrFinish()
{
    HWND finish = ::GetDlgItem(m_hWnd, SheetControl::Finish);
    const bool useFinish = finish && ::IsWindowVisible(finish) && ::IsWindowEnabled(finish);
    SendMessage(PSM_PRESSBUTTON, useFinish ? PSBTN_FINISH : PSBTN_NEXT);
}

void CPropertySheetExt::SetWizardButtons(DWORD flags, BOOL force)
{
    // Compared with the flags last asked for, so that a post still waiting counts.
    if (!force && flags == m_dwRequestedWizardButtons)
        return;
    if (PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags))) {
        m_dwRequestedWizardButtons = flags;
        ++m_nPendingWizardButtons;
    }
}

LRESULT CPropertySheetExt::OnSetWizardButtons(WPARAM /*wParam*/, LPARAM lParam)
{
    m_dwWizardButtons = static_cast<DWORD>(lParam);
    // A message that was not posted here tells what is now asked for.
    if (m_nPendingWizardButtons > 0)
        --m_nPendingWizardButtons;
    else
        m_dwRequestedWizardButtons = m_dwWizardButtons;
    return Default();
}

BOOL CPropertySheetExt::UpdateData(BOOL save)
{
    const int count = GetPageCount();
    for (int index = 0; index < count; ++index) {
        if (!UpdatePageData(GetPage(index), save))
            return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheetExt::UpdateDataExt(BOOL save)
{
    const int count = GetPageCount();
    for (int index = 0; index < count; ++index) {
        CPropertyPageExt* page = GetPageExt(index);
        if (page && !UpdatePageDataExt(page, save))
            return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheetExt::ValidateDataExt()
{
    const int count = GetPageCount();
    for (int index = 0; index < count; ++index) {
        CPropertyPageExt* page = GetPageExt(index);
        if (page && !ValidatePageDataExt(page))
            return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheetExt::UpdatePageData(CPropertyPage* page, BOOL save)
{
    if (!YEX_EXPECT(page))
        return FALSE;
    return !page->m_hWnd || page->UpdateData(save);
}

BOOL CPropertySheetExt::UpdatePageDataExt(CPropertyPageExt* page, BOOL save)
{
    if (!YEX_EXPECT(page))
        return FALSE;
    return !page->m_hWnd || (page->UpdateData(save) && page->updateOnlyExtData(save));
}

BOOL CPropertySheetExt::ValidatePageDataExt(CPropertyPageExt* page)
{
    if (!YEX_EXPECT(page))
        return FALSE;
    return !page->m_hWnd || page->ValidateDataExt();
}

void CPropertySheetExt::SetNextOrBackInProcess(BOOL inProcess)
{
    m_bNextOrBackInProcess = inProcess;
}

int CPropertySheetExt::DoModal()
{
    HWND top = LumiGetTopParent(m_pParentWnd);
    const bool disable = top && ::IsWindowEnabled(top);
    if (disable)
        ::EnableWindow(top, FALSE);
    const CScopeExit enableAgain([&] {
        if (disable)
            ::EnableWindow(top, TRUE);
    });
    const int result = CPropertySheet::DoModal();
    return result == WizardNextResult || result == WizardFinishResult ? IDOK : result;
}

BOOL CPropertySheetExt::OnInitDialog()
{
    YEX_EXPECT(!m_pActivePage);
    m_dwWizardButtons = 0;
    m_dwRequestedWizardButtons = 0;
    m_nPendingWizardButtons = 0;
    m_nRollbackPage = 0;
    CPropertySheet::OnInitDialog();
    if (Cvx::CRect stored; LoadScreenRect(stored))
        CDialogExt::RestorePosition(this, stored);
    // The framework's sheet takes the style away when the window is made.
    if (m_bContextHelp)
        ExtSteps::AddContextHelpStyle(this);
    m_bInitialized = TRUE;
    return TRUE;
}

BOOL CPropertySheetExt::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CPropertySheet::OnCommand(wParam, lParam);
}

LRESULT CPropertySheetExt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool deleted = false;
    bool* outer = std::exchange(m_pDeleted, &deleted);
    // The object may be deleted by the message it handles; then only locals are touched.
    const CScopeExit leave([&] {
        if (deleted) {
            if (outer)
                *outer = true;
            return;
        }
        m_pDeleted = outer;
        --m_nMessageDepth;
    });
    ++m_nMessageDepth;
    const bool outermost = m_nMessageDepth == 1 && message != PSM_GETCURRENTPAGEHWND;
    LRESULT result = 0;
    try {
        result = CPropertySheet::WindowProc(message, wParam, lParam);
    } catch (Cvx::CException*) {
        if (!deleted && outermost && m_bModeless && m_bInitialized && IsCurrentPageGone())
            DestroyWindow();
        throw;
    }
    if (!deleted && outermost)
        SynchronizeCurrentPage(result);
    return result;
}

BOOL CPropertySheetExt::IsCurrentPageGone()
{
    return m_hWnd && !SendMessage(PSM_GETCURRENTPAGEHWND);
}

void CPropertySheetExt::SynchronizeCurrentPage(LRESULT& result)
{
    if (!m_bInitialized || !m_hWnd)
        return;
    HWND current = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    if (!current) {
        // The system has ended the sheet through OK, Cancel or Finish; a modal run ends by
        // itself, and no page may be brought back.
        if (m_bModeless) {
            DestroyWindow();
            result = 0;
        }
        return;
    }
    // The stack, not the system, decides which page shows.
    if (IsWizard() && m_pActivePage && m_pActivePage->m_hWnd != current)
        YEX_EXPECT(SetActivePage(m_pActivePage));
}

void CPropertySheetExt::OnDestroy()
{
    Cvx::CRect rect;
    CWnd::GetWindowRect(&rect);
    SaveScreenRect(rect);
    m_bInitialized = FALSE;
    if (IsWizard())
        unwindActivePages();
    CWnd::OnDestroy();
}

void CPropertySheetExt::OnNcDestroy()
{
    m_bInitialized = FALSE;
    CWnd::OnNcDestroy();
}

void CPropertySheetExt::OnSysCommand(UINT command, LPARAM lParam)
{
    if (m_bContextHelpDetails || command != SC_CONTEXTHELP) {
        CPropertySheet::OnSysCommand(command, lParam);
        return;
    }
    HWND page = m_hWnd ? reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND)) : nullptr;
    if (!page) {
        CPropertyPage* active = GetPage(GetActiveIndex());
        page = active ? active->m_hWnd : nullptr;
    }
    if (page)
        ::SendMessageW(page, WM_YEX_COMMANDHELP, 0, 0);
    SendMessage(WM_NCPAINT, RepaintWholeFrame, 0);
}

CPropertyPageExt* CPropertySheetExt::GetActivePageExt() const
{
    CPropertyPage* page = GetActivePage();
    if (!page || !page->IsKindOf(CPropertyPageExt::GetThisClass()))
        return nullptr;
    return static_cast<CPropertyPageExt*>(page);
}

BOOL CPropertySheetExt::OnHelpInfo(HELPINFO* info)
{
    const CPropertyPageExt* page = m_bContextHelp ? GetActivePageExt() : nullptr;
    const Cvx::CUnicodeString topic = page ? page->GetHelpTopic() : Cvx::CUnicodeString();
    if (ExtSteps::HasTopic(topic) && ProcessWMHelp(this, topic, info))
        return TRUE;
    return CWnd::OnHelpInfo(info);
}

void CPropertySheetExt::OnContextMenu(CWnd* window, Cvx::CPoint point)
{
    const bool allowed = m_bContextHelp && m_bContextHelpDetails;
    const CPropertyPageExt* page = allowed ? GetActivePageExt() : nullptr;
    const Cvx::CUnicodeString topic = page ? page->GetHelpTopic() : Cvx::CUnicodeString();
    if (ExtSteps::HasTopic(topic) && ProcessWMContextMenu(this, topic, window, point))
        return;
    Default();
}

void CPropertySheetExt::SaveScreenRect(const Cvx::CRect& /*rect*/) {}

BOOL CPropertySheetExt::LoadScreenRect(Cvx::CRect& /*rect*/)
{
    return FALSE;
}

BOOL CPropertySheetExt::DoActivate(int /*pageId*/)
{
    return TRUE;
}

void CPropertySheetExt::UndoActivate(int /*pageId*/) {}

BOOL CPropertySheetExt::DoAction(int /*pageId*/)
{
    return TRUE;
}

void CPropertySheetExt::UndoAction(int /*pageId*/) {}

void CPropertySheetExt::DoPostActionCleaning(int /*pageId*/) {}

void CPropertySheetExt::OnChangeActivePage(int /*pageId*/) {}
