// Extended property sheets and pages. A page has the extended dialog's three-pass exchange,
// update lock and help topic; a sheet routes context help to its page, keeps its position, looks
// pages up by page id, presses its own buttons and, as a wizard, runs every step as a
// transaction: Next completes the page's step and Back undoes it.
//
// A page id is what identifies the page's template: its integer id, or its name pointer taken as
// a value.
#pragma once

#include <corvexwin/ext/dialog_ext.h>
#include <corvexwin/ext/wizard_states.h>
#include <corvexwin/framework/property_sheet.h>

class CPropertyPageExt;

class YEX_API CPropertySheetExt : public Ryk::CPropertySheet {
    YEX_EXPORTED_CLASS(CPropertySheetExt, Ryk::CPropertySheet)
    YEX_HANDLES_MESSAGES

public:
    /// The Apply button is hidden until ShowApplyNowButton (TRUE).
    CPropertySheetExt();
    explicit CPropertySheetExt(UINT captionId, Ryk::CWnd* parent = nullptr, UINT startPage = 0);
    explicit CPropertySheetExt(const wchar_t* caption, Ryk::CWnd* parent = nullptr,
                               UINT startPage = 0);
    ~CPropertySheetExt() override;

    /// For a sheet made afterwards.
    void ShowApplyNowButton(BOOL show);
    /// The sheet's Help button and that of every page added so far.
    void EnableHelpButton(BOOL enable);
    void EnableContextHelp(BOOL enable);
    void EnableContextHelpDetails(BOOL enable);

    /// Lets an extended page add its companions. The page stays the caller's.
    void AddPage(Ryk::CPropertyPage* page);

    // Pages by index and by page id. A page that is not a CPropertyPageExt is an internal error.

    CPropertyPageExt* GetPageExt(int index) const;
    /// -1 when no page has the id.
    int GetPageIndex(int pageId) const;
    using CPropertySheet::GetPageIndex;
    /// Null when no page has the id.
    CPropertyPageExt* GetPageByID(int pageId) const;

    // Buttons.

    /// Presses one of the PSBTN_ buttons, even while the user cannot: a disabled button is
    /// enabled for the press only. FALSE when the sheet has no such button.
    LRESULT PressButtonExt(int button);
    /// Finish when it is shown and enabled, else Next.
    void PressNextOrFinish();
    /// Posts the PSWIZB_ flags unless they are those last asked for.
    void SetWizardButtons(DWORD flags, BOOL force = FALSE);

    // Data of every page, from the first; each stops at the first page that fails. A page without
    // a window succeeds.

    BOOL UpdateData(BOOL save);
    BOOL UpdateDataExt(BOOL save);
    BOOL ValidateDataExt();

    // The wizard's steps.

    /// The page at which the next rollback stops; it must be on the stack. A deeper one that is
    /// set already is kept.
    void SetRollbackPage(int pageId);
    void SetNextOrBackInProcess(BOOL inProcess);

    int DoModal() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    /// After each outermost message, shows the top of the stack of active pages, and destroys a
    /// modeless sheet whose pages the system has ended.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers of the sheet's map.

    BOOL OnHelpInfo(HELPINFO* info);
    void OnContextMenu(Ryk::CWnd* window, Cvx::CPoint point);
    void OnDestroy();
    void OnNcDestroy();
    LRESULT OnSetWizardButtons(WPARAM wParam, LPARAM lParam);

    virtual void OnSysCommand(UINT command, LPARAM lParam);

protected:
    virtual void SaveScreenRect(const Cvx::CRect& rect);
    virtual BOOL LoadScreenRect(Cvx::CRect& rect);

    // The sheet's part of each wizard step; the page's follows its DoActivate and precedes its
    // undo. The bases accept and do nothing.

    virtual BOOL DoActivate(int pageId);
    virtual void UndoActivate(int pageId);
    virtual BOOL DoAction(int pageId);
    virtual void UndoAction(int pageId);
    /// After Finish: the step of that page is final.
    virtual void DoPostActionCleaning(int pageId);
    /// Whenever one of the pages becomes active.
    virtual void OnChangeActivePage(int pageId);

    BOOL IsNextOrBackInProcess() const { return m_bNextOrBackInProcess; }

    BOOL UpdatePageData(Ryk::CPropertyPage* page, BOOL save);
    BOOL UpdatePageDataExt(CPropertyPageExt* page, BOOL save);
    BOOL ValidatePageDataExt(CPropertyPageExt* page);

private:
    friend class CPropertyPageExt;

    void addActivePage(CPropertyPageExt* page);
    void removeActivePage();
    void rollbackTo(CPropertyPageExt* page);
    BOOL incrementActivePageStateTo(TPropertyPageState target);
    /// Accepts the steps above `stop` for good; null empties the stack.
    void doPostActionCleaning(CPropertyPageExt* stop);
    void unwindActivePages();
    /// Null unless the active page is an extended one.
    CPropertyPageExt* GetActivePageExt() const;
    /// After an outermost message.
    void SynchronizeCurrentPage(LRESULT& result);
    BOOL IsCurrentPageGone();

