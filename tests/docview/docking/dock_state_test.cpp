/*
 * Checks that a frame's docking layout survives being saved and loaded, both as sections of an INI
 * profile and as bytes in an archive. One frame is arranged and saved, then a fresh frame with the
 * same bar ids takes the state, and the tests look at where each bar ended up. Damaged profiles,
 * odd ids and mutated bytes go the same way, to show that bad input leaves the frame usable. In a
 * list of rows, 0 separates the rows and other values are bar ids, with a flag added for a place
 * holder.
 */
#include "docking_fixture.h"

#include <support/faults.h>
#include <support/scratch.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/mem_file.h>

#include <cstdlib>

using namespace Ryk;
using namespace Test;

namespace {

// Becomes the first part of the section names, as in Layout-Summary and Layout-Bar0.
constexpr const wchar_t* Profile = L"Layout";

/// Keeps the application's settings in an INI file for a scope.
class CIniSettings : CNonCopyable {
public:
    // Swaps the application's pointers for a copy of the path and no registry key, so that
    // settings go to the file. It has to be declared after the application's owner, so that the
    // pointers are put back while the application still exists.
    CIniSettings(CWinApp& application, const std::wstring& path)
        : m_application(application),
          m_pszSaved(std::exchange(application.m_pszProfileName, _wcsdup(path.c_str()))),
          m_pszSavedKey(std::exchange(application.m_pszRegistryKey, nullptr))
    {}
    ~CIniSettings()
    {
        // Frees only the copy made above. The application's own string goes back unchanged.
        std::free(std::exchange(m_application.m_pszProfileName, m_pszSaved));
        m_application.m_pszRegistryKey = m_pszSavedKey;
    }

private:
    CWinApp& m_application;
    wchar_t* m_pszSaved;
    wchar_t* m_pszSavedKey;
};

// The caller chooses what a missing entry reads as, so a missing entry and a stored 0 can be told
// apart.
int ReadEntry(const std::wstring& path, const wchar_t* section, const wchar_t* entry, int absent)
{
    return static_cast<int>(GetPrivateProfileIntW(section, entry, absent, path.c_str()));
}

bool HasSection(const std::wstring& path, const wchar_t* section)
{
    // A small buffer is enough, since only the presence of text counts. A section without entries
    // reads as absent.
    wchar_t keys[64] = {};
    return GetPrivateProfileSectionW(section, keys, 64, path.c_str()) > 0;
}

Bytes Stored(CDockState& state)
{
    CMemFile file;
    {
        // The inner scope ends the archive first, which writes its buffered bytes to the file.
        // Read any earlier, the block could be incomplete.
        CArchive archive(&file, CArchive::Store);
        state.Serialize(archive);
    }
    return Bytes(file.m_pBlock, file.m_pBlock + file.GetLength());
}

void Load(CDockState& state, const Bytes& bytes)
{
    // The memory file works on a writable buffer, so it gets a copy and the caller's bytes stay as
    // they are.
    Bytes copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive archive(&file, CArchive::Load);
    state.Serialize(archive);
}

/// Docked A at the top, hidden B at the bottom, and C floating.
void Arrange(CDockingCase& docking)
{
    docking.AddBar(IdBarA);
    CShapeBar* b = docking.AddBar(IdBarB, YEX_WND_DOCK_BAR_BOTTOM);
    CShapeBar* c = docking.AddBar(IdBarC);
    // Floating C leaves a place holder for it in the top dock bar, which the row check of the
    // first test expects.
    docking.frame->FloatControlBar(c, Cvx::CPoint(320, 260));
    docking.frame->ShowControlBar(b, FALSE, FALSE);
    docking.Layout();
}

/// Saves the arrangement above to a profile in an INI file.
void SaveArrangement(const std::wstring& path)
{
    // This frame is gone when the function returns, so later checks can depend on the file alone.
    CDockingCase docking;
    const CIniSettings settings(docking.application, path);
    Arrange(docking);
    docking.frame->SaveBarState(Profile);
}

} // namespace

