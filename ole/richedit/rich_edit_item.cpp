// The rich-text document's items and the control's record of an object: what an item asks of
// the control that holds its object.
#include <corvexwin/ole/rich_edit_doc.h>

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/rich_edit_view.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/resource_ids.h>

#include "docview/views/richedit/rich_edit_text.h"

namespace Ryk {
namespace {

/// The interface with one more reference; null stays null.
template <class Interface>
Interface* Referenced(Interface* pointer) noexcept
{
    if (pointer)
        pointer->AddRef();
    return pointer;
}

} // namespace

CReObjectInfo::CReObjectInfo() : REOBJECT{}
{
    cbStruct = sizeof(REOBJECT);
}

CReObjectInfo::CReObjectInfo(CRichEditCntrItem* item) : CReObjectInfo()
{
    // The site comes first: it is the one step that may raise, and nothing is held yet.
    IOleClientSite* site = item->GetClientSite();
    if (!item->m_lpObject || FAILED(item->m_lpObject->GetUserClassID(&clsid)))
        clsid = CLSID_NULL;
    poleobj = Referenced(item->m_lpObject);
    pstg = Referenced(item->m_lpStorage);
    polesite = Referenced(site);
    dvaspect = item->GetDrawAspect();
    dwFlags = REO_RESIZABLE;
}

CReObjectInfo::~CReObjectInfo()
{
    YexReleaseAndNull(poleobj);
    YexReleaseAndNull(pstg);
    YexReleaseAndNull(polesite);
}

YEX_DEFINE_SERIAL_CLASS(CRichEditCntrItem, 0)

CRichEditCntrItem::CRichEditCntrItem(REOBJECT* object, CRichEditDoc* document)
    : COleClientItem(document)
{
    if (!object)
        return;
    m_lpObject = Referenced(object->poleobj);
    m_lpStorage = Referenced(object->pstg);
    m_lpRichEditSite = Referenced(object->polesite);
}

CRichEditCntrItem::~CRichEditCntrItem()
{
    YexReleaseAndNull(m_lpRichEditSite);
}

IRichEditOle* CRichEditCntrItem::ControlOle() const
{
    auto* document = YexDynamicDownCast<CRichEditDoc>(m_pDocument);
    const CRichEditView* view = document ? document->GetView() : nullptr;
    return view ? view->m_lpRichEditOle : nullptr;
}

IOleClientSite* CRichEditCntrItem::GetClientSite()
{
    if (!m_lpRichEditSite) {
        IRichEditOle* control = ControlOle();
        if (!control)
            return nullptr;
        const HRESULT result = control->GetClientSite(&m_lpRichEditSite);
        if (FAILED(result)) {
            m_lpRichEditSite = nullptr;
            YexThrowOleException(result);
        }
    }
    return m_lpRichEditSite;
}

void CRichEditCntrItem::SetDrawAspect(DVASPECT aspect)
{
    if (IRichEditOle* control = ControlOle())
        control->SetDvaspect(REO_IOB_SELECTION, aspect);
    COleClientItem::SetDrawAspect(aspect);
}

void CRichEditCntrItem::SyncToRichEditObject(REOBJECT& object)
{
    COleClientItem::SetDrawAspect(static_cast<DVASPECT>(object.dvaspect));
}

BOOL CRichEditCntrItem::ConvertTo(REFCLSID classId)
{
    IRichEditOle* control = ControlOle();
    if (!control)
        return FALSE;
    wchar_t* userType = nullptr;
    if (FAILED(OleRegGetUserType(classId, USERCLASSTYPE_FULL, &userType)))
        userType = nullptr;
    const RichEditText::CAnsiText typeName(userType);
    CoTaskMemFree(userType);
    return control->ConvertObject(REO_IOB_SELECTION, classId, typeName.Get()) >= 0;
}

BOOL CRichEditCntrItem::ActivateAs(const wchar_t* /*userType*/, REFCLSID oldClassId,
                                   REFCLSID newClassId)
{
    IRichEditOle* control = ControlOle();
    return control && control->ActivateAs(oldClassId, newClassId) >= 0;
}

void CRichEditCntrItem::OnDeactivateUI(BOOL undoable)
{
    if (m_pView) {
        if (CFrameWnd* frame = m_pView->GetParentFrame())
            frame->SendMessage(WM_YEX_SETMESSAGESTRING, YEX_STR_IDLE_MESSAGE);
    }
    COleClientItem::OnDeactivateUI(undoable);
}

BOOL CRichEditCntrItem::CanActivate()
{
    // A server's objects stay inactive while the server itself is active in a container.
    const auto* server = YexDynamicDownCast<COleServerDoc>(m_pDocument);
    if (server && server->IsInPlaceActive())
        return FALSE;
    return COleClientItem::CanActivate();
}

BOOL CRichEditCntrItem::OnChangeItemPosition(const RECT& /*position*/)
{
    return FALSE;
}

HRESULT CRichEditCntrItem::ShowContainerUI(BOOL show)
{
    if (!CanActivate())
        return E_NOTIMPL;
    // The container's interface comes back when the item leaves it.
    if (show) {
        COleClientItem::OnDeactivateUI(FALSE);
        COleClientItem::OnDeactivate();
    } else {
        COleClientItem::OnActivate();
        COleClientItem::OnActivateUI();
    }
    return S_OK;
}

HRESULT CRichEditCntrItem::GetInPlaceContext(IOleInPlaceFrame** frame,
                                             IOleInPlaceUIWindow** documentWindow,
                                             OLEINPLACEFRAMEINFO* frameInfo)
{
    if (!CanActivate())
        return E_NOTIMPL;
    RECT position = {};
    RECT clip = {};
    return m_xOleIPSite.GetWindowContext(frame, documentWindow, &position, &clip, frameInfo);
}

} // namespace Ryk
