// Dock states: the records of a frame's bars, the summary section, the archive form, and scaling
// saved positions to the current screen.

#include "dock_steps.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/string.h>
#include <corvexwin/docview/dock_state.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {

using DockSteps::RecordAt;

YEX_DEFINE_SERIAL_CLASS(CDockState, 0)

namespace {

constexpr const wchar_t* SummarySection = L"%s-Summary";
constexpr const wchar_t* BarsKey = L"Bars";
constexpr const wchar_t* ScreenWidthKey = L"ScreenCX";
constexpr const wchar_t* ScreenHeightKey = L"ScreenCY";
// Archives with a lower version go straight from the version to the record count.
constexpr DWORD FirstVersionWithScreen = 2;

/// From the saved screen to the current one; a coordinate becomes -1 when the saved extent is 0.
POINT Scaled(POINT point, SIZE device, SIZE logical)
{
    // A point at 100, 50 saved on an 800 by 600 screen becomes 200, 100 on one of 1600 by 1200.
    return {::MulDiv(point.x, device.cx, logical.cx), ::MulDiv(point.y, device.cy, logical.cy)};
}

} // namespace

// The clip rectangle is the screen less one icon on the right and at the bottom, so a corner held
// inside it stays reachable. A 1920 by 1080 screen with 32 pixel icons gives limits of 1888 and
// 1048.
CDockState::CDockState()
    : m_rectDevice(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN))
{
    m_rectClip = m_rectDevice;
    m_rectClip.right -= ::GetSystemMetrics(SM_CXICON);
    m_rectClip.bottom -= ::GetSystemMetrics(SM_CYICON);
}

CDockState::~CDockState()
{
    Clear();
}

// The array holds plain pointers, so the records, which this object owns, are deleted before it is
// emptied.
void CDockState::Clear()
{
    for (int index = 0; index < m_arrBarInfo.GetSize(); ++index)
        delete RecordAt(m_arrBarInfo, index);
    m_arrBarInfo.RemoveAll();
}

Cvx::CSize CDockState::GetScreenSize() const
{
    return m_rectDevice.Size();
}

// Takes the screen size the positions were saved under. The current size was read in the
// constructor and stays as it is; scaling is on only when the two differ.
void CDockState::SetScreenSize(const SIZE& size)
{
    m_sizeLogical = size;
    m_bScaling = !(Cvx::CSize(size) == GetScreenSize());
}

void CDockState::ScalePoint(POINT& point) const
{
    if (m_bScaling)
        point = Scaled(point, GetScreenSize(), m_sizeLogical);
    // Only the right and bottom are limited; negative coordinates pass through.
    point.x = std::min(point.x, m_rectClip.right);
    point.y = std::min(point.y, m_rectClip.bottom);
}

// Moves the rectangle and keeps its size. Going from 800 by 600 to 1600 by 1200, the rectangle
// 100, 50, 300, 90 becomes 200, 100, 400, 140.
void CDockState::ScaleRectPos(RECT& rect) const
{
    if (m_bScaling) {
        const POINT corner = Scaled({rect.left, rect.top}, GetScreenSize(), m_sizeLogical);
        ::OffsetRect(&rect, corner.x - rect.left, corner.y - rect.top);
    }
    if (rect.left > m_rectClip.right)
        ::OffsetRect(&rect, m_rectClip.right - rect.left, 0);
    if (rect.top > m_rectClip.bottom)
        ::OffsetRect(&rect, 0, m_rectClip.bottom - rect.top);
}

void CDockState::SaveState(const wchar_t* profileName)
{
    int written = 0;
    for (int index = 0; index < m_arrBarInfo.GetSize(); ++index) {
        // The index advances only past records that report success, so the numbering has no gaps.
        // If the second of three writes nothing, sections 0 and 1 are used and the count is 2.
        if (RecordAt(m_arrBarInfo, index)->SaveState(profileName, written))
            ++written;
    }
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (!application)
        return;
    CString section;
    section.Format(SummarySection, profileName);
    const Cvx::CSize screen = GetScreenSize();
    application->WriteProfileInt(section, BarsKey, written);
    application->WriteProfileInt(section, ScreenWidthKey, screen.cx);
    application->WriteProfileInt(section, ScreenHeightKey, screen.cy);
}

void CDockState::LoadState(const wchar_t* profileName)
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (!application)
        return;
    CString section;
    section.Format(SummarySection, profileName);
    const int count = application->GetProfileInt(section, BarsKey, 0);
    const Cvx::CSize saved(application->GetProfileInt(section, ScreenWidthKey, 0),
                           application->GetProfileInt(section, ScreenHeightKey, 0));
    // Set before the records are read, as each of them is handed this state.
    SetScreenSize(saved);
    for (int index = 0; index < count; ++index) {
        auto* record = new CControlBarState;
        // Added before it is read, so that Clear also frees a record that fails.
        m_arrBarInfo.Add(record);
        // A count beyond the sections or bar ids present is damaged state, which the frame
        // ignores as it ignores a state never saved.
        if (!record->ReadFromProfile(DockSteps::BarSectionName(profileName, index), this)) {
            Clear();
            return;
        }
    }
}

// The order is version, screen width and height, record count, records. Loading must read exactly
// what its version holds, so an archive of version 1 has no screen size to read and the scaling
// stays as it was.
void CDockState::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << CurrentVersion;
        const Cvx::CSize screen = GetScreenSize();
        archive << static_cast<LONG>(screen.cx) << static_cast<LONG>(screen.cy);
        // The records are handed this state, so while they are written it carries the version just
        // stored; the former one is put back afterwards.
        const DWORD saved = std::exchange(m_dwVersion, CurrentVersion);
        archive << static_cast<WORD>(m_arrBarInfo.GetSize());
        for (int index = 0; index < m_arrBarInfo.GetSize(); ++index)
            RecordAt(m_arrBarInfo, index)->Serialize(archive, this);
        m_dwVersion = saved;
        return;
    }
    Clear();
    archive >> m_dwVersion;
    if (m_dwVersion >= FirstVersionWithScreen) {
        LONG width = 0;
        LONG height = 0;
        archive >> width >> height;
        SetScreenSize(Cvx::CSize(width, height));
    }
    WORD count = 0;
    archive >> count;
    for (WORD index = 0; index < count; ++index) {
        auto* record = new CControlBarState;
        m_arrBarInfo.Add(record);
        record->Serialize(archive, this);
    }
    // The version read from the archive applies only while its records load.
    m_dwVersion = CurrentVersion;
}

} // namespace Ryk
