// The wizard's page-state machine: the sheet's stack of active pages and each page's climb.
#include <corvexwin/ext/property_sheet_ext.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/scopes.h>

#include "src/dlgext/ext_window_steps.h"

#include <corvex/exceptions.h>
#include <corvex/message_box.h>

using namespace Ryk;

namespace {

/// Runs a step whose base-library exception is shown and counts as a refusal.
template <class Step>
BOOL Guarded(Step step)
{
    try {
        return step();
    } catch (Cvx::CException* exception) {
        Cvx::Warning(exception);
        exception->Delete();
        return FALSE;
    }
}

TPropertyPageState Next(TPropertyPageState state)
{
    return static_cast<TPropertyPageState>(state + 1);
}

TPropertyPageState Previous(TPropertyPageState state)
{
    return static_cast<TPropertyPageState>(state - 1);
}

} // namespace

void CPropertySheetExt::SetRollbackPage(int pageId)
{
    bool setOneIsAbove = false;
    for (const CPropertyPageExt* page = m_pActivePage; page; page = page->m_pPrevPage) {
        if (page->m_nPageId == pageId) {
            // The deepest page asked for wins.
            if (m_nRollbackPage == 0 || setOneIsAbove)
                m_nRollbackPage = pageId;
            return;
        }
        setOneIsAbove = setOneIsAbove || page->m_nPageId == m_nRollbackPage;
    }
    YEX_EXPECT(!"the rollback page is on the stack");
}

void CPropertySheetExt::addActivePage(CPropertyPageExt* page)
{
    if (!YEX_EXPECT(page) ||
        !YEX_EXPECT(!page->m_pPrevPage && page->m_state == PPS_Inactive && page != m_pActivePage) ||
        !YEX_EXPECT(!m_pActivePage || m_pActivePage->m_state == PPS_SheetActionDone))
        return;
    page->m_pPrevPage = m_pActivePage;
    m_pActivePage = page;
}

void CPropertySheetExt::removeActivePage()
{
    CPropertyPageExt* top = m_pActivePage;
    if (!YEX_EXPECT(top) || !YEX_EXPECT(top->m_state == PPS_Inactive))
        return;
    if (m_nRollbackPage == top->m_nPageId)
        m_nRollbackPage = 0;
    m_pActivePage = top->m_pPrevPage;
    top->m_pPrevPage = nullptr;
}

BOOL CPropertySheetExt::incrementActivePageStateTo(TPropertyPageState target)
{
    CPropertyPageExt* top = m_pActivePage;
    if (!YEX_EXPECT(top) || !YEX_EXPECT(target >= top->m_state))
        return FALSE;
    while (top->m_state < target) {
        if (!top->incrementState()) {
            rollbackTo(top);
            return FALSE;
        }
    }
    return TRUE;
}

void CPropertySheetExt::rollbackTo(CPropertyPageExt* page)
{
    if (!YEX_EXPECT(page))
        return;
    SetRollbackPage(page->m_nPageId);
    while (CPropertyPageExt* top = m_pActivePage) {
        if (top->m_state == PPS_Inactive) {
            removeActivePage();
            if (m_pActivePage == top)
                break;
            YEX_EXPECT(!m_pActivePage || m_pActivePage->m_state == PPS_SheetActionDone);
            continue;
        }
        if (top->m_state == PPS_DataLoaded &&
            (m_nRollbackPage == 0 || m_nRollbackPage == top->m_nPageId))
            break;
        top->decrementState();
    }
    m_nRollbackPage = 0;
}

void CPropertySheetExt::doPostActionCleaning(CPropertyPageExt* stop)
{
    while (CPropertyPageExt* top = m_pActivePage) {
        if (top == stop)
            break;
        YEX_EXPECT(top->m_state == PPS_SheetActionDone);
        // Final: nothing is undone.
        top->m_state = PPS_Inactive;
        const int pageId = top->m_nPageId;
        Guarded([&] {
            DoPostActionCleaning(pageId);
            return TRUE;
        });
        Guarded([&] {
            top->DoPostActionCleaning();
            return TRUE;
        });
        removeActivePage();
        if (m_pActivePage == top)
            break;
    }
}