TEST_CASE("docked, hidden and floating bars come back in a new frame through the profile")
{
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"layout.ini");
    SaveArrangement(path);
    // Bars A, B, C and the dock bars top, bottom and the floating one; left and right are empty.
    CHECK(ReadEntry(path, L"Layout-Summary", L"Bars", 0) == 6);
    int hiddenSections = 0;
    for (int index = 0; index < 6; ++index) {
        const std::wstring section = L"Layout-Bar" + std::to_wstring(index);
        const int id = ReadEntry(path, section.c_str(), L"BarID", 0);
        CHECK(id != YEX_WND_DOCK_BAR_LEFT);
        CHECK(id != YEX_WND_DOCK_BAR_RIGHT);
        // A missing entry counts as visible, so only a section that says 0 is taken for the hidden
        // bar.
        if (ReadEntry(path, section.c_str(), L"Visible", 1) == 0) {
            ++hiddenSections;
            CHECK(id == static_cast<int>(IdBarB));
        }
    }
    CHECK(hiddenSections == 1);
    CHECK_FALSE(HasSection(path, L"Layout-Bar6"));

    CDockingCase docking;
    const CIniSettings settings(docking.application, path);
    // The three bars are added with 0 in place of a dock bar's id, so their final places come from
    // the profile.
    CShapeBar* a = docking.AddBar(IdBarA, 0);
    CShapeBar* b = docking.AddBar(IdBarB, 0);
    CShapeBar* c = docking.AddBar(IdBarC, 0);
    docking.frame->LoadBarState(Profile);
    docking.Layout();
    CHECK(a->m_pDockBar == docking.DockBar(YEX_WND_DOCK_BAR_TOP));
    CHECK(b->m_pDockBar == docking.DockBar(YEX_WND_DOCK_BAR_BOTTOM));
    CHECK_FALSE(b->IsVisible());
    CHECK(a->IsVisible());
    REQUIRE(c->m_pDockBar);
    CHECK(c->IsFloating());
    CHECK(c->m_pDockBar->GetParentFrame()->IsWindowVisible());
    // A has the first row to itself. The second holds only C's place holder, its id plus the flag,
    // although C itself is floating.
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) ==
          std::vector<UINT_PTR>{0, IdBarA, 0, CControlBarState::PlaceHolderFlag + IdBarC, 0});
}

/// The first section of a saved layout that holds a dock bar's rows.
std::wstring SectionWithRows(const std::wstring& path)
{
    // Has no upper limit of its own. The REQUIRE ends the test at the first missing section, so a
    // layout without such rows cannot loop for ever.
    for (int index = 0;; ++index) {
        const std::wstring section = L"Layout-Bar" + std::to_wstring(index);
        REQUIRE(HasSection(path, section.c_str()));
        if (ReadEntry(path, section.c_str(), L"Bars", 0) > 1)
            return section;
    }
}

// A null value removes the entry, which is how the damage list takes out a single id.
void WriteEntry(const std::wstring& path, const std::wstring& section, const wchar_t* entry,
                const wchar_t* value)
{
    REQUIRE(WritePrivateProfileStringW(section.c_str(), entry, value, path.c_str()));
}

TEST_CASE("a profile that counts more sections or bar ids than it holds loads as no state")
{
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"layout.ini");
    SaveArrangement(path);
    const std::wstring rows = SectionWithRows(path);
    const std::wstring savedRowCount = std::to_wstring(ReadEntry(path, rows.c_str(), L"Bars", 0));
    struct Damage {
        std::wstring section;
        const wchar_t* entry;
        const wchar_t* value;
    };
    // Six sections were saved, so 7 is the smallest count that is too high, and 2147483647 is the
    // largest an int holds. The last two entries keep the counts and remove an id that they
    // promise.
    const Damage damages[] = {
        {L"Layout-Summary", L"Bars", L"7"}, {L"Layout-Summary", L"Bars", L"2147483647"},
        {rows, L"Bars", L"1000000"},        {rows, L"Bars", L"2147483647"},
        {rows, L"Bar#1", nullptr},          {L"Layout-Bar2", L"BarID", nullptr},
    };
    for (const Damage& damage : damages) {
        CAPTURE(damage.section);
        CAPTURE(std::wstring(damage.entry));
        const std::wstring saved = folder.PathOf(L"saved.ini");
        // Overwrites the copy on each pass, so every case carries exactly one kind of damage.
        REQUIRE(CopyFileW(path.c_str(), saved.c_str(), FALSE));
        WriteEntry(saved, damage.section, damage.entry, damage.value);

        CDockingCase docking;
        const CIniSettings settings(docking.application, saved);
        // A and B start out unlike the saved layout, which has A at the top and B hidden. A load
        // that applied even part of the file would show in the checks below.
        CShapeBar* a = docking.AddBar(IdBarA, YEX_WND_DOCK_BAR_LEFT);
        CShapeBar* b = docking.AddBar(IdBarB);
        CDockState state;
        state.LoadState(Profile);
        CHECK(state.m_arrBarInfo.GetSize() == 0);
        docking.frame->LoadBarState(Profile);
        docking.Layout();
        CHECK(a->m_pDockBar == docking.DockBar(YEX_WND_DOCK_BAR_LEFT));
        CHECK(b->IsVisible());
    }

    // Fewer than were saved is not damage: the first sections load.
    WriteEntry(path, L"Layout-Summary", L"Bars", L"2");
    WriteEntry(path, rows, L"Bars", savedRowCount.c_str());
    CDockingCase docking;
    const CIniSettings settings(docking.application, path);
    CDockState state;
    state.LoadState(Profile);
    CHECK(state.m_arrBarInfo.GetSize() == 2);
}

