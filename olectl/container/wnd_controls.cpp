// A window's side of hosting controls: creating one as its child, and its container.
#include <corvexwin/framework/wnd.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/occ_manager.h>

namespace Ryk {

BOOL CWnd::CreateControl(const wchar_t* classText, const wchar_t* windowName, DWORD style,
                         const RECT& rect, CWnd* parent, UINT id, CFile* persist, BOOL storage)
{
    CLSID classId{};
    if (!classText || FAILED(YexClassIdFromText(classText, &classId)))
        return FALSE;
    return CreateControl(classId, windowName, style, rect, parent, id, persist, storage);
}

BOOL CWnd::CreateControl(REFCLSID classId, const wchar_t* windowName, DWORD style, const RECT& rect,
                         CWnd* parent, UINT id, CFile* persist, BOOL storage)
{
    const POINT position{rect.left, rect.top};
    const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    return CreateControl(classId, windowName, style, &position, &size, parent, id, persist,
                         storage);
}

BOOL CWnd::CreateControl(REFCLSID classId, const wchar_t* windowName, DWORD style,
                         const POINT* position, const SIZE* size, CWnd* parent, UINT id,
                         CFile* persist, BOOL storage)
{
    if (!parent || !parent->EnsureControlContainer())
        return FALSE;
    const POINT origin = position ? *position : POINT{};
    return parent->m_pControlContainer->CreateControl(this, classId, windowName, style, origin,
                                                      size, id, persist, storage);
}

BOOL CWnd::EnsureControlContainer()
{
    if (!m_pControlContainer) {
        if (COccManager* manager = YexGetModuleState()->m_pControlManager) {
            try {
                m_pControlContainer = manager->CreateContainer(this);
            } catch (Cvx::CException* caught) {
                caught->Delete();
            }
        }
    }
    if (!m_pControlContainer)
        return FALSE;

    // Each ancestor learns that controls live below it, and an ancestor that is itself a hosted
    // control is linked to its site on the way.
    for (CWnd* current = this; !(current->m_nFlags & WndFlag::HostsDialogControls);) {
        current->m_nFlags |= WndFlag::HostsDialogControls;
        CWnd* parent = FromHandle(::GetParent(current->m_hWnd));
        if (!parent)
            break;
        if (!parent->m_pControlSite) {
            CWnd* grandparent = FromHandlePermanent(::GetParent(parent->m_hWnd));
            if (grandparent && grandparent->m_pControlContainer)
                grandparent->m_pControlContainer->AttachControlSite(parent);
        }
        if (!(::GetWindowLongW(parent->m_hWnd, GWL_STYLE) & WS_CHILD))
            break;
        current = parent;
    }
    return TRUE;
}

CFont* CWnd::GetFont() const
{
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    return static_cast<CFont*>(CGdiObject::FromHandle(font));
}

} // namespace Ryk
