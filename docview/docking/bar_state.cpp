// The saved state of one bar: its sections in the application profile and its archive record.

#include "dock_steps.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/string.h>
#include <corvexwin/docview/control_bar.h>
#include <corvexwin/docview/dock_state.h>
#include <corvexwin/framework/win_app.h>

#include <optional>

namespace Ryk {
namespace {

constexpr const wchar_t* BarIdEntry = L"Bar#%d";
constexpr const wchar_t* BarIdKey = L"BarID";
constexpr const wchar_t* VisibleKey = L"Visible";
constexpr const wchar_t* HorzKey = L"Horz";
constexpr const wchar_t* FloatingKey = L"Floating";
constexpr const wchar_t* XPosKey = L"XPos";
constexpr const wchar_t* YPosKey = L"YPos";
constexpr const wchar_t* MRUWidthKey = L"MRUWidth";
constexpr const wchar_t* DockingKey = L"Docking";
constexpr const wchar_t* MRUDockIdKey = L"MRUDockID";
constexpr const wchar_t* MRUDockLeftKey = L"MRUDockLeftPos";
constexpr const wchar_t* MRUDockTopKey = L"MRUDockTopPos";
constexpr const wchar_t* MRUDockRightKey = L"MRUDockRightPos";
constexpr const wchar_t* MRUDockBottomKey = L"MRUDockBottomPos";
constexpr const wchar_t* MRUFloatStyleKey = L"MRUFloatStyle";
constexpr const wchar_t* MRUFloatXKey = L"MRUFloatXPos";
constexpr const wchar_t* MRUFloatYKey = L"MRUFloatYPos";
constexpr const wchar_t* BarsKey = L"Bars";
/// Two defaults that an entry cannot both read as unless it is missing.
constexpr int AbsentProbe = 0;
constexpr int OtherAbsentProbe = 1;

CWinApp* Application()
{
    return YexGetModuleState()->m_pApplication;
}

int ReadInt(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    CWinApp* application = Application();
    return application ? application->GetProfileInt(section, entry, defaultValue) : defaultValue;
}

void WriteInt(const wchar_t* section, const wchar_t* entry, int value)
{
    if (CWinApp* application = Application())
        application->WriteProfileInt(section, entry, value);
}

/// Removes a section and everything in it.
void DeleteSection(const wchar_t* section)
{
    CWinApp* application = Application();
    if (!application)
        return;
    if (application->m_pszRegistryKey) {
        if (HKEY key = application->GetAppRegistryKey()) {
            ::RegDeleteKeyW(key, section);
            ::RegCloseKey(key);
        }
    } else if (application->m_pszProfileName) {
        ::WritePrivateProfileStringW(section, nullptr, nullptr, application->m_pszProfileName);
    }
}

/// The entry's value; nothing when the section lacks it.
std::optional<int> ReadPresent(const wchar_t* section, const wchar_t* entry)
{
    const int value = ReadInt(section, entry, AbsentProbe);
    if (value != AbsentProbe || ReadInt(section, entry, OtherAbsentProbe) != OtherAbsentProbe)
        return value;
    return std::nullopt;
}

CString BarIdEntryName(int index)
{
    CString entry;
    entry.Format(BarIdEntry, index);
    return entry;
}

/// Appends the dock bar's elements that the section's count promises. Saving writes every one of
/// them, so a missing one means a damaged count: false, and nothing more is read.
bool ReadBarIds(const wchar_t* section, CPtrArray& ids)
{
    const int count = ReadInt(section, BarsKey, 0);
    for (int index = 0; index < count; ++index) {
        const std::optional<int> id = ReadPresent(section, BarIdEntryName(index));
        if (!id)
            return false;
        ids.Add(DockSteps::AsElement(static_cast<UINT>(*id)));
    }
    return true;
}

} // namespace

CControlBarState::CControlBarState()
    : m_pointPos(NoPosition, NoPosition), m_nMRUWidth(CControlBar::NoMRUWidth)
{}

BOOL CControlBarState::LoadState(const wchar_t* profileName, int index, CDockState* dockState)
{
    const CString section = DockSteps::BarSectionName(profileName, index);
    return ReadFromProfile(section, dockState) && m_nBarID != 0;
}

bool CControlBarState::ReadFromProfile(const wchar_t* section, CDockState* dockState)
{
    // Saving writes the id into every section, so without it there is no section.
    const std::optional<int> id = ReadPresent(section, BarIdKey);
    if (!id)
        return false;
    m_nBarID = static_cast<UINT>(*id);
    m_bVisible = ReadInt(section, VisibleKey, TRUE);
    m_bHorz = ReadInt(section, HorzKey, TRUE);
    m_bFloating = ReadInt(section, FloatingKey, FALSE);
    m_pointPos =
        Cvx::CPoint(ReadInt(section, XPosKey, NoPosition), ReadInt(section, YPosKey, NoPosition));
    dockState->ScalePoint(m_pointPos);
    m_nMRUWidth = static_cast<UINT>(ReadInt(section, MRUWidthKey, CControlBar::NoMRUWidth));
    m_bDocking = ReadInt(section, DockingKey, FALSE);
    if (m_bDocking) {
        m_uMRUDockID = static_cast<UINT>(ReadInt(section, MRUDockIdKey, 0));
        m_rectMRUDockPos =
            Cvx::CRect(ReadInt(section, MRUDockLeftKey, 0), ReadInt(section, MRUDockTopKey, 0),
                       ReadInt(section, MRUDockRightKey, 0), ReadInt(section, MRUDockBottomKey, 0));
        dockState->ScaleRectPos(m_rectMRUDockPos);
        m_dwMRUFloatStyle = static_cast<DWORD>(ReadInt(section, MRUFloatStyleKey, 0));
        m_ptMRUFloatPos =
            Cvx::CPoint(ReadInt(section, MRUFloatXKey, 0), ReadInt(section, MRUFloatYKey, 0));
        dockState->ScalePoint(m_ptMRUFloatPos);
    }
    return ReadBarIds(section, m_arrBarID);
}

BOOL CControlBarState::SaveState(const wchar_t* profileName, int index)
{
    const CString section = DockSteps::BarSectionName(profileName, index);
    DeleteSection(section);
    const bool emptyFixedDockBar = m_bDockBar && m_bVisible && !m_bFloating &&
                                   m_pointPos.x == NoPosition && m_pointPos.y == NoPosition &&
                                   m_arrBarID.GetSize() <= 1;
    if (emptyFixedDockBar)
        return FALSE;
    WriteToProfile(section);
    return TRUE;
}

void CControlBarState::WriteToProfile(const wchar_t* section) const
{
    WriteInt(section, BarIdKey, static_cast<int>(m_nBarID));
    if (!m_bVisible)
        WriteInt(section, VisibleKey, FALSE);
    if (m_bFloating) {
        WriteInt(section, HorzKey, m_bHorz);
        WriteInt(section, FloatingKey, TRUE);
    }
    if (m_pointPos.x != NoPosition)
        WriteInt(section, XPosKey, m_pointPos.x);
    if (m_pointPos.y != NoPosition)
        WriteInt(section, YPosKey, m_pointPos.y);
    if (m_nMRUWidth != CControlBar::NoMRUWidth)
        WriteInt(section, MRUWidthKey, static_cast<int>(m_nMRUWidth));
    if (m_bDocking) {
        WriteInt(section, DockingKey, TRUE);
        WriteInt(section, MRUDockIdKey, static_cast<int>(m_uMRUDockID));
        WriteInt(section, MRUDockLeftKey, m_rectMRUDockPos.left);
        WriteInt(section, MRUDockTopKey, m_rectMRUDockPos.top);
        WriteInt(section, MRUDockRightKey, m_rectMRUDockPos.right);
        WriteInt(section, MRUDockBottomKey, m_rectMRUDockPos.bottom);
        WriteInt(section, MRUFloatStyleKey, static_cast<int>(m_dwMRUFloatStyle));
        WriteInt(section, MRUFloatXKey, m_ptMRUFloatPos.x);
        WriteInt(section, MRUFloatYKey, m_ptMRUFloatPos.y);
    }
    const int count = m_arrBarID.GetSize();
    if (count <= 1)
        return;
    WriteInt(section, BarsKey, count);
    for (int index = 0; index < count; ++index)
        WriteInt(section, BarIdEntryName(index),
                 static_cast<int>(DockSteps::ValueOf(m_arrBarID.GetAt(index))));
}

void CControlBarState::Serialize(CArchive& archive, CDockState* dockState)
{
    if (archive.IsStoring())
        Store(archive, dockState);
    else
        Load(archive, dockState);
}

void CControlBarState::Store(CArchive& archive, CDockState* dockState)
{
    archive << static_cast<DWORD>(m_nBarID) << static_cast<DWORD>(m_bVisible != 0)
            << static_cast<DWORD>(m_bFloating != 0) << static_cast<DWORD>(m_bHorz != 0)
            << m_pointPos.x << m_pointPos.y;
    if (dockState->GetVersion() > 1) {
        archive << static_cast<DWORD>(m_nMRUWidth) << static_cast<DWORD>(m_bDocking != 0);
        if (m_bDocking) {
            archive << static_cast<DWORD>(m_uMRUDockID) << m_rectMRUDockPos.left
                    << m_rectMRUDockPos.top << m_rectMRUDockPos.right << m_rectMRUDockPos.bottom
                    << m_dwMRUFloatStyle << m_ptMRUFloatPos.x << m_ptMRUFloatPos.y;
        }
    }
    const int count = m_arrBarID.GetSize();
    archive << static_cast<WORD>(count);
    for (int index = 0; index < count; ++index)
        archive << static_cast<DWORD>(DockSteps::ValueOf(m_arrBarID.GetAt(index)));
}

void CControlBarState::Load(CArchive& archive, CDockState* dockState)
{
    DWORD id = 0;
    DWORD visible = 0;
    DWORD floating = 0;
    DWORD horz = 0;
    archive >> id >> visible >> floating >> horz >> m_pointPos.x >> m_pointPos.y;
    m_nBarID = id;
    m_bVisible = visible != 0;
    m_bFloating = floating != 0;
    m_bHorz = horz != 0;
    if (dockState->GetVersion() > 1) {
        DWORD width = 0;
        DWORD docking = 0;
        archive >> width >> docking;
        m_nMRUWidth = width;
        m_bDocking = docking != 0;
        if (m_bDocking) {
            DWORD dockId = 0;
            archive >> dockId >> m_rectMRUDockPos.left >> m_rectMRUDockPos.top >>
                m_rectMRUDockPos.right >> m_rectMRUDockPos.bottom >> m_dwMRUFloatStyle >>
                m_ptMRUFloatPos.x >> m_ptMRUFloatPos.y;
            m_uMRUDockID = dockId;
        }
        dockState->ScalePoint(m_pointPos);
        dockState->ScalePoint(m_ptMRUFloatPos);
        dockState->ScaleRectPos(m_rectMRUDockPos);
    }
    WORD count = 0;
    archive >> count;
    m_arrBarID.RemoveAll();
    for (WORD index = 0; index < count; ++index) {
        DWORD element = 0;
        archive >> element;
        m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(element)));
    }
}

} // namespace Ryk
