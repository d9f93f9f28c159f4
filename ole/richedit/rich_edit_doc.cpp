// The rich-text document: what it leaves to its view's control, and how its item list follows
// the control's objects.
#include <corvexwin/ole/rich_edit_doc.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/rich_edit_view.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/ole/stream_file.h>

#include "docview/views/richedit/rich_edit_text.h"

namespace Ryk {
namespace {

/// Releases the interfaces of a record that the control filled.
void ReleaseInterfaces(REOBJECT& record) noexcept
{
    YexReleaseAndNull(record.poleobj);
    YexReleaseAndNull(record.pstg);
    YexReleaseAndNull(record.polesite);
}

} // namespace

YEX_DEFINE_CLASS(CRichEditDoc)

CRichEditDoc::CRichEditDoc() = default;

CRichEditView* CRichEditDoc::GetView() const
{
    YEX_POSITION position = GetFirstViewPosition();
    while (position) {
        CView* view = GetNextView(position);
        if (auto* richEdit = YexDynamicDownCast<CRichEditView>(view))
            return richEdit;
    }
    return nullptr;
}

IRichEditOle* CRichEditDoc::ControlOle() const
{
    const CRichEditView* view = GetView();
    return view ? view->m_lpRichEditOle : nullptr;
}

BOOL CRichEditDoc::IsModified()
{
    const CRichEditView* view = GetView();
    return view && view->SendMessage(EM_GETMODIFY) != 0;
}

void CRichEditDoc::SetModified(BOOL modified)
{
    if (const CRichEditView* view = GetView())
        view->SendMessage(EM_SETMODIFY, modified);
}

void CRichEditDoc::SetTitle(const wchar_t* title)
{
    m_strTitle = title;
    UpdateFrameCounts();
    IRichEditOle* control = ControlOle();
    if (!control)
        return;
    const wchar_t* application = YexGetModuleState()->m_pszApplicationName;
    const RichEditText::CAnsiText applicationText(application ? application : L"");
    const RichEditText::CAnsiText titleText(m_strTitle);
    control->SetHostNames(applicationText.Get(), titleText.Get());
}

void CRichEditDoc::SetPathName(const wchar_t* path, BOOL addToRecentList)
{
    // The objects take their host names from the title, which this sets, so the OLE document's
    // pass over its items is left out.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): skips that pass on purpose
    CDocument::SetPathName(path, addToRecentList);
}

void CRichEditDoc::Serialize(CArchive& archive)
{
    if (CRichEditView* view = GetView())
        view->Serialize(archive);
}

void CRichEditDoc::DeleteContents()
{
    COleServerDoc::DeleteContents();
    CRichEditView* view = GetView();
    if (!view)
        return;
    const CWaitCursorScope wait;
    view->DeleteContents();
    view->SendMessage(EM_SETMODIFY, FALSE);
}

void CRichEditDoc::PreCloseFrame(CFrameWnd* frame)
{
    const bool redrawOff = frame && (frame->GetStyle() & WS_VISIBLE) != 0;
    if (redrawOff)
        frame->SendMessage(WM_SETREDRAW, FALSE);
    if (IRichEditOle* control = ControlOle())
        control->InPlaceDeactivate();
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position))
        item->Close(OLECLOSE_SAVEIFDIRTY);
    if (redrawOff)
        frame->SendMessage(WM_SETREDRAW, TRUE);
}

COleClientItem* CRichEditDoc::GetInPlaceActiveItem(CWnd* /*window*/)
{
    const CRichEditView* view = GetView();
    return view ? view->GetInPlaceActiveItem() : nullptr;
}

COleClientItem* CRichEditDoc::GetPrimarySelectedItem(CView* /*view*/)
{
    const CRichEditView* view = GetView();
    return view ? view->GetSelectedItem() : nullptr;
}

COleServerItem* CRichEditDoc::OnGetEmbeddedItem()
{
    return nullptr;
}

void CRichEditDoc::UpdateModifiedFlag() {}

YEX_POSITION CRichEditDoc::GetStartPosition() const
{
    // The item list is a cache of the control's objects: refreshing it changes no state that a
    // caller of this const walk could tell apart.
    if (m_bUpdateObjectCache)
        const_cast<CRichEditDoc*>(this)->UpdateObjectCache();
    return COleServerDoc::GetStartPosition();
}

void CRichEditDoc::UpdateObjectCache()
{
    IRichEditOle* control = ControlOle();
    if (control) {
        MarkItems();
        const LONG count = control->GetObjectCount();
        for (LONG index = 0; index < count; ++index) {
            REOBJECT record = {};
            record.cbStruct = sizeof(record);
            const HRESULT found = control->GetObject(index, &record, REO_GETOBJ_ALL_INTERFACES);
            try {
                if (SUCCEEDED(found) && record.poleobj) {
                    CRichEditCntrItem* item = FindItemByObject(record.poleobj);
                    if (!item) {
                        item = CreateClientItem(&record);
                        item->UpdateItemType();
                    }
                    item->m_bMarked = TRUE;
                }
            } catch (...) {
                ReleaseInterfaces(record);
                throw;
            }
            ReleaseInterfaces(record);
        }
        DeleteUnmarkedItems();
    }
    m_bUpdateObjectCache = FALSE;
}

// The three walks below read the list itself: GetStartPosition would bring it in step, which
// is what they are part of.

void CRichEditDoc::MarkItems() const
{
    YEX_POSITION position = m_docItemList.GetHeadPosition();
    while (position) {
        auto* item = YexDynamicDownCast<CRichEditCntrItem>(
            static_cast<CObject*>(m_docItemList.GetNext(position)));
        if (item)
            item->m_bMarked = item->m_lpObject == nullptr;
    }
}

void CRichEditDoc::DeleteUnmarkedItems() const
{
    YEX_POSITION position = m_docItemList.GetHeadPosition();
    while (position) {
        // A deleted item leaves the list, so the walk moves on first.
        auto* item = YexDynamicDownCast<CRichEditCntrItem>(
            static_cast<CObject*>(m_docItemList.GetNext(position)));
        if (item && !item->m_bMarked && !item->m_bKept)
            delete item;
    }
}

CRichEditCntrItem* CRichEditDoc::FindItemByObject(IOleObject* object) const
{
    YEX_POSITION position = m_docItemList.GetHeadPosition();
    while (position) {
        auto* item = YexDynamicDownCast<CRichEditCntrItem>(
            static_cast<CObject*>(m_docItemList.GetNext(position)));
        if (item && item->m_lpObject == object)
            return item;
    }
    return nullptr;
}

CRichEditCntrItem* CRichEditDoc::CreateDefaultClientItem(REOBJECT* object)
{
    return new CRichEditCntrItem(object, this);
}

} // namespace Ryk
