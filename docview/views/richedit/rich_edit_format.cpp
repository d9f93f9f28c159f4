// Character and paragraph formatting of a rich edit view's selection, through the cached format
// records.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/common_dialogs.h>

namespace Ryk {
namespace {

// These go straight to the menu item's SetCheck: 2 stands for a selection whose parts differ.
constexpr int Unchecked = 0;
constexpr int Checked = 1;
constexpr int Indeterminate = 2;
constexpr DWORD FontDialogFlags = CF_BOTH | CF_NOVECTORFONTS;
static_assert(FontDialogFlags == 0x803);
// 0x20, 0x4 and 0x1 make 0x25: numbering, offset and start indent change together, so clearing a
// bullet also clears its indents.
constexpr DWORD BulletMask = PFM_NUMBERING | PFM_OFFSET | PFM_STARTINDENT;
static_assert(BulletMask == 0x25);

/// 1 or 0 when the whole selection agrees (its mask bit is set), else 2.
int CheckState(bool uniform, bool on)
{
    if (!uniform)
        return Indeterminate;
    return on ? Checked : Unchecked;
}

} // namespace

// Asks the control only when the cached record is stale, then hands out the cache itself. Callers
// edit it in place, so each of them must end in SetCharFormat, which marks it stale again.
CHARFORMATA& CRichEditView::GetCharFormatSelection()
{
    if (m_bSyncCharFormat) {
        // The control tells the version of the record by its size, so this is set before the
        // message goes out.
        m_charformat.cbSize = YexCharFormatSize;
        SendMessage(EM_GETCHARFORMAT, TRUE, reinterpret_cast<LPARAM>(&m_charformat));
        m_bSyncCharFormat = FALSE;
    }
    return m_charformat;
}

// The paragraph twin of GetCharFormatSelection: the reference is to the cache, and SetParaFormat
// must follow an edit.
PARAFORMAT& CRichEditView::GetParaFormatSelection()
{
    if (m_bSyncParaFormat) {
        m_paraformat.cbSize = YexParaFormatSize;
        SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&m_paraformat));
        m_bSyncParaFormat = FALSE;
    }
    return m_paraformat;
}

// Works on a copy, so the size written here does not reach the caller's record. The control
// changes only the attributes named in dwMask.
void CRichEditView::SetCharFormat(CHARFORMATA format)
{
    const CWaitCursorScope wait;
    format.cbSize = YexCharFormatSize;
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    // The callers have narrowed the cached mask to what they changed; the next read must fetch the
    // full one, or the other buttons would look mixed.
    m_bSyncCharFormat = TRUE;
}

