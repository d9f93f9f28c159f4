// The device context of a windowless control.
#pragma once

#include <corvexwin/framework/dc.h>

namespace Ryk {

/// The device context that a windowless control draws with: the site's, with its origin moved
/// to the control's client area.
class YEX_API CWindowlessDC : public CDC {
    YEX_EXPORTED_CLASS(CWindowlessDC, CDC)

public:
    /// Moves the DC's viewport origin by `origin`.
    CWindowlessDC(HDC dc, POINT origin);
    /// Gives the DC its old origin back and lets go of it, for the site to release.
    HDC DetachSiteDC();

private:
    POINT m_ptViewportOrigin = {};
};

} // namespace Ryk
