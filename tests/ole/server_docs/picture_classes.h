// The picture server of the tests: a document with a caption, its item, view and frame. The
// test program serves it in its own process, and the server program to other processes.
#pragma once

#include <support/global_data.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/ole/server_item.h>

#include <optional>

namespace Test {

/// {6B1E2F60-3C51-4E0B-9B7A-5D2A1C0E9F41}
inline constexpr CLSID PictureId = {
    0x6b1e2f60, 0x3c51, 0x4e0b, {0x9b, 0x7a, 0x5d, 0x2a, 0x1c, 0x0e, 0x9f, 0x41}};

/// The picture's size in HIMETRIC. The item reports its height negative, as a drawing's
/// logical coordinates have it.
inline constexpr SIZE PictureExtent{2540, 1270};

/// The private format in which the picture offers and takes its caption.
inline CLIPFORMAT CaptionFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Corvex Picture Caption"));
}

inline FORMATETC CaptionRecord()
{
    return {CaptionFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

class CPictureDoc;

class CPictureItem : public Ryk::COleServerItem {
public:
    explicit CPictureItem(CPictureDoc* document, BOOL autoDelete = TRUE, bool* deleted = nullptr);
    ~CPictureItem() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }

    BOOL OnDraw(Ryk::CDC* dc, SIZE& size) override
    {
        ++draws;
        ::Rectangle(dc->m_hOutputDC, 0, 0, PictureExtent.cx, -PictureExtent.cy);
        size = reportedSize;
        return TRUE;
    }
    BOOL OnGetExtent(DVASPECT aspect, SIZE& size) override
    {
        if (aspect != DVASPECT_CONTENT)
            return COleServerItem::OnGetExtent(aspect, size);
        size = {PictureExtent.cx, -PictureExtent.cy};
        return TRUE;
    }
    void OnUpdate(COleServerItem* sender, LPARAM hint, CObject* hintObject,
                  DVASPECT aspect) override
    {
        ++updates;
        COleServerItem::OnUpdate(sender, hint, hintObject, aspect);
    }
    /// An embedding stores the document's data.
    void Serialize(Ryk::CArchive& archive) override;
    BOOL OnRenderGlobalData(FORMATETC* request, HGLOBAL* memory) override;
    BOOL OnSetData(FORMATETC* request, STGMEDIUM* medium, BOOL release) override;
    /// Takes the caption that the data offers.
    BOOL OnInitFromData(Ryk::COleDataReader* data, BOOL creation) override;

    /// What OnDraw answers as the drawn size; 0 by 0 leaves it to OnGetExtent.
    SIZE reportedSize{};
    int draws = 0;
    int updates = 0;

private:
    bool* m_pDeleted;
};

class CPictureDoc : public Ryk::COleServerDoc {
    YEX_CREATABLE_CLASS(CPictureDoc, COleServerDoc)

public:
    ~CPictureDoc() override
    {
        if (deleted)
            *deleted = true;
    }

    Ryk::COleServerItem* OnGetEmbeddedItem() override { return new CPictureItem(this); }

    void Serialize(Ryk::CArchive& archive) override
    {
        if (archive.IsStoring())
            archive << caption;
        else
            archive >> caption;
    }

    /// Answers the document's own saves with this, when it is set.
    std::optional<BOOL> saveAnswer;
    BOOL OnSaveDocument(const wchar_t* path) override
    {
        return saveAnswer ? *saveAnswer : COleServerDoc::OnSaveDocument(path);
    }

    Ryk::CString caption;
    /// Set when the document is deleted, when it is given.
    bool* deleted = nullptr;
};

inline CPictureItem::CPictureItem(CPictureDoc* document, BOOL autoDelete, bool* deleted)
    : COleServerItem(document, autoDelete), m_pDeleted(deleted)
{
    FORMATETC caption = CaptionRecord();
    m_dataSource.DelayRenderData(caption.cfFormat, &caption);
    caption = CaptionRecord();
    m_dataSource.DelaySetData(caption.cfFormat, &caption);
}

inline BOOL CPictureItem::OnRenderGlobalData(FORMATETC* request, HGLOBAL* memory)
{
    if (request->cfFormat != CaptionFormat() || *memory)
        return FALSE;
    const Ryk::CString& caption = static_cast<CPictureDoc*>(GetDocument())->caption;
    *memory = NewGlobalText({caption, static_cast<size_t>(caption.GetLength())});
    return *memory != nullptr;
}

inline BOOL CPictureItem::OnInitFromData(Ryk::COleDataReader* data, BOOL /*creation*/)
{
    const HGLOBAL memory = data->GetDataAsGlobal(CaptionFormat());
    if (!memory)
        return FALSE;
    auto* document = static_cast<CPictureDoc*>(GetDocument());
    document->caption = GlobalTextOf(memory).c_str();
    GlobalFree(memory);
    document->SetModified(TRUE);
    return TRUE;
}

inline BOOL CPictureItem::OnSetData(FORMATETC* request, STGMEDIUM* medium, BOOL release)
{
    if (request->cfFormat != CaptionFormat() || medium->tymed != TYMED_HGLOBAL)
        return FALSE;
    auto* document = static_cast<CPictureDoc*>(GetDocument());
    document->caption = GlobalTextOf(medium->hGlobal).c_str();
    if (release)
        ReleaseStgMedium(medium);
    document->SetModified(TRUE);
    document->UpdateAllItems(nullptr);
    return TRUE;
}

inline void CPictureItem::Serialize(Ryk::CArchive& archive)
{
    GetDocument()->Serialize(archive);
}

class CPictureView : public Ryk::CView {
    YEX_CREATABLE_CLASS(CPictureView, CView)

public:
    void OnDraw(Ryk::CDC* /*dc*/) override {}
};

class CPictureFrame : public Ryk::CFrameWnd {
    YEX_CREATABLE_CLASS(CPictureFrame, Ryk::CFrameWnd)
};

/// The resources of the picture template: its strings and its menu.
inline constexpr UINT PictureResource = 500;

} // namespace Test
