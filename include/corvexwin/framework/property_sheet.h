// Property sheets, tabbed or wizards, and their pages. Even a modal sheet runs as a modeless
// system sheet inside the library's own modal loop.
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/common_controls.h>
#include <corvexwin/framework/dialog.h>

#include <commctrl.h>
#include <prsht.h>

namespace Ryk {

class CPropertySheet;

/// The sizes of the system's records that the library fills. The page-record arrays have these
/// strides.
namespace SheetRecordSize {

inline constexpr UINT Page = 40;
inline constexpr UINT PageEx = 48;
inline constexpr UINT Header = 40;
inline constexpr UINT HeaderEx = 52;

} // namespace SheetRecordSize

/// The control ids of the system's sheet.
namespace SheetControl {

inline constexpr int TabControl = 0x3020;
inline constexpr int Apply = 0x3021;
inline constexpr int Back = 0x3023;
inline constexpr int Next = 0x3024;
inline constexpr int Finish = 0x3025;

} // namespace SheetControl

class YEX_API CPropertyPage : public CDialog {
    YEX_EXPORTED_CLASS(CPropertyPage, CDialog)
    YEX_HANDLES_MESSAGES

public:
    /// The template comes later, from Construct.
    CPropertyPage();
    /// A caption id of 0 keeps the template's caption.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(const wchar_t* templateName, UINT captionId = 0);
    /// Frees the page's re-fonted template.
    ~CPropertyPage() override;

    void Construct(UINT templateId, UINT captionId = 0);
    void Construct(const wchar_t* templateName, UINT captionId = 0);

    /// Turns the sheet's Cancel button into a Close button.
    void CancelToClose();
    /// Enables or disables the sheet's Apply button for this page.
    void SetModified(BOOL changed = TRUE);
    /// Asks the other pages; the first nonzero answer comes back.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    /// Ends the sheet, when the page belongs to one.
    void EndDialog(int result);
    /// Whether the sheet's button with that id exists and is enabled.
    BOOL IsButtonEnabled(int id);

    // Overridables, called for the system's page notifications.

    /// Saves the page's data; FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    virtual void OnReset();
    /// FALSE refuses the activation.
    virtual BOOL OnSetActive();
    /// FALSE keeps the page active; the default validates its data.
    virtual BOOL OnKillActive();
    /// FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    /// 0: the page before in order; -1: stay; otherwise the template id of the page to show.
    virtual LRESULT OnWizardBack();
    /// 0: the page after in order; -1: stay; otherwise the template id of the page to show.
    virtual LRESULT OnWizardNext();
    /// FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* message) override;
    /// The sheet's buttons end it; the page itself does nothing.
    void OnOK() override;
    void OnCancel() override;

    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);

    /// Kept ready to be copied into the sheet's array; its first 40 bytes are what the system
    /// sees. Applications may add flags before the sheet is shown.
    PROPSHEETPAGEW m_psp{};

protected:
    void InitPageRecord(const wchar_t* templateName, UINT captionId);
    /// Gives the record an in-memory template in the property-sheet font.
    void PreparePageTemplate(PROPSHEETPAGEW* record, BOOL wizard);
    void PreprocessControlTemplate(const DLGTEMPLATE** dialogTemplate);
    void ReleaseControlTemplate();
    /// A template id becomes the in-memory template of that page's built record.
    LRESULT MapWizardResult(LRESULT result);

    /// What the control manager keeps of the page's template; from the C runtime's heap. Owned.
    void* m_pControlTemplateState = nullptr;
    CString m_strCaption;
    BOOL m_bFirstActivation = TRUE;

private:
    friend class CPropertySheet;
    friend class CPropertySheetEx;

    /// Null unless the parent window is a sheet.
    CPropertySheet* GetSheet() const;
    BOOL HandleNotification(UINT code, LRESULT* result);
};

/// A page with a wizard header.
class YEX_API CPropertyPageEx : public CPropertyPage {
    YEX_EXPORTED_CLASS(CPropertyPageEx, CPropertyPage)

public:
    CPropertyPageEx();
    /// A string id of 0 gives no header title or subtitle.
    explicit CPropertyPageEx(UINT templateId, UINT captionId = 0, UINT headerTitleId = 0,
                             UINT headerSubtitleId = 0);
    explicit CPropertyPageEx(const wchar_t* templateName, UINT captionId = 0,
                             UINT headerTitleId = 0, UINT headerSubtitleId = 0);

    void Construct(UINT templateId, UINT captionId = 0, UINT headerTitleId = 0,
                   UINT headerSubtitleId = 0);
    void Construct(const wchar_t* templateName, UINT captionId = 0, UINT headerTitleId = 0,
                   UINT headerSubtitleId = 0);

    CString m_strHeaderTitle;
    CString m_strHeaderSubTitle;

private:
    void LoadHeaderTexts(UINT headerTitleId, UINT headerSubtitleId);
};

