// The embedded objects of a rich edit view: the clipboard formats that the control takes, the
// selected object, pasting, dropped files, and the view's own part of in-place activation.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/rich_edit_ctrl.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/rich_edit_doc.h>

#include "rich_edit_peers.h"

namespace Ryk {
namespace {

/// The record of the selected object, which the control fills with references; FALSE when
/// nothing but text is selected.
BOOL ReadSelection(IRichEditOle* control, CReObjectInfo& object)
{
    // Only S_OK counts as a selected object; a missing control interface reads as no object.
    return control &&
           control->GetObject(REO_IOB_SELECTION, &object, REO_GETOBJ_ALL_INTERFACES) == S_OK;
}

} // namespace

// The formats that the control pastes by itself; QueryAcceptData leaves them to it and makes no
// item.
BOOL CRichEditView::IsRichEditFormat(CLIPFORMAT format)
{
    return format == CF_TEXT ||
           format == YexGetOleClipboardFormat(OleClipboardFormat::RichTextFormat) ||
           format == YexGetOleClipboardFormat(OleClipboardFormat::RichEditObjects);
}

BOOL CRichEditView::CanPaste() const
{
    // An empty clipboard is answered at once, without asking the control.
    if (::CountClipboardFormats() == 0)
        return FALSE;
    // The order does not matter here, as one available format is enough. The object, file name and
    // picture formats are those that the control's own list may lack.
    const UINT offered[] = {CF_TEXT,
                            YexGetOleClipboardFormat(OleClipboardFormat::RichTextFormat),
                            YexGetOleClipboardFormat(OleClipboardFormat::EmbedSource),
                            YexGetOleClipboardFormat(OleClipboardFormat::EmbeddedObject),
                            YexGetOleClipboardFormat(OleClipboardFormat::FileName),
                            YexGetOleClipboardFormat(OleClipboardFormat::FileNameW),
                            CF_METAFILEPICT,
                            CF_DIB,
                            CF_BITMAP};
    for (const UINT format : offered) {
        if (::IsClipboardFormatAvailable(format))
            return TRUE;
    }
    // The control may know more formats.
    return Detail::CViewControl(*this).CanPaste(0);
}

// Null when only text is selected. The in-place methods below rely on this to find the item they
// speak for.
CRichEditCntrItem* CRichEditView::GetSelectedItem() const
{
    CReObjectInfo object;
    if (!ReadSelection(m_lpRichEditOle, object))
        return nullptr;
    return Detail::ItemForObject(*this, object);
}

CRichEditCntrItem* CRichEditView::GetInPlaceActiveItem() const
{
    CReObjectInfo object;
    // A selected object that is not active in place counts as none.
    if (!ReadSelection(m_lpRichEditOle, object) || !(object.dwFlags & REO_INPLACEACTIVE))
        return nullptr;
    return Detail::ItemForObject(*this, object);
}

BOOL CRichEditView::IsSelected(const CObject* documentItem) const
{
    const CObject* selected = GetSelectedItem();
    // The item is compared by address, so an equal item elsewhere does not count. With nothing
    // selected, only null matches.
    return documentItem == selected;
}

// S_OK lets the control paste the data itself, in the format left in *format; S_FALSE tells it
// that the view has done the paste.
HRESULT CRichEditView::QueryAcceptData(IDataObject* data, CLIPFORMAT* format, DWORD /*operation*/,
                                       BOOL really, HGLOBAL metafilePicture)
{
    // When really is FALSE the control only asks whether a paste is possible, so nothing may be
    // inserted yet.
    if (!really || IsRichEditFormat(*format))
        return S_OK;
    COleDataReader reader;
    reader.Attach(data, FALSE);
    // Only a plain paste with no format named chooses here, richest first: data with both rich
    // text and plain text goes in as rich text. A kind set by OnPasteSpecial skips this and always
    // becomes an item.
    if (*format == 0 && m_nPasteType == PasteDefault) {
        if (reader.HasFormat(YexGetOleClipboardFormat(OleClipboardFormat::RichEditObjects)))
            return S_OK;
        if (reader.HasFormat(YexGetOleClipboardFormat(OleClipboardFormat::RichTextFormat))) {
            *format = YexGetOleClipboardFormat(OleClipboardFormat::RichTextFormat);
            return S_OK;
        }
        if (reader.HasFormat(CF_TEXT)) {
            *format = CF_TEXT;
            return S_OK;
        }
    }
    // A failed paste is handled inside DoPaste and still gives S_FALSE, so the control does not
    // try the same data again.
    DoPaste(reader, *format, static_cast<HMETAFILEPICT>(metafilePicture));
    return S_FALSE;
}

// With the caret at 5 and two files, the first object takes 5 to 6 and the caret moves to 6, the
// second takes 6 to 7, and the final selection is 5 to 7.
void CRichEditView::OnDropFiles(HDROP drop)
{
    constexpr UINT CountQuery = 0xFFFFFFFF;
    // With this index DragQueryFileW returns the number of files instead of a name.
    const UINT count = ::DragQueryFileW(drop, CountQuery, nullptr, 0);
    const long start = Selection().cpMin;
    for (UINT index = 0; index < count; ++index) {
        wchar_t name[MAX_PATH];
        ::DragQueryFileW(drop, index, name, MAX_PATH);
        InsertFileAsObject(name);
        CHARRANGE after = Selection();
        // InsertItem leaves the new object selected; without collapsing to its end, the next file
        // would replace it.
        after.cpMin = after.cpMax;
        SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&after));
        // Shows each object at once, since making the next one may take long.
        UpdateWindow();
    }
    // Every object inserted stays selected.
    CHARRANGE inserted = {start, Selection().cpMax};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&inserted));
    ::DragFinish(drop);
}