TEST_CASE("an empty dock state stores its version, screen and no records")
{
    CDockState state;
    // Set by hand, so the expected bytes do not depend on the screen that runs the test.
    state.m_rectDevice = Cvx::CRect(0, 0, 1024, 768);
    CHECK(Stored(state) == Hex("02 00 00 00 00 04 00 00 00 03 00 00 00 00"));
}

TEST_CASE("a stored state scales to a larger screen and keeps floating places on it")
{
    CDockState saved;
    saved.m_rectDevice = Cvx::CRect(0, 0, 1024, 768);
    auto* record = new CControlBarState;
    record->m_nBarID = IdBarA;
    record->m_bVisible = TRUE;
    record->m_pointPos = Cvx::CPoint(300, 40);
    record->m_bDocking = TRUE;
    record->m_ptMRUFloatPos = Cvx::CPoint(1020, 10);
    saved.m_arrBarInfo.Add(record);
    const Bytes bytes = Stored(saved);

    CDockState loaded;
    // Twice the saved size both ways, so (300, 40) becomes (600, 80). The floating point (1020,
    // 10) scales to (2040, 20), and its x is then held to the clip edge at 2016.
    loaded.m_rectDevice = Cvx::CRect(0, 0, 2048, 1536);
    loaded.m_rectClip = Cvx::CRect(0, 0, 2048 - 32, 1536 - 32);
    Load(loaded, bytes);
    REQUIRE(loaded.m_arrBarInfo.GetSize() == 1);
    const auto* back = static_cast<CControlBarState*>(loaded.m_arrBarInfo.GetAt(0));
    CHECK(back->m_pointPos == Cvx::CPoint(600, 80));
    CHECK(back->m_ptMRUFloatPos == Cvx::CPoint(2048 - 32, 20));
    CHECK(loaded.GetVersion() == 2);
}

TEST_CASE("saved ids that name dock bars or repeat a placed bar name no bar")
{
    CDockingCase docking;
    CShapeBar* a = docking.AddBar(IdBarA, 0);
    CDockState state;
    auto* top = new CControlBarState;
    top->m_nBarID = YEX_WND_DOCK_BAR_TOP;
    top->m_bVisible = TRUE;
    // Only A is a bar that may be placed here. The next id names another dock bar and the one
    // after it names the dock bar that is being filled. The array holds pointers, so the ids are
    // cast and are not addresses.
    for (const UINT_PTR element :
         std::vector<UINT_PTR>{0, IdBarA, YEX_WND_DOCK_BAR_LEFT, YEX_WND_DOCK_BAR_TOP, 0})
        top->m_arrBarID.Add(reinterpret_cast<void*>(element));
    state.m_arrBarInfo.Add(top);
    auto* bottom = new CControlBarState;
    bottom->m_nBarID = YEX_WND_DOCK_BAR_BOTTOM;
    bottom->m_bVisible = TRUE;
    for (const UINT_PTR element : std::vector<UINT_PTR>{0, IdBarA, 0})
        bottom->m_arrBarID.Add(reinterpret_cast<void*>(element));
    // Added after the top record, which has then already placed A. The repeated id finds no bar,
    // and the bottom dock bar stays empty.
    state.m_arrBarInfo.Add(bottom);

    docking.frame->SetDockState(state);
    CHECK(a->m_pDockBar == docking.DockBar(YEX_WND_DOCK_BAR_TOP));
    // The left dock bar must still be a child of the frame and not have been moved into the top
    // one.
    CHECK(GetParent(docking.DockBar(YEX_WND_DOCK_BAR_LEFT)->m_hWnd) == docking.frame->m_hWnd);
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == std::vector<UINT_PTR>{0, IdBarA, 0, 0});
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_BOTTOM) == std::vector<UINT_PTR>{0, 0});
}

TEST_CASE("mutated stored states load, and what loads applies to a frame")
{
    Bytes valid;
    {
        // The scope closes the first frame once the bytes are taken, before the frame that
        // receives the mutations is built.
        CDockingCase docking;
        Arrange(docking);
        CDockState state;
        docking.frame->GetDockState(state);
        valid = Stored(state);
    }
    // One frame takes the loaded states in turn, so each is applied on top of whatever arrangement
    // the one before it left behind.
    CDockingCase docking;
    docking.AddBar(IdBarA, 0);
    docking.AddBar(IdBarB, 0);
    docking.AddBar(IdBarC, 0);
    constexpr int Mutations = 300;
    LoadMutations(valid, Mutations, [&](const Bytes& bytes) {
        // A new state for each call, so no records carry over from one mutation to the next.
        CDockState state;
        Load(state, bytes);
        docking.frame->SetDockState(state);
        docking.Layout();
    });
    CHECK(IsWindow(docking.frame->m_hWnd));
}
