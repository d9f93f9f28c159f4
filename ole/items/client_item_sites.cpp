// The interfaces that a client item offers its object: the client site, the advise sink and the
// in-place site. Each turns the object's call into one of the item's operations.

#include <corvexwin/ole/client_item.h>

#include "item_internals.h"

#include <corvexwin/docview/view.h>
#include <corvexwin/ole/frame_hook.h>
#include <corvexwin/ole/linking_doc.h>

namespace Ryk {
namespace {

/// Whether the document gives its items object-relative names: a linking document does.
bool NamesItems(COleDocument* document)
{
    return document->IsKindOf(COleLinkingDoc::GetThisClass());
}

/// The relative moniker "\Embedding n" of the item, assigned to the object when the option
/// asks for that. Null when the item has none.
IMoniker* RelativeMoniker(COleClientItem& item, DWORD assign)
{
    COleDocument* document = item.GetDocument();
    if (!document || !NamesItems(document))
        return nullptr;
    if (IMoniker* documentMoniker = document->GetMoniker(static_cast<OLEGETMONIKER>(assign)))
        documentMoniker->Release();
    else
        return nullptr;
    switch (assign) {
    case OLEGETMONIKER_ONLYIFTHERE:
        if (!item.m_bMoniker)
            return nullptr;
        break;
    case OLEGETMONIKER_FORCEASSIGN:
    case OLEGETMONIKER_TEMPFORUSER:
        break;
    case OLEGETMONIKER_UNASSIGN:
        item.m_bMoniker = FALSE;
        return nullptr;
    default:
        return nullptr;
    }
    wchar_t name[COleClientItem::ItemNameLength];
    item.GetItemName(name);
    IMoniker* moniker = nullptr;
    CreateItemMoniker(L"\\", name, &moniker);
    if (moniker && assign != OLEGETMONIKER_TEMPFORUSER && !item.m_bMoniker) {
        item.m_bMoniker = TRUE;
        item.m_lpObject->SetMoniker(OLEWHICHMK_OBJREL, moniker);
        document->SetModified(TRUE);
    }
    return moniker;
}

/// The hook for the frame, made on first use, with a reference added for the caller.
COleFrameHook* HookFor(COleFrameHook*& hook, CFrameWnd* frame, COleClientItem& item,
                       HACCEL accelerators)
{
    if (!hook)
        hook = new COleFrameHook(frame, &item);
    hook->AddRefSelf();
    hook->m_hAccelTable = accelerators;
    return hook;
}

} // namespace

STDMETHODIMP COleClientItem::XOleClientSite::SaveObject()
{
    return ComMethod([&](COleClientItem& item) {
        const auto persist = YexQuery<IPersistStorage>(item.m_lpObject);
        if (!persist || persist->IsDirty() != S_OK)
            return S_OK;
        HRESULT result = OleSave(persist.Get(), item.m_lpStorage, TRUE);
        if (result == S_OK)
            result = persist->SaveCompleted(nullptr);
        if (item.m_pDocument)
            item.m_pDocument->SetModified(TRUE);
        return result;
    });
}

STDMETHODIMP COleClientItem::XOleClientSite::GetMoniker(DWORD assign, DWORD which,
                                                        IMoniker** moniker)
{
    if (!moniker)
        return E_POINTER;
    *moniker = nullptr;
    return ComMethod([&](COleClientItem& item) {
        switch (which) {
        case OLEWHICHMK_CONTAINER:
            if (item.m_pDocument)
                *moniker = item.m_pDocument->GetMoniker(static_cast<OLEGETMONIKER>(assign));
            break;
        case OLEWHICHMK_OBJREL:
            *moniker = RelativeMoniker(item, assign);
            break;
        case OLEWHICHMK_OBJFULL: {
            CInterfacePtr<IMoniker> container;
            CInterfacePtr<IMoniker> relative;
            GetMoniker(assign, OLEWHICHMK_CONTAINER, container.Receive());
            GetMoniker(assign, OLEWHICHMK_OBJREL, relative.Receive());
            if (container && relative)
                CreateGenericComposite(container.Get(), relative.Get(), moniker);
            break;
        }
        default:
            break;
        }
        return *moniker ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleClientItem::XOleClientSite::GetContainer(IOleContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = nullptr;
    return ComMethodInCallerState(
        [&](COleClientItem& item) {
            *container = item.m_pDocument ? item.m_pDocument->GetContainer() : nullptr;
            return *container ? S_OK : E_NOINTERFACE;
        },
        [](HRESULT) { return E_NOINTERFACE; });
}

STDMETHODIMP COleClientItem::XOleClientSite::ShowObject()
{
    return ComMethodOr(S_OK, [](COleClientItem& item) {
        item.OnShowItem();
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleClientSite::OnShowWindow(BOOL show)
{
    return ComMethodOr(S_OK, [&](COleClientItem& item) {
        const UINT state = item.m_nItemState;
        if (ItemInternals::IsInPlace(state))
            return S_OK;
        const UINT shown = show ? ClientItemState::Open : ClientItemState::Loaded;
        if (shown != state) {
            item.OnChange(ItemChange::State, shown);
            item.m_nItemState = shown;
        }
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleClientSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

STDMETHODIMP_(void) COleClientItem::XAdviseSink::OnDataChange(FORMATETC* format, STGMEDIUM* medium)
{
    ComNotification([&](COleClientItem& item) { item.OnDataChange(format, medium); });
}

STDMETHODIMP_(void) COleClientItem::XAdviseSink::OnViewChange(DWORD aspect, LONG /*index*/)
{
    ComNotification([&](COleClientItem& item) { item.OnChange(ItemChange::Changed, aspect); });
}

STDMETHODIMP_(void) COleClientItem::XAdviseSink::OnRename(IMoniker* /*moniker*/) {}

STDMETHODIMP_(void) COleClientItem::XAdviseSink::OnSave()
{
    ComNotification([](COleClientItem& item) { item.OnChange(ItemChange::Saved, 0); });
}

STDMETHODIMP_(void) COleClientItem::XAdviseSink::OnClose()
{
    ComNotification([](COleClientItem& item) { item.OnChange(ItemChange::Closed, 0); });
}

STDMETHODIMP COleClientItem::XOleIPSite::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = nullptr;
    return ComMethodInCallerState(
        [&](COleClientItem& item) {
            if (!item.m_pView)
                return E_FAIL;
            *window = item.m_pView->GetSafeHwnd();
            return S_OK;
        },
        [](HRESULT) { return E_FAIL; });
}

STDMETHODIMP COleClientItem::XOleIPSite::ContextSensitiveHelp(BOOL enter)
{
    return ComMethodInCallerState(
        [&](COleClientItem& item) {
            if (!item.m_pInPlaceFrame)
                return E_UNEXPECTED;
            return item.m_pInPlaceFrame->m_xOleInPlaceFrame.ContextSensitiveHelp(enter);
        },
        [](HRESULT) { return E_UNEXPECTED; });
}

STDMETHODIMP COleClientItem::XOleIPSite::CanInPlaceActivate()
{
    return ComMethod([](COleClientItem& item) { return item.CanActivate() ? S_OK : S_FALSE; });
}

STDMETHODIMP COleClientItem::XOleIPSite::OnInPlaceActivate()
{
    return ComMethod([](COleClientItem& item) {
        item.OnActivate();
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleIPSite::OnUIActivate()
{
    return ComMethod([](COleClientItem& item) {
        item.OnActivateUI();
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleIPSite::GetWindowContext(IOleInPlaceFrame** frame,
                                                          IOleInPlaceUIWindow** document,
                                                          RECT* position, RECT* clip,
                                                          OLEINPLACEFRAMEINFO* frameInfo)
{
    if (!frame || !document)
        return E_POINTER;
    *frame = nullptr;
    *document = nullptr;
    return ComMethod([&](COleClientItem& item) {
        RECT rectangle{};
        item.OnGetItemPosition(rectangle);
        if (position)
            *position = rectangle;
        rectangle = {};
        item.OnGetClipRect(rectangle);
        if (clip)
            *clip = rectangle;
        CFrameWnd* mainFrame = nullptr;
        CFrameWnd* documentFrame = nullptr;
        if (!item.OnGetWindowContext(&mainFrame, &documentFrame, frameInfo))
            return E_UNEXPECTED;
        const HACCEL accelerators = frameInfo ? frameInfo->haccel : nullptr;
        COleFrameHook* mainHook = HookFor(item.m_pInPlaceFrame, mainFrame, item, accelerators);
        *frame = &mainHook->m_xOleInPlaceFrame;
        if (documentFrame) {
            COleFrameHook* documentHook =
                HookFor(item.m_pInPlaceDoc, documentFrame, item, accelerators);
            *document = &documentHook->m_xOleInPlaceFrame;
        }
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleIPSite::Scroll(SIZE by)
{
    return ComMethod([&](COleClientItem& item) { return item.OnScrollBy(by) ? S_OK : S_FALSE; });
}

STDMETHODIMP COleClientItem::XOleIPSite::OnUIDeactivate(BOOL undoable)
{
    return ComMethod([&](COleClientItem& item) {
        item.OnDeactivateUI(undoable);
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleIPSite::OnInPlaceDeactivate()
{
    return ComMethod([](COleClientItem& item) {
        item.OnDeactivate();
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleIPSite::DiscardUndoState()
{
    return ComMethod([](COleClientItem& item) {
        item.OnDiscardUndoState();
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleIPSite::DeactivateAndUndo()
{
    return ComMethod([](COleClientItem& item) {
        item.OnDeactivateAndUndo();
        return S_OK;
    });
}

STDMETHODIMP COleClientItem::XOleIPSite::OnPosRectChange(const RECT* position)
{
    if (!position)
        return E_POINTER;
    return ComMethod([&](COleClientItem& item) {
        const RECT copy = *position;
        item.OnChangeItemPosition(copy);
        return S_OK;
    });
}

} // namespace Ryk
