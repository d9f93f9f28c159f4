// The container's sites: making controls, finding them, moving them and the UI-active one.
#include <corvexwin/olectl/control_container.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/occ_manager.h>

#include <memory>

namespace Ryk {

// Both interfaces are answered by member objects of the container, whose methods reach back to the
// container that holds them.
YEX_INTERFACE_MAP(COleControlContainer,
                  Answer::With<&COleControlContainer::m_xOleIPFrame>(IID_IOleInPlaceFrame),
                  Answer::With<&COleControlContainer::m_xOleContainer>(IID_IOleContainer))

YEX_DISPATCH_MAP(COleControlContainer)

namespace {

COleControlSite* SiteOf(void* value) noexcept
{
    return static_cast<COleControlSite*>(value);
}

/// Sites without windows would all share the null key.
void* KeyOf(COleControlSite* site, HWND window) noexcept
{
    // The site's own address serves as key instead, since no other living site can have it. Such a
    // site is found by a walk over the map, not by a window lookup.
    return window ? static_cast<void*>(window) : site;
}

/// A new site from the module's control manager; null without one, or when it fails.
COleControlSite* NewSite(COleControlContainer* container)
{
    COccManager* manager = YexGetModuleState()->m_pControlManager;
    if (!manager)
        return nullptr;
    // A framework exception ends here and becomes a null result, which CreateControl reports as
    // FALSE.
    try {
        return manager->CreateSite(container);
    } catch (Cvx::CException* caught) {
        caught->Delete();
        return nullptr;
    }
}

} // namespace

COleControlContainer::COleControlContainer(CWnd* window) : m_pWindow(window) {}

COleControlContainer::~COleControlContainer()
{
    // Bound controls still refer to their data sources while they go.
    DeleteSites(FALSE);
    // Each site either has a data-source control or has none, so after the two passes no site is
    // left.
    DeleteSites(TRUE);
    m_sites.RemoveAll();
    if (m_pAmbientFont)
        m_pAmbientFont->Release();
}

// Deletes the sites that are data sources, or those that are not, as the flag says.
void COleControlContainer::DeleteSites(BOOL dataSources)
{
    // The search starts afresh after each deletion, because removing an entry in the middle of a
    // walk would disturb the walk.
    for (;;) {
        COleControlSite* found = nullptr;
        ForEachSite([&](COleControlSite* site) {
            if (!found && (site->m_pDataSourceControl != nullptr) == (dataSources != FALSE))
                found = site;
        });
        if (!found)
            return;
        // The site leaves the map before it is destroyed, so a lookup made during its destruction
        // cannot find it.
        RemoveSite(found);
        delete found;
    }
}

// Returns TRUE with the site in the map, or FALSE with the site deleted and the caller's pointer
// not written.
BOOL COleControlContainer::CreateControl(CWnd* windowObject, REFCLSID classId,
                                         const wchar_t* windowName, DWORD style,
                                         const POINT& position, const SIZE* size, UINT id,
                                         CFile* persist, BOOL storage, COleControlSite** site)
{
    std::unique_ptr<COleControlSite> created(NewSite(this));
    if (!created)
        return FALSE;
    const HRESULT result = created->CreateControl(windowObject, classId, windowName, style,
                                                  position, size, id, persist, storage);
    if (FAILED(result))
        return FALSE;
    // The key depends on the window, which is known only once the control exists. Until this line
    // FindItem does not see the site, and OnSiteWindowChanged ignores it.
    m_sites.SetAt(KeyOf(created.get(), created->m_hWnd), created.get());
    if (site)
        *site = created.get();
    // Ownership is given up last, so if adding to the map throws, the site is still deleted.
    created.release(); // NOLINT(bugprone-unused-return-value): the map owns it now
    return TRUE;
}

BOOL COleControlContainer::CreateControl(CWnd* windowObject, REFCLSID classId,
                                         const wchar_t* windowName, DWORD style, const RECT& rect,
                                         UINT id, CFile* persist, BOOL storage,
                                         COleControlSite** site)
{
    const POINT position{rect.left, rect.top};
    // The other overload takes a position and an extent: edges 10 and 110 give a width of 100.
    const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    return CreateControl(windowObject, classId, windowName, style, position, &size, id, persist,
                         storage, site);
}

// Sites without an object, or whose object lacks IOleControl, are passed over. Controls count
// their freezes, so each call with TRUE needs a matching one with FALSE.
void COleControlContainer::FreezeAllEvents(BOOL freeze)
{
    ForEachSite([&](COleControlSite* site) {
        CInterfacePtr<IOleControl> control;
        if (site->m_pObject && SUCCEEDED(control.QueryFrom(site->m_pObject)))
            control->FreezeEvents(freeze);
    });
}

// Links a window object to the site kept under its handle. Null comes back for a window that no
// site is kept under.
COleControlSite* COleControlContainer::AttachControlSite(CWnd* window)
{
    void* value = nullptr;
    if (!window || !m_sites.Lookup(window->m_hWnd, value))
        return nullptr;
    COleControlSite* site = SiteOf(value);
    site->LinkWindowObject(window);
    return site;
}

void COleControlContainer::OnSiteWindowChanged(COleControlSite* site, HWND window)
{
    // The site may still be kept under a window that the control destroyed long ago.
    if (RemoveSite(site))
        m_sites.SetAt(KeyOf(site, window), site);
}

// Takes the site out of the map without deleting it. The search goes by value because the key may
// be out of date.
BOOL COleControlContainer::RemoveSite(COleControlSite* site)
{
    YEX_POSITION position = m_sites.GetStartPosition();
    while (position) {
        void* key = nullptr;
        void* value = nullptr;
        m_sites.GetNextEntry(position, key, value);
        // Returning at once matters, since the position is not used again after the map has
        // changed.
        if (SiteOf(value) == site)
            return m_sites.RemoveKey(key);
    }
    return FALSE;
}

COleControlSite* COleControlContainer::FindItem(UINT id) const
{
    COleControlSite* found = nullptr;
    ForEachSite([&](COleControlSite* site) {
        // The walk does not stop early, so the test on found keeps the first match. If two sites
        // share an id, the map's order decides.
        if (!found && static_cast<UINT>(site->m_nId) == id)
            found = site;
    });
    return found;
}

void COleControlContainer::ScrollChildren(int dx, int dy)
{
    ForEachSite([&](COleControlSite* site) {
        // The stored rectangle moves even when the control is not active in place, so it is right
        // when the control is activated later.
        OffsetRect(&site->m_rect, dx, dy);
        if (site->m_pInPlaceObject)
            site->m_pInPlaceObject->SetObjectRects(&site->m_rect, &site->m_rect);
    });
}

void COleControlContainer::OnUIActivate(COleControlSite* site)
{
    // The previous control is deactivated while it is still the recorded one. If it calls
    // OnUIDeactivate in turn, that clears the member before the new site is stored.
    if (m_pUIActiveSite && m_pUIActiveSite->m_pInPlaceObject)
        m_pUIActiveSite->m_pInPlaceObject->UIDeactivate();
    m_pUIActiveSite = site;
}

void COleControlContainer::OnUIDeactivate(COleControlSite* site)
{
    // A late notice from a site that has already been replaced must not clear the newer one.
    if (m_pUIActiveSite == site)
        m_pUIActiveSite = nullptr;
}

} // namespace Ryk
