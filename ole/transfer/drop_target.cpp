// A window as a drop target: the drop calls of COM turned into calls of its view.
#include <corvexwin/ole/drag_drop.h>

#include <corvexwin/docview/splitter_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/ole/data_reader.h>

#include "drag_settings.h"

namespace Ryk {
namespace {

// The inset is in client pixels; the delay and interval below are in milliseconds, as they are
// compared with GetTickCount differences.
constexpr UINT DefaultScrollInset = 11;
constexpr UINT DefaultScrollDelay = 50;
constexpr UINT DefaultScrollInterval = 50;
// All bits set, which no drop effect has, so Drop can tell "no extended handler" from a real
// answer, even DROPEFFECT_NONE.
constexpr DWORD NotHandled = static_cast<DWORD>(-1);
// A scroll code packs two directions: the horizontal one in the low eight bits, the vertical one
// above them.
constexpr UINT ScrollCodeBits = 8;

struct CDropTargetSettings {
    UINT m_nScrollInset = DefaultScrollInset;
    UINT m_nScrollDelay = DefaultScrollDelay;
    UINT m_nScrollInterval = DefaultScrollInterval;
};

constinit DragSettings::CReadOnce<CDropTargetSettings>
    dropTargetSettings(GlobalLockId::DropTargetSettings);

const CDropTargetSettings& TargetSettings()
{
    return dropTargetSettings.Get([](CDropTargetSettings& settings) {
        settings.m_nScrollInset = DragSettings::Read(L"DragScrollInset", DefaultScrollInset);
        settings.m_nScrollDelay = DragSettings::Read(L"DragScrollDelay", DefaultScrollDelay);
        settings.m_nScrollInterval =
            DragSettings::Read(L"DragScrollInterval", DefaultScrollInterval);
    });
}

// Null stands for a null window as well as for a window that is no view; the handlers below then
// give their neutral answer.
CView* ViewOf(CWnd* window)
{
    if (!window || !window->IsKindOf(CView::GetThisClass()))
        return nullptr;
    return static_cast<CView*>(window);
}

// A handler's effect that the source does not allow becomes the nearest one that it does.
DWORD FilterEffect(DWORD effect, DWORD allowed)
{
    // One shared bit is enough for the effect to pass whole, so DROPEFFECT_SCROLL |
    // DROPEFFECT_MOVE against copy and move keeps its scroll bit.
    if ((effect & allowed) != 0)
        return effect;
    // Copy and move stand in for each other first, and link comes last. A link has no substitute:
    // link against copy and move ends as DROPEFFECT_NONE.
    if (effect == DROPEFFECT_COPY && (allowed & DROPEFFECT_MOVE))
        return DROPEFFECT_MOVE;
    if (effect == DROPEFFECT_MOVE && (allowed & DROPEFFECT_COPY))
        return DROPEFFECT_COPY;
    if ((effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE) && (allowed & DROPEFFECT_LINK))
        return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
}

// DWORD is unsigned: a scroll decision is the sign bit.
bool IsScrollDecision(DWORD effect)
{
    return (effect & DROPEFFECT_SCROLL) != 0;
}

// The inner range is half-open, as in PtInRect: with 11 to 89, position 10 gives SB_LINEUP, 88
// gives none and 89 gives SB_LINEDOWN. The codes serve both axes, because SB_LINELEFT and
// SB_LINERIGHT have the same values.
UINT Direction(LONG position, LONG innerStart, LONG innerEnd)
{
    if (position < innerStart)
        return SB_LINEUP;
    if (position >= innerEnd)
        return SB_LINEDOWN;
    return ViewScroll::None;
}

DWORD EffectOfKeys(DWORD keyState)
{
    // Both keys must be tested before Control alone, or Control with Shift would come out as a
    // copy.
    if ((keyState & MK_CONTROL) && (keyState & MK_SHIFT))
        return DROPEFFECT_LINK;
    if (keyState & MK_CONTROL)
        return DROPEFFECT_COPY;
    return DROPEFFECT_MOVE;
}

Cvx::CPoint ClientPoint(HWND window, POINTL screen)
{
    POINT point{screen.x, screen.y};
    ScreenToClient(window, &point);
    return Cvx::CPoint(point.x, point.y);
}

} // namespace

YEX_INTERFACE_MAP(COleDropTarget, Answer::With<&COleDropTarget::m_xDropTarget>(IID_IDropTarget))

COleDropTarget::COleDropTarget()
{
    // The result is dropped; the call is there to have the settings asked for before a drag needs
    // them.
    TargetSettings();
}

COleDropTarget::~COleDropTarget()
{
    if (m_hTargetWindow)
        COleDropTarget::Revoke();
}

UINT COleDropTarget::DragScrollInset()
{
    return TargetSettings().m_nScrollInset;
}

UINT COleDropTarget::DragScrollDelay()
{
    return TargetSettings().m_nScrollDelay;
}

UINT COleDropTarget::DragScrollInterval()
{
    return TargetSettings().m_nScrollInterval;
}

BOOL COleDropTarget::Register(CWnd* window)
{
    // The external lock keeps the object alive while it is registered. Each successful lock needs
    // one unlock, made below if registration fails and otherwise in Revoke.
    IUnknown* self = GetOuterUnknown();
    if (FAILED(CoLockObjectExternal(self, TRUE, FALSE)))
        return FALSE;
    if (FAILED(RegisterDragDrop(window->m_hWnd, &m_xDropTarget))) {
        CoLockObjectExternal(self, FALSE, FALSE);
        return FALSE;
    }
    // Set only after both calls succeeded: a non-null handle means "registered and locked", which
    // is what Revoke and the destructor go by.
    m_hTargetWindow = window->m_hWnd;
    window->m_pDropTarget = this;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_hTargetWindow)
        return;
    // The handle is copied because the member is cleared before RevokeDragDrop needs it.
    const HWND window = m_hTargetWindow;
    if (CWnd* object = CWnd::FromHandlePermanent(window)) {
        COleDropTarget*& field = object->m_pDropTarget;
        // The window may have been given another target since, and that pointer must stay.
        if (field == this)
            field = nullptr;
    }
    // Clearing the handle first makes a nested or repeated Revoke return at once, so the lock is
    // not undone twice.
    m_hTargetWindow = nullptr;
    RevokeDragDrop(window);
    CoLockObjectExternal(GetOuterUnknown(), FALSE, TRUE);
}

