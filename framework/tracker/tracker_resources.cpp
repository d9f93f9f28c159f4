#include "framework/tracker/tracker_resources.h"

#include <corvexwin/core/exception.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr int PatternSide = 8;
/// Diagonal lines, each row padded to 16 bits.
constexpr WORD HatchRows[PatternSide] = {0x1111, 0x2222, 0x4444, 0x8888,
                                         0x1111, 0x2222, 0x4444, 0x8888};

constexpr wchar_t BorderWidthSection[] = L"windows";
constexpr wchar_t BorderWidthKey[] = L"oleinplaceborderwidth";
constexpr int DefaultBorderWidth = 4;

/// The resource of each cursor index: opposite handles share one.
constexpr UINT CursorIds[TrackerCursorCount] = {
    YEX_CUR_TRACK_NWSE, YEX_CUR_TRACK_NESW,  YEX_CUR_TRACK_NWSE, YEX_CUR_TRACK_NESW,
    YEX_CUR_TRACK_NS,   YEX_CUR_TRACK_WE,    YEX_CUR_TRACK_NS,   YEX_CUR_TRACK_WE,
    YEX_CUR_TRACK_MOVE, YEX_CUR_TRACK_BORDER};

HBRUSH MakeHatchBrush()
{
    const HBITMAP pattern = CreateBitmap(PatternSide, PatternSide, 1, 1, HatchRows);
    if (!pattern)
        return nullptr;
    const HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return brush;
}

class CTrackerResources : CNonCopyable {
public:
    constexpr CTrackerResources() noexcept = default;
    ~CTrackerResources()
    {
        if (m_resources.m_hHatchBrush)
            DeleteObject(m_resources.m_hHatchBrush);
        if (m_resources.m_hDottedPen)
            DeleteObject(m_resources.m_hDottedPen);
    }

    const YEX_TRACKER_RESOURCES& Get()
    {
        bool complete = false;
        {
            const CGlobalLockScope lock(GlobalLockId::RectTracker);
            if (!m_bMade)
                Make();
            complete = m_resources.m_hHatchBrush && m_resources.m_hDottedPen;
        }
        if (!complete)
            YexThrowResourceException();
        return m_resources;
    }

private:
    // Cursors come from resources and need not be destroyed.
    void Make()
    {
        if (!m_resources.m_hHatchBrush)
            m_resources.m_hHatchBrush = MakeHatchBrush();
        if (!m_resources.m_hDottedPen)
            m_resources.m_hDottedPen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        if (!m_resources.m_hHatchBrush || !m_resources.m_hDottedPen)
            return;
        const HINSTANCE module =
            YexFindResourceHandle(MAKEINTRESOURCEW(YEX_CUR_TRACK_MOVE), RT_GROUP_CURSOR);
        for (int index = 0; index < TrackerCursorCount; ++index)
            m_resources.m_cursors[index] = LoadCursorW(module, MAKEINTRESOURCEW(CursorIds[index]));
        m_resources.m_nBorderWidth = static_cast<int>(
            GetProfileIntW(BorderWidthSection, BorderWidthKey, DefaultBorderWidth));
        m_bMade = true;
    }

    YEX_TRACKER_RESOURCES m_resources = {};
    bool m_bMade = false;
};

constinit CTrackerResources trackerResources;

} // namespace

const YEX_TRACKER_RESOURCES& YexGetTrackerResources()
{
    return trackerResources.Get();
}

} // namespace Ryk
