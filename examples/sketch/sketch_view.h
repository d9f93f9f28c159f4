// The window onto a sketch: it draws the strokes, and adds one while the left button is held.
#pragma once

#include <corvexwin/docview.h>

class CSketchDoc;
class CStroke;

class CSketchView : public Ryk::CScrollView {
    YEX_CREATABLE_CLASS(CSketchView, CScrollView)
    YEX_HANDLES_MESSAGES

public:
    /// The paper, in pixels.
    static constexpr SIZE PaperSize{800, 1000};

    CSketchDoc* GetDocument() const;

    void OnDraw(Ryk::CDC* dc) override;
    void OnInitialUpdate() override;
    /// A stroke as the hint object repaints only where it lies.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    /// A sketch prints on one page.
    BOOL OnPreparePrinting(Ryk::CPrintJobInfo* job) override;
    /// Prints the paper at the size it has on the screen.
    void OnPrint(Ryk::CDC* dc, Ryk::CPrintJobInfo* job) override;

private:
    void OnLButtonDown(UINT keys, Cvx::CPoint point);
    void OnMouseMove(UINT keys, Cvx::CPoint point);
    void OnLButtonUp(UINT keys, Cvx::CPoint point);
    void OnCaptureChanged(CWnd* capturing);
    void OnClear();
    void OnUpdateClear(Ryk::CCmdUI* item);

    /// Follows the mouse into the stroke being drawn, and draws the new piece.
    void ExtendStroke(Cvx::CPoint point);

    /// The stroke being drawn, while the mouse is captured. Owned by the document.
    CStroke* m_pStroke = nullptr;
};