BOOL CRichEditView::SetParaFormat(PARAFORMAT& format)
{
    const CWaitCursorScope wait;
    format.cbSize = YexParaFormatSize;
    const auto applied =
        static_cast<BOOL>(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
    // Set even when the control refuses, since the cached record may hold edits that were not
    // applied.
    m_bSyncParaFormat = TRUE;
    return applied;
}

// For a wholly bold selection the mask bit and the effect are both set, so the XOR turns bold off.
// For a half-bold one the mask bit is clear, and the OR makes all of it bold.
void CRichEditView::OnCharEffect(DWORD mask, DWORD effect)
{
    CHARFORMATA& format = GetCharFormatSelection();
    // A mixed selection gets the effect everywhere; a uniform one has it toggled.
    if (format.dwMask & mask)
        format.dwEffects ^= effect;
    else
        format.dwEffects |= effect;
    // Narrowed only after the test above has read it; from here the other effect bits in the
    // record are ignored by the control.
    format.dwMask = mask;
    SetCharFormat(format);
}

void CRichEditView::OnUpdateCharEffect(CCmdUI* item, DWORD mask, DWORD effect)
{
    const CHARFORMATA& format = GetCharFormatSelection();
    item->SetCheck(CheckState((format.dwMask & mask) != 0, (format.dwEffects & effect) != 0));
}

void CRichEditView::OnParaAlign(WORD alignment)
{
    PARAFORMAT& format = GetParaFormatSelection();
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = alignment;
    SetParaFormat(format);
}

void CRichEditView::OnUpdateParaAlign(CCmdUI* item, WORD alignment)
{
    const PARAFORMAT& format = GetParaFormatSelection();
    // Text that does not wrap has no edge to align to.
    item->Enable(m_nWordWrap != WrapNone);
    // Paragraphs of different alignment leave the mask bit clear, so all three alignment buttons
    // show as indeterminate.
    item->SetCheck(
        CheckState((format.dwMask & PFM_ALIGNMENT) != 0, format.wAlignment == alignment));
}

// Removes the bullet only when every selected paragraph has one; a mixed selection gets bullets
// throughout.
void CRichEditView::OnBullet()
{
    PARAFORMAT& format = GetParaFormatSelection();
    if ((format.dwMask & PFM_NUMBERING) && format.wNumbering == PFN_BULLET) {
        format.wNumbering = 0;
        format.dxOffset = 0;
        format.dxStartIndent = 0;
        format.dwMask = BulletMask;
    } else {
        format.wNumbering = PFN_BULLET;
        format.dwMask = PFM_NUMBERING;
        // An offset already there is kept and only the numbering is sent. With none, the text
        // would have no room beside the bullet, so m_nBulletIndent is sent as the offset.
        if (format.dxOffset == 0) {
            format.dxOffset = m_nBulletIndent;
            format.dwMask = BulletMask;
        }
    }
    SetParaFormat(format);
}

void CRichEditView::OnUpdateBullet(CCmdUI* item)
{
    const PARAFORMAT& format = GetParaFormatSelection();
    const bool uniform = (format.dwMask & PFM_NUMBERING) != 0;
    // PFN_BULLET is 1, so the AND already yields the checked or unchecked value.
    item->SetCheck(uniform ? (format.wNumbering & PFN_BULLET) : Indeterminate);
}

// The dialog starts from the selection's format. Cancel changes nothing; OK writes the choice into
// the cache and applies it from there.
void CRichEditView::OnFormatFont()
{
    CFontDialog dialog(GetCharFormatSelection(), FontDialogFlags, nullptr, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCharFormat(m_charformat);
    SetCharFormat(m_charformat);
}

void CRichEditView::OnColorPick(COLORREF colour)
{
    CHARFORMATA& format = GetCharFormatSelection();
    format.dwMask = CFM_COLOR;
    // Clears CFE_AUTOCOLOR, which would make the control ignore crTextColor. Bold and the like are
    // unaffected, as the mask names only the colour.
    format.dwEffects = 0;
    format.crTextColor = colour;
    SetCharFormat(format);
}

void CRichEditView::OnColorDefault()
{
    CHARFORMATA& format = GetCharFormatSelection();
    format.dwMask = CFM_COLOR;
    // The control then draws the text in the system's window text colour and crTextColor does not
    // matter.
    format.dwEffects = CFE_AUTOCOLOR;
    SetCharFormat(format);
}

void CRichEditView::OnCharBold()
{
    OnCharEffect(CFM_BOLD, CFE_BOLD);
}

void CRichEditView::OnUpdateCharBold(CCmdUI* item)
{
    OnUpdateCharEffect(item, CFM_BOLD, CFE_BOLD);
}

void CRichEditView::OnCharItalic()
{
    OnCharEffect(CFM_ITALIC, CFE_ITALIC);
}

void CRichEditView::OnUpdateCharItalic(CCmdUI* item)
{
    OnUpdateCharEffect(item, CFM_ITALIC, CFE_ITALIC);
}

void CRichEditView::OnCharUnderline()
{
    OnCharEffect(CFM_UNDERLINE, CFE_UNDERLINE);
}

void CRichEditView::OnUpdateCharUnderline(CCmdUI* item)
{
    OnUpdateCharEffect(item, CFM_UNDERLINE, CFE_UNDERLINE);
}

void CRichEditView::OnParaLeft()
{
    OnParaAlign(PFA_LEFT);
}

void CRichEditView::OnUpdateParaLeft(CCmdUI* item)
{
    OnUpdateParaAlign(item, PFA_LEFT);
}

void CRichEditView::OnParaRight()
{
    OnParaAlign(PFA_RIGHT);
}

void CRichEditView::OnUpdateParaRight(CCmdUI* item)
{
    OnUpdateParaAlign(item, PFA_RIGHT);
}

void CRichEditView::OnParaCenter()
{
    OnParaAlign(PFA_CENTER);
}

void CRichEditView::OnUpdateParaCenter(CCmdUI* item)
{
    OnUpdateParaAlign(item, PFA_CENTER);
}

} // namespace Ryk
