// The rich edit view: a view whose window is the first-generation rich edit control.
// It has formatting, find and replace, streaming as rich or plain text, printing in twips, and
// the control's embedded objects.
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/docview/ctrl_views.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/rich_edit_ctrl.h>
#include <corvexwin/ole/interface_map.h>

#include <richedit.h>
#include <richole.h>

namespace Ryk {

class CArchive;
class CDialog;
class CFindReplaceDialog;
class COleDataReader;
class CRichEditCntrItem;
class CRichEditDoc;

/// Letter size in twips, the paper of a rich edit view until a printer gives its own.
inline constexpr Cvx::CSize LetterPaper{12240, 15840};

/// A view over a rich edit control of class "RICHEDIT" that holds a rich-text document's text
/// and its embedded objects. The rich edit views of a process share one find and replace state,
/// apart from that of the edit views.
class YEX_API CRichEditView : public CCtrlView {
    YEX_EXPORTED_CLASS(CRichEditView, CCtrlView)
    YEX_HANDLES_MESSAGES
    YEX_HAS_INTERFACES

public:
    /// How the text wraps: not at all, at the window's edge, or as on the target device.
    enum WordWrap : int { WrapNone = 0, WrapToWindow = 1, WrapToTargetDevice = 2 };
    /// What the next paste makes of data that the control does not take itself.
    enum PasteType : int { PasteDefault = 0, PasteLink = 1, PasteEmbedded = 2, PasteStatic = 3 };
    /// Half an inch, in twips.
    enum : int { DefaultBulletIndent = 720 };

    /// The text limit of every new control. Applications may change it before views are made.
    static LONG lTextLimit;

    CRichEditView();
    ~CRichEditView() override;

    // Contents and layout. Lengths of the page are in twips.

    /// The rectangle that the text of a page fills: the paper less the margins. Also stored in
    /// `rect` when it is not null.
    RECT GetPrintRect(RECT* rect) const;
    /// The whole paper; also stored in `rect` when it is not null.
    RECT GetPageRect(RECT* rect) const;
    /// Reads or replaces (when loading) the text, or only the selection, as rich text or plain
    /// text. A failed transfer raises the file error once the control has finished.
    void Stream(CArchive& archive, BOOL selectionOnly);
    /// The control's stream callback; the cookie is the stream's own record.
    static DWORD CALLBACK StreamCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
    /// Takes the paper size of the application's printer. The argument is not used.
    void UpdatePaperFromPrinter(void* unused = nullptr);
    /// Shift+F10 asks for the context menu at the middle of the view.
    void OnContextKey(UINT key, UINT repeat, UINT flags);

    // Printing, called by the print loop and by print preview.

    /// Lays out the pages before the job's current page without drawing them; FALSE when the
    /// text ends before it.
    BOOL PaginateTo(CDC* dc, CPrintJobInfo* job);
    /// Prints the text from `first` to `end` (-1: to its end) on a page; returns the index of
    /// the first character not printed.
    long PrintPage(CDC* dc, long first, long end);
    /// Lays the text out in the rectangle (twips), and with `draw` draws it; the rectangle
    /// becomes the area used. Returns the index of the first character that did not fit.
    long PrintInsideRect(CDC* dc, RECT& rect, long first, long end, BOOL draw);

    // Formatting. The cached records are read again from the control when they are stale.

    CHARFORMATA& GetCharFormatSelection();
    PARAFORMAT& GetParaFormatSelection();
    void SetCharFormat(CHARFORMATA format);
    BOOL SetParaFormat(PARAFORMAT& format);
    /// Sets the effect on the whole selection, or takes it off when all of it has it.
    void OnCharEffect(DWORD mask, DWORD effect);
    /// Check state 1 or 0, or 2 when the selection is mixed.
    void OnUpdateCharEffect(CCmdUI* item, DWORD mask, DWORD effect);
    void OnParaAlign(WORD alignment);
    /// Disabled while the text does not wrap.
    void OnUpdateParaAlign(CCmdUI* item, WORD alignment);
    void OnBullet();
    void OnUpdateBullet(CCmdUI* item);
    void OnFormatFont();
    void OnColorPick(COLORREF colour);
    void OnColorDefault();
    void OnCharBold();
    void OnUpdateCharBold(CCmdUI* item);
    void OnCharItalic();
    void OnUpdateCharItalic(CCmdUI* item);
    void OnCharUnderline();
    void OnUpdateCharUnderline(CCmdUI* item);
    void OnParaLeft();
    void OnUpdateParaLeft(CCmdUI* item);
    void OnParaRight();
    void OnUpdateParaRight(CCmdUI* item);
    void OnParaCenter();
    void OnUpdateParaCenter(CCmdUI* item);

