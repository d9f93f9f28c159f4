// The status bar's panes: indicators, texts, styles, widths and their idle update.
#include <corvexwin/docview/status_bar.h>

#include "../screen_dc.h"
#include "status_pane.h"

#include <corvexwin/core/exception.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/message_map.h>

#include <cwchar>
#include <new>
#include <vector>

namespace Ryk {

using namespace StatusPane;

namespace {

/// The low word of an id that stands for no command of its own.
constexpr UINT NoCommandWord = 0xFFFF;
// A text pane starts with a quarter of the screen's width: 1920 / 4 = 480 pixels.
constexpr int ScreenShare = 4;

} // namespace

// The index must lie from 0 to m_nCount - 1. The pointer must not be kept across AllocElements,
// which replaces the records.
CStatusBar::CPaneRecord* CStatusBar::PaneAt(int index) const
{
    static_assert(sizeof(CPaneRecord) == 20, "the element records are of the bar's fixed size");
    return static_cast<CPaneRecord*>(m_pData) + index;
}

// Ends the strings' lives but leaves the records in place, so the caller must empty or replace the
// array at once, as the destructor and AllocElements do. A second call on the same records would
// destroy the strings twice.
void CStatusBar::ReleasePaneTexts()
{
    for (int index = 0; index < m_nCount; ++index)
        PaneAt(index)->text.~CString();
}

// Replaces all records; nothing of the old panes survives, even when the count is unchanged. The
// new memory is only zero-filled, so a CString is constructed in place in each record before
// anything may assign to it.
BOOL CStatusBar::AllocElements(int count, int size)
{
    ReleasePaneTexts();
    if (!CControlBar::AllocElements(count, size)) {
        // The old records' texts are gone already: the bar keeps no panes.
        CControlBar::AllocElements(0, size);
        return FALSE;
    }
    for (int index = 0; index < m_nCount; ++index)
        new (&PaneAt(index)->text) CString;
    return TRUE;
}

// Without ids the panes stay blank, to be filled later by SetPaneInfo and SetPaneText. The first
// indicator that fails ends the loop, but the panes set so far are still laid out and shown, and
// the caller gets FALSE.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!AllocElements(count, sizeof(CPaneRecord)))
        return FALSE;
    BOOL result = TRUE;
    if (ids) {
        const CScreenDCScope screen(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        for (int index = 0; index < count && result; ++index)
            result = SetIndicator(index, ids[index], screen.Get());
    }
    UpdateAllPanes(TRUE, TRUE);
    return result;
}

// A nonzero id names both the command and the string resource, whose width in the bar's font
// becomes the pane's width. An id of 0 makes a text pane, which stretches and loses its borders
// only when it comes first.
BOOL CStatusBar::SetIndicator(int index, UINT id, HDC screen)
{
    CPaneRecord* pane = PaneAt(index);
    pane->id = id;
    // A new record already holds an empty text, so an empty string would look unchanged to
    // SetPaneText. The mark makes it go to the control all the same, and the pane's style with it.
    pane->flags |= NotGiven;
    CString text;
    if (id != 0) {
        if (!text.LoadString(id))
            return FALSE;
        SIZE extent = {};
        if (screen)
            ::GetTextExtentPoint32W(screen, text, text.GetLength(), &extent);
        pane->width = extent.cx;
    } else {
        pane->width = ::GetSystemMetrics(SM_CXSCREEN) / ScreenShare;
        if (index == 0)
            pane->style |= PANE_STRETCH | SBT_NOBORDERS;
    }
    return SetPaneText(index, text, FALSE);
}

// The first match wins: of several panes with the same id, only the one with the lowest index is
// found.
int CStatusBar::CommandToIndex(UINT id) const
{
    for (int index = 0; index < m_nCount; ++index) {
        if (PaneAt(index)->id == id)
            return index;
    }
    return -1;
}

int CStatusBar::FindTextPane() const
{
    return CommandToIndex(0);
}

UINT CStatusBar::GetItemID(int index) const
{
    return PaneAt(index)->id;
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    // The control is asked because it knows where the parts lie; on failure the caller gets an
    // empty rectangle instead of whatever the variable held.
    if (!const_cast<CStatusBar*>(this)->DefWindowProc(SB_GETRECT, static_cast<WPARAM>(index),
                                                      reinterpret_cast<LPARAM>(rect)))
        ::SetRectEmpty(rect);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    const CPaneRecord* pane = PaneAt(index);
    id = pane->id;
    style = pane->style;
    width = pane->width;
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return PaneAt(index)->style;
}

CString CStatusBar::GetPaneText(int index) const
{
    return PaneAt(index)->text;
}

void CStatusBar::GetPaneText(int index, CString& text) const
{
    text = PaneAt(index)->text;
}

// Stores the text in the record first and then sends it, or with update false only marks it for
// the next UpdateAllPanes. A null text counts as empty. FALSE means that copying the text threw,
// and nothing was sent.
BOOL CStatusBar::SetPaneText(int index, const wchar_t* text, BOOL update)
{
    CPaneRecord* pane = PaneAt(index);
    const wchar_t* wanted = text ? text : L"";
    // An equal text is skipped to spare a redraw, but only when the control already has it; a
    // pending one must still go through.
    if (!(pane->flags & NotGiven) && std::wcscmp(pane->text, wanted) == 0)
        return TRUE;
    // The text may be the pane's own, which must not be freed while it is copied.
    if (wanted != static_cast<const wchar_t*>(pane->text)) {
        try {
            pane->text = wanted;
        } catch (CException* caught) {
            const CCaught<CException> exception(caught);
            return FALSE;
        } catch (Cvx::CException* caught) {
            const CCaught<Cvx::CException> exception(caught);
            return FALSE;
        }
    }
    if (!update) {
        pane->flags |= NotGiven;
        return TRUE;
    }
    SendPaneText(index);
    return TRUE;
}

void CStatusBar::SendPaneText(int index)
{
    CPaneRecord* pane = PaneAt(index);
    pane->flags &= ~NotGiven;
    if (!m_hWnd)
        return;
    // One wParam carries the part's index in its low byte and the drawing type above it: pane 2
    // with SBT_POPOUT, 0x0200, gives 0x0202.
    const WPARAM part = static_cast<WPARAM>(index) | (pane->style & DrawingTypeMask);
    // A disabled pane shows nothing, yet its text stays in the record, so enabling the pane brings
    // the text back.
    const wchar_t* shown =
        (pane->style & PANE_DISABLED) ? nullptr : static_cast<const wchar_t*>(pane->text);
    DefWindowProc(SB_SETTEXTW, part, reinterpret_cast<LPARAM>(shown));
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    CPaneRecord* pane = PaneAt(index);
    if (pane->style == style)
        return;
    // Compared before the new style is stored, and the layout runs after it, because LayOutParts
    // counts the stretching panes from the records.
    const bool stretchChanged = ((pane->style ^ style) & PANE_STRETCH) != 0;
    pane->style = style;
    if (stretchChanged)
        UpdateAllPanes(TRUE, FALSE);
    // The control gets the new drawing type with the text.
    SendPaneText(index);
}

// Makes all changes in the record first, so that a new width and a new stretch bit together cost
// one layout. Other style bits need the text sent again, since the drawing type and the disabled
// state reach the control only with it.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    CPaneRecord* pane = PaneAt(index);
    pane->id = id;
    bool layout = false;
    if (pane->style != style) {
        const UINT changed = pane->style ^ style;
        // Stored in every case: a stretch change that were only laid out would be lost.
        pane->style = style;
        if (changed & PANE_STRETCH)
            layout = true;
        if (changed & ~PANE_STRETCH)
            SendPaneText(index);
    }
    if (pane->width != width) {
        pane->width = width;
        layout = true;
    }
    if (layout)
        UpdateAllPanes(TRUE, FALSE);
}

