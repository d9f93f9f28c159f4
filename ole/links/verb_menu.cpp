// The menu entry that offers an object's verbs.
#include <corvexwin/ole/links_dialog.h>

#include <corvexwin/framework/menu.h>
#include <corvexwin/ole/client_item.h>

namespace Ryk {
namespace {

constexpr int EntryTextLength = 512;

/// Keeps the entry's text but makes it a grayed first-verb command.
void GrayEntry(HMENU menu, UINT position, UINT firstVerb)
{
    wchar_t text[EntryTextLength] = {};
    GetMenuStringW(menu, position, text, EntryTextLength, MF_BYPOSITION);
    DeleteMenu(menu, position, MF_BYPOSITION);
    InsertMenuW(menu, position, MF_BYPOSITION | MF_DISABLED | MF_GRAYED, firstVerb, text);
}

} // namespace

void YexOleSetEditMenu(COleClientItem* item, CMenu* menu, UINT position, UINT firstVerb,
                       UINT lastVerb, UINT convertId)
{
    HMENU popup = nullptr;
    IOleObject* object = item ? item->m_lpObject : nullptr;
    if (OleUIAddVerbMenuW(object, nullptr, menu->m_hMenuHandle, position, firstVerb, lastVerb,
                          convertId != 0, convertId, &popup))
        return;
    GrayEntry(menu->m_hMenuHandle, position, firstVerb);
}

} // namespace Ryk
