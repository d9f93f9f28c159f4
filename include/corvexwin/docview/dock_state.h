// Saved arrangements of a frame's control bars, in the application profile or an archive.
// They say which bars are visible, where each docks or floats, and the rows of every dock bar.
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/object.h>
#include <corvexwin/docview/control_bar.h>

#include <corvex/geometry.h>

namespace Ryk {

class CArchive;
class CDockState;

/// The state of one bar. A plain record.
class YEX_API CControlBarState {
public:
    CControlBarState();

    /// TRUE when the section names a bar (a non-zero id); a missing or damaged section names none.
    BOOL LoadState(const wchar_t* profileName, int index, CDockState* dockState);
    /// FALSE when the record needs no section (an empty fixed dock bar); the index is then free.
    BOOL SaveState(const wchar_t* profileName, int index);
    /// `dockState` gives the version and scales what is read.
    void Serialize(CArchive& archive, CDockState* dockState);

    /// The element value of a place holder in m_arrBarID: this plus the bar's id.
    static constexpr UINT_PTR PlaceHolderFlag = 0x10000;
    static constexpr LONG NoPosition = -1;

    UINT m_nBarID = 0;
    /// Pending shows and hides included.
    BOOL m_bVisible = FALSE;
    /// A dock bar of a floating frame.
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = FALSE;
    /// Never stored: a loaded record leaves it FALSE.
    BOOL m_bDockBar = FALSE;
    /// Docked bars: in their dock bar's client coordinates; floating dock bars: on the screen.
    Cvx::CPoint m_pointPos;
    UINT m_nMRUWidth = CControlBar::NoMRUWidth;
    /// The bar had a dock bar, so the four MRU fields hold.
    BOOL m_bDocking = FALSE;
    UINT m_uMRUDockID = 0;
    Cvx::CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    Cvx::CPoint m_ptMRUFloatPos;
    /// A dock bar's rows: 0 ends a row, an id is a bar, PlaceHolderFlag plus an id a place holder.
    CPtrArray m_arrBarID;
    /// Set while gathering or applying. Not owned.
    CControlBar* m_pBar = nullptr;

private:
    friend class CDockState;

    /// False when the section is missing or holds fewer bar ids than its count.
    bool ReadFromProfile(const wchar_t* section, CDockState* dockState);
    void WriteToProfile(const wchar_t* section) const;
    void Store(CArchive& archive, CDockState* dockState);
    void Load(CArchive& archive, CDockState* dockState);
};

/// A value: an arrangement that a frame gathers or applies. Owns its records.
class YEX_API CDockState : public CObject {
    YEX_EXPORTED_CLASS(CDockState, CObject)

public:
    /// Takes the current screen for its device and clip rectangles.
    CDockState();
    ~CDockState() override;
    CDockState(const CDockState&) = delete;
    CDockState& operator=(const CDockState&) = delete;

    /// A count beyond the sections or bar ids that the profile holds is damaged state: the
    /// arrangement is then empty, as for one never saved.
    void LoadState(const wchar_t* profileName);
    void SaveState(const wchar_t* profileName);
    void Serialize(CArchive& archive) override;
    /// Deletes every record.
    void Clear();
    DWORD GetVersion() const noexcept { return m_dwVersion; }
    /// The current screen's size.
    Cvx::CSize GetScreenSize() const;
    /// The screen size at save time.
    void SetScreenSize(const SIZE& size);
    /// Scales a saved point to the current screen and keeps it on it.
    void ScalePoint(POINT& point) const;
    void ScaleRectPos(RECT& rect) const;

    static constexpr DWORD CurrentVersion = 2;

    /// Owned CControlBarState records.
    CPtrArray m_arrBarInfo;
    BOOL m_bScaling = FALSE;
    Cvx::CRect m_rectDevice;
    Cvx::CRect m_rectClip;
    Cvx::CSize m_sizeLogical;
    DWORD m_dwVersion = CurrentVersion;
};

} // namespace Ryk
