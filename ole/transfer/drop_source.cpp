// The source side of a drag: when a press becomes a drag, and how the drag goes on.
#include <corvexwin/ole/drag_drop.h>

#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/data_source.h>

#include "drag_settings.h"

namespace Ryk {
namespace {

constexpr UINT DefaultDragMinDist = 2;
constexpr UINT DefaultDragDelay = 200;
constexpr UINT LastMouseMessage = 0x0209;
constexpr UINT LastKeyMessage = 0x0108;

struct CDragSourceSettings {
    UINT m_nMinDist = DefaultDragMinDist;
    UINT m_nDelay = DefaultDragDelay;
};

constinit DragSettings::CReadOnce<CDragSourceSettings>
    dragSourceSettings(GlobalLockId::DragSourceSettings);

const CDragSourceSettings& SourceSettings()
{
    return dragSourceSettings.Get([](CDragSourceSettings& settings) {
        settings.m_nMinDist = DragSettings::Read(L"DragMinDist", DefaultDragMinDist);
        settings.m_nDelay = DragSettings::Read(L"DragDelay", DefaultDragDelay);
    });
}

bool IsAllZero(const RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

bool EndsTheWait(const MSG& message)
{
    switch (message.message) {
    case WM_KEYDOWN:
        return message.wParam == VK_ESCAPE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return true;
    default:
        return false;
    }
}

bool TakeMouseOrKeyMessage(MSG* message)
{
    return PeekMessageW(message, nullptr, WM_MOUSEFIRST, LastMouseMessage, PM_REMOVE) ||
           PeekMessageW(message, nullptr, WM_KEYFIRST, LastKeyMessage, PM_REMOVE);
}

} // namespace

YEX_INTERFACE_MAP(COleDropSource, Answer::With<&COleDropSource::m_xDropSource>(IID_IDropSource))

COleDropSource::COleDropSource()
{
    SourceSettings();
}

UINT COleDropSource::DragMinDist()
{
    return SourceSettings().m_nMinDist;
}

UINT COleDropSource::DragDelay()
{
    return SourceSettings().m_nDelay;
}

SCODE COleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    if (escapePressed || (keyState & m_nCancelButtons) != 0) {
        m_bDragStarted = FALSE;
        return DRAGDROP_S_CANCEL;
    }
    if ((keyState & m_nDropButtons) != 0)
        return S_OK;
    return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}

SCODE COleDropSource::GiveFeedback(DWORD /*effect*/)
{
    return m_bDragStarted ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
}

// The drag-started flag is left as the caller set it: an all-zero start rectangle has already
// started the drag.
BOOL COleDropSource::WaitForDragStart(CWnd* window)
{
    m_nCancelButtons = 0;
    m_nDropButtons = 0;
    if (GetKeyState(VK_LBUTTON) < 0) {
        m_nDropButtons |= MK_LBUTTON;
        m_nCancelButtons |= MK_RBUTTON;
    } else if (GetKeyState(VK_RBUTTON) < 0) {
        m_nDropButtons |= MK_RBUTTON;
        m_nCancelButtons |= MK_LBUTTON;
    }

    const DWORD start = GetTickCount();
    SetCapture(window ? window->m_hWnd : nullptr);
    while (!m_bDragStarted) {
        if (CWnd::FromHandle(GetCapture()) != window)
            break;
        MSG message{};
        if (TakeMouseOrKeyMessage(&message)) {
            if (EndsTheWait(message)) {
                ReleaseCapture();
                return m_bDragStarted;
            }
            m_bDragStarted = !PtInRect(&m_rectStart, message.pt);
        }
        if (GetTickCount() - start > DragDelay())
            m_bDragStarted = TRUE;
    }
    ReleaseCapture();
    return m_bDragStarted;
}

STDMETHODIMP COleDropSource::XDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    return ComMethodInCallerState(
        [&](COleDropSource& source) { return source.QueryContinueDrag(escapePressed, keyState); },
        [](HRESULT) { return E_UNEXPECTED; });
}

STDMETHODIMP COleDropSource::XDropSource::GiveFeedback(DWORD effect)
{
    return ComMethod([&](COleDropSource& source) { return source.GiveFeedback(effect); });
}

DWORD COleDataSource::DoDragDrop(DWORD allowedEffects, const RECT* startRect,
                                 COleDropSource* dropSource)
{
    COleDropSource standardSource;
    COleDropSource* source = dropSource ? dropSource : &standardSource;

    source->m_bDragStarted = FALSE;
    if (startRect) {
        source->m_rectStart = *startRect;
    } else {
        POINT cursor{};
        GetCursorPos(&cursor);
        source->m_rectStart = {cursor.x, cursor.y, cursor.x, cursor.y};
    }
    if (IsAllZero(source->m_rectStart)) {
        source->m_bDragStarted = TRUE;
    } else if (IsRectEmpty(&source->m_rectStart)) {
        const int distance = static_cast<int>(COleDropSource::DragMinDist());
        InflateRect(&source->m_rectStart, distance, distance);
    }

    if (!source->WaitForDragStart(YexGetMainWnd()))
        return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_NONE;
    ::DoDragDrop(&m_xDataObject, &source->m_xDropSource, allowedEffects, &effect);
    return effect;
}

} // namespace Ryk
