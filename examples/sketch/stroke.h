// One line drawn with the mouse: the points it passed through and the width of its pen.
#pragma once

#include <corvexwin/framework.h>

#include <vector>

/// Strokes are stored as objects, so that a later version of the program can add other shapes.
class CStroke : public Ryk::CObject {
    YEX_SERIAL_CLASS(CStroke, Ryk::CObject, 1)

public:
    static constexpr UINT MinPenWidth = 1;
    static constexpr UINT MaxPenWidth = 20;

    /// Loading makes strokes with this constructor and then reads them.
    CStroke() = default;
    explicit CStroke(UINT penWidth) : m_nPenWidth(penWidth) {}

    /// A point where the stroke already is adds nothing.
    void AddPoint(Cvx::CPoint point);
    void Draw(Ryk::CDC* dc) const;
    /// Draws the line to the newest point alone, as the mouse adds it.
    void DrawNewest(Ryk::CDC* dc) const;
    /// The logical rectangle that drawing the stroke touches, its pen included.
    Cvx::CRect GetBounds() const;
    /// Raises an archive exception for a pen width outside the limits.
    void Serialize(Ryk::CArchive& archive) override;

private:
    UINT m_nPenWidth = MinPenWidth;
    std::vector<Cvx::CPoint> m_points;
};
