// The menu that the in-place frame and the container share.
#include <corvexwin/ole/ip_frame.h>

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/ole/frame_hook.h>
#include <corvexwin/ole/server_doc.h>

namespace Ryk {
namespace {

/// The groups of an object's menu start at the second of the six.
constexpr int ObjectFirstGroup = 1;

} // namespace

// The handle is borrowed from the document template, which keeps it. Null without a server
// document or a template.
HMENU COleIPFrameWnd::GetInPlaceMenu()
{
    COleServerDoc* document = GetServerDocument();
    CDocTemplate* docTemplate = document ? document->m_pDocTemplate : nullptr;
    return docTemplate ? docTemplate->m_hMenuInPlaceServer : nullptr;
}

BOOL COleIPFrameWnd::BuildSharedMenu()
{
    return BuildSharedMenuWith(FALSE, nullptr);
}

void COleIPFrameWnd::DestroySharedMenu()
{
    DestroySharedMenuWith(nullptr);
}

BOOL COleIPFrameWnd::BuildSharedMenuWith(BOOL mergeHelp, HMENU* helpPopup)
{
    if (!m_lpFrame)
        return FALSE;
    m_hSharedMenu = CreateMenu();
    if (!m_hSharedMenu)
        return FALSE;
    // InsertMenus fills in the widths of the container's groups, so they start from zero. The
    // container has to insert first, because our popups are merged between its groups.
    m_menuWidths = {};
    if (FAILED(m_lpFrame->InsertMenus(m_hSharedMenu, &m_menuWidths))) {
        DestroyMenu(m_hSharedMenu);
        m_hSharedMenu = nullptr;
        return FALSE;
    }
    HMENU serverMenu = GetInPlaceMenu();
    // With no menu of our own the container's part is enough, and no descriptor is made.
    if (!serverMenu)
        return TRUE;
    HMENU merged =
        YexMergeMenus(m_hSharedMenu, serverMenu, m_menuWidths.width, ObjectFirstGroup, mergeHelp);
    if (helpPopup)
        *helpPopup = merged;
    // Made after the merge, since the descriptor tells OLE from the widths which popups go to the
    // container and which to the object.
    m_hOleMenu = OleCreateMenuDescriptor(m_hSharedMenu, &m_menuWidths);
    return m_hOleMenu != nullptr;
}

void COleIPFrameWnd::DestroySharedMenuWith(HMENU helpPopup)
{
    if (!m_hSharedMenu)
        return;
    HMENU serverMenu = GetInPlaceMenu();
    if (!serverMenu)
        return;
    // Our popups and then the container's leave the menu before DestroyMenu, which would otherwise
    // destroy them along with it.
    YexUnmergeMenus(m_hSharedMenu, serverMenu, helpPopup);
    if (m_lpFrame)
        m_lpFrame->RemoveMenus(m_hSharedMenu);
    DestroyMenu(m_hSharedMenu);
    m_hSharedMenu = nullptr;
    if (m_hOleMenu) {
        OleDestroyMenuDescriptor(m_hOleMenu);
        m_hOleMenu = nullptr;
    }
}

YEX_DEFINE_CREATABLE_CLASS(COleDocIPFrameWnd)

COleDocIPFrameWnd::COleDocIPFrameWnd() = default;

COleDocIPFrameWnd::~COleDocIPFrameWnd() = default;

BOOL COleDocIPFrameWnd::BuildSharedMenu()
{
    // Also merges the Help menu and keeps the popup's handle, which DestroySharedMenu needs to
    // undo the merge.
    return BuildSharedMenuWith(TRUE, &m_hMenuHelpPopup);
}

void COleDocIPFrameWnd::DestroySharedMenu()
{
    DestroySharedMenuWith(m_hMenuHelpPopup);
    m_hMenuHelpPopup = nullptr;
}

} // namespace Ryk
