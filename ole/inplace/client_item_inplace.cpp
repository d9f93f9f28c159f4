// A client item while its object is active in place in one of the container's views: the
// states, the frames that it works in, their menus and their control bars.

#include <corvexwin/ole/client_item.h>

#include "../items/item_internals.h"
#include "frame_idle.h"

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/splitter_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/frame_hook.h>
#include <corvexwin/ole/ole_module.h>

namespace Ryk {
namespace {

/// The first window from the focus up that is a view; the walk ends at a foreign window.
CView* ViewWithFocus()
{
    for (HWND window = GetFocus(); window; window = GetParent(window)) {
        // Looks up existing window objects only and creates no temporary one, so a window without
        // an object of its own yields null.
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (!object)
            return nullptr;
        if (auto* view = dynamic_cast<CView*>(object))
            return view;
    }
    return nullptr;
}

CDocTemplate* TemplateOf(COleDocument* document)
{
    return document ? document->m_pDocTemplate : nullptr;
}

HMENU InPlaceMenuOf(COleDocument* document)
{
    CDocTemplate* docTemplate = TemplateOf(document);
    return docTemplate ? docTemplate->m_hMenuInPlace : nullptr;
}

bool FloatsInDockBar(CControlBar* bar)
{
    // Two cases: the bar is itself a floating dock bar, or it sits inside one.
    if (bar->IsDockBar() && static_cast<CDockBar*>(bar)->m_bFloating)
        return true;
    return bar->m_pDockBar && bar->m_pDockBar->m_bFloating;
}

int VisibleInDockBar(CControlBar* bar)
{
    return bar->m_pDockBar ? bar->m_pDockBar->GetDockedVisibleCount() : 0;
}

void StopNotifying(COleFrameHook* hook)
{
    // The frame's hook is cleared only if it is still this one, so a hook that another item has
    // since installed survives.
    if (hook && hook->m_pFrameWnd && hook->m_pFrameWnd->m_pNotifyHook == hook)
        hook->m_pFrameWnd->m_pNotifyHook = nullptr;
}

/// Asks the item's frames to bring their menus up to date, and to lay themselves out again when
/// the object's tools gave back their border space.
void RefreshFrames(COleClientItem& item)
{
    CFrameWnd* mainFrame = nullptr;
    CFrameWnd* documentFrame = nullptr;
    // Fails when the item has no view or no top-level frame; there is nothing to refresh then.
    if (!item.OnGetWindowContext(&mainFrame, &documentFrame, nullptr))
        return;
    for (CFrameWnd* frame : {mainFrame, documentFrame}) {
        if (!frame)
            continue;
        // The work is requested for idle time, so several requests during one deactivation can be
        // served together.
        frame->RequestIdleWork(InPlace::MenuIdleFlag);
        if (frame->NegotiateBorderSpace(BorderRequest::Set, nullptr))
            frame->RequestIdleWork(InPlace::LayoutIdleFlags);
    }
}

/// Gives the frames their own bars and menus back, and stops the hooks from hearing of them.
void ReleaseFramesFromObject(COleClientItem& item)
{
    COleFrameHook* frameHook = item.m_pInPlaceFrame;
    COleFrameHook* documentHook = item.m_pInPlaceDoc;
    // Without a main frame hook, the item has not taken over any frame. The document hook is
    // looked at only beyond this point.
    if (!frameHook)
        return;
    CFrameWnd* mainFrame = frameHook->m_pFrameWnd;
    item.OnShowControlBars(mainFrame, TRUE);
    // A null descriptor ends OLE's routing of menu messages between the frame and the object.
    OleSetMenuDescriptor(nullptr, mainFrame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    if (documentHook) {
        OleSetMenuDescriptor(nullptr, documentHook->m_pFrameWnd->GetSafeHwnd(), nullptr, nullptr,
                             nullptr);
    }
    // Null asks for the frame's default menu in place of the shared one.
    mainFrame->DelayUpdateFrameMenu(nullptr);
    StopNotifying(frameHook);
    StopNotifying(documentHook);
    if (documentHook)
        item.OnShowControlBars(documentHook->m_pFrameWnd, TRUE);
}

/// The focus goes back to the application's main window when that is the active one.
void FocusMainWindow()
{
    CWnd* mainWindow = YexGetMainWnd();
    CWnd* top = mainWindow ? mainWindow->GetTopLevelParent() : nullptr;
    // A main window that stands for a hosted control takes the focus through its site.
    if (top && top->GetSafeHwnd() == GetActiveWindow())
        top->SetFocus();
}

/// A window that stands for a hosted control changes its style through its site.
void SetWindowStyle(CWnd* window, DWORD style)
{
    if (window->GetControlSite()) {
        const DWORD current = window->GetStyle();
        // Turns the wanted style into bits to remove and bits to add: from 5 to 6, it removes 1
        // and adds 2.
        window->ModifyStyle(current & ~style, style & ~current);
        return;
    }
    SetWindowLongW(window->GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(style));
}

} // namespace

DWORD COleClientItem::GetContainerStyle() const
{
    // Through the control site when the view stands for a hosted control.
    return m_pView->GetStyle();
}

BOOL COleClientItem::CanActivate()
{
    // An item shown as an icon is never activated in place.
    if (m_nDrawAspect == DVASPECT_ICON)
        return FALSE;
    if (!m_pView) {
        // The view is chosen in order: the activation view if it shows this document, then the
        // view with the focus, then the document's first view. The choice stays in m_pView until
        // OnDeactivate clears it.
        CView* view = YexGetOleState()->m_pActivationView;
        if (view && view->GetDocument() != m_pDocument)
            view = nullptr;
        if (!view)
            view = ViewWithFocus();
        if (!view && m_pDocument) {
            YEX_POSITION position = m_pDocument->GetFirstViewPosition();
            view = m_pDocument->GetNextView(position);
        }
        m_pView = view;
    }
    // A view whose window does not exist yet, or is gone, cannot host the object.
    return m_pView && m_pView->GetSafeHwnd();
}

void COleClientItem::OnActivate()
{
    // The flag keeps this to one lock however often the item is activated, so a single unlock
    // balances it.
    if (!m_bLocked) {
        OleLockRunning(m_lpObject, TRUE, FALSE);
        m_bLocked = TRUE;
    }
    if (m_nItemState != ClientItemState::Active) {
        // OnChange runs before the member is updated, so a handler can still read the old state
        // from the item. The other state changes with a notification keep this order.
        OnChange(ItemChange::State, ClientItemState::Active);
        m_nItemState = ClientItemState::Active;
    }
}

void COleClientItem::OnActivateUI()
{
    if (m_nItemState != ClientItemState::ActiveUI) {
        OnChange(ItemChange::State, ClientItemState::ActiveUI);
        m_nItemState = ClientItemState::ActiveUI;
    }
    if (m_pView) {
        // The style is saved before the clip bit is added, because RestoreContainerStyle takes the
        // old bit from here. Clipping keeps the view from painting over the object's window.
        m_dwContainerStyle = GetContainerStyle();
        SetWindowStyle(m_pView, m_dwContainerStyle | WS_CLIPCHILDREN);
    }
    m_hWndServer = nullptr;
    if (const auto inPlace = YexQuery<IOleInPlaceObject>(m_lpObject)) {
        // A failed call may leave anything in the handle, so it is reset; GetInPlaceWindow relies
        // on it.
        if (FAILED(inPlace->GetWindow(&m_hWndServer)))
            m_hWndServer = nullptr;
    }
    // From here on the frames report to this item's hooks. The document hook is null when there is
    // no separate document frame.
    for (COleFrameHook* hook : {m_pInPlaceFrame, m_pInPlaceDoc}) {
        if (hook)
            hook->m_pFrameWnd->m_pNotifyHook = hook;
    }
}

BOOL COleClientItem::OnGetWindowContext(CFrameWnd** mainFrame, CFrameWnd** documentFrame,
                                        OLEINPLACEFRAMEINFO* info)
{
    // The output frames are left untouched on this path, so callers set them to null beforehand,
    // as RefreshFrames does.
    if (!m_pView)
        return FALSE;
    *mainFrame = m_pView->GetTopLevelFrame();
    // In a single-document window the parent frame is the top-level frame, and the document frame
    // comes back null. In a multiple-document window it is the child frame, and fMDIApp is set
    // below.
    CFrameWnd* parent = m_pView->GetParentFrame();
    *documentFrame = parent != *mainFrame ? parent : nullptr;
    if (!*mainFrame)
        return FALSE;
    // Callers that want only the frames pass null here.
    if (info) {
        CDocTemplate* docTemplate = TemplateOf(m_pDocument);
        HACCEL accelerators = docTemplate ? docTemplate->m_hAccelInPlace : nullptr;
        info->haccel = accelerators;
        // With no destination buffer, the call copies nothing and returns the number of entries.
        info->cAccelEntries =
            accelerators ? static_cast<UINT>(CopyAcceleratorTableW(accelerators, nullptr, 0)) : 0;
        info->hwndFrame = (*mainFrame)->GetSafeHwnd();
        info->fMDIApp = *documentFrame != nullptr;
    }
    return TRUE;
}

void COleClientItem::OnInsertMenus(CMenu* sharedMenu, OLEMENUGROUPWIDTHS* widths)
{
    // Of the six menu groups, 0, 2 and 4 are the container's; the others belong to the object and
    // are not touched. The zeros stand if the document has no in-place menu.
    widths->width[0] = 0;
    widths->width[2] = 0;
    widths->width[4] = 0;
    if (HMENU containerMenu = InPlaceMenuOf(m_pDocument))
        YexMergeMenus(sharedMenu->m_hMenuHandle, containerMenu, widths->width, 0, FALSE);
}

void COleClientItem::OnSetMenu(CMenu* sharedMenu, HOLEMENU descriptor, HWND objectWindow)
{
    // The object may call before the hooks exist or after they are released; there is no frame to
    // change then.
    if (!m_pInPlaceFrame)
        return;
    CFrameWnd* mainFrame = m_pInPlaceFrame->m_pFrameWnd;
    // In a multiple-document frame only the active document's object sets the menu.
    if (m_pInPlaceDoc && mainFrame->GetActiveFrame() != m_pInPlaceDoc->m_pFrameWnd)
        return;
    // A null shared menu brings back the frame's own. The descriptor then goes to both frames, so
    // that each routes menu messages alike.
    mainFrame->DelayUpdateFrameMenu(sharedMenu ? sharedMenu->m_hMenuHandle : nullptr);
    OleSetMenuDescriptor(descriptor, mainFrame->GetSafeHwnd(), objectWindow, nullptr, nullptr);
    if (m_pInPlaceDoc) {
        OleSetMenuDescriptor(descriptor, m_pInPlaceDoc->m_pFrameWnd->GetSafeHwnd(), objectWindow,
                             nullptr, nullptr);
    }
}

void COleClientItem::OnRemoveMenus(CMenu* sharedMenu)
{
    // Takes out what OnInsertMenus merged in, so it has to find the same in-place menu. The
    // submenus stay the container's and do not go away with the shared menu.
    if (HMENU containerMenu = InPlaceMenuOf(m_pDocument))
        YexUnmergeMenus(sharedMenu->m_hMenuHandle, containerMenu, nullptr);
}

BOOL COleClientItem::OnUpdateFrameTitle()
{
    return FALSE;
}

BOOL COleClientItem::OnShowControlBars(CFrameWnd* frame, BOOL show)
{
    return show ? ShowControlBarsAgain(frame) : ShowControlBarsHidden(frame);
}

BOOL COleClientItem::ShowControlBarsHidden(CFrameWnd* frame)
{
    BOOL changed = FALSE;
    YEX_POSITION position = frame->m_listControlBars.GetHeadPosition();
    while (position) {
        auto* bar = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(position));
        // Bars the user had already closed are passed over without a mark, so they stay closed
        // when the object is deactivated.
        if (!bar->IsVisible() || (bar->GetBarStyle() & BAR_HIDE_INPLACE) == 0)
            continue;
        // The mark tells ShowControlBarsAgain which bars were hidden here and are to come back.
        bar->m_nStateFlags |= BarState::TempHide;
        bar->DelayShow(FALSE);
        changed = TRUE;
        CFrameWnd* dockingFrame = bar->GetDockingFrame();
        if (!dockingFrame)
            continue;
        // DelayShow only notes the change; the docking frame's idle layout carries it out.
        dockingFrame->RequestIdleWork(InPlace::LayoutIdleFlags);
        // A floating frame whose last visible bar goes would stay on screen empty, so it is hidden
        // as well.
        if (FloatsInDockBar(bar) && VisibleInDockBar(bar) == 0)
            dockingFrame->m_nShowDelay = SW_HIDE;
    }
    return changed;
}

BOOL COleClientItem::ShowControlBarsAgain(CFrameWnd* frame)
{
    BOOL changed = FALSE;
    YEX_POSITION position = frame->m_listControlBars.GetHeadPosition();
    while (position) {
        auto* bar = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(position));
        // Both the style and the mark are needed: a bar hidden for another reason is not shown
        // here, and a second call finds no marks and changes nothing.
        if ((bar->GetBarStyle() & BAR_HIDE_INPLACE) == 0 ||
            (bar->m_nStateFlags & BarState::TempHide) == 0)
            continue;
        bar->m_nStateFlags &= ~BarState::TempHide;
        bar->DelayShow(TRUE);
        changed = TRUE;
        CFrameWnd* dockingFrame = bar->GetDockingFrame();
        if (!dockingFrame)
            continue;
        dockingFrame->RequestIdleWork(InPlace::LayoutIdleFlags);
        if (!FloatsInDockBar(bar))
            continue;
        const int visible = VisibleInDockBar(bar);
        // A count of 1 means this is the first bar back in its floating frame, so the frame is
        // shown, without activation, and laid out. At 2 or more it is already showing. A null dock
        // bar here means that the bar is itself the floating dock bar.
        if (!bar->m_pDockBar || visible == 1) {
            dockingFrame->m_nShowDelay = SW_SHOWNA;
            dockingFrame->RecalcLayout(FALSE);
        } else if (visible == 0) {
            dockingFrame->m_nShowDelay = SW_HIDE;
        }
    }
    return changed;
}

