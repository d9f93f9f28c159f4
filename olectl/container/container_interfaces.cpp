// The in-place frame and the container interface that hosted controls call back into.
#include <corvexwin/olectl/control_container.h>

#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/enum_array.h>
#include <corvexwin/olectl/control_site.h>

#include <memory>

namespace Ryk {

STDMETHODIMP COleControlContainer::XOleIPFrame::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = Owner().m_pWindow->m_hWnd;
    return S_OK;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::ContextSensitiveHelp(BOOL /*enterMode*/)
{
    return E_NOTIMPL;
}

// The frame gives up no space for tool bars: this method and the two border-space methods below
// all decline.
STDMETHODIMP COleControlContainer::XOleIPFrame::GetBorder(RECT* /*border*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::RequestBorderSpace(LPCBORDERWIDTHS /*widths*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::SetBorderSpace(LPCBORDERWIDTHS /*widths*/)
{
    return E_NOTIMPL;
}

// The object is kept by the UI-active site and not by the frame. A null object clears what the
// site held.
STDMETHODIMP COleControlContainer::XOleIPFrame::SetActiveObject(IOleInPlaceActiveObject* object,
                                                                LPCOLESTR /*name*/)
{
    COleControlSite* site = Owner().m_pUIActiveSite;
    // With no UI-active site there is nowhere to keep the object, so the call succeeds and takes
    // no reference.
    if (!site)
        return S_OK;
    // The new reference is taken before the old one is dropped. If a control passes the object
    // that is already kept, releasing first could destroy it.
    if (object)
        object->AddRef();
    if (site->m_pActiveObject)
        site->m_pActiveObject->Release();
    site->m_pActiveObject = object;
    return S_OK;
}

// Menus are not merged: this method, SetMenu and RemoveMenus all decline, so a control's menus do
// not appear through this frame.
STDMETHODIMP COleControlContainer::XOleIPFrame::InsertMenus(HMENU /*shared*/,
                                                            OLEMENUGROUPWIDTHS* /*widths*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::SetMenu(HMENU /*shared*/, HOLEMENU /*descriptor*/,
                                                        HWND /*activeObject*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::RemoveMenus(HMENU /*shared*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::SetStatusText(LPCOLESTR /*text*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::EnableModeless(BOOL /*enable*/)
{
    // Reports success although nothing is enabled or disabled, so a control that shows a modal
    // dialog does not see an error.
    return S_OK;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::TranslateAccelerator(MSG* /*message*/, WORD /*id*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlContainer::XOleContainer::ParseDisplayName(IBindCtx* /*context*/,
                                                                   LPOLESTR /*name*/,
                                                                   ULONG* /*eaten*/,
                                                                   IMoniker** /*moniker*/)
{
    return E_NOTIMPL;
}

// Lists the objects of the container's sites. The caller's pointer is nulled first, so it holds no
// stray value if the call fails.
STDMETHODIMP COleControlContainer::XOleContainer::EnumObjects(DWORD flags,
                                                              IEnumUnknown** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    return ComMethodOr(E_OUTOFMEMORY, [&](COleControlContainer& container) {
        // The smart pointer frees the enumerator if adding an object throws.
        std::unique_ptr<CEnumUnknown> made(new CEnumUnknown);
        // Without the embeddings flag the caller still gets an enumerator, but an empty one.
        if (flags & OLECONTF_EMBEDDINGS) {
            container.ForEachSite([&](COleControlSite* site) {
                // A site that has no object is left out, so the enumerator does not hand out null
                // entries.
                if (site->m_pObject)
                    made->AddUnknown(site->m_pObject);
            });
        }
        // The query gives the caller a reference of its own. The one from creation is dropped
        // next, whether or not the query succeeded, so a failed query does not leak the
        // enumerator.
        const HRESULT answered =
            made->QuerySelf(IID_IEnumUnknown, reinterpret_cast<void**>(enumerator));
        made.release()->ReleaseSelf();
        return answered;
    });
}

// No lock count is kept, so a control cannot hold the container alive through this call.
STDMETHODIMP COleControlContainer::XOleContainer::LockContainer(BOOL /*lock*/)
{
    return E_NOTIMPL;
}

} // namespace Ryk
