// Finding and replacing text in a rich edit view, with the modeless find and replace dialog.
//
// A search sequence starts where the selection is, runs to the end of the text, wraps to its
// start once and ends where it began; each not-found notice starts a new sequence.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/common_dialogs.h>

#include <cwchar>

#include "rich_edit_text.h"

namespace Ryk {
namespace {

/// Keeps the dialog's bottom this far above the match, or its top this far below it.
constexpr int DialogClearanceAbove = 20;
constexpr int DialogClearanceBelow = 40;
constexpr DWORD BaseDialogFlags = FR_HIDEUPDOWN;

DWORD SearchFlags(BOOL matchCase, BOOL wholeWord)
{
    DWORD flags = 0;
    if (matchCase)
        flags |= FR_MATCHCASE;
    if (wholeWord)
        flags |= FR_WHOLEWORD;
    return flags;
}

/// The find and replace dialog of the rich edit views, which the shared state forgets as soon as
/// its window goes, whoever destroys it: a frame destroys the dialogs it owns before its views.
class CRichEditFindDialog : public CFindReplaceDialog {
public:
    void PostNcDestroy() override
    {
        _YEX_RICHEDIT_STATE* state = YexGetRichEditState();
        if (state->pFindReplaceDlg == this)
            state->pFindReplaceDlg = nullptr;
        CFindReplaceDialog::PostNcDestroy();
    }
};

void ShowDialog(CFindReplaceDialog& dialog)
{
    ::SetActiveWindow(dialog.m_hWnd);
    dialog.ShowWindow(SW_SHOW);
}

bool SpansLines(const CString& text)
{
    return std::wcspbrk(text, L"\r\n") != nullptr;
}

} // namespace

void CRichEditView::OnEditFindReplace(BOOL findOnly)
{
    m_bFirstSearch = TRUE;
    _YEX_RICHEDIT_STATE* state = YexGetRichEditState();
    if (CFindReplaceDialog* open = state->pFindReplaceDlg) {
        if (state->bFindOnly == findOnly) {
            ShowDialog(*open);
            return;
        }
        // The dialog of the other kind goes; the new one takes its place.
        open->SendMessage(WM_CLOSE);
    }
    CString find = SelectedText();
    if (find.IsEmpty() || SpansLines(find))
        find = state->strFind;

    DWORD flags = BaseDialogFlags;
    if (state->bNext)
        flags |= FR_DOWN;
    if (state->bCase)
        flags |= FR_MATCHCASE;
    if (state->bWord)
        flags |= FR_WHOLEWORD;
    auto* dialog = new CRichEditFindDialog;
    // A dialog that cannot be made has deleted itself.
    if (!dialog->Create(findOnly, find, state->strReplace, flags, this)) {
        state->pFindReplaceDlg = nullptr;
        return;
    }
    state->pFindReplaceDlg = dialog;
    state->bFindOnly = findOnly;
    ShowDialog(*dialog);
}

LRESULT CRichEditView::OnFindReplaceCmd(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* request = reinterpret_cast<const FINDREPLACEW*>(lParam);
    const DWORD flags = request->Flags;
    const BOOL down = (flags & FR_DOWN) != 0;
    const BOOL matchCase = (flags & FR_MATCHCASE) != 0;
    const BOOL wholeWord = (flags & FR_WHOLEWORD) != 0;
    if (flags & FR_DIALOGTERM)
        YexGetRichEditState()->pFindReplaceDlg = nullptr;
    else if (flags & FR_FINDNEXT)
        OnFindNext(request->lpstrFindWhat, down, matchCase, wholeWord);
    else if (flags & FR_REPLACE)
        OnReplaceSel(request->lpstrFindWhat, down, matchCase, wholeWord, request->lpstrReplaceWith);
    else if (flags & FR_REPLACEALL)
        OnReplaceAll(request->lpstrFindWhat, request->lpstrReplaceWith, matchCase, wholeWord);
    return 0;
}

void CRichEditView::OnFindNext(const wchar_t* text, BOOL down, BOOL matchCase, BOOL wholeWord)
{
    _YEX_RICHEDIT_STATE* state = YexGetRichEditState();
    // The text may be the state's own.
    const CString find(text);
    state->strFind = find;
    state->bNext = down;
    state->bCase = matchCase;
    state->bWord = wholeWord;
    SearchOn(find, matchCase, wholeWord);
}

void CRichEditView::OnReplaceSel(const wchar_t* text, BOOL down, BOOL matchCase, BOOL wholeWord,
                                 const wchar_t* replacement)
{
    _YEX_RICHEDIT_STATE* state = YexGetRichEditState();
    const CString find(text);
    state->strFind = find;
    state->strReplace = CString(replacement);
    state->bNext = down;
    state->bCase = matchCase;
    state->bWord = wholeWord;
    if (SameAsSelected(find, matchCase, wholeWord)) {
        if (m_bFirstSearch)
            BeginSearchAtSelection();
        SendMessage(EM_REPLACESEL, FALSE,
                    reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(state->strReplace)));
    }
    SearchOn(find, matchCase, wholeWord);
}

void CRichEditView::BeginSearchAtSelection()
{
    // Begun after the replacement, the sequence would wrap into it.
    m_lInitialSearchPos = Selection().cpMin;
    m_bFirstSearch = FALSE;
}

