/*
 * Checks a DC that draws into a metafile while a second one, the attribute DC, answers questions
 * about extents and positions. CRecording pairs the two and keeps the second as its reference.
 * Results are read from two sides: from the record types of the closed metafile, and from the
 * state of the reference DC. Expected text widths are measured on that same reference, so the
 * cases do not depend on a particular font.
 */
#include <support/testing.h>

#include <corvexwin/docview/metafile_dc.h>

#include <algorithm>
#include <vector>

using namespace Ryk;

namespace {

/// A metafile being recorded in memory, with a memory DC of the screen as reference.
struct CRecording {
    CRecording()
    {
        REQUIRE(dc.Attach(::CreateMetaFileW(nullptr)));
        reference = ::CreateCompatibleDC(nullptr);
        dc.SetAttribDC(reference);
    }
    ~CRecording()
    {
        // Taken out of the wrapper before it is deleted, so dc does not keep a dead handle. The
        // member dc itself is destroyed after this body.
        dc.SetAttribDC(nullptr);
        ::DeleteDC(reference);
    }

    int Width(const wchar_t* text) const
    {
        SIZE size{};
        ::GetTextExtentPoint32W(reference, text, lstrlenW(text), &size);
        return size.cx;
    }

    // Text moves this position only while TA_UPDATECP is set on the reference DC.
    POINT Position() const
    {
        POINT position{};
        ::GetCurrentPositionEx(reference, &position);
        return position;
    }

