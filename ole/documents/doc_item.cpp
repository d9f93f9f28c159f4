/*
 * Answers that a compound document's item is not blank and, on loading, adds an item without a
 * document to the archive's COleDocument.
 */
#include <corvexwin/ole/ole_document.h>

#include <corvexwin/core/archive.h>

namespace Ryk {

YEX_DEFINE_SERIAL_CLASS(CDocItem, 0)

CDocItem::CDocItem() = default;

CDocItem::~CDocItem() = default;

BOOL CDocItem::IsBlank() const
{
    return FALSE;
}

void CDocItem::Serialize(CArchive& archive)
{
    if (!archive.IsLoading() || m_pDocument)
        return;
    if (auto* document = dynamic_cast<COleDocument*>(archive.m_pDocument))
        document->AddItem(this);
}

} // namespace Ryk