DWORD COleDropTarget::OnDragEnter(CWnd* window, COleDataReader* data, DWORD keyState,
                                  Cvx::CPoint point)
{
    CView* view = ViewOf(window);
    return view ? view->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DWORD COleDropTarget::OnDragOver(CWnd* window, COleDataReader* data, DWORD keyState,
                                 Cvx::CPoint point)
{
    CView* view = ViewOf(window);
    return view ? view->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd* window, COleDataReader* data, DWORD effect, Cvx::CPoint point)
{
    CView* view = ViewOf(window);
    return view ? view->OnDrop(data, effect, point) : FALSE;
}

DWORD COleDropTarget::OnDropExtended(CWnd* window, COleDataReader* data, DWORD defaultEffect,
                                     DWORD allowedEffects, Cvx::CPoint point)
{
    // For a window that is no view, NotHandled sends Drop on to its plain path, where OnDragOver
    // has already given DROPEFFECT_NONE.
    CView* view = ViewOf(window);
    return view ? view->OnDropEx(data, defaultEffect, allowedEffects, point) : NotHandled;
}

void COleDropTarget::OnDragLeave(CWnd* window)
{
    if (CView* view = ViewOf(window))
        view->OnDragLeave();
}

bool COleDropTarget::ScrollView(CWnd* window, UINT code, BOOL doScroll)
{
    // The cast is unchecked, so the window must be a view; OnAutoScroll makes sure of that through
    // ViewOf. With doScroll FALSE the call is used as a question whether scrolling is possible,
    // with TRUE as the step itself.
    CView* view = static_cast<CView*>(window);
    // A view in a splitter scrolls through it, so that the panes beside it follow.
    if (CSplitterWnd* splitter = CView::GetParentSplitter(view, FALSE))
        return splitter->DoScroll(view, code, doScroll) != FALSE;
    return view->OnScroll(code, 0, doScroll) != FALSE;
}

DWORD COleDropTarget::OnAutoScroll(CWnd* window, DWORD keyState, Cvx::CPoint point)
{
    CView* view = ViewOf(window);
    if (!view)
        return DROPEFFECT_NONE;
    const DWORD answer = view->OnDragScroll(keyState, point);
    // Only the bare scroll flag asks for the scrolling done here. Another answer goes back as it
    // is, and without the scroll bit it makes TrackDrag call the enter or over handler.
    if (answer != DROPEFFECT_SCROLL)
        return answer;

    const UINT code = ScrollCodeAt(view, point);
    if (code != NoScroll && ScrollView(window, code, FALSE)) {
        ScrollInBand(window, code);
        return DROPEFFECT_SCROLL | EffectOfKeys(keyState);
    }
    // The cursor was in the band on an earlier call and is now out of it, or the view can scroll
    // no further that way.
    if (m_nLastScrollCode != NoScroll)
        LeaveBand(window, keyState, point);
    return DROPEFFECT_NONE;
}

UINT COleDropTarget::ScrollCodeAt(CView* view, Cvx::CPoint point) const
{
    RECT client{};
    view->GetClientRect(&client);
    RECT inner = client;
    const int inset = static_cast<int>(DragScrollInset());
    // In a client area 20 wide with an inset of 11, the inner range runs from 11 to 9 and holds no
    // point, so the whole area counts as band.
    InflateRect(&inner, -inset, -inset);
    if (!PtInRect(&client, point) || PtInRect(&inner, point))
        return NoScroll;
    // With a client area of 200 by 100 and an inset of 11, point (195, 95) gives SB_LINEDOWN (1)
    // on both axes, so the code is 0x0101. The top left corner gives 0, a real code, so callers
    // must compare with NoScroll and not with zero.
    const UINT horizontal = Direction(point.x, inner.left, inner.right);
    const UINT vertical = Direction(point.y, inner.top, inner.bottom);
    return (vertical << ScrollCodeBits) | horizontal;
}

// The first step waits the scroll delay from the moment the cursor came to rest in the band;
// the later ones follow at the scroll interval.
void COleDropTarget::ScrollInBand(CWnd* window, UINT code)
{
    const DWORD now = GetTickCount();
    // A change of direction, such as from an edge into a corner, starts the wait again.
    if (code != m_nLastScrollCode) {
        m_nLastScrollTick = now;
        m_nScrollDelay = DragScrollDelay();
    }
    // With a delay of 50, entering at tick 1000 does not scroll yet, nor does a call at 1050; one
    // at 1060 does, and the interval then counts from 1060. The unsigned difference stays right
    // when the tick count wraps.
    if (now - m_nLastScrollTick > m_nScrollDelay) {
        ScrollView(window, code, TRUE);
        m_nLastScrollTick = now;
        m_nScrollDelay = DragScrollInterval();
    }
    // The view takes its drag feedback away while the cursor is in the band.
    if (m_nLastScrollCode == NoScroll)
        OnDragLeave(window);
    // Stored last, because both tests above need the code of the previous call.
    m_nLastScrollCode = code;
}

// The view draws its drag feedback again.
void COleDropTarget::LeaveBand(CWnd* window, DWORD keyState, Cvx::CPoint point)
{
    COleDataReader reader;
    reader.Attach(m_pDataObject, FALSE);
    // This pairs with the OnDragLeave made on entering the band. The effect is dropped, as
    // TrackDrag goes on to ask the view for one.
    OnDragEnter(window, &reader, keyState, point);
    m_nLastScrollCode = NoScroll;
}

CWnd* COleDropTarget::TargetWindow() const
{
    return CWnd::FromHandle(m_hTargetWindow);
}

// Shared by DragEnter and DragOver. The data object must already be stored, since the reader is
// attached to the member.
DWORD COleDropTarget::TrackDrag(DWORD keyState, POINTL screen, DWORD allowedEffects, bool entering)
{
    CWnd* window = TargetWindow();
    const Cvx::CPoint point = ClientPoint(m_hTargetWindow, screen);
    DWORD effect = OnAutoScroll(window, keyState, point);
    if (!IsScrollDecision(effect)) {
        COleDataReader reader;
        reader.Attach(m_pDataObject, FALSE);
        effect = entering ? OnDragEnter(window, &reader, keyState, point)
                          : OnDragOver(window, &reader, keyState, point);
    }
    return FilterEffect(effect, allowedEffects);
}

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(IDataObject* dataObject, DWORD keyState,
                                                    POINTL point, DWORD* effect)
{
    return ComMethod([&](COleDropTarget& target) {
        // DragOver is not given the data object, so a reference is held until DragLeave or Drop.
        // Taking the new one before releasing the old keeps the object alive when both are the
        // same.
        dataObject->AddRef();
        if (target.m_pDataObject)
            target.m_pDataObject->Release();
        target.m_pDataObject = dataObject;
        *effect = target.TrackDrag(keyState, point, *effect, true);
        return S_OK;
    });
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    // The effect comes in as what the source allows and goes out as the answer.
    return ComMethod([&](COleDropTarget& target) {
        *effect = target.TrackDrag(keyState, point, *effect, false);
        return S_OK;
    });
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    return ComMethod([](COleDropTarget& target) {
        // The next drag must not take the band state of this one for its own.
        target.m_nLastScrollCode = NoScroll;
        target.OnDragLeave(target.TargetWindow());
        if (target.m_pDataObject) {
            target.m_pDataObject->Release();
            target.m_pDataObject = nullptr;
        }
        return S_OK;
    });
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(IDataObject* dataObject, DWORD keyState,
                                               POINTL screen, DWORD* effect)
{
    return ComMethod([&](COleDropTarget& target) {
        target.m_nLastScrollCode = NoScroll;
        CWnd* window = target.TargetWindow();
        COleDataReader reader;
        reader.Attach(dataObject, FALSE);
        const Cvx::CPoint point = ClientPoint(target.m_hTargetWindow, screen);
        const DWORD allowed = *effect;
        // The view is asked once more, with the keys and position of the drop itself;
        // auto-scrolling plays no part here.
        const DWORD chosen =
            FilterEffect(target.OnDragOver(window, &reader, keyState, point), allowed);
        // The extended handler is tried first, even when no effect was chosen.
        DWORD result = target.OnDropExtended(window, &reader, chosen, allowed, point);
        if (result == NotHandled) {
            if (chosen != DROPEFFECT_NONE) {
                result = target.OnDrop(window, &reader, chosen, point) ? chosen : DROPEFFECT_NONE;
            } else {
                // Nothing will be dropped, so the view gets the leave call in place of a drop, to
                // end its drag feedback.
                target.OnDragLeave(window);
                result = DROPEFFECT_NONE;
            }
        }
        // This is the reference held since DragEnter; the readers above used the object passed to
        // this call.
        if (target.m_pDataObject) {
            target.m_pDataObject->Release();
            target.m_pDataObject = nullptr;
        }
        *effect = result;
        return S_OK;
    });
}

} // namespace Ryk