    /// The top of the stack of active pages.
    CPropertyPageExt* m_pActivePage = nullptr;
    /// The PSWIZB_ flags last applied.
    DWORD m_dwWizardButtons = 0;
    int m_nMessageDepth = 0;
    BOOL m_bInitialized = FALSE;
    /// 0: none.
    int m_nRollbackPage = 0;
    BOOL m_bContextHelp = TRUE;
    BOOL m_bContextHelpDetails = FALSE;
    BOOL m_bNextOrBackInProcess = FALSE;
    /// The flags last posted, which may not have been applied yet.
    DWORD m_dwRequestedWizardButtons = 0;
    /// Posts of PSM_SETWIZBUTTONS not handled yet.
    int m_nPendingWizardButtons = 0;
    /// Set by the destructor, for a WindowProc that is running when its object is deleted.
    bool* m_pDeleted = nullptr;
};

class YEX_API CPropertyPageExt : public Ryk::CPropertyPage {
    YEX_EXPORTED_CLASS(CPropertyPageExt, Ryk::CPropertyPage)
    YEX_HANDLES_MESSAGES

public:
    /// The page id is the template id.
    explicit CPropertyPageExt(int templateId);
    /// The page id is the name pointer.
    explicit CPropertyPageExt(const wchar_t* templateName);
    ~CPropertyPageExt() override;

    int PageID() const { return m_nPageId; }
    /// The sheet; a parent of another class is an internal error and gives null.
    Ryk::CPropertySheet* GetParent() const;
    CPropertySheetExt* GetParentExt() const;
    BOOL IsWizardPage() const;
    /// Whether this is the page that the sheet shows, or in a wizard the top of its stack.
    BOOL IsActive() const;

    /// Changes of the controls switch the sheet's Apply button on.
    void EnableApplyButtonUpdate(BOOL enable);
    /// Returns the previous lock.
    BOOL LockUpdate(BOOL lock);

    Cvx::CUnicodeString GetHelpTopic() const;
    void SetHelpTopic(const Cvx::CUnicodeString& topic);

    BOOL UpdateDataExt(BOOL save);
    BOOL ValidateDataExt();

    // The wizard's order.

    /// 0: the page that follows in the sheet; -1: none, this is the last page.
    virtual void SetNextPage(int pageId);
    void SetNextPage(const wchar_t* templateName);
    /// -1 when this is the last page.
    int GetNextPage() const;
    /// The page below this one on the stack; -1 when there is none.
    int GetPrevPage() const;
    TPropertyPageState GetPageState() const { return m_state; }

    // Controls of this page; see the free functions of the same names.

    Ryk::CWnd* GetSafeDlgItem(int id) const;
    void EnableChild(int id, BOOL enable);
    void ShowChild(int id, BOOL show);
    Cvx::CUnicodeString GetControlText(int id) const;
    void SetControlText(int id, const Cvx::CUnicodeString& text);
    int GetRadioValue(const CRadioButtonData* group) const;
    void SetRadioValue(int value, const CRadioButtonData* group);

    // Handlers of the page's map.

    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnContextMenu(Ryk::CWnd* window, Cvx::CPoint point);
    void OnDestroy();

    BOOL OnInitDialog() override;
    /// Saves the extended data after Apply or OK.
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnQueryCancel() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

protected:
    /// Runs after Apply or OK has saved the page's data.
    virtual void DynamicUpdate();
    virtual void DoDataExchangeExt(CDataExchangeExt* exchange);
    virtual void UpdateControls();
    /// Called when the page is added to an extended sheet, which may get companion pages here.
    virtual void AddPageGroup(CPropertySheetExt* sheet);

    // The page's part of each wizard step. The bases accept and do nothing.

    virtual BOOL DoActivate();
    virtual void UndoActivate();
    virtual BOOL DoAction();
    virtual void UndoAction();
    virtual void DoPostActionCleaning();
    /// Finish on the last page, Next before it, and Back above the first.
    virtual void UpdateWizardButtons();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CPropertySheetExt;

    void init();
    /// The extended sheet of the page's window; null, without a report, for anything else.
    CPropertySheetExt* FindSheetExt() const;
    BOOL updateOnlyExtData(BOOL save);
    BOOL incrementState();
    void decrementState();
    BOOL doStateIncrementAction();
    void doStateDecrementAction();
    LRESULT TopOfStackResult(CPropertySheetExt* sheet) const;

    TPropertyPageState m_state = PPS_Inactive;
    CPropertyPageExt* m_pPrevPage = nullptr;
    BOOL m_bApplyButtonUpdate = FALSE;
    BOOL m_bUpdateLock = TRUE;
    int m_nPageId;
    /// 0: the following page in the sheet.
    int m_nNextPage = 0;
    Cvx::CUnicodeString m_strHelpTopic;
};
