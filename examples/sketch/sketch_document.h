// A sketch: the strokes drawn so far, and the pen that new strokes take.
#pragma once

#include <corvexwin/docview.h>

class CStroke;

class CSketchDoc : public Ryk::CDocument {
    YEX_CREATABLE_CLASS(CSketchDoc, Ryk::CDocument)
    YEX_HANDLES_MESSAGES

public:
    static constexpr UINT DefaultPenWidth = 2;

    ~CSketchDoc() override;

    /// A new stroke at the end of the sketch, drawn with the current pen. The document owns it.
    CStroke* BeginStroke();
    Ryk::YEX_POSITION GetFirstStrokePosition() const;
    CStroke* GetNextStroke(Ryk::YEX_POSITION& position) const;
    bool IsEmpty() const;

    void DeleteContents() override;
    void Serialize(Ryk::CArchive& archive) override;

private:
    void OnPenWidth();

    /// Owned CStroke objects, oldest first.
    Ryk::CObList m_strokes;
    /// Belongs to the editing session, not to the file.
    UINT m_nPenWidth = DefaultPenWidth;
};