void CPropertySheetExt::unwindActivePages()
{
    while (CPropertyPageExt* top = m_pActivePage) {
        while (top->m_state > PPS_Inactive)
            top->decrementState();
        removeActivePage();
        if (m_pActivePage == top)
            break;
    }
}

BOOL CPropertyPageExt::incrementState()
{
    if (!YEX_EXPECT(m_state >= PPS_Inactive && m_state < PPS_SheetActionDone))
        return FALSE;
    BOOL done = FALSE;
    {
        const ExtSteps::CHeldFlag lock(m_bUpdateLock, TRUE);
        done = Guarded([this] { return doStateIncrementAction(); });
    }
    if (done)
        m_state = Next(m_state);
    return done;
}

void CPropertyPageExt::decrementState()
{
    if (!YEX_EXPECT(m_state > PPS_Inactive))
        return;
    const ExtSteps::CHeldFlag lock(m_bUpdateLock, TRUE);
    // The state goes down even when the undo operation fails.
    const CScopeExit down([this] { m_state = Previous(m_state); });
    Guarded([this] {
        doStateDecrementAction();
        return TRUE;
    });
}

BOOL CPropertyPageExt::doStateIncrementAction()
{
    CPropertySheetExt* sheet = GetParentExt();
    if (!sheet)
        return FALSE;
    switch (m_state) {
    case PPS_Inactive:
        return sheet->DoActivate(m_nPageId);
    case PPS_SheetActivated:
        return DoActivate();
    case PPS_PageActivated:
        return UpdateDataExt(FALSE);
    case PPS_DataLoaded:
        return UpdateDataExt(TRUE);
    case PPS_DataSaved:
        return DoAction();
    case PPS_PageActionDone:
        return sheet->DoAction(m_nPageId);
    default:
        YEX_EXPECT(!"a state that can climb");
        return FALSE;
    }
}

void CPropertyPageExt::doStateDecrementAction()
{
    CPropertySheetExt* sheet = GetParentExt();
    if (!sheet)
        return;
    switch (m_state) {
    case PPS_SheetActivated:
        sheet->UndoActivate(m_nPageId);
        break;
    case PPS_PageActivated:
        UndoActivate();
        break;
    case PPS_DataLoaded:
    case PPS_DataSaved:
        break;
    case PPS_PageActionDone:
        UndoAction();
        break;
    case PPS_SheetActionDone:
        sheet->UndoAction(m_nPageId);
        break;
    default:
        YEX_EXPECT(!"a state that can go down");
        break;
    }
}

LRESULT CPropertyPageExt::TopOfStackResult(CPropertySheetExt* sheet) const
{
    const CPropertyPageExt* top = sheet->m_pActivePage;
    return !top || top == this ? -1 : top->m_nPageId;
}

LRESULT CPropertyPageExt::OnWizardNext()
{
    CPropertySheetExt* sheet = GetParentExt();
    if (!sheet || sheet->m_bNextOrBackInProcess)
        return -1;
    const ExtSteps::CHeldFlag inProcess(sheet->m_bNextOrBackInProcess, TRUE);
    try {
        if (!YEX_EXPECT(sheet->m_pActivePage == this) || !YEX_EXPECT(m_state == PPS_DataLoaded))
            return -1;
        if (!sheet->incrementActivePageStateTo(PPS_SheetActionDone))
            return TopOfStackResult(sheet);

        const int nextIndex = sheet->GetPageIndex(GetNextPage());
        CPropertyPageExt* next = nextIndex < 0 ? nullptr : sheet->GetPageExt(nextIndex);
        if (!YEX_EXPECT(next) || !YEX_EXPECT(next != this)) {
            // Nowhere to go: the step is undone, so the page can be edited again.
            sheet->rollbackTo(this);
            return -1;
        }
        // A page already on the stack: the steps above it are accepted as they stand.
        if (next->m_state != PPS_Inactive)
            sheet->doPostActionCleaning(next->m_pPrevPage);
        sheet->addActivePage(next);
        // A page made for the first time climbs in its OnInitDialog.
        if (next->m_hWnd && sheet->m_pActivePage == next)
            sheet->incrementActivePageStateTo(PPS_DataLoaded);
        return TopOfStackResult(sheet);
    } catch (Cvx::CException* exception) {
        Cvx::Warning(exception);
        exception->Delete();
        return -1;
    }
}

