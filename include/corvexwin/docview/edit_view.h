// The edit view: a plain-text view whose window is a multi-line edit control.
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/local_values.h>
#include <corvexwin/docview/ctrl_views.h>
#include <corvexwin/framework/edit_state.h>

namespace Ryk {

class CArchive;
class CFindReplaceDialog;
class CFont;

YEX_API _YEX_EDIT_STATE* YexGetEditState();

/// The characters whose printer widths are measured once for a whole print job: the 8-bit ones.
inline constexpr int LatinCharacters = 256;

/// A view over an edit control that holds the document's text, with the clipboard, undo, find
/// and replace, serialization of the text and printing with its own page layout.
class YEX_API CEditView : public CCtrlView {
    YEX_EXPORTED_CLASS(CEditView, CCtrlView)
    YEX_HANDLES_MESSAGES

public:
    /// The most characters the control takes, and that a stored text may have.
    static constexpr UINT MaxTextLength = 0xFFFFF;
    /// Eight characters, in dialog units. An enumerator, so that it needs no storage.
    enum : int { DefaultTabStops = 32 };

    CEditView();
    ~CEditView() override;

    /// The text, for reading only, until UnlockBuffer.
    const wchar_t* LockBuffer() const;
    void UnlockBuffer() const;
    UINT GetBufferLength() const;
    /// The selection, up to its first line end.
    void GetSelectedText(CString& text) const;
    /// In dialog-template units.
    void SetTabStops(int distance);
    /// Null prints with the screen font, scaled. The font must outlive the printing.
    void SetPrinterFont(CFont* font);
    /// A temporary wrapper, or null.
    CFont* GetPrinterFont() const;

    /// Selects the match and answers TRUE, or answers FALSE.
    BOOL FindText(const wchar_t* text, BOOL next = TRUE, BOOL matchCase = TRUE);
    /// Prints from `start` up to `stop` into the rectangle, whose bottom becomes the end of what
    /// was printed; returns the index of the first character not printed.
    UINT PrintInsideRect(CDC* dc, RECT& rect, UINT start, UINT stop);
    /// Lays out the pages before the job's current page; FALSE when the text ends before it.
    BOOL PaginateTo(CDC* dc, CPrintJobInfo* job);

    /// The text as a file of UTF-16, without a count. Raises the user exception for a file too
    /// large to load.
    void SerializeRaw(CArchive& archive);
    /// Raises the archive's exceptions, and Cvx::CMemoryException.
    void ReadFromArchive(CArchive& archive, UINT characters);
    void WriteToArchive(CArchive& archive);

    // Overridables.

    virtual void OnFindNext(const wchar_t* find, BOOL next, BOOL matchCase);
    virtual void OnReplaceSel(const wchar_t* find, BOOL next, BOOL matchCase,
                              const wchar_t* replacement);
    virtual void OnReplaceAll(const wchar_t* find, const wchar_t* replacement, BOOL matchCase);
    /// Beeps.
    virtual void OnTextNotFound(const wchar_t* find);
    /// Empties the text.
    virtual void DeleteContents();

    /// A count of characters, then the text.
    void Serialize(CArchive& archive) override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    void CalcWindowRect(RECT* rect, UINT adjustType = 0) override;
    void OnPrepareDC(CDC* dc, CPrintJobInfo* job = nullptr) override;
    BOOL OnPreparePrinting(CPrintJobInfo* job) override;
    void OnBeginPrinting(CDC* dc, CPrintJobInfo* job) override;
    void OnPrint(CDC* dc, CPrintJobInfo* job) override;
    void OnEndPrinting(CDC* dc, CPrintJobInfo* job) override;

    // Handlers of the edit view's map.

    int OnCreate(CREATESTRUCTW* create);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    BOOL OnEditChange();
    void OnEditCut();
    void OnEditCopy();
    void OnEditClear();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditSelectAll();
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    void OnUpdateNeedSel(CCmdUI* item);
    void OnUpdateNeedClip(CCmdUI* item);
    void OnUpdateNeedText(CCmdUI* item);
    void OnUpdateNeedFind(CCmdUI* item);
    void OnUpdateEditUndo(CCmdUI* item);
    LRESULT OnFindReplaceCmd(WPARAM wParam, LPARAM lParam);

protected:
    void OnEditFindReplace(BOOL findOnly);
    BOOL InitializeReplace();
    BOOL SameAsSelected(const wchar_t* text, BOOL matchCase) const;
    /// How much of the text from `start` to `end` fits the width; the index reached.
    static UINT ClipLine(CDC* dc, const int widths[LatinCharacters], int width, int tabWidth,
                         const wchar_t* text, UINT start, UINT end);

    int m_nTabStops = DefaultTabStops;
    /// The text where the control's memory cannot be used. Owned.
    mutable wchar_t* m_pShadowBuffer = nullptr;
    /// In characters.
    mutable UINT m_nShadowSize = 0;
    /// Where each laid-out page starts, while a job prints.
    CUIntArray m_aPageStart;
    /// Null: the screen font, scaled, or the printer's default.
    HFONT m_hPrinterFont = nullptr;
    /// The scaled copy of the screen font. Owned.
    HFONT m_hMirrorFont = nullptr;
};

/// The number of the registered message "commdlg_FindReplace".
extern YEX_API UINT YexFindReplaceMessage;

} // namespace Ryk