void COleClientItem::RestoreContainerStyle()
{
    // Skipped when the document has no views left, as during closing, since m_pView may then refer
    // to a window on its way out.
    if (!m_pView || !m_pDocument || !m_pDocument->GetFirstViewPosition())
        return;
    const DWORD style = GetContainerStyle();
    // Only the clip bit returns to its saved value. If the view gained WS_VSCROLL since activation
    // and had no clip bit before, the scroll bar stays and the clip bit goes.
    const DWORD restored = (style & ~WS_CLIPCHILDREN) | (m_dwContainerStyle & WS_CLIPCHILDREN);
    if (restored != style)
        SetWindowStyle(m_pView, restored);
}

void COleClientItem::OnDeactivateUI(BOOL /*undoable*/)
{
    // Leaving the user interface steps down by one state only: the object stays active in place
    // until OnDeactivate.
    if (m_nItemState != ClientItemState::Active) {
        OnChange(ItemChange::State, ClientItemState::Active);
        m_nItemState = ClientItemState::Active;
    }
    RestoreContainerStyle();
    // Needs m_pView to find the frames, so it has to run before OnDeactivate clears the view.
    RefreshFrames(*this);
    ReleaseFramesFromObject(*this);
    m_hWndServer = nullptr;
    FocusMainWindow();
}

