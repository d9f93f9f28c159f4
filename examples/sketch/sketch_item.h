// The whole sketch as a container sees it: a picture of the paper with its strokes.
#pragma once

#include <corvexwin/ole.h>

class CSketchDoc;

class CSketchItem : public Ryk::COleServerItem {
public:
    explicit CSketchItem(CSketchDoc* document);

    CSketchDoc* GetDocument() const;

    /// Draws the paper's logical coordinates into the picture's frame, whatever size the
    /// container gives it.
    BOOL OnDraw(Ryk::CDC* dc, SIZE& size) override;
    /// The paper, in HIMETRIC.
    BOOL OnGetExtent(DVASPECT aspect, SIZE& size) override;
    /// A copy of the item carries the whole sketch.
    void Serialize(Ryk::CArchive& archive) override;
};
