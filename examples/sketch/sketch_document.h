// A sketch: the strokes drawn so far, and the pen that new strokes take. A sketch is a file of its
// own, an object that containers embed and activate in place, and an automation object.
#pragma once

#include <corvexwin/ole.h>

class CStroke;

class CSketchDoc : public Ryk::COleServerDoc {
    YEX_CREATABLE_CLASS(CSketchDoc, Ryk::COleServerDoc)
    YEX_HANDLES_MESSAGES
    YEX_HAS_DISPATCH

public:
    static constexpr UINT DefaultPenWidth = 2;

    CSketchDoc();
    ~CSketchDoc() override;

    /// A new stroke at the end of the sketch, drawn with the current pen. The document owns it.
    CStroke* BeginStroke();
    /// Shows the finished stroke in every view and in the containers that hold the sketch.
    void EndStroke(CStroke* stroke);
    Ryk::YEX_POSITION GetFirstStrokePosition() const;
    CStroke* GetNextStroke(Ryk::YEX_POSITION& position) const;
    bool IsEmpty() const;

    // Automation.

    long GetStrokeCount();
    /// Erases every stroke; the sketch is then modified.
    void Clear();

    void DeleteContents() override;
    void Serialize(Ryk::CArchive& archive) override;
    /// The item that stands for the whole sketch in a container.
    Ryk::COleServerItem* OnGetEmbeddedItem() override;

private:
    void OnPenWidth();
    /// Deletes the strokes, and nothing else of the document.
    void RemoveStrokes();

    /// Owned CStroke objects, oldest first.
    Ryk::CObList m_strokes;
    /// Belongs to the editing session, not to the file.
    UINT m_nPenWidth = DefaultPenWidth;
};
