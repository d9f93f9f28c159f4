// Finding and replacing text in an edit view, and the find and replace dialog's requests.
#include <corvexwin/docview/edit_view.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/common_dialogs.h>

#include <cwchar>

namespace Ryk {
namespace {

// Character positions in the text, with `end` one past the last selected character; equal values
// mean a caret with nothing selected.
struct CSelection {
    DWORD start = 0;
    DWORD end = 0;
};

CSelection SelectionOf(const CWnd& edit)
{
    CSelection selection;
    // The positions come back through the pointers, because the message's return value has just 16
    // bits for each.
    edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start),
                     reinterpret_cast<LPARAM>(&selection.end));
    return selection;
}

/// Compares as lstrcmp or lstrcmpi would, but only the length of the search text.
bool MatchesAt(const wchar_t* text, UINT position, const wchar_t* find, UINT length, BOOL matchCase)
{
    const DWORD flags = matchCase ? 0 : NORM_IGNORECASE;
    // Both lengths are given, so no terminator is needed after the candidate, but the caller must
    // keep position + length within the text. CompareStringW returns 0 on failure, which counts as
    // no match.
    return ::CompareStringW(::GetThreadLocale(), flags, text + position, static_cast<int>(length),
                            find, static_cast<int>(length)) == CSTR_EQUAL;
}

/// The first candidate from `start` in the direction that matches, or -1.
long long FindFrom(const wchar_t* text, UINT textLength, const wchar_t* find, UINT findLength,
                   UINT start, BOOL next, BOOL matchCase)
{
    if (next) {
        // The last candidate still holds the whole search text: with 10 characters and a search
        // text of 3, position 7 is tried and 8 is not.
        for (UINT position = start; position + findLength <= textLength; ++position) {
            if (MatchesAt(text, position, find, findLength, matchCase))
                return position;
        }
        return -1;
    }
    // The signed 64-bit counter can pass below 0 and end the loop, where a UINT would wrap round.
    // The far end is not checked here, so the caller must start no later than textLength -
    // findLength.
    for (long long position = start; position >= 0; --position) {
        if (MatchesAt(text, static_cast<UINT>(position), find, findLength, matchCase))
            return position;
    }
    return -1;
}

} // namespace

void CEditView::GetSelectedText(CString& text) const
{
    const CSelection selection = SelectionOf(*this);
    const wchar_t* buffer = LockBuffer();
    const CScopeExit unlock([&] { UnlockBuffer(); });
    DWORD end = selection.start;
    // Stops at the first carriage return, so a selection of "one\r\ntwo" gives "one".
    while (end < selection.end && buffer[end] != L'\0' && buffer[end] != L'\r')
        ++end;
    text = CString(buffer + selection.start, static_cast<int>(end - selection.start));
}

BOOL CEditView::SameAsSelected(const wchar_t* text, BOOL matchCase) const
{
    const CSelection selection = SelectionOf(*this);
    // Unequal lengths settle the answer without locking or copying. A selection across lines may
    // pass this test, but GetSelectedText then cuts it short and the comparison fails.
    if (selection.end - selection.start != std::wcslen(text))
        return FALSE;
    CString selected;
    GetSelectedText(selected);
    const int difference = matchCase ? ::lstrcmpW(selected, text) : ::lstrcmpiW(selected, text);
    return difference == 0;
}

BOOL CEditView::FindText(const wchar_t* text, BOOL next, BOOL matchCase)
{
    const auto findLength = static_cast<UINT>(std::wcslen(text));
    // An empty text would match everywhere, and a replacement loop would never end.
    if (findLength == 0)
        return FALSE;
    const UINT length = GetBufferLength();
    const CSelection selection = SelectionOf(*this);
    UINT start = selection.start;
    // Nothing lies before position 0, and the decrement below would wrap the unsigned start.
    if (!next && start == 0)
        return FALSE;

    const CWaitCursorScope wait;
    // Steps off the current match so that it is not found again: with 4 to 7 selected and equal to
    // the text, forward starts at 5 and backward at 3. Moving by one keeps overlapping matches:
    // "aa" in "aaa" is found at 0, then at 1. A forward search from a bare caret starts at the
    // caret itself.
    if (!next)
        --start;
    else if (selection.start != selection.end && SameAsSelected(text, matchCase))
        ++start;
    // Forward, no match fits any more. Backward, the start moves down to the last place that fits:
    // length 10, search text 4 and start 8 give 6. A search text longer than the buffer leaves
    // first, so the subtraction cannot wrap.
    if (start + findLength > length) {
        if (next || length < findLength)
            return FALSE;
        start = length - findLength;
    }

    const wchar_t* buffer = LockBuffer();
    // The lambda bounds the lock: the buffer is unlocked before the selection messages go to the
    // control.
    const long long found = [&] {
        const CScopeExit unlock([&] { UnlockBuffer(); });
        return FindFrom(buffer, length, text, findLength, start, next, matchCase);
    }();
    if (found < 0)
        return FALSE;
    // EM_SETSEL does not scroll, so the caret is brought into view separately.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(found), static_cast<LPARAM>(found + findLength));
    SendMessage(EM_SCROLLCARET);
    return TRUE;
}

void CEditView::OnTextNotFound(const wchar_t* /*find*/)
{
    ::MessageBeep(0);
}

void CEditView::OnEditFind()
{
    OnEditFindReplace(TRUE);
}

