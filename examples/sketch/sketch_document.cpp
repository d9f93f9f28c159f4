/*
 * Owns the strokes of a sketch and carries out what views, containers and automation clients ask
 * of them. A view gets a stroke from BeginStroke, adds points while the stroke is already in the
 * list, and calls EndStroke to have views and containers repaint. Serialize writes a count and
 * then the strokes in drawing order, and reads them back the same way.
 */
#include "sketch_document.h"

#include "pen_width_dialog.h"
#include "sketch_ids.h"
#include "sketch_item.h"
#include "stroke.h"

#include <memory>

YEX_MESSAGE_MAP(CSketchDoc, On::Command<&CSketchDoc::OnPenWidth>(IdPenWidth))

YEX_DISPATCH_MAP(
    CSketchDoc,
    Dispatch::Property<&CSketchDoc::GetStrokeCount, Ryk::YexThrowSetNotSupported>(L"StrokeCount"),
    Dispatch::Method<&CSketchDoc::Clear>(L"Clear"))

CSketchDoc::CSketchDoc()
{
    EnableAutomation();
}

CSketchDoc::~CSketchDoc()
{
    RemoveStrokes();
}

CStroke* CSketchDoc::BeginStroke()
{
    auto stroke = std::make_unique<CStroke>(m_nPenWidth);
    // The list takes a bare pointer, so the unique_ptr keeps hold of the stroke until AddTail has
    // succeeded.
    m_strokes.AddTail(stroke.get());
    SetModified();
    return stroke.release();
}

void CSketchDoc::EndStroke(CStroke* stroke)
{
    // The stroke travels as the hint object, which lets a view repaint its bounds alone.
    UpdateAllViews(nullptr, 0, stroke);
    UpdateAllItems(nullptr);
}

Ryk::YEX_POSITION CSketchDoc::GetFirstStrokePosition() const
{
    return m_strokes.GetHeadPosition();
}

CStroke* CSketchDoc::GetNextStroke(Ryk::YEX_POSITION& position) const
{
    return static_cast<CStroke*>(m_strokes.GetNext(position));
}

bool CSketchDoc::IsEmpty() const
{
    return m_strokes.IsEmpty();
}

long CSketchDoc::GetStrokeCount()
{
    return static_cast<long>(m_strokes.GetCount());
}

void CSketchDoc::Clear()
{
    // Only the strokes go: the items that containers hold stay.
    RemoveStrokes();
    SetModified();
    UpdateAllViews(nullptr);
    UpdateAllItems(nullptr);
}

void CSketchDoc::DeleteContents()
{
    RemoveStrokes();
    COleServerDoc::DeleteContents();
}

void CSketchDoc::RemoveStrokes()
{
    // GetNextStroke moves the position on before the stroke is deleted, so the loop does not
    // depend on a deleted object.
    for (Ryk::YEX_POSITION position = GetFirstStrokePosition(); position;)
        delete GetNextStroke(position);
    m_strokes.RemoveAll();
}

void CSketchDoc::Serialize(Ryk::CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<DWORD>(m_strokes.GetCount()));
        for (Ryk::YEX_POSITION position = GetFirstStrokePosition(); position;)
            archive << GetNextStroke(position);
        return;
    }
    // The archive hands back the stroke that it loaded before for a reference to it; the sketch
    // owns each stroke once, so a file that names one twice is damaged.
    Ryk::CMapPtrToPtr loaded;
    for (DWORD count = archive.ReadCount(); count > 0; --count) {
        // Anything but a stroke raises an archive exception here.
        CStroke* stroke = nullptr;
        archive >> stroke;
        if (!stroke) {
            Ryk::YexThrowArchiveError(Ryk::ArchiveBadClass);
            return;
        }
        void* unused = nullptr;
        if (loaded.Lookup(stroke, unused)) {
            Ryk::YexThrowArchiveError(Ryk::ArchiveBadIndex, archive.m_strFileName);
            return;
        }
        loaded.SetAt(stroke, nullptr);
        // Once in the list the stroke belongs to the document, so strokes read before a later
        // failure are still freed by RemoveStrokes.
        m_strokes.AddTail(stroke);
    }
}

Ryk::COleServerItem* CSketchDoc::OnGetEmbeddedItem()
{
    return new CSketchItem(this);
}

void CSketchDoc::OnPenWidth()
{
    CPenWidthDialog dialog;
    // The dialog edits a copy, so cancelling keeps the pen as it was.
    dialog.m_nPenWidth = m_nPenWidth;
    if (dialog.DoModal() == IDOK)
        m_nPenWidth = dialog.m_nPenWidth;
}
