// A list box whose items the user reorders by dragging them.
#pragma once

#include <corvexwin/framework/controls.h>

namespace Ryk {

/// A single-selection list box. The system turns drags into notifications to the parent, which
/// hands them back to this object: it marks where the item would go, and moves it there when it
/// is dropped.
class YEX_API CDragListBox : public CListBox {
    YEX_EXPORTED_CLASS(CDragListBox, CListBox)

public:
    CDragListBox();
    ~CDragListBox() override;

    /// The item at a point in screen coordinates, or -1; with `autoScroll` the list scrolls
    /// when the point lies above or below it.
    int ItemFromPt(Cvx::CPoint point, BOOL autoScroll = TRUE) const;

    /// Marks the place before the item, and takes the mark from where it was; -1 removes it.
    virtual void DrawInsert(int index);
    /// TRUE lets the drag begin.
    virtual BOOL BeginDrag(Cvx::CPoint point);
    virtual void CancelDrag(Cvx::CPoint point);
    /// DL_MOVECURSOR over an item, else DL_STOPCURSOR.
    virtual UINT Dragging(Cvx::CPoint point);
    /// Moves the source item before the item under the point.
    virtual void Dropped(int source, Cvx::CPoint point);

    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    /// Inverts the mark before one item; drawing it twice takes it away.
    void DrawSingle(int index);

    /// The item whose mark is drawn, or -1.
    int m_nLast;
};

} // namespace Ryk