    // Find and replace. Searches run forward and wrap once to where the sequence began.

    void OnEditFindReplace(BOOL findOnly);
    /// The find and replace dialog's requests.
    LRESULT OnFindReplaceCmd(WPARAM wParam, LPARAM lParam);
    void OnEditRepeat();
    /// Selects the next match, under the wait cursor.
    BOOL FindText(const wchar_t* text, BOOL matchCase, BOOL wholeWord);
    BOOL FindText(const _YEX_RICHEDIT_STATE& state);
    BOOL FindTextSimple(const wchar_t* text, BOOL matchCase, BOOL wholeWord);
    BOOL FindTextSimple(const _YEX_RICHEDIT_STATE& state);
    /// FR_ flags; selects what it finds. Returns where the match starts, or -1.
    long FindAndSelect(DWORD flags, FINDTEXTEXA& find);
    BOOL SameAsSelected(const wchar_t* text, BOOL matchCase, BOOL wholeWord);
    /// Ends the search sequence and tells OnTextNotFound.
    void TextNotFound(const wchar_t* text);
    /// Moves the dialog off the selection's start.
    void AdjustDialogPosition(CDialog* dialog);

    // Embedded objects.

    /// The client item of the selected object, or null.
    CRichEditCntrItem* GetSelectedItem() const;
    /// The client item of the selected object when it is active in place, or null.
    CRichEditCntrItem* GetInPlaceActiveItem() const;
    HRESULT InsertItem(CRichEditCntrItem* item);
    /// Inserts the file as an object at the selection; a failure leaves no item and shows
    /// nothing.
    void InsertFileAsObject(const wchar_t* fileName);
    /// Makes an item of the paste type from the data and inserts it. A format of 0 means that
    /// none was chosen; the picture, when given, shows the item as an icon.
    void DoPaste(COleDataReader& data, CLIPFORMAT format, HMETAFILEPICT metafilePicture);
    BOOL CanPaste() const;
    /// Whether the control pastes the format itself.
    static BOOL IsRichEditFormat(CLIPFORMAT format);
    HRESULT DeactivateInPlaceObject();
    HRESULT GetInPlaceContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** documentWindow,
                              OLEINPLACEFRAMEINFO* frameInfo);
    HRESULT ShowContainerUI(BOOL show);

    // Overridables.

    virtual void OnFindNext(const wchar_t* text, BOOL down, BOOL matchCase, BOOL wholeWord);
    virtual void OnReplaceSel(const wchar_t* text, BOOL down, BOOL matchCase, BOOL wholeWord,
                              const wchar_t* replacement);
    virtual void OnReplaceAll(const wchar_t* text, const wchar_t* replacement, BOOL matchCase,
                              BOOL wholeWord);
    /// Beeps.
    virtual void OnTextNotFound(const wchar_t* text);
    /// Takes the paper size of the printer; a DC without a handle gives letter size.
    virtual void OnPrinterChanged(const CDC& printer);
    /// Gives the control the target device of m_nWordWrap.
    virtual void WrapChanged();
    /// Free for derived views; the view never calls it. The base answers FALSE.
    virtual BOOL OnPasteNativeObject(void* data);
    /// The menu for the control's context menu, or null for none.
    virtual HMENU GetContextMenu(WORD selectionType, IOleObject* object, CHARRANGE* range);
    /// The data object for a copy or cut of the range; the base answers E_NOTIMPL, which lets
    /// the control's own object through.
    virtual HRESULT GetClipboardData(CHARRANGE* range, DWORD operation, IDataObject* controls,
                                     IDataObject** result);
    /// S_OK lets the control paste; S_FALSE means that the view has pasted.
    virtual HRESULT QueryAcceptData(IDataObject* data, CLIPFORMAT* format, DWORD operation,
                                    BOOL really, HGLOBAL metafilePicture);
    /// Empties the control.
    virtual void DeleteContents();

