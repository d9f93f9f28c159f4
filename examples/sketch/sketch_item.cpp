/*
 * Renders a sketch for a container by mapping the paper, 800 by 1000 units, onto the picture the
 * container supplies. The drawing and the reported size both come from CSketchView::PaperSize, so
 * their proportions agree, and storage is passed on to the document.
 */
#include "sketch_item.h"

#include "sketch_document.h"
#include "sketch_view.h"
#include "stroke.h"

CSketchItem::CSketchItem(CSketchDoc* document) : COleServerItem(document) {}

CSketchDoc* CSketchItem::GetDocument() const
{
    // The constructor accepts only a CSketchDoc, which is what makes this cast valid.
    return static_cast<CSketchDoc*>(COleServerItem::GetDocument());
}

BOOL CSketchItem::OnDraw(Ryk::CDC* dc, SIZE& /*size*/)
{
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    dc->SetWindowExt(CSketchView::PaperSize.cx, CSketchView::PaperSize.cy);
    const CSketchDoc* document = GetDocument();
    for (Ryk::YEX_POSITION position = document->GetFirstStrokePosition(); position;)
        document->GetNextStroke(position)->Draw(dc);
    return TRUE;
}

BOOL CSketchItem::OnGetExtent(DVASPECT aspect, SIZE& size)
{
    if (aspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(aspect, size);
    SIZEL paper{CSketchView::PaperSize.cx, CSketchView::PaperSize.cy};
    SIZEL himetric{};
    Ryk::YexPixelsToHimetric(&himetric, &paper);
    size = {himetric.cx, himetric.cy};
    return TRUE;
}

void CSketchItem::Serialize(Ryk::CArchive& archive)
{
    GetDocument()->Serialize(archive);
}
