// The embedded objects of a rich edit view: the clipboard formats that the control takes, the
// selected object, pasting, dropped files, and the view's own part of in-place activation.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/framework/rich_edit_ctrl.h>
#include <corvexwin/ole/data_reader.h>

#include "rich_edit_peers.h"

namespace Ryk {
namespace {

constexpr wchar_t RichTextFormatName[] = L"Rich Text Format";
constexpr wchar_t RichTextAndObjectsName[] = L"RichEdit Text and Objects";
constexpr wchar_t EmbedSourceName[] = L"Embed Source";
constexpr wchar_t EmbeddedObjectName[] = L"Embedded Object";
constexpr wchar_t FileNameName[] = L"FileName";
constexpr wchar_t FileNameWName[] = L"FileNameW";

CLIPFORMAT Registered(const wchar_t* name)
{
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(name));
}

/// The control's record of an object, filled by the control with references that the record
/// gives back.
class CControlObject : CNonCopyable {
public:
    CControlObject() { m_record.cbStruct = sizeof(m_record); }
    ~CControlObject()
    {
        Release(m_record.poleobj);
        Release(m_record.pstg);
        Release(m_record.polesite);
    }

    /// Of the selection; FALSE when nothing but text is selected.
    BOOL ReadSelection(IRichEditOle* control)
    {
        return control &&
               control->GetObject(REO_IOB_SELECTION, &m_record, REO_GETOBJ_ALL_INTERFACES) == S_OK;
    }

    REOBJECT m_record = {};

private:
    static void Release(IUnknown* pointer)
    {
        if (pointer)
            pointer->Release();
    }
};
static_assert(sizeof(REOBJECT) == 56);

} // namespace

BOOL CRichEditView::IsRichEditFormat(CLIPFORMAT format)
{
    return format == CF_TEXT || format == Registered(RichTextFormatName) ||
           format == Registered(RichTextAndObjectsName);
}

BOOL CRichEditView::CanPaste() const
{
    if (::CountClipboardFormats() == 0)
        return FALSE;
    const UINT offered[] = {CF_TEXT,
                            Registered(RichTextFormatName),
                            Registered(EmbedSourceName),
                            Registered(EmbeddedObjectName),
                            Registered(FileNameName),
                            Registered(FileNameWName),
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

CRichEditCntrItem* CRichEditView::GetSelectedItem() const
{
    CControlObject object;
    if (!object.ReadSelection(m_lpRichEditOle))
        return nullptr;
    return Detail::ItemForObject(*this, object.m_record);
}

CRichEditCntrItem* CRichEditView::GetInPlaceActiveItem() const
{
    CControlObject object;
    if (!object.ReadSelection(m_lpRichEditOle) || !(object.m_record.dwFlags & REO_INPLACEACTIVE))
        return nullptr;
    return Detail::ItemForObject(*this, object.m_record);
}

BOOL CRichEditView::IsSelected(const CObject* documentItem) const
{
    // TODO(ole): documentItem == GetSelectedItem(), once CRichEditCntrItem is a CObject here.
    static_cast<void>(documentItem);
    return FALSE;
}

HRESULT CRichEditView::InsertItem(CRichEditCntrItem* /*item*/)
{
    // TODO(ole): IRichEditOle::InsertObject with the item's CReObjectInfo at the selection,
    // then select the object on success.
    return E_NOTIMPL;
}

void CRichEditView::InsertFileAsObject(const wchar_t* /*fileName*/)
{
    // TODO(ole): a new CRichEditCntrItem of the document, made with OleCreateFromFile.
}

void CRichEditView::DoPaste(COleDataReader& /*data*/, CLIPFORMAT /*format*/,
                            HMETAFILEPICT /*metafilePicture*/)
{
    // TODO(ole): a new CRichEditCntrItem of the document, made from the data by m_nPasteType.
}

HRESULT CRichEditView::QueryAcceptData(IDataObject* data, CLIPFORMAT* format, DWORD /*operation*/,
                                       BOOL really, HGLOBAL metafilePicture)
{
    if (!really || IsRichEditFormat(*format))
        return S_OK;
    COleDataReader reader;
    reader.Attach(data, FALSE);
    if (*format == 0 && m_nPasteType == PasteDefault) {
        if (reader.HasFormat(Registered(RichTextAndObjectsName)))
            return S_OK;
        if (reader.HasFormat(Registered(RichTextFormatName))) {
            *format = Registered(RichTextFormatName);
            return S_OK;
        }
        if (reader.HasFormat(CF_TEXT)) {
            *format = CF_TEXT;
            return S_OK;
        }
    }
    DoPaste(reader, *format, static_cast<HMETAFILEPICT>(metafilePicture));
    return S_FALSE;
}

void CRichEditView::OnDropFiles(HDROP drop)
{
    constexpr UINT CountQuery = 0xFFFFFFFF;
    const UINT count = ::DragQueryFileW(drop, CountQuery, nullptr, 0);
    const long start = Selection().cpMin;
    for (UINT index = 0; index < count; ++index) {
        wchar_t name[MAX_PATH];
        ::DragQueryFileW(drop, index, name, MAX_PATH);
        InsertFileAsObject(name);
        CHARRANGE after = Selection();
        after.cpMin = after.cpMax;
        SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&after));
        UpdateWindow();
    }
    // Every object inserted stays selected.
    CHARRANGE inserted = {start, Selection().cpMax};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&inserted));
    ::DragFinish(drop);
}

void CRichEditView::OnInsertObject()
{
    // TODO(ole): the insert-object dialog (COleInsertDialog) and a new CRichEditCntrItem.
}

void CRichEditView::OnPasteSpecial()
{
    // TODO(ole): the paste-special dialog (COlePasteSpecialDialog) with the rich-text and
    // plain-text entries, then EM_PASTESPECIAL with the chosen paste type.
}

void CRichEditView::OnEditProperties()
{
    // TODO(ole): the object-properties dialog (COlePropertiesDialog) for GetSelectedItem().
}

HRESULT CRichEditView::DeactivateInPlaceObject()
{
    return m_lpRichEditOle ? m_lpRichEditOle->InPlaceDeactivate() : E_FAIL;
}

HRESULT CRichEditView::GetInPlaceContext(IOleInPlaceFrame** /*frame*/,
                                         IOleInPlaceUIWindow** /*documentWindow*/,
                                         OLEINPLACEFRAMEINFO* /*frameInfo*/)
{
    if (!GetSelectedItem())
        return E_FAIL;
    // TODO(ole): CRichEditCntrItem::GetInPlaceContext with this view as the item's in-place view.
    return E_FAIL;
}

HRESULT CRichEditView::ShowContainerUI(BOOL /*show*/)
{
    if (!GetSelectedItem())
        return E_FAIL;
    // TODO(ole): CRichEditCntrItem::ShowContainerUI with this view as the item's in-place view.
    return E_FAIL;
}

BOOL CRichEditView::OnPasteNativeObject(void* /*data*/)
{
    return FALSE;
}

HMENU CRichEditView::GetContextMenu(WORD /*selectionType*/, IOleObject* /*object*/,
                                    CHARRANGE* /*range*/)
{
    return nullptr;
}

HRESULT CRichEditView::GetClipboardData(CHARRANGE* /*range*/, DWORD /*operation*/,
                                        IDataObject* /*controls*/, IDataObject** /*result*/)
{
    return E_NOTIMPL;
}

} // namespace Ryk