void CEditView::OnEditReplace()
{
    OnEditFindReplace(FALSE);
}

void CEditView::OnEditFindReplace(BOOL findOnly)
{
    _YEX_EDIT_STATE* state = YexGetEditState();
    // The state is shared by the edit views, so a dialog opened from one view is found again from
    // another.
    if (CFindReplaceDialog* open = state->pFindReplaceDlg) {
        if (state->bFindOnly == findOnly) {
            ::SetActiveWindow(open->m_hWnd);
            open->ShowWindow(SW_SHOW);
            return;
        }
        // The dialog of the other kind goes; the new one takes its place.
        open->SendMessage(WM_CLOSE);
    }
    // The selection's first line is offered as the search text, or else the text of the last
    // search.
    CString find;
    GetSelectedText(find);
    if (find.IsEmpty())
        find = state->strFind;

    DWORD flags = FR_HIDEWHOLEWORD;
    if (state->bNext)
        flags |= FR_DOWN;
    if (state->bCase)
        flags |= FR_MATCHCASE;
    auto* dialog = new CFindReplaceDialog;
    // A dialog that cannot be made has deleted itself.
    if (!dialog->Create(findOnly, find, state->strReplace, flags, this)) {
        state->pFindReplaceDlg = nullptr;
        return;
    }
    state->pFindReplaceDlg = dialog;
    state->bFindOnly = findOnly;
    ::SetActiveWindow(dialog->m_hWnd);
    dialog->ShowWindow(SW_SHOW);
}

LRESULT CEditView::OnFindReplaceCmd(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* request = reinterpret_cast<const FINDREPLACEW*>(lParam);
    const BOOL next = (request->Flags & FR_DOWN) != 0;
    const BOOL matchCase = (request->Flags & FR_MATCHCASE) != 0;
    // Termination is tested first, and forgetting the pointer lets the next request build a new
    // dialog. The other flags name the button pressed.
    if (request->Flags & FR_DIALOGTERM)
        YexGetEditState()->pFindReplaceDlg = nullptr;
    else if (request->Flags & FR_FINDNEXT)
        OnFindNext(request->lpstrFindWhat, next, matchCase);
    else if (request->Flags & FR_REPLACE)
        OnReplaceSel(request->lpstrFindWhat, next, matchCase, request->lpstrReplaceWith);
    else if (request->Flags & FR_REPLACEALL)
        OnReplaceAll(request->lpstrFindWhat, request->lpstrReplaceWith, matchCase);
    return 0;
}

void CEditView::OnFindNext(const wchar_t* find, BOOL next, BOOL matchCase)
{
    _YEX_EDIT_STATE* state = YexGetEditState();
    // The request is kept in the shared state, where OnEditRepeat and the next dialog pick it up.
    state->strFind = find;
    state->bCase = matchCase;
    state->bNext = next;
    if (!FindText(state->strFind, next, matchCase))
        OnTextNotFound(state->strFind);
}

void CEditView::OnEditRepeat()
{
    _YEX_EDIT_STATE* state = YexGetEditState();
    if (!FindText(state->strFind, state->bNext, state->bCase))
        OnTextNotFound(state->strFind);
}

BOOL CEditView::InitializeReplace()
{
    _YEX_EDIT_STATE* state = YexGetEditState();
    // TRUE means the selection is a match and may be replaced now. Otherwise the next match is
    // just selected, so a first Replace shows what a second one will change.
    if (SameAsSelected(state->strFind, state->bCase))
        return TRUE;
    // The match is selected for the next request to replace.
    if (!FindText(state->strFind, state->bNext, state->bCase))
        OnTextNotFound(state->strFind);
    return FALSE;
}

void CEditView::OnReplaceSel(const wchar_t* find, BOOL next, BOOL matchCase,
                             const wchar_t* replacement)
{
    _YEX_EDIT_STATE* state = YexGetEditState();
    state->strFind = find;
    state->strReplace = replacement;
    state->bCase = matchCase;
    state->bNext = next;
    if (!InitializeReplace())
        return;
    // FALSE keeps the replacement out of the control's undo.
    SendMessage(EM_REPLACESEL, FALSE,
                reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(state->strReplace)));
    // Moves on to the next match; the result is ignored, so the last replacement ends without a
    // beep.
    FindText(state->strFind, state->bNext, state->bCase);
}

void CEditView::OnReplaceAll(const wchar_t* find, const wchar_t* replacement, BOOL matchCase)
{
    _YEX_EDIT_STATE* state = YexGetEditState();
    state->strFind = find;
    state->strReplace = replacement;
    state->bCase = matchCase;
    // Runs forward from the selection to the end of the text; what lies before the selection stays
    // as it is.
    state->bNext = TRUE;
    // InitializeReplace also returns FALSE when it has just selected the first match, so the
    // selection is compared again to tell that from finding nothing.
    if (!InitializeReplace() && !SameAsSelected(state->strFind, state->bCase))
        return;
    const CWaitCursorScope wait;
    // Each search starts after the text just put in, so a replacement that holds the search
    // text still ends.
    do {
        // Replacing "a" with "aa" in "aba" gives "aaba" with the caret at 2, then "aabaa" with the
        // caret at 5, where the search ends.
        SendMessage(EM_REPLACESEL, FALSE,
                    reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(state->strReplace)));
    } while (FindText(state->strFind, TRUE, state->bCase));
}

} // namespace Ryk