// The parts are set before the texts, so that each text finds its part. Only texts marked NotGiven
// are sent, which makes a call without changes cheap.
void CStatusBar::UpdateAllPanes(BOOL rects, BOOL texts)
{
    if (rects && m_hWnd && m_nCount > 0)
        LayOutParts();
    if (texts) {
        for (int index = 0; index < m_nCount; ++index) {
            if (PaneAt(index)->flags & NotGiven)
                SendPaneText(index);
        }
    }
}

// The stretching panes share what the others leave: each takes the free width divided by the
// number still to come, so the last gets the rest.
void CStatusBar::LayOutParts()
{
    Cvx::CRect inside;
    // Only the window's size matters, so its screen rectangle is moved to the origin before the
    // borders and the grip are taken off.
    GetWindowRect(&inside);
    inside.Offset(-inside.left, -inside.top);
    CalcInsideRect(inside, TRUE);
    int borders[BorderCount] = {};
    DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const int gap = borders[PartGap];
    // The loop below takes a gap for each pane, but n panes have only n - 1 gaps between them; the
    // one added here evens that out.
    int free = inside.Width() + gap;
    int stretching = 0;
    for (int index = 0; index < m_nCount; ++index) {
        free -= PaneAt(index)->width + PaneFrame + gap;
        if (PaneAt(index)->style & PANE_STRETCH)
            ++stretching;
    }
    std::vector<int> edges(static_cast<size_t>(m_nCount));
    int right = borders[HorizontalBorder];
    for (int index = 0; index < m_nCount; ++index) {
        const bool stretches = (PaneAt(index)->style & PANE_STRETCH) != 0;
        right += PaneAt(index)->width + PaneFrame;
        // With 100 pixels free and three stretching panes the shares are 100 / 3 = 33, 67 / 2 = 33
        // and 34 / 1 = 34. When nothing is free, each pane keeps its own width.
        if (stretches && free > 0) {
            const int share = free / stretching;
            right += share;
            free -= share;
        }
        if (stretches)
            --stretching;
        edges[static_cast<size_t>(index)] = right;
        right += gap;
    }
    // The control takes the right edge of each part, not its width.
    DefWindowProc(SB_SETPARTS, static_cast<WPARAM>(m_nCount),
                  reinterpret_cast<LPARAM>(edges.data()));
}

