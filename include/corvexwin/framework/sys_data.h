// What the framework caches of the system: its version, colours, brushes, metrics and cursors.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// One record for the process, set up when the library loads. The main window's handlers for
/// colour, setting and display changes refresh it; everything else only reads it.
struct YEX_API YEX_SYSTEM_DATA {
    /// Reads everything but the cached handles, which start null.
    YEX_SYSTEM_DATA() noexcept;
    YEX_SYSTEM_DATA(const YEX_SYSTEM_DATA&) = delete;
    YEX_SYSTEM_DATA& operator=(const YEX_SYSTEM_DATA&) = delete;
    /// Deletes the radio-check bitmap.
    ~YEX_SYSTEM_DATA();

    int m_cxVScrollBar = 0;
    int m_cyHScrollBar = 0;
    int m_cxIcon = 0;
    int m_cyIcon = 0;
    /// The thin border of control bars and frames.
    int m_cxThinBorder = 0;
    int m_cyThinBorder = 0;
    /// The screen's logical pixels per inch.
    int m_nPixelsPerInchX = 0;
    int m_nPixelsPerInchY = 0;

    // The system's own brushes, which nobody deletes.
    HBRUSH m_hWindowFrameBrush = nullptr;
    HBRUSH m_hButtonFaceBrush = nullptr;

    COLORREF m_clrButtonFace = 0;
    COLORREF m_clrButtonShadow = 0;
    COLORREF m_clrButtonHighlight = 0;
    COLORREF m_clrButtonText = 0;
    COLORREF m_clrWindowFrame = 0;

    HCURSOR m_hWaitCursor = nullptr;
    HCURSOR m_hArrowCursor = nullptr;
    /// Loaded by the context-help mode on first use.
    HCURSOR m_hHelpCursor = nullptr;
    /// Made by the command-update requests on first use. Owned.
    HBITMAP m_hRadioCheckBitmap = nullptr;

    /// (major version << 8) | minor version.
    WORD m_wSystemVersion = 0;
    BOOL m_bWindows9xFamily = FALSE;
    /// Version 4 or later.
    BOOL m_bNewShell = FALSE;
    /// Before version 4.
    BOOL m_bOldSystem = FALSE;
    /// Version 4 or later; control bars and frames ask this one.
    BOOL m_bVersion4Shell = FALSE;
    /// The process expects version 4 or later, so its scroll bars are one pixel larger.
    BOOL m_bMarkedForVersion4 = FALSE;
};

extern YEX_API YEX_SYSTEM_DATA YexSystemData;

/// Re-reads the five colours and the two brushes.
YEX_API void YexUpdateSysColors();

/// Re-reads the icon and scroll-bar sizes and the screen's pixels per inch.
YEX_API void YexUpdateSysMetrics();

/// On version 4 or later, scroll bars one pixel larger than the system's; elsewhere nothing.
YEX_API void YexUseNewScrollBarSizes();
YEX_API void YexUseOldScrollBarSizes();

} // namespace Ryk
