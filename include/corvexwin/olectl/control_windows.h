// The windows around a control: the frame it is open in, the tracker of its border, the reflector
// between it and its container, and the thread's parking window.
#pragma once

#include <corvexwin/framework/rect_tracker.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {

class COleControl;

/// The window of a control that is open for editing. It deletes itself with its window.
class YEX_API CControlFrameWnd : public CWnd {
    YEX_EXPORTED_CLASS(CControlFrameWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    explicit CControlFrameWnd(COleControl* control) noexcept : m_pControl(control) {}

    /// Captioned, with a system menu, at the default position, without parent.
    BOOL Create(const wchar_t* title);

protected:
    void PostNcDestroy() override;
    void OnClose();
    void OnActivate(UINT state, CWnd* other, BOOL minimized);

    COleControl* m_pControl;
};

/// The border of a UI-active control: grab handles, hatching, and the clip it is drawn in.
class YEX_API CControlRectTracker : public CRectTracker {
public:
    CControlRectTracker(const RECT* rect, UINT style) : CRectTracker(rect, style) {}

    RECT m_rectClip = {};
};

/// Stands between a control's window and a container that neither clips it nor reflects its
/// notifications. It deletes itself with its window.
class YEX_API CReflectorWnd : public CWnd {
    YEX_EXPORTED_CLASS(CReflectorWnd, CWnd)

public:
    CReflectorWnd() noexcept = default;

    BOOL Create(const RECT& rect, HWND parent);
    void SetControl(COleControl* control) noexcept { m_pControl = control; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    COleControl* m_pControl = nullptr;
};

/// The calling thread's window that holds control windows while they have no container window.
/// Made on first use; null when it cannot be made.
YEX_API HWND YexGetParkingWindow();
YEX_API void YexDestroyParkingWindow();

} // namespace Ryk
