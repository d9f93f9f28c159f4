// The ambient properties that quick activation hands a control before its client site is set.
#pragma once

#include <corvexwin/core/local_values.h>

#include <ocidl.h>
#include <olectl.h>

namespace Ryk {

/// One for each thread. Valid from a quick activation until the control has been loaded.
// NOLINTNEXTLINE(bugprone-reserved-identifier): named as the other per-thread state records
class _YEXCTL_AMBIENT_CACHE : public CNoTrackObject {
public:
    BOOL m_bValid = FALSE;
    /// QACONTAINER_... bits.
    DWORD m_dwAmbientFlags = 0;
    OLE_COLOR m_colorFore = 0;
    OLE_COLOR m_colorBack = 0;
    /// Holds a reference.
    IFont* m_pFont = nullptr;
    /// Kept as the container gave it; nothing reads it.
    IOleUndoManager* m_pUndoManager = nullptr;
    DWORD m_dwAppearance = 0;
};

/// The calling thread's cache, made on first use.
_YEXCTL_AMBIENT_CACHE* YexGetAmbientCache();
/// Fills it from the container's record; null leaves it invalid.
void YexFillAmbientCache(const QACONTAINER* container);
/// Every load of a control ends with this.
void YexEmptyAmbientCache();

} // namespace Ryk
