/*
 * Connects the program's command ids to formatting handlers that the view inherits, and gives new
 * text its default look. Each command has an update handler beside it, which keeps its button and
 * menu item in step with the text.
 */
#include "notes_view.h"

#include "notes_ids.h"

#include <cstring>

namespace {

constexpr char DefaultFace[] = "Arial";
/// 10 points, in twips.
constexpr LONG DefaultHeight = 200;

} // namespace

// The view has the formatting commands; the program chooses their ids.
YEX_MESSAGE_MAP(CNotesView, On::Create<&CNotesView::OnCreate>(),
                On::Command<&CNotesView::OnCharBold>(IdCharBold),
                On::Update<&CNotesView::OnUpdateCharBold>(IdCharBold),
                On::Command<&CNotesView::OnCharItalic>(IdCharItalic),
                On::Update<&CNotesView::OnUpdateCharItalic>(IdCharItalic),
                On::Command<&CNotesView::OnCharUnderline>(IdCharUnderline),
                On::Update<&CNotesView::OnUpdateCharUnderline>(IdCharUnderline),
                On::Command<&CNotesView::OnParaLeft>(IdParaLeft),
                On::Update<&CNotesView::OnUpdateParaLeft>(IdParaLeft),
                On::Command<&CNotesView::OnParaCenter>(IdParaCenter),
                On::Update<&CNotesView::OnUpdateParaCenter>(IdParaCenter),
                On::Command<&CNotesView::OnParaRight>(IdParaRight),
                On::Update<&CNotesView::OnUpdateParaRight>(IdParaRight),
                On::Command<&CNotesView::OnBullet>(IdBullet),
                On::Update<&CNotesView::OnUpdateBullet>(IdBullet))

int CNotesView::OnCreate(CREATESTRUCTW* create)
{
    if (CRichEditView::OnCreate(create) == -1)
        return -1;
    CHARFORMATA plain = {};
    plain.cbSize = sizeof(plain);
    // The mask names the members that count. Bold, italic and underline are in it while dwEffects
    // stays zero, so all three are switched off.
    plain.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_FACE | CFM_SIZE;
    plain.yHeight = DefaultHeight;
    // sizeof counts the terminator, so six bytes are copied; a longer face name must still fit
    // szFaceName.
    std::memcpy(plain.szFaceName, DefaultFace, sizeof(DefaultFace));
    // SCF_DEFAULT changes the default format and not that of a selection.
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&plain));
    return 0;
}