class YEX_API CPropertySheet : public CWnd {
    YEX_EXPORTED_CLASS(CPropertySheet, CWnd)
    YEX_HANDLES_MESSAGES

public:
    CPropertySheet();
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT startPage = 0);
    explicit CPropertySheet(const wchar_t* caption, CWnd* parent = nullptr, UINT startPage = 0);
    /// Frees the page records. The pages stay the caller's.
    ~CPropertySheet() override;

    void Construct(UINT captionId, CWnd* parent = nullptr, UINT startPage = 0);
    void Construct(const wchar_t* caption, CWnd* parent = nullptr, UINT startPage = 0);

    // Pages. The sheet does not own them; they outlive it and may be shown again.

    /// On an open sheet the system adds the page at once. Raises Cvx::CMemoryException when the
    /// record cannot be made or the system refuses the page.
    void AddPage(CPropertyPage* page);
    /// An index outside the pages raises the check ERR_RYK_UNSUPPORTED.
    void RemovePage(int index);
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const;
    /// The index must be that of a page of the sheet.
    CPropertyPage* GetPage(int index) const;
    /// -1 when the page is not in the sheet.
    int GetPageIndex(const CPropertyPage* page) const;
    int GetActiveIndex() const;
    /// Null when there is none, or when the system's current page is not a CPropertyPage.
    CPropertyPage* GetActivePage() const;
    /// Before the sheet is shown this only changes the page it opens at.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    /// Null without a window; temporary unless the application attached the control.
    CTabCtrl* GetTabControl() const;
    /// `style` 0 or PSH_PROPTITLE, which makes the title "Properties for" the text.
    void SetTitle(const wchar_t* text, UINT style = 0);
    /// FALSE: the tabs scroll in one row.
    void EnableStackedTabs(BOOL stacked);
    BOOL IsWizard() const;
    /// The result that DoModal gives.
    void EndDialog(int result);

    /// The modeless sheet; a style of -1 is the library's standard sheet style. TRUE when the
    /// sheet exists.
    virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1),
                        DWORD exStyle = 0);
    /// The id of the last button clicked, IDCANCEL, or 0 when the sheet cannot be made.
    virtual int DoModal();
    /// Rebuilds the system's page records from the pages.
    virtual void BuildPageArray();
    virtual BOOL OnInitDialog();

    /// The header in use: the extended one of a CPropertySheetEx.
    PROPSHEETHEADERW& GetSheetHeader();
    const PROPSHEETHEADERW& GetSheetHeader() const;

    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;
    BOOL ContinueModal() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;

    // Handlers of the sheet's map.

    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
    BOOL OnNcCreate(CREATESTRUCTW* create);
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnSysCommand(UINT command, LPARAM lParam);
    LRESULT OnSetDefID(WPARAM wParam, LPARAM lParam);

    /// Its page-record array is the sheet's.
    PROPSHEETHEADERW m_psh{};

protected:
    void InitSheetHeader(CWnd* parent, UINT startPage);
    /// Records of `stride` bytes, one for each page.
    void BuildRecords(PROPSHEETHEADERW& header, UINT stride);
    /// Copies the page's record into the slot and prepares it.
    virtual void FillRecord(PROPSHEETPAGEW* slot, CPropertyPage* page, UINT stride);
    void AddPageRecord(CPropertyPage* page, UINT stride);
    void FreeRecords();

    /// In tab order.
    CPtrArray m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bStacked = TRUE;
    BOOL m_bModeless = FALSE;

private:
    friend class CPropertyPage;

    int RunModal();
    void CompactTabs();
    void HideStandardButtons();
    /// The page whose record template is that id, as a built in-memory template; null if none.
    const void* FindBuiltTemplate(LRESULT templateId) const;
    UINT RecordStride() const;
};

/// A sheet with a wizard header: watermark, header bitmap, and header texts of its pages.
class YEX_API CPropertySheetEx : public CPropertySheet {
    YEX_EXPORTED_CLASS(CPropertySheetEx, CPropertySheet)

public:
    CPropertySheetEx();
    /// The bitmaps and the palette stay the caller's; null gives none.
    explicit CPropertySheetEx(UINT captionId, CWnd* parent = nullptr, UINT startPage = 0,
                              HBITMAP watermark = nullptr, HPALETTE palette = nullptr,
                              HBITMAP header = nullptr);
    explicit CPropertySheetEx(const wchar_t* caption, CWnd* parent = nullptr, UINT startPage = 0,
                              HBITMAP watermark = nullptr, HPALETTE palette = nullptr,
                              HBITMAP header = nullptr);
    ~CPropertySheetEx() override;

    void Construct(UINT captionId, CWnd* parent = nullptr, UINT startPage = 0,
                   HBITMAP watermark = nullptr, HPALETTE palette = nullptr,
                   HBITMAP header = nullptr);
    void Construct(const wchar_t* caption, CWnd* parent = nullptr, UINT startPage = 0,
                   HBITMAP watermark = nullptr, HPALETTE palette = nullptr,
                   HBITMAP header = nullptr);

    /// The same as CPropertySheet::AddPage, with 48-byte records.
    void AddPage(CPropertyPage* page);
    void BuildPageArray() override;

    /// Replaces the plain header for every operation of the sheet.
    PROPSHEETHEADERW m_pshEx{};

protected:
    void InitSheetHeader(CWnd* parent, UINT startPage, HBITMAP watermark, HPALETTE palette,
                         HBITMAP header);
    void FillRecord(PROPSHEETPAGEW* slot, CPropertyPage* page, UINT stride) override;
};

/// The creation callback of every page record: the page window is bound to its object as it is
/// made.
YEX_API UINT CALLBACK YexPropPageCallback(HWND window, UINT message, PROPSHEETPAGEW* record);
/// Gives a modeless sheet the style that Create was given.
YEX_API int CALLBACK YexPropSheetCallback(HWND window, UINT message, LPARAM lParam);

/// The font of the system's sheets, read once for the process. FALSE when it is unknown.
YEX_API BOOL YexGetPropSheetFont(CString& face, WORD& pointSize, BOOL wizard);
/// A copy of the template in the property-sheet font, which the caller owns; null when the
/// template has that font already or the font is unknown.
YEX_API HGLOBAL YexChangePageTemplateFont(BOOL wizard, const DLGTEMPLATE* dialogTemplate);

} // namespace Ryk