// One state object goes through the panes; its m_nIndex tells the CStatusCmdUI methods which pane
// to change. A pane with id 0, or with 0xFFFF in the low word, is offered to the bar's own
// handlers but not to the target.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexLimit = static_cast<UINT>(m_nCount);
    for (int index = 0; index < m_nCount; ++index) {
        state.m_nIndex = static_cast<UINT>(index);
        state.m_nId = PaneAt(index)->id;
        state.m_bEnableChanged = FALSE;
        // The bar's own update handlers first: a bar may keep its panes itself.
        if (CCmdTarget::RouteCommand(state.m_nId, RouteCode::Update, &state, nullptr))
            continue;
        if (state.m_nId != 0 && LOWORD(state.m_nId) != NoCommandWord && target)
            target->RouteCommand(state.m_nId, RouteCode::Update, &state, nullptr);
    }
    UpdateDialogControls(target, disableIfNoHandler);
}

// Starts from the pane's current style so that its other bits survive. SetPaneStyle returns early
// when nothing differs, so repeated updates with the same state cause no redraw.
void CStatusCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    auto* bar = static_cast<CStatusBar*>(m_pOther);
    UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~PANE_DISABLED;
    if (!on)
        style |= PANE_DISABLED;
    bar->SetPaneStyle(static_cast<int>(m_nIndex), style);
}

// A checked pane is drawn raised; any nonzero state counts as checked.
void CStatusCmdUI::SetCheck(int state)
{
    auto* bar = static_cast<CStatusBar*>(m_pOther);
    UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBT_POPOUT;
    if (state)
        style |= SBT_POPOUT;
    bar->SetPaneStyle(static_cast<int>(m_nIndex), style);
}

void CStatusCmdUI::SetText(const wchar_t* text)
{
    static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text);
}

} // namespace Ryk