void COleClientItem::OnDeactivate()
{
    if (m_nItemState != ClientItemState::Loaded) {
        OnChange(ItemChange::State, ClientItemState::Loaded);
        m_nItemState = ClientItemState::Loaded;
    }
    // The frames must forget the hooks before these are released, or they would go on notifying
    // through dead pointers.
    StopNotifying(m_pInPlaceFrame);
    StopNotifying(m_pInPlaceDoc);
    ReleaseFrameHooks();
    // The next activation chooses its view afresh in CanActivate.
    m_pView = nullptr;
}

void COleClientItem::Deactivate()
{
    const auto inPlace = YexQuery<IOleInPlaceObject>(m_lpObject);
    // An object without the in-place interface counts as a failure and is closed, saving its
    // changes if it has any.
    m_scLast = inPlace ? inPlace->InPlaceDeactivate() : E_NOINTERFACE;
    // Set without OnChange. If the object already called OnDeactivate during the call, the state
    // is Loaded and this changes nothing.
    if (SUCCEEDED(m_scLast))
        m_nItemState = ClientItemState::Loaded;
    else
        Close(OLECLOSE_SAVEIFDIRTY);
}

void COleClientItem::DeactivateUI()
{
    const auto inPlace = YexQuery<IOleInPlaceObject>(m_lpObject);
    m_scLast = inPlace ? inPlace->UIDeactivate() : E_NOINTERFACE;
    if (FAILED(m_scLast))
        Close(OLECLOSE_SAVEIFDIRTY);
    else if (m_nItemState == ClientItemState::ActiveUI)
        m_nItemState = ClientItemState::Active;
}

