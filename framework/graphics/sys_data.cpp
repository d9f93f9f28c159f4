/*
 * Keeps one global record of system version, metrics, colours, brushes and cursors, filled when
 * the global is constructed. The version flags are read first, because the scroll bar sizes and
 * thin borders are chosen from them. Later calls refresh the colours or the metrics in place, or
 * switch the scroll bar sizes, without reading the version again.
 */
#include <corvexwin/framework/sys_data.h>

#include "core/state/system_family.h"

namespace Ryk {
namespace {

constexpr BYTE FirstNewShellVersion = 4;
/// GetProcessVersion gives the subsystem version a program was linked for, major version high.
constexpr DWORD LastVersionBeforeFour = 0x3FFFF;
constexpr int NewShellBorder = 2;
constexpr int OldShellBorder = 1;
/// The extra pixel of scroll bars in programs made for version 4.
constexpr int Version4ScrollBarExtra = 1;

void ReadVersion(YEX_SYSTEM_DATA& data)
{
    data.m_wSystemVersion = SystemVersionWord();
    data.m_bWindows9xFamily = !SystemIsNtFamily();
    // The major version is in the high byte: 0x0400 gives 4 and counts as the new shell, 0x0333
    // gives 3 and does not.
    data.m_bNewShell = HIBYTE(data.m_wSystemVersion) >= FirstNewShellVersion;
    data.m_bOldSystem = !data.m_bNewShell;
    data.m_bVersion4Shell = data.m_bNewShell;
    // Zero asks about the calling process. A program linked for 4.0 gives 0x40000 and is marked;
    // one linked for 3.51 gives 0x30033 and is not.
    data.m_bMarkedForVersion4 = data.m_bNewShell && GetProcessVersion(0) > LastVersionBeforeFour;
}

void ReadScrollBarSizes(YEX_SYSTEM_DATA& data)
{
    // The extra pixel is added to a fresh system metric, not to the stored size, so repeated calls
    // do not add up: a metric of 17 gives 18 each time.
    const int extra = data.m_bMarkedForVersion4 && data.m_bNewShell ? Version4ScrollBarExtra : 0;
    data.m_cxVScrollBar = GetSystemMetrics(SM_CXVSCROLL) + extra;
    data.m_cyHScrollBar = GetSystemMetrics(SM_CYHSCROLL) + extra;
}

void ReadScreenResolution(YEX_SYSTEM_DATA& data)
{
    const HDC screen = GetDC(nullptr);
    // Without a screen DC the resolution fields keep what they held.
    if (!screen)
        return;
    data.m_nPixelsPerInchX = GetDeviceCaps(screen, LOGPIXELSX);
    data.m_nPixelsPerInchY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
}

void ReadMetrics(YEX_SYSTEM_DATA& data)
{
    data.m_cxIcon = GetSystemMetrics(SM_CXICON);
    data.m_cyIcon = GetSystemMetrics(SM_CYICON);
    ReadScrollBarSizes(data);
    ReadScreenResolution(data);
}

void ReadColors(YEX_SYSTEM_DATA& data)
{
    data.m_clrButtonFace = GetSysColor(COLOR_BTNFACE);
    data.m_clrButtonShadow = GetSysColor(COLOR_BTNSHADOW);
    data.m_clrButtonHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    data.m_clrButtonText = GetSysColor(COLOR_BTNTEXT);
    data.m_clrWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
    // These brushes belong to the system and must not be deleted.
    data.m_hWindowFrameBrush = GetSysColorBrush(COLOR_WINDOWFRAME);
    data.m_hButtonFaceBrush = GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace

YEX_SYSTEM_DATA YexSystemData;

YEX_SYSTEM_DATA::YEX_SYSTEM_DATA() noexcept
{
    ReadVersion(*this);
    ReadMetrics(*this);
    ReadColors(*this);
    m_hWaitCursor = LoadCursorW(nullptr, IDC_WAIT);
    m_hArrowCursor = LoadCursorW(nullptr, IDC_ARROW);
    m_cxThinBorder = m_bNewShell ? NewShellBorder : OldShellBorder;
    m_cyThinBorder = m_cxThinBorder;
}

YEX_SYSTEM_DATA::~YEX_SYSTEM_DATA()
{
    // The only handle deleted here; the stock cursors and the system colour brushes are shared.
    if (m_hRadioCheckBitmap)
        DeleteObject(m_hRadioCheckBitmap);
}

void YexUpdateSysColors()
{
    ReadColors(YexSystemData);
}

void YexUpdateSysMetrics()
{
    // The mark for version 4 is left alone, so an earlier choice of scroll bar sizes survives the
    // refresh.
    ReadMetrics(YexSystemData);
}

void YexUseNewScrollBarSizes()
{
    YEX_SYSTEM_DATA& data = YexSystemData;
    if (!data.m_bNewShell)
        return;
    // The mark must be set before the sizes are read, since it decides the extra pixel.
    data.m_bMarkedForVersion4 = TRUE;
    ReadScrollBarSizes(data);
}

void YexUseOldScrollBarSizes()
{
    YEX_SYSTEM_DATA& data = YexSystemData;
    data.m_bMarkedForVersion4 = FALSE;
    ReadScrollBarSizes(data);
}

} // namespace Ryk
