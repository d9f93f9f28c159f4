// Putting new objects into a rich edit view: the insert-object and paste-special commands, files
// and pasted data, and the properties of the selected object. Every item made here is kept
// through the document's re-synchronisation until the control holds its object, and a failed
// insertion deletes it at once.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/links_dialog.h>
#include <corvexwin/ole/ole_dialogs.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/rich_edit_doc.h>
#include <corvexwin/resource_ids.h>

#include "rich_edit_peers.h"

namespace Ryk {
namespace {

/// The lowest and highest zoom, in percent, that the properties dialog offers.
constexpr UINT LowestZoom = 10;
constexpr UINT HighestZoom = 500;
/// The entry of the object's icon in a data object.
constexpr LONG IconIndex = 1;

/// Makes the item's object from the data as the paste type asks; FALSE when it cannot be made.
BOOL CreateForPaste(CRichEditCntrItem& item, COleDataReader& data, int pasteType)
{
    switch (pasteType) {
    case CRichEditView::PasteLink:
        return item.CreateLinkFromData(&data);
    case CRichEditView::PasteEmbedded:
        return item.CreateFromData(&data);
    case CRichEditView::PasteStatic:
        return item.CreateStaticFromData(&data);
    default:
        // What cannot be embedded may still be shown as a picture.
        return item.CreateFromData(&data) || item.CreateStaticFromData(&data);
    }
}

/// Takes the icon and the draw aspect that the data offers for the object.
void TakeOfferedAspect(CRichEditCntrItem& item, COleDataReader& data)
{
    FORMATETC icon = {CF_METAFILEPICT, nullptr, DVASPECT_ICON, IconIndex, TYMED_MFPICT};
    if (HGLOBAL picture = data.GetDataAsGlobal(CF_METAFILEPICT, &icon)) {
        const CScopeExit release([picture] {
            STGMEDIUM medium = {};
            medium.tymed = TYMED_MFPICT;
            medium.hMetaFilePict = picture;
            ReleaseStgMedium(&medium);
        });
        item.SetIconicMetafile(picture);
    }
    const CLIPFORMAT descriptorFormat =
        YexGetOleClipboardFormat(OleClipboardFormat::ObjectDescriptor);
    HGLOBAL descriptor = data.GetDataAsGlobal(descriptorFormat);
    if (!descriptor)
        return;
    const CScopeExit release([descriptor] { ::GlobalFree(descriptor); });
    const auto* record = static_cast<const OBJECTDESCRIPTOR*>(::GlobalLock(descriptor));
    if (!record)
        return;
    const auto aspect = static_cast<DVASPECT>(record->dwDrawAspect);
    ::GlobalUnlock(descriptor);
    item.SetDrawAspect(aspect);
}

/// Brings the object up to date when it is not; the document is then changed.
void UpdateFromFile(CRichEditCntrItem& item)
{
    item.m_scLast = S_OK;
    if (item.m_lpObject->IsUpToDate() == S_OK)
        return;
    item.m_scLast = item.m_lpObject->Update();
    item.GetDocument()->SetModified(TRUE);
}

} // namespace

HRESULT CRichEditView::InsertItem(CRichEditCntrItem* item)
{
    CReObjectInfo object(item);
    object.cp = REO_CP_SELECTION;
    const HRESULT inserted = m_lpRichEditOle ? m_lpRichEditOle->InsertObject(&object) : E_FAIL;
    // A failed insertion leaves the user's selection alone, so that typing does not replace it.
    if (SUCCEEDED(inserted)) {
        CHARRANGE range = Selection();
        range.cpMin = range.cpMax - 1;
        SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    return inserted;
}

void CRichEditView::InsertFileAsObject(const wchar_t* fileName)
{
    const CWaitCursorScope wait;
    CRichEditCntrItem* item = nullptr;
    try {
        item = Detail::NewInsertedItem(*this);
        item->m_dwItemNumber = item->GetNewItemNumber();
        item->GetItemStorage();
        const HRESULT created = OleCreateFromFile(
            CLSID_NULL, fileName, IID_IUnknown, OLERENDER_DRAW, nullptr, item->GetClientSite(),
            item->m_lpStorage, reinterpret_cast<void**>(&item->m_lpObject));
        if (!item->FinishCreate(created))
            YexThrowMemoryException();
        UpdateFromFile(*item);
        const HRESULT inserted = InsertItem(item);
        item->m_bKept = FALSE;
        if (FAILED(inserted))
            YexThrowOleException(inserted);
    } catch (...) {
        YexConsumeCurrentException();
        Detail::DiscardInsertedItem(item);
    }
}

void CRichEditView::DoPaste(COleDataReader& data, CLIPFORMAT format, HMETAFILEPICT metafilePicture)
{
    const CWaitCursorScope wait;
    CRichEditCntrItem* item = nullptr;
    try {
        item = Detail::NewInsertedItem(*this);
        if (!CreateForPaste(*item, data, m_nPasteType))
            YexThrowMemoryException();
        if (format != 0) {
            DVASPECT aspect = DVASPECT_CONTENT;
            if (metafilePicture) {
                item->SetIconicMetafile(metafilePicture);
                aspect = DVASPECT_ICON;
            }
            item->SetDrawAspect(aspect);
        } else {
            TakeOfferedAspect(*item, data);
        }
        const HRESULT inserted = InsertItem(item);
        item->UpdateItemType();
        item->m_bKept = FALSE;
        if (FAILED(inserted))
            YexThrowOleException(inserted);
    } catch (...) {
        YexConsumeCurrentException();
        Detail::DiscardInsertedItem(item);
    }
}

void CRichEditView::OnInsertObject()
{
    COleInsertDialog dialog(IOF_SELECTCREATENEW, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    const CWaitCursorScope wait;
    CRichEditCntrItem* item = nullptr;
    try {
        item = Detail::NewInsertedItem(*this);
        if (!dialog.CreateItem(item)) {
            item->m_bKept = FALSE;
            YexThrowMemoryException();
        }
        const HRESULT inserted = InsertItem(item);
        item->UpdateItemType();
        item->m_bKept = FALSE;
        if (FAILED(inserted))
            YexThrowOleException(inserted);
        // An object made from a file is shown in place of its text; a new one opens for editing.
        if (!(dialog.m_record.dwFlags & IOF_SELECTCREATEFROMFILE))
            item->DoVerb(OLEIVERB_SHOW, this);
    } catch (...) {
        YexConsumeCurrentException();
        Detail::DiscardInsertedItem(item);
        YexMessageBoxById(YEX_STR_FAILED_TO_CREATE_OBJECT, MB_OK, static_cast<UINT>(-1));
    }
}

void CRichEditView::OnPasteSpecial()
{
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE, nullptr, nullptr);
    dialog.AddStandardFormats(TRUE);
    dialog.AddFormat(YexGetOleClipboardFormat(OleClipboardFormat::RichTextFormat), TYMED_HGLOBAL,
                     YEX_STR_RICH_TEXT_FORMAT, FALSE, FALSE);
    dialog.AddFormat(CF_TEXT, TYMED_HGLOBAL, YEX_STR_PLAIN_TEXT_FORMAT, FALSE, FALSE);
    if (dialog.DoModal() != IDOK)
        return;
    const OLEUIPASTESPECIALW& chosen = dialog.m_record;
    const CLIPFORMAT format = chosen.arrPasteEntries[chosen.nSelectedIndex].fmtetc.cfFormat;
    REPASTESPECIAL request = {};
    request.dwAspect = (chosen.dwFlags & PSF_CHECKDISPLAYASICON) ? DVASPECT_ICON : DVASPECT_CONTENT;
    request.dwParam = reinterpret_cast<DWORD_PTR>(chosen.hMetaPict);

    const CWaitCursorScope wait;
    ::SetCapture(m_hWnd);
    const CScopeExit end([this] {
        m_nPasteType = PasteDefault;
        ::ReleaseCapture();
    });
    // The control asks QueryAcceptData, which makes the item of the kind chosen.
    m_nPasteType = dialog.GetSelectionType();
    SendMessage(EM_PASTESPECIAL, format, reinterpret_cast<LPARAM>(&request));
}

void CRichEditView::OnEditProperties()
{
    CRichEditCntrItem* item = GetSelectedItem();
    if (!item || !m_lpRichEditOle)
        return;
    CReObjectInfo object;
    // The control already shows this aspect: only the item learns it.
    if (m_lpRichEditOle->GetObject(REO_IOB_SELECTION, &object, REO_GETOBJ_NO_INTERFACES) == S_OK)
        item->COleClientItem::SetDrawAspect(static_cast<DVASPECT>(object.dvaspect));
    COlePropertiesDialog dialog(item, LowestZoom, HighestZoom, nullptr);
    dialog.DoModal();
}

} // namespace Ryk