HRESULT CRichEditView::DeactivateInPlaceObject()
{
    return m_lpRichEditOle ? m_lpRichEditOle->InPlaceDeactivate() : E_FAIL;
}

HRESULT CRichEditView::GetInPlaceContext(IOleInPlaceFrame** frame,
                                         IOleInPlaceUIWindow** documentWindow,
                                         OLEINPLACEFRAMEINFO* frameInfo)
{
    CRichEditCntrItem* item = GetSelectedItem();
    if (!item)
        return E_FAIL;
    // The item answers for this view only while it is asked.
    item->m_pView = this;
    // Runs on every way out, an exception included, so the item is not left pointing at this view.
    const CScopeExit clear([item] { item->m_pView = nullptr; });
    return item->GetInPlaceContext(frame, documentWindow, frameInfo);
}

// Showing ties the item to this view until a later call hides the interface again; a failed call
// unties it at once.
HRESULT CRichEditView::ShowContainerUI(BOOL show)
{
    CRichEditCntrItem* item = GetSelectedItem();
    if (!item)
        return E_FAIL;
    if (show)
        item->m_pView = this;
    // Starts as a failure so that an exception from the item also clears m_pView; the lambda reads
    // the value at scope exit.
    HRESULT answer = E_UNEXPECTED;
    // The item stays with this view while its container's interface is shown.
    const CScopeExit clear([&] {
        if (FAILED(answer) || !show)
            item->m_pView = nullptr;
    });
    answer = item->ShowContainerUI(show);
    return answer;
}

BOOL CRichEditView::OnPasteNativeObject(void* /*data*/)
{
    return FALSE;
}

// The callback turns null into E_NOTIMPL, so the control gets no menu from this default.
HMENU CRichEditView::GetContextMenu(WORD /*selectionType*/, IOleObject* /*object*/,
                                    CHARRANGE* /*range*/)
{
    return nullptr;
}

HRESULT CRichEditView::GetClipboardData(CHARRANGE* /*range*/, DWORD /*operation*/,
                                        IDataObject* /*controls*/, IDataObject** /*result*/)
{
    // On this failure the callback hands out the data object that the control made itself.
    return E_NOTIMPL;
}

} // namespace Ryk
