// Running a client item's object: verbs, drawing, and the conversions that load it anew.

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/stream_file.h>

#include "item_internals.h"

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include <corvex/exceptions.h>

namespace Ryk {
namespace {

/// What makes up an item's object; kept aside while a conversion tries a new one.
struct CObjectSet {
    IOleObject* object;
    IViewObject2* viewObject;
    DWORD connection;
    IStorage* storage;
    ILockBytes* lockBytes;
    DWORD number;
};

CObjectSet TakeObjectSet(COleClientItem& item)
{
    return {std::exchange(item.m_lpObject, nullptr),    std::exchange(item.m_lpViewObject, nullptr),
            std::exchange(item.m_dwConnection, 0),      std::exchange(item.m_lpStorage, nullptr),
            std::exchange(item.m_lpLockBytes, nullptr), item.m_dwItemNumber};
}

void PutObjectSet(COleClientItem& item, const CObjectSet& set)
{
    item.m_lpObject = set.object;
    item.m_lpViewObject = set.viewObject;
    item.m_dwConnection = set.connection;
    item.m_lpStorage = set.storage;
    item.m_lpLockBytes = set.lockBytes;
    item.m_dwItemNumber = set.number;
}

/// The interface with a reference added for the caller; null stays null.
template <class Interface>
Interface* Referenced(Interface* pointer)
{
    if (pointer)
        pointer->AddRef();
    return pointer;
}

} // namespace

void COleClientItem::Run()
{
    if (OleIsRunning(m_lpObject))
        return;
    CheckStatus(OleRun(m_lpObject));
}

void COleClientItem::Activate(LONG verb, CView* view, MSG* message)
{
    if (!m_lpObject)
        CheckStatus(OLE_E_BLANK);
    if (!m_pView)
        m_pView = view;
    _YEX_OLE_STATE* oleState = YexGetOleState();
    CView* savedActivationView = std::exchange(oleState->m_pActivationView, nullptr);
    RECT position{};
    bool hasPosition = false;
    if (view) {
        OnGetItemPosition(position);
        hasPosition = !IsRectEmpty(&position);
        if (hasPosition)
            oleState->m_pActivationView = view;
    }
    const HRESULT result =
        m_lpObject->DoVerb(verb, message, &m_xOleClientSite, -1,
                           view ? view->GetSafeHwnd() : nullptr, hasPosition ? &position : nullptr);
    oleState->m_pActivationView = savedActivationView;
    if (!ItemInternals::IsInPlace(m_nItemState))
        m_pView = nullptr;
    m_bLinkUnavail = FAILED(result);
    CheckStatus(result);
}

BOOL COleClientItem::DoVerb(LONG verb, CView* view, MSG* message)
{
    try {
        Activate(verb, view, message);
        return TRUE;
    } catch (Cvx::CCOMException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        if (!ReportError(caught->Result()))
            YexMessageBoxById(YEX_STR_FAILED_TO_LAUNCH);
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        YexMessageBoxById(YEX_STR_FAILED_TO_LAUNCH);
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
        YexMessageBoxById(YEX_STR_FAILED_TO_LAUNCH);
    }
    return FALSE;
}

void COleClientItem::OnShowItem()
{
    CView* view = m_pView;
    if (!view && m_pDocument) {
        YEX_POSITION position = m_pDocument->GetFirstViewPosition();
        view = m_pDocument->GetNextView(position);
    }
    if (!view)
        return;
    if (CFrameWnd* frame = view->GetParentFrame()) {
        frame->ActivateFrame(-1);
        frame->OnUpdateFrameTitle(TRUE);
        if (CFrameWnd* outer = frame->GetParentFrame()) {
            outer->ActivateFrame(-1);
            outer->OnUpdateFrameTitle(TRUE);
        }
    }
    // A user opened the file, so the application stays when the object lets it go.
    if (m_pDocument && !m_pDocument->m_strPathName.IsEmpty())
        YexSetOleUserControl(TRUE);
}

void COleClientItem::SetDrawAspect(DVASPECT aspect)
{
    if (aspect == DVASPECT_ICON) {
        SetIconicMetafile(nullptr);
        if (HGLOBAL picture = GetIconicMetafile()) {
            STGMEDIUM medium{};
            medium.tymed = TYMED_MFPICT;
            medium.hMetaFilePict = picture;
            ReleaseStgMedium(&medium);
        }
    }
    m_nDrawAspect = aspect;
    if (m_pDocument)
        m_pDocument->SetModified(TRUE);
}

BOOL COleClientItem::Draw(CDC* dc, const RECT* bounds, DVASPECT aspect)
{
    if (!m_lpObject || !m_lpViewObject)
        return FALSE;
    if (aspect == static_cast<DVASPECT>(-1))
        aspect = m_nDrawAspect;
    const RECTL drawBounds{bounds->left, bounds->top, bounds->right, bounds->bottom};
    POINT origin{};
    SIZE extent{};
    GetWindowOrgEx(dc->m_hAttributeDC, &origin);
    GetWindowExtEx(dc->m_hAttributeDC, &extent);
    // What a metafile's picture needs: the window's origin and its extent, not a rectangle.
    const RECTL windowBounds{origin.x, origin.y, extent.cx, extent.cy};
    DVTARGETDEVICE* device = nullptr;
    HDC information = nullptr;
    if (dc->m_bPrinting && m_pDocument && m_pDocument->m_ptd) {
        device = m_pDocument->m_ptd;
        information = dc->m_hAttributeDC;
    }
    const auto draw = [&] {
        return m_lpViewObject->Draw(aspect, -1, nullptr, device, information, dc->m_hOutputDC,
                                    &drawBounds, &windowBounds, nullptr, 0);
    };
    HRESULT result = draw();
    if (device && result == OLE_E_BLANK) {
        // Nothing is cached for that device: the screen's picture is the next best thing.
        device = nullptr;
        information = nullptr;
        result = draw();
    }
    if (result == OLE_E_BLANK)
        return FALSE;
    CheckStatus(result);
    return TRUE;
}

BOOL COleClientItem::ConvertTo(REFCLSID classId)
{
    Close(OLECLOSE_SAVEIFDIRTY);
    m_scLast = YexConvertStorageClass(classId, m_lpStorage);
    if (FAILED(m_scLast))
        return FALSE;
    const CObjectSet old = TakeObjectSet(*this);
    // A load that fails releases the storage, so it is tried with references of its own.
    PutObjectSet(*this, {nullptr, nullptr, 0, Referenced(old.storage), Referenced(old.lockBytes),
                         old.number});
    const BOOL converted = LoadFromItemStorage();
    CObjectSet made = TakeObjectSet(*this);
    YexReleaseAndNull(made.storage);
    YexReleaseAndNull(made.lockBytes);
    PutObjectSet(*this, old);
    if (!converted) {
        UpdateItemType();
        return FALSE;
    }
    DropObject();
    made.storage = old.storage;
    made.lockBytes = old.lockBytes;
    PutObjectSet(*this, made);
    return TRUE;
}

BOOL COleClientItem::Reload()
{
    Close(OLECLOSE_SAVEIFDIRTY);
    DropObject();
    return LoadFromItemStorage();
}

BOOL COleClientItem::ActivateAs(const wchar_t* userType, REFCLSID oldClassId, REFCLSID newClassId)
{
    m_scLast = YexTreatAsClass(newClassId, userType, oldClassId);
    if (FAILED(m_scLast))
        return FALSE;
    YEX_POSITION position = m_pDocument->GetStartPosition();
    while (COleClientItem* item = m_pDocument->GetNextClientItem(position)) {
        if (!item->m_lpStorage)
            continue;
        item->Close(OLECLOSE_SAVEIFDIRTY);
        item->DropObject();
        item->LoadFromItemStorage();
    }
    return TRUE;
}

BOOL COleClientItem::ConvertToStatic()
{
    Close(OLECLOSE_SAVEIFDIRTY);
    COleDataReader data;
    AttachDataObject(data);
    // Without data there is nothing to make a picture of; the object stays as it was.
    if (!data.GetIDataObject(FALSE))
        return FALSE;
    CObjectSet old = TakeObjectSet(*this);
    BOOL created = FALSE;
    try {
        created = CreateStaticFromData(&data, OLERENDER_DRAW, 0, nullptr);
    } catch (...) {
        ReleaseObject(OLECLOSE_NOSAVE);
        PutObjectSet(*this, old);
        throw;
    }
    if (!created) {
        PutObjectSet(*this, old);
        return FALSE;
    }
    const CObjectSet made = TakeObjectSet(*this);
    PutObjectSet(*this, old);
    // The old object goes, and with it its storage in the document.
    Delete(FALSE);
    PutObjectSet(*this, made);
    UpdateItemType();
    OnChange(ItemChange::State, m_nItemState);
    if (m_pDocument)
        m_pDocument->SetModified(TRUE);
    return TRUE;
}

} // namespace Ryk