BOOL COleClientItem::ReactivateAndUndo()
{
    const auto inPlace = YexQuery<IOleInPlaceObject>(m_lpObject);
    m_scLast = inPlace ? inPlace->ReactivateAndUndo() : E_NOINTERFACE;
    if (SUCCEEDED(m_scLast))
        return TRUE;
    // An object that cannot be reactivated is closed rather than left half active.
    Close(OLECLOSE_SAVEIFDIRTY);
    return FALSE;
}

BOOL COleClientItem::OnChangeItemPosition(const RECT& position)
{
    if (!ItemInternals::IsInPlace(m_nItemState))
        return FALSE;
    // Without a view the clip stays empty, the test below fails and the object is not moved.
    RECT clip{};
    OnGetClipRect(clip);
    RECT visible{};
    // The intersection serves as a test only; the object receives the full position and the clip.
    // With a clip from 0 to 100, a position from 120 to 160 is refused.
    if (!IntersectRect(&visible, &clip, &position))
        return FALSE;
    return SetItemRects(&position, &clip);
}

BOOL COleClientItem::SetItemRects(const RECT* position, const RECT* clip)
{
    const auto inPlace = YexQuery<IOleInPlaceObject>(m_lpObject);
    if (!inPlace)
        return FALSE;
    // These stand in for null arguments and live at function level because the pointers are used
    // after the blocks that set them.
    RECT ownPosition{};
    RECT ownClip{};
    if (!position) {
        OnGetItemPosition(ownPosition);
        position = &ownPosition;
    }
    if (!clip) {
        OnGetClipRect(ownClip);
        clip = &ownClip;
    }
    m_scLast = inPlace->SetObjectRects(position, clip);
    return SUCCEEDED(m_scLast);
}

