/*
 * Collects the points of a stroke, draws them as connected segments, computes the area they cover
 * and stores them. While the mouse moves, AddPoint followed by DrawNewest shows each new piece,
 * and Draw paints the whole stroke again. GetBounds has to cover what Draw paints, because views
 * use it to invalidate and to skip strokes.
 */
#include "stroke.h"

#include <algorithm>
#include <cstddef>

void CStroke::AddPoint(Cvx::CPoint point)
{
    if (m_points.empty() || !(m_points.back() == point))
        m_points.push_back(point);
}

void CStroke::Draw(Ryk::CDC* dc) const
{
    if (m_points.empty())
        return;
    Ryk::CPen pen(PS_SOLID, static_cast<int>(m_nPenWidth), RGB(0, 0, 0));
    Ryk::CPen* previous = dc->SelectObject(&pen);
    const Cvx::CPoint& first = m_points.front();
    dc->MoveTo(first.x, first.y);
    // A line of no length draws nothing, but a click should leave a dot.
    if (m_points.size() == 1)
        dc->LineTo(first.x + 1, first.y);
    for (std::size_t index = 1; index < m_points.size(); ++index)
        dc->LineTo(m_points[index].x, m_points[index].y);
    // The old pen goes back before the new one is destroyed, because GDI does not delete a pen
    // that is still selected into a device context.
    dc->SelectObject(previous);
}

void CStroke::DrawNewest(Ryk::CDC* dc) const
{
    // A single point has no segment yet; its dot comes from Draw.
    if (m_points.size() < 2)
        return;
    Ryk::CPen pen(PS_SOLID, static_cast<int>(m_nPenWidth), RGB(0, 0, 0));
    Ryk::CPen* previous = dc->SelectObject(&pen);
    const Cvx::CPoint& from = m_points[m_points.size() - 2];
    dc->MoveTo(from.x, from.y);
    dc->LineTo(m_points.back().x, m_points.back().y);
    dc->SelectObject(previous);
}

Cvx::CRect CStroke::GetBounds() const
{
    if (m_points.empty())
        return {};
    Cvx::CRect bounds(m_points.front(), m_points.front());
    for (const Cvx::CPoint& point : m_points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        // Right and bottom edges are exclusive, hence the added 1.
        bounds.right = std::max(bounds.right, point.x + 1);
        bounds.bottom = std::max(bounds.bottom, point.y + 1);
    }
    // The pen's width is centred on the line; the extra pixel covers the final dot.
    const int margin = static_cast<int>(m_nPenWidth) / 2 + 1;
    // One point at (10, 10) with width 4 gives 10 to 11 in the loop; the margin of 3 widens that
    // to 7 to 14, and the next line moves the right edge to 15.
    bounds.InflateRect(margin, margin);
    bounds.right += 1;
    return bounds;
}

void CStroke::Serialize(Ryk::CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << m_nPenWidth;
        archive.WriteCount(static_cast<DWORD>(m_points.size()));
        for (const Cvx::CPoint& point : m_points)
            archive << point.x << point.y;
        return;
    }
    archive >> m_nPenWidth;
    if (m_nPenWidth < MinPenWidth || m_nPenWidth > MaxPenWidth) {
        Ryk::YexThrowArchiveError(Ryk::ArchiveGeneric);
        m_nPenWidth = MinPenWidth;
    }
    // A damaged count cannot make us reserve memory: the file ends first.
    m_points.clear();
    for (DWORD count = archive.ReadCount(); count > 0; --count) {
        Cvx::CPoint point;
        archive >> point.x >> point.y;
        m_points.push_back(point);
    }
}
