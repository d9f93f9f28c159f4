// A client item whose object is an active document: its document site and its view.
#include <corvexwin/ole/doc_object_item.h>

#include <corvexwin/docview/view.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/ole/ole_document.h>

namespace Ryk {

// Hosts an active document inside a container's view: it activates the object's document view,
// sizes it to the container view's client area, and passes commands and print queries to the
// object. The object starts this by calling ActivateMe on the site, which finds or creates a view,
// makes it current through ReplaceActiveView and displays it through ShowView. The item owns one
// reference to the active view and caches the object's print interface; both are dropped before
// the base class releases the object.
YEX_DEFINE_CLASS(COleDocObjectItem)

YEX_INTERFACE_MAP(COleDocObjectItem,
                  Answer::With<&COleDocObjectItem::m_xOleDocumentSite>(IID_IOleDocumentSite))

COleDocObjectItem::COleDocObjectItem(COleDocument* container) : COleClientItem(container) {}

COleDocObjectItem::~COleDocObjectItem()
{
    if (m_pHelpPopupMenu) {
        // Its entry is the container's help popup, which the container's menu still holds.
        RemoveMenu(m_pHelpPopupMenu->m_hMenuHandle, 0, MF_BYPOSITION);
        delete m_pHelpPopupMenu;
    }
}

// The print pointer has three states: null for not yet known, the NoPrint marker for an object
// that cannot print, and a real interface. The marker is no object and must not be released. Going
// back to null makes SupportsIPrint ask again.
void COleDocObjectItem::ReleasePrint() noexcept
{
    if (m_pIPrint && !IsKnownUnprintable())
        m_pIPrint->Release();
    m_pIPrint = nullptr;
}

void COleDocObjectItem::ReleaseObject(DWORD closeOption)
{
    // The member is cleared before Release, so a call back into the item during the release no
    // longer finds the old view.
    if (m_pActiveView)
        std::exchange(m_pActiveView, nullptr)->Release();
    ReleasePrint();
    COleClientItem::ReleaseObject(closeOption);
}

void COleDocObjectItem::OnGetItemPosition(RECT& position)
{
    if (m_pView)
        m_pView->GetClientRect(&position);
    else
        position = {};
}

BOOL COleDocObjectItem::SupportsIPrint()
{
    if (IsKnownUnprintable())
        return FALSE;
    if (m_pIPrint)
        return TRUE;
    if (!m_lpObject)
        return FALSE;
    // An object that does not answer at first is run and asked once more. Only a failure to run is
    // remembered with the marker; if the second query fails, the pointer stays null and the next
    // call tries again.
    if (FAILED(m_lpObject->QueryInterface(IID_IPrint, reinterpret_cast<void**>(&m_pIPrint)))) {
        m_pIPrint = nullptr;
        // An object that is not running may not know yet that it prints.
        if (FAILED(OleRun(m_lpObject))) {
            m_pIPrint = reinterpret_cast<IPrint*>(NoPrint);
            return FALSE;
        }
        if (FAILED(m_lpObject->QueryInterface(IID_IPrint, reinterpret_cast<void**>(&m_pIPrint))))
            m_pIPrint = nullptr;
    }
    return m_pIPrint != nullptr;
}

BOOL COleDocObjectItem::GetPageCount(LONG* firstPage, LONG* pageCount)
{
    if (!SupportsIPrint())
        return FALSE;
    // Either output may be null, and neither is written unless the object answers successfully.
    LONG first = 0;
    LONG count = 0;
    if (FAILED(m_pIPrint->GetPageInfo(&first, &count)))
        return FALSE;
    if (firstPage)
        *firstPage = first;
    if (pageCount)
        *pageCount = count;
    return TRUE;
}

HRESULT COleDocObjectItem::ExecCommand(DWORD commandId, DWORD options, const GUID* group)
{
    if (!m_lpObject)
        return E_NOTIMPL;
    CInterfacePtr<IOleCommandTarget> target;
    if (FAILED(m_lpObject->QueryInterface(IID_IOleCommandTarget, target.ReceiveVoid())))
        return E_NOTIMPL;
    return target->Exec(group, commandId, options, nullptr, nullptr);
}

// Takes over the caller's reference to the new view. The member already holds the new view while
// the old one is hidden, deactivated and released. The cached print interface goes too, so it is
// queried afresh.
void COleDocObjectItem::ReplaceActiveView(IOleDocumentView* view)
{
    if (IOleDocumentView* previous = std::exchange(m_pActiveView, view)) {
        previous->Show(FALSE);
        previous->UIActivate(FALSE);
        previous->Release();
    }
    ReleasePrint();
}

HRESULT COleDocObjectItem::ShowView(IOleDocumentView* view)
{
    view->UIActivate(TRUE);
    Cvx::CRect area;
    OnGetItemPosition(area);
    view->SetRect(&area);
    view->Show(TRUE);
    return S_OK;
}

STDMETHODIMP COleDocObjectItem::XOleDocumentSite::ActivateMe(IOleDocumentView* view)
{
    return ComMethod([&](COleDocObjectItem& item) -> HRESULT {
        if (!item.GetClientSite())
            return E_FAIL;
        IOleInPlaceSite* site = &item.m_xOleIPSite;
        // A view that is already current is just shown again; replacing it by itself would hide
        // and release it.
        if (view && view == item.m_pActiveView)
            return item.ShowView(view);
        if (!view && item.m_pActiveView && item.m_pView)
            return item.ShowView(item.m_pActiveView);

        IOleDocumentView* shown = nullptr;
        if (view) {
            // The item needs its own reference to a view passed in, while CreateView below returns
            // one that is already counted. Both paths thus give ReplaceActiveView a reference to
            // keep.
            view->SetInPlaceSite(site);
            view->AddRef();
            shown = view;
        } else {
            CInterfacePtr<IOleDocument> document;
            if (!item.m_lpObject ||
                FAILED(item.m_lpObject->QueryInterface(IID_IOleDocument, document.ReceiveVoid())))
                return E_FAIL;
            if (FAILED(document->CreateView(site, nullptr, 0, &shown)) || !shown)
                return E_OUTOFMEMORY;
        }
        item.ReplaceActiveView(shown);
        return item.ShowView(shown);
    });
}

} // namespace Ryk