BOOL COleClientItem::OnScrollBy(SIZE by)
{
    if (!m_pView)
        return FALSE;
    // In a splitter, the scroll goes through the splitter window, so panes that share a scroll bar
    // move together.
    if (CSplitterWnd* splitter = CView::GetParentSplitter(m_pView, FALSE))
        return splitter->DoScrollBy(m_pView, by, TRUE);
    return m_pView->OnScrollBy(by, TRUE);
}

void COleClientItem::OnDiscardUndoState() {}

void COleClientItem::OnDeactivateAndUndo()
{
    // Ends the user interface only; the object remains active in place if it agrees.
    DeactivateUI();
}

void COleClientItem::OnGetClipRect(RECT& clip)
{
    // The rectangle is left as it was when there is no view, so callers clear it first.
    if (m_pView)
        m_pView->GetClientRect(&clip);
}

CWnd* COleClientItem::GetInPlaceWindow()
{
    if (m_nItemState != ClientItemState::ActiveUI)
        return nullptr;
    // A handle that OnActivateUI could not obtain is null and ends up here too.
    if (!IsWindow(m_hWndServer)) {
        // The object's window is gone: the object cannot be shown any more.
        Close(OLECLOSE_SAVEIFDIRTY);
        return nullptr;
    }
    return CWnd::FromHandle(m_hWndServer);
}

} // namespace Ryk