    CMetaFileDC dc;
    HDC reference = nullptr;
};

int CALLBACK CollectRecord(HDC, HANDLETABLE*, METARECORD* record, int, LPARAM data)
{
    reinterpret_cast<std::vector<int>*>(data)->push_back(record->rdFunction);
    // A nonzero result asks for the next record; 0 would end the listing after the first.
    return 1;
}

/// The record types of a metafile, in order.
std::vector<int> RecordTypes(HMETAFILE metafile)
{
    std::vector<int> types;
    ::EnumMetaFile(nullptr, metafile, CollectRecord, reinterpret_cast<LPARAM>(&types));
    return types;
}

bool Holds(const std::vector<int>& types, int type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

TEST_CASE("the metafile records text and the window extent, but no viewport change")
{
    CRecording recording;
    // GDI ignores window and viewport extents in the fixed mapping modes, so the mode has to be
    // set first.
    recording.dc.SetMapMode(MM_ANISOTROPIC);
    recording.dc.SetWindowExt(100, 100);
    recording.dc.SetViewportExt(50, 50);
    CHECK(recording.dc.TextOut(0, 0, L"Hi", 2));
    SIZE viewport{};
    ::GetViewportExtEx(recording.reference, &viewport);
    // The viewport extent reached the reference DC; the check further down shows that it left no
    // record.
    CHECK(viewport.cx == 50);

    // The case owns the closed metafile and deletes it below. A second Close has nothing left to
    // give and returns null.
    const HMETAFILE metafile = recording.dc.Close();
    REQUIRE(metafile);
    const std::vector<int> types = RecordTypes(metafile);
    // Either record draws the text, so both are accepted.
    CHECK((Holds(types, META_TEXTOUT) || Holds(types, META_EXTTEXTOUT)));
    CHECK(Holds(types, META_SETWINDOWEXT));
    CHECK_FALSE(Holds(types, META_SETVIEWPORTEXT));

    const HDC target = ::CreateCompatibleDC(nullptr);
    CHECK(::PlayMetaFile(target, metafile));
    ::DeleteDC(target);
    ::DeleteMetaFile(metafile);
    CHECK(recording.dc.Close() == nullptr);
    CHECK(recording.dc.m_hAttributeDC == nullptr);
}

TEST_CASE("the metafile DC itself is refused as attribute DC, and RectVisible is always TRUE")
{
    CRecording recording;
    recording.dc.SetAttribDC(recording.dc.m_hOutputDC);
    // The refused call leaves the earlier attribute DC in place. The second try starts from none,
    // to show that the handle is refused there as well.
    CHECK(recording.dc.m_hAttributeDC == recording.reference);
    recording.dc.SetAttribDC(nullptr);
    recording.dc.SetAttribDC(recording.dc.m_hOutputDC);
    CHECK(recording.dc.m_hAttributeDC == nullptr);
    const RECT outside{100000, 100000, 100010, 100010};
    CHECK(recording.dc.RectVisible(&outside));
    CHECK(CDC::FromHandle(recording.dc.m_hOutputDC) == &recording.dc);
}

TEST_CASE("text moves the reference DC's position as the alignment says")
{
    struct Case {
        UINT alignment;
        int sign;
    };
    // The sign says which way the position moves: right for left-aligned text, left for
    // right-aligned text, and not at all for centred text.
    for (const Case& c : {Case{TA_LEFT, 1}, Case{TA_RIGHT, -1}, Case{TA_CENTER, 0}}) {
        CAPTURE(c.alignment);
        CRecording recording;
        ::SetTextAlign(recording.reference, c.alignment | TA_UPDATECP);
        ::MoveToEx(recording.reference, 200, 5, nullptr);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(recording.reference, &metrics);
        // The overhang is not part of the advance. With an extent of 30 and an overhang of 1 the
        // width is 29, so the position goes from 200 to 229, or to 171 when right-aligned.
        const int width = recording.Width(L"Wide") - metrics.tmOverhang;
        recording.dc.TextOut(0, 0, L"Wide", 4);
        CHECK(recording.Position().x == 200 + c.sign * width);
        const int spacing[] = {10, 20};
        recording.dc.ExtTextOut(0, 0, 0, nullptr, L"ab", 2, spacing);
        // Given spacings replace the widths of the letters, so "ab" advances by 10 + 20 = 30, and
        // no overhang is taken off.
        CHECK(recording.Position().x == 200 + c.sign * (width + 30));
        // No spacing array: the text's own extent.
        recording.dc.ExtTextOut(0, 0, 0, nullptr, L"Wide", 4, nullptr);
        CHECK(recording.Position().x == 200 + c.sign * (2 * width + 30));
    }
}

TEST_CASE("tabbed text steps to the stops, then to the default grid")
{
    CRecording recording;
    // The extent of a lone tab is the step of the default grid. The width is in the low word of
    // the result.
    const int defaultWidth =
        LOWORD(::GetTabbedTextExtentA(recording.reference, "\t", 1, 0, nullptr));
    REQUIRE(defaultWidth > 0);
    const int a = recording.Width(L"a");
    const int b = recording.Width(L"b");

    SUBCASE("no stops: the default grid from the origin")
    {
        const Cvx::CSize extent = recording.dc.TabbedTextOut(3, 0, L"a\tb", 3, 0, nullptr, 3);
        // The division drops the remainder, which gives the next grid line after the letter. With
        // a step of 64 and letters 7 wide, the tab leads to 64 and the extent is 71. The start at
        // 3 cancels out, as the tab origin is 3 too.
        CHECK(extent.cx == defaultWidth * ((a / defaultWidth) + 1) + b);
    }
    SUBCASE("one stop of 0 counts as a width of 1")
    {
        const int zero = 0;
        const Cvx::CSize extent = recording.dc.TabbedTextOut(0, 0, L"a\tb", 3, 1, &zero, 0);
        // With steps of 1 the tab moves just one unit on: letters 7 wide give 7 + 1 + 7 = 15.
        CHECK(extent.cx == a + 1 + b);
    }
    SUBCASE("past the last stop the default grid takes over")
    {
        // Both stops lie within "aaaa", so neither can serve a tab. With a step of 64 and letters
        // 7 wide, the first tab goes from 28 to 64, the second from 71 to 128, and the extent is
        // 135.
        const int stops[] = {1, 2};
        const Cvx::CSize extent = recording.dc.TabbedTextOut(0, 0, L"aaaa\tb\tb", 8, 2, stops, 0);
        const int first = defaultWidth * (recording.Width(L"aaaa") / defaultWidth + 1);
        const int second = defaultWidth * ((first + b) / defaultWidth + 1);
        CHECK(extent.cx == second + b);
    }
    SUBCASE("a last tab ends the text")
    {
        // With no text after it, the tab adds nothing to the extent.
        CHECK(recording.dc.TabbedTextOut(0, 0, L"a\t", 2, 0, nullptr, 0).cx == a);
    }
}

TEST_CASE("without a reference DC a tab leaves x where it is")
{
    CMetaFileDC dc;
    REQUIRE(dc.Attach(::CreateMetaFileW(nullptr)));
    // Nothing can be measured without a reference DC, so the letters count as 0 wide too.
    CHECK(dc.TabbedTextOut(0, 0, L"a\tb", 3, 0, nullptr, 0).cx == 0);
    // Escape reports an error as a negative number; 0, for an unsupported query, passes.
    CHECK(dc.Escape(QUERYESCSUPPORT, 0, nullptr, nullptr) >= 0);
}

TEST_CASE("a recording object that is destroyed closes its metafile")
{
    auto* dc = new CMetaFileDC;
    REQUIRE(dc->Attach(::CreateMetaFileW(nullptr)));
    // Saved before the delete. GetObjectType gives 0 for a handle that no longer names an object.
    const HDC handle = dc->m_hOutputDC;
    delete dc;
    CHECK(::GetObjectType(handle) == 0);
}