    /// Streams the whole text.
    void Serialize(CArchive& archive) override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    BOOL IsSelected(const CObject* documentItem) const override;
    void OnPrepareDC(CDC* dc, CPrintJobInfo* job = nullptr) override;
    void OnInitialUpdate() override;
    void OnBeginPrinting(CDC* dc, CPrintJobInfo* job) override;
    void OnPrint(CDC* dc, CPrintJobInfo* job) override;
    void OnEndPrinting(CDC* dc, CPrintJobInfo* job) override;

    // Handlers of the view's map.

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnEditCut();
    void OnEditCopy();
    void OnEditClear();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditSelectAll();
    void OnEditFind();
    void OnEditReplace();
    void OnEditProperties();
    void OnInsertObject();
    void OnPasteSpecial();
    void OnDropFiles(HDROP drop);
    void OnUpdateNeedSel(CCmdUI* item);
    void OnUpdateNeedClip(CCmdUI* item);
    void OnUpdateNeedText(CCmdUI* item);
    void OnUpdateNeedFind(CCmdUI* item);
    void OnUpdateEditUndo(CCmdUI* item);
    void OnUpdateEditProperties(CCmdUI* item);
    void OnSelChange(NMHDR* header, LRESULT* result);

    /// The control's OLE callback, which it holds from the view's creation on. Its references
    /// are the view's own.
    struct XRichEditOleCallback : CInterfacePart<CRichEditView, IRichEditOleCallback> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP GetNewStorage(IStorage** storage) override;
        STDMETHODIMP GetInPlaceContext(IOleInPlaceFrame** frame,
                                       IOleInPlaceUIWindow** documentWindow,
                                       OLEINPLACEFRAMEINFO* frameInfo) override;
        STDMETHODIMP ShowContainerUI(BOOL show) override;
        STDMETHODIMP QueryInsertObject(CLSID* classId, IStorage* storage, LONG position) override;
        STDMETHODIMP DeleteObject(IOleObject* object) override;
        STDMETHODIMP QueryAcceptData(IDataObject* data, CLIPFORMAT* format, DWORD operation,
                                     BOOL really, HGLOBAL metafilePicture) override;
        STDMETHODIMP ContextSensitiveHelp(BOOL enterMode) override;
        STDMETHODIMP GetClipboardData(CHARRANGE* range, DWORD operation,
                                      IDataObject** result) override;
        STDMETHODIMP GetDragDropEffect(BOOL drag, DWORD keyState, DWORD* effect) override;
        STDMETHODIMP GetContextMenu(WORD selectionType, IOleObject* object, CHARRANGE* range,
                                    HMENU* menu) override;
    };

    int m_nWordWrap = WrapToWindow;
    /// Given to a paragraph that becomes bulleted without an offset of its own.
    int m_nBulletIndent = DefaultBulletIndent;
    /// The control's OLE interface, held from creation until the window is destroyed.
    IRichEditOle* m_lpRichEditOle = nullptr;
    /// The target device while the text wraps to it. Owned.
    CDC m_dcTarget;
    /// Where the search sequence began; negative, counted from the end, once it has wrapped.
    long m_lInitialSearchPos = 0;
    int m_nPasteType = PasteDefault;
    BOOL m_bFirstSearch = TRUE;
    /// Twips.
    Cvx::CRect m_rectMargin;
    /// Twips; LetterPaper until a printer says otherwise.
    Cvx::CSize m_sizePaper = LetterPaper;
    /// Where each laid-out page starts, while a job prints.
    CDWordArray m_aPageStart;
    PARAFORMAT m_paraformat{};
    CHARFORMATA m_charformat{};
    BOOL m_bSyncCharFormat = TRUE;
    BOOL m_bSyncParaFormat = TRUE;
    XRichEditOleCallback m_xRichEditOleCallback{this};

private:
    long TextLength() const;
    CHARRANGE Selection() const;
    /// The selected text, from the control's 8-bit text.
    CString SelectedText() const;
    /// Starts the search sequence at the selection, before it is replaced.
    void BeginSearchAtSelection();
    /// Selects the next match and moves the dialog off it, or reports that there is none.
    void SearchOn(const wchar_t* text, BOOL matchCase, BOOL wholeWord);
};
static_assert(sizeof(CHARFORMATA) == YexCharFormatSize);
static_assert(sizeof(PARAFORMAT) == YexParaFormatSize);

} // namespace Ryk