void CRichEditView::SearchOn(const wchar_t* text, BOOL matchCase, BOOL wholeWord)
{
    if (!FindText(text, matchCase, wholeWord)) {
        TextNotFound(text);
        return;
    }
    // An application that searches without the dialog has nothing to move.
    if (CFindReplaceDialog* dialog = YexGetRichEditState()->pFindReplaceDlg)
        AdjustDialogPosition(dialog);
}

void CRichEditView::OnReplaceAll(const wchar_t* text, const wchar_t* replacement, BOOL matchCase,
                                 BOOL wholeWord)
{
    _YEX_RICHEDIT_STATE* state = YexGetRichEditState();
    const CString find(text);
    state->strFind = find;
    state->strReplace = CString(replacement);
    state->bCase = matchCase;
    state->bWord = wholeWord;
    state->bNext = TRUE;
    const CWaitCursorScope wait;

    // A new sequence, so that no match passed by earlier finds is left out.
    m_bFirstSearch = TRUE;
    BOOL found = SameAsSelected(find, matchCase, wholeWord);
    if (found)
        BeginSearchAtSelection();
    else
        found = FindText(find, matchCase, wholeWord);
    if (!found) {
        TextNotFound(find);
        return;
    }
    SendMessage(EM_HIDESELECTION, TRUE);
    const auto* with = static_cast<const wchar_t*>(state->strReplace);
    do {
        SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(with));
    } while (FindTextSimple(find, matchCase, wholeWord));
    TextNotFound(find);
    SendMessage(EM_HIDESELECTION, FALSE);
}

void CRichEditView::OnEditRepeat()
{
    const _YEX_RICHEDIT_STATE* state = YexGetRichEditState();
    const CString find = state->strFind;
    if (!FindText(*state))
        TextNotFound(find);
}

BOOL CRichEditView::FindText(const wchar_t* text, BOOL matchCase, BOOL wholeWord)
{
    const CWaitCursorScope wait;
    return FindTextSimple(text, matchCase, wholeWord);
}

BOOL CRichEditView::FindText(const _YEX_RICHEDIT_STATE& state)
{
    return FindText(state.strFind, state.bCase, state.bWord);
}

BOOL CRichEditView::FindTextSimple(const _YEX_RICHEDIT_STATE& state)
{
    return FindTextSimple(state.strFind, state.bCase, state.bWord);
}

BOOL CRichEditView::FindTextSimple(const wchar_t* text, BOOL matchCase, BOOL wholeWord)
{
    // There is nothing to look for, and the control would read through the pointer.
    if (!text || !*text)
        return FALSE;
    FINDTEXTEXA find = {};
    find.chrg = Selection();
    if (m_bFirstSearch) {
        m_lInitialSearchPos = find.chrg.cpMin;
        m_bFirstSearch = FALSE;
    }
    const RichEditText::CAnsiText ansi(text);
    find.lpstrText = ansi.Get();
    // The current match is passed over.
    if (find.chrg.cpMin != find.chrg.cpMax)
        ++find.chrg.cpMin;
    find.chrg.cpMax = TextLength();
    if (m_lInitialSearchPos < 0)
        find.chrg.cpMax += m_lInitialSearchPos;

    const DWORD flags = SearchFlags(matchCase, wholeWord);
    if (FindAndSelect(flags, find) != -1)
        return TRUE;
    if (m_lInitialSearchPos <= 0)
        return FALSE;
    // Wraps to the start, and from then on ends where the sequence began, counted from the end.
    find.chrg = {0, m_lInitialSearchPos};
    m_lInitialSearchPos -= TextLength();
    return FindAndSelect(flags, find) != -1;
}

long CRichEditView::FindAndSelect(DWORD flags, FINDTEXTEXA& find)
{
    const auto found =
        static_cast<long>(SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&find)));
    if (found != -1)
        SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&find.chrgText));
    return found;
}

BOOL CRichEditView::SameAsSelected(const wchar_t* text, BOOL matchCase, BOOL /*wholeWord*/)
{
    // An empty text would match every caret, and a replacement would go in where nothing matched.
    if (!text || !*text)
        return FALSE;
    const CHARRANGE range = Selection();
    if (static_cast<long>(std::wcslen(text)) != range.cpMax - range.cpMin)
        return FALSE;
    const CString selected = SelectedText();
    const int difference = matchCase ? ::lstrcmpW(selected, text) : ::lstrcmpiW(selected, text);
    return difference == 0;
}

void CRichEditView::TextNotFound(const wchar_t* text)
{
    m_bFirstSearch = TRUE;
    OnTextNotFound(text);
}

void CRichEditView::OnTextNotFound(const wchar_t* /*text*/)
{
    ::MessageBeep(MB_ICONHAND);
}

void CRichEditView::AdjustDialogPosition(CDialog* dialog)
{
    POINTL start = {};
    SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&start), Selection().cpMin);
    POINT point = {start.x, start.y};
    ClientToScreen(&point);
    Cvx::CRect rect;
    dialog->GetWindowRect(&rect);
    if (!rect.Contains(point))
        return;
    const int height = rect.Height();
    if (height < point.y)
        rect.Offset(0, point.y - rect.bottom - DialogClearanceAbove);
    else if (point.y + height < ::GetSystemMetrics(SM_CYSCREEN))
        rect.Offset(0, point.y - rect.top + DialogClearanceBelow);
    dialog->MoveWindow(rect, TRUE);
}

} // namespace Ryk