LRESULT CPropertyPageExt::OnWizardBack()
{
    CPropertySheetExt* sheet = GetParentExt();
    if (!sheet || sheet->m_bNextOrBackInProcess)
        return -1;
    const ExtSteps::CHeldFlag inProcess(sheet->m_bNextOrBackInProcess, TRUE);
    try {
        if (!YEX_EXPECT(sheet->m_pActivePage == this) || !m_pPrevPage)
            return -1;
        sheet->rollbackTo(m_pPrevPage);
        const CPropertyPageExt* top = sheet->m_pActivePage;
        return top ? top->m_nPageId : -1;
    } catch (Cvx::CException* exception) {
        Cvx::Warning(exception);
        exception->Delete();
        return -1;
    }
}

BOOL CPropertyPageExt::OnWizardFinish()
{
    CPropertySheetExt* sheet = GetParentExt();
    if (!sheet || sheet->m_bNextOrBackInProcess)
        return FALSE;
    const ExtSteps::CHeldFlag inProcess(sheet->m_bNextOrBackInProcess, TRUE);
    try {
        if (!YEX_EXPECT(sheet->m_pActivePage == this) || !YEX_EXPECT(m_state == PPS_DataLoaded))
            return FALSE;
        if (sheet->incrementActivePageStateTo(PPS_SheetActionDone)) {
            sheet->doPostActionCleaning(nullptr);
            return TRUE;
        }
        if (CPropertyPageExt* top = sheet->m_pActivePage; top && top != this)
            YEX_EXPECT(sheet->SetActivePage(sheet->GetPageIndex(top)));
        return FALSE;
    } catch (Cvx::CException* exception) {
        Cvx::Warning(exception);
        exception->Delete();
        return FALSE;
    }
}

BOOL CPropertyPageExt::OnQueryCancel()
{
    const CPropertySheetExt* sheet = FindSheetExt();
    return !(sheet && sheet->m_bNextOrBackInProcess);
}

void CPropertyPageExt::SetNextPage(int pageId)
{
    m_nNextPage = pageId;
    if (IsActive())
        UpdateWizardButtons();
}

void CPropertyPageExt::SetNextPage(const wchar_t* templateName)
{
    SetNextPage(static_cast<int>(reinterpret_cast<INT_PTR>(templateName)));
}

int CPropertyPageExt::GetNextPage() const
{
    if (m_nNextPage != 0)
        return m_nNextPage;
    const CPropertySheetExt* sheet = GetParentExt();
    if (!sheet)
        return -1;
    const int index = sheet->GetPageIndex(m_nPageId);
    if (index < 0 || index + 1 >= sheet->GetPageCount())
        return -1;
    const CPropertyPageExt* following = sheet->GetPageExt(index + 1);
    return following ? following->m_nPageId : -1;
}

int CPropertyPageExt::GetPrevPage() const
{
    return m_pPrevPage ? m_pPrevPage->m_nPageId : -1;
}

void CPropertyPageExt::UpdateWizardButtons()
{
    CPropertySheetExt* sheet = GetParentExt();
    if (!sheet)
        return;
    const int next = GetNextPage();
    DWORD flags = next == -1 ? PSWIZB_FINISH : next != 0 ? PSWIZB_NEXT : 0;
    if (GetPrevPage() != -1)
        flags |= PSWIZB_BACK;
    sheet->SetWizardButtons(flags, FALSE);
}
