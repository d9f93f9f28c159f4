// What the sources of the control share.
#pragma once

#include <corvexwin/olectl/control.h>

namespace Ryk {

/// HIMETRIC units in an inch.
inline constexpr int HimetricPerInch = 2540;

/// The stock BorderStyle of a fixed single border, and the stock Appearance of a
/// three-dimensional look.
inline constexpr short StockBorderFixedSingle = 1;
inline constexpr short StockAppearanceThreeD = 1;
/// The borders' widths, in system border widths, that each puts around the client area.
inline constexpr int FixedSingleBorderWidths = 1;
inline constexpr int ThreeDBorderWidths = 2;

/// A container hands a child's notification back to it with the message number moved by this.
inline constexpr UINT ReflectedNotificationOffset = 0x2000;

/// SetWindowPos flags that show a window where it is: no size, move, Z order or activation.
inline constexpr UINT ShowInPlaceFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
/// The same, hiding it.
inline constexpr UINT HideInPlaceFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW;
/// Only the size changes.
inline constexpr UINT ResizeOnlyFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

/// Holds a reference to the control for a scope: to its aggregator when it has one.
class [[nodiscard]] CReferenceScope : CNonCopyable {
public:
    explicit CReferenceScope(CCmdTarget& target) noexcept : m_target(target)
    {
        m_target.AddRefOuter();
    }
    ~CReferenceScope() { m_target.ReleaseOuter(); }

private:
    CCmdTarget& m_target;
};

/// Pixels of the screen to HIMETRIC and back, for one axis.
LONG YexPixelsToHimetricX(int pixels);
LONG YexPixelsToHimetricY(int pixels);
int YexHimetricToPixelsX(LONG himetric);
int YexHimetricToPixelsY(LONG himetric);

/// Destroys a reflector window, which then deletes its object.
void YexDestroyReflector(CReflectorWnd* reflector);

/// The window at the top of the parent chain; null for null.
HWND YexTopLevelAncestor(HWND window);

/// The edges of a control's border and three-dimensional look; the rectangle shrinks by them.
void YexDrawControlBorder(HDC dc, RECT* rect, bool border, bool clientEdge);

/// The shift keys that are down, as the stock events give them.
short YexShiftState();

} // namespace Ryk
