// The tool bar's buttons: reading and writing them in the bar's style-word form, their texts,
// hit testing, and the idle update.
#include <corvexwin/docview/tool_bar.h>

#include "tool_bar_steps.h"

#include <corvexwin/core/maps.h>
#include <corvexwin/core/string.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/message_map.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace Ryk {

using namespace ToolBarSteps;

namespace {

/// The separator widths: flat bars and version 4.71 draw narrower ones.
constexpr int FlatSeparatorWidth = 6;
constexpr int RaisedSeparatorWidth = 8;
constexpr UINT StringMapBuckets = 17;
constexpr int StringMapBlockSize = 10;
/// The bits of a style word that the control keeps: its style byte and its state byte.
constexpr UINT StyleWordBits = 0x00FF00FF;

// The state half is in the inverted form that ReadButton gives, so a plain enabled button yields
// 0. A disabled check button has fsStyle 0x02 and fsState 0x04, which makes 0x00040002.
UINT StyleWordOf(const TBBUTTON& button)
{
    return MAKELONG(button.fsStyle, button.fsState);
}

void TakeStyleWord(TBBUTTON& button, UINT style)
{
    button.fsStyle = static_cast<BYTE>(LOWORD(style));
    button.fsState = static_cast<BYTE>(HIWORD(style));
}

} // namespace

int CToolBar::ButtonCount() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0));
}

// Every read inverts the enabled bit, and every write inverts it back.
void CToolBar::ReadButton(int index, TBBUTTON* button) const
{
    *button = TBBUTTON{};
    ::SendMessageW(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(button));
    button->fsState ^= TBSTATE_ENABLED;
}

void CToolBar::WriteButton(int index, const TBBUTTON& button)
{
    TBBUTTON now = {};
    DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&now));
    TBBUTTON wanted = button;
    now.bReserved[0] = now.bReserved[1] = 0;
    wanted.bReserved[0] = wanted.bReserved[1] = 0;
    // Back to the control's own form before the comparison, because now was read raw; without this
    // an unchanged button would always look different.
    wanted.fsState ^= TBSTATE_ENABLED;
    if (std::memcmp(&now, &wanted, sizeof(TBBUTTON)) == 0)
        return;
    // Hidden meanwhile, so that the control does not paint the gap.
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VISIBLE));
    // The order matters: after the delete the following button has moved into this index, and the
    // insert puts the new one in front of it, so the other buttons keep their indexes.
    DefWindowProc(TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
    DefWindowProc(TB_INSERTBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&wanted));
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);
    // A separator's iBitmap is its width in pixels. If it goes from 6 to 8, later items on its row
    // shift by 2, so the whole bar is repainted and not just this item's rectangle.
    const bool separatorChanged = ((now.fsStyle ^ wanted.fsStyle) & TBSTYLE_SEP) != 0 ||
                                  (IsSeparator(wanted) && now.iBitmap != wanted.iBitmap);
    if (separatorChanged) {
        Invalidate();
        return;
    }
    RECT rect = {};
    if (DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)))
        ::InvalidateRect(m_hWnd, &rect, TRUE);
}

int CToolBar::SeparatorWidth() const
{
    const bool narrow = (GetStyle() & TBSTYLE_FLAT) || YexGetComCtlVersion() == ComCtlVersion471;
    return narrow ? FlatSeparatorWidth : RaisedSeparatorWidth;
}

// Replaces all buttons. An id of 0 makes a separator, and images are numbered over the real
// buttons alone: ids 100, 0, 101 get image 0, a separator and image 1. With ids null, the bar gets
// count blank enabled buttons that SetButtonInfo can fill in.
BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    // Each delete moves the rest down by one, so index 0 is the one to remove every time.
    for (int left = ButtonCount(); left > 0; --left)
        DefWindowProc(TB_DELETEBUTTON, 0, 0);
    int image = 0;
    for (int index = 0; index < count; ++index) {
        TBBUTTON button = {};
        // No text. A 0 here would mean the first text in the control's list.
        button.iString = -1;
        // This struct goes straight to the control, so the enabled bit has its real sense here and
        // is not inverted.
        button.fsState = TBSTATE_ENABLED;
        if (ids && ids[index] != 0) {
            button.idCommand = static_cast<int>(ids[index]);
            button.iBitmap = image++;
        } else if (ids) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = SeparatorWidth();
        }
        if (!DefWindowProc(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
    }
    m_nCount = ButtonCount();
    m_bLayoutPending = TRUE;
    return TRUE;
}

int CToolBar::CommandToIndex(UINT id) const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TB_COMMANDTOINDEX, id, 0));
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button;
    ReadButton(index, &button);
    return static_cast<UINT>(button.idCommand);
}

void CToolBar::GetItemRect(int index, RECT* rect)
{
    if (m_bLayoutPending)
        Layout();
    if (!DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)))
        ::SetRectEmpty(rect);
}

UINT CToolBar::GetButtonStyle(int index) const
{
    TBBUTTON button;
    ReadButton(index, &button);
    return StyleWordOf(button);
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    TBBUTTON button;
    ReadButton(index, &button);
    // Bits outside the style and state bytes never reach the button, so they are masked off first.
    // The idle update comes through here, and an unchanged word must not ask for a new layout.
    if (StyleWordOf(button) == (style & StyleWordBits))
        return;
    TakeStyleWord(button, style);
    WriteButton(index, button);
    m_bLayoutPending = TRUE;
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    TBBUTTON button;
    ReadButton(index, &button);
    id = static_cast<UINT>(button.idCommand);
    style = StyleWordOf(button);
    image = button.iBitmap;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    TBBUTTON button;
    ReadButton(index, &button);
    TBBUTTON wanted = button;
    wanted.idCommand = static_cast<int>(id);
    wanted.iBitmap = image;
    TakeStyleWord(wanted, style);
    if (std::memcmp(&wanted, &button, sizeof(TBBUTTON)) == 0)
        return;
    WriteButton(index, wanted);
    m_bLayoutPending = TRUE;
}

