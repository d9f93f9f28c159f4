// What the sources of the stock properties share.
#pragma once

#include <corvexwin/olectl/stock_properties.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

/// SetWindowPos flags that make the window redraw its frame after a style change, and change
/// nothing else.
inline constexpr UINT FrameChangedFlags =
    SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;

/// The window's style bit as the flag says, its frame redrawn. Nothing without a window.
void YexApplyStyleBit(CWnd& window, int styleIndex, DWORD bit, bool set);

/// The ambient font, released at the end of the scope.
class CAmbientFont : CNonCopyable {
public:
    explicit CAmbientFont(COleControl& control) : m_pFont(control.AmbientFont()) {}
    ~CAmbientFont()
    {
        if (m_pFont)
            m_pFont->Release();
    }

    IFontDisp* Get() const noexcept { return m_pFont; }

private:
    IFontDisp* m_pFont;
};

} // namespace Ryk