// A text is added to the control the first time it is used; the map remembers the index it got,
// and further buttons with the same text share that index.
BOOL CToolBar::SetButtonText(int index, const wchar_t* text)
{
    void* found = nullptr;
    if (!m_pStringMap || !m_pStringMap->Lookup(text, found)) {
        if (!m_pStringMap) {
            m_pStringMap = new CMapStringToPtr(StringMapBlockSize);
            m_pStringMap->InitHashTable(StringMapBuckets);
        }
        // The control takes a list of texts, each ended by a 0, with one more 0 at its end.
        const size_t length = std::wcslen(text);
        std::vector<wchar_t> list(length + 2, L'\0');
        std::wmemcpy(list.data(), text, length);
        const LRESULT added =
            DefWindowProc(TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(list.data()));
        if (added == -1)
            return FALSE;
        // The map holds pointers, so the index travels as one. Index 0 looks like a null pointer,
        // which is why the result of Lookup, and not found, decides whether the text is known.
        found = reinterpret_cast<void*>(added);
        m_pStringMap->SetAt(text, found);
    }
    TBBUTTON button;
    ReadButton(index, &button);
    button.iString = reinterpret_cast<INT_PTR>(found);
    WriteButton(index, button);
    return TRUE;
}

CString CToolBar::GetButtonText(int index) const
{
    CString text;
    GetButtonText(index, text);
    return text;
}

// Searches the map backwards, from index to text. A button whose iString is -1 matches nothing, as
// SetButtonText stores no failed index, and its text stays empty.
void CToolBar::GetButtonText(int index, CString& text) const
{
    text = CString();
    if (!m_pStringMap)
        return;
    TBBUTTON button;
    ReadButton(index, &button);
    YEX_POSITION position = m_pStringMap->GetStartPosition();
    while (position) {
        CString key;
        void* value = nullptr;
        m_pStringMap->GetNextEntry(position, key, value);
        if (reinterpret_cast<INT_PTR>(value) == button.iString) {
            text = key;
            return;
        }
    }
}

INT_PTR CToolBar::ToolHitTest(Cvx::CPoint point, TOOLINFOW* tool) const
{
    const INT_PTR child = CWnd::ToolHitTest(point, tool);
    if (child != -1)
        return child;
    const int count = ButtonCount();
    for (int index = 0; index < count; ++index) {
        RECT rect = {};
        if (!::SendMessageW(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(&rect)))
            continue;
        // PtInRect leaves out the right and bottom edges. Widened by one, a button from 0 to 23
        // also takes x 23, and where its neighbour starts at 23 the lower index wins.
        ++rect.right;
        ++rect.bottom;
        TBBUTTON button;
        ReadButton(index, &button);
        if (!::PtInRect(&rect, point) || IsSeparator(button))
            continue;
        if (tool && tool->cbSize >= BarSteps::ToolRecordSize) {
            tool->hwnd = m_hWnd;
            tool->rect = rect;
            tool->uId = static_cast<UINT_PTR>(button.idCommand);
            tool->lpszText = LPSTR_TEXTCALLBACKW;
        }
        // A button without an id counts as no hit.
        return button.idCommand != 0 ? button.idCommand : -1;
    }
    return -1;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexLimit = static_cast<UINT>(ButtonCount());
    for (UINT index = 0; index < state.m_nIndexLimit; ++index) {
        TBBUTTON button;
        ReadButton(static_cast<int>(index), &button);
        if (IsSeparator(button))
            continue;
        state.m_nIndex = index;
        state.m_nId = static_cast<UINT>(button.idCommand);
        // The same object serves the whole loop and Enable sets this flag, so it is cleared for
        // each button; otherwise one button's handler would speak for the next.
        state.m_bEnableChanged = FALSE;
        // The bar's own handlers first: a reflected one for all buttons, then one for the id.
        if (CCmdTarget::RouteCommand(0, RouteCode::ReflectedUpdate, &state, nullptr))
            continue;
        if (CCmdTarget::RouteCommand(state.m_nId, RouteCode::Update, &state, nullptr))
            continue;
        state.RouteUpdate(target, disableIfNoHandler);
    }
    UpdateDialogControls(target, disableIfNoHandler);
}

void CToolCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    auto* bar = static_cast<CToolBar*>(m_pOther);
    const int index = static_cast<int>(m_nIndex);
    UINT style = bar->GetButtonStyle(index) & ~BUTTON_DISABLED;
    // A disabled button also loses its pressed bit, so that it does not stay drawn as held down.
    if (!on)
        style = (style | BUTTON_DISABLED) & ~BUTTON_PRESSED;
    bar->SetButtonStyle(index, style);
}

void CToolCmdUI::SetCheck(int state)
{
    auto* bar = static_cast<CToolBar*>(m_pOther);
    const int index = static_cast<int>(m_nIndex);
    UINT style = bar->GetButtonStyle(index) & ~(BUTTON_CHECKED | BUTTON_INDETERMINATE);
    if (state == 1)
        style |= BUTTON_CHECKED;
    else if (state == 2)
        style |= BUTTON_INDETERMINATE;
    // The check style is added for every state, 0 included, so a button whose handler calls
    // SetCheck is a check button from then on. States other than 1 and 2 clear both marks.
    bar->SetButtonStyle(index, style | TBSTYLE_CHECK);
}

void CToolCmdUI::SetText(const wchar_t* /*text*/) {}

} // namespace Ryk
