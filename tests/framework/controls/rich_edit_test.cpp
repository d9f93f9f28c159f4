/*
 * Makes a multiline rich edit control and checks its selection, then its character and paragraph
 * formats. The format calls are given records without a size, and the wrapper has to fill in
 * cbSize, by which the control recognises the structure.
 */
#include "controls_fixture.h"

#include <corvexwin/framework/rich_edit_ctrl.h>

using namespace Ryk;
using Test::CControlParent;

namespace {

constexpr UINT IdControl = 100;
constexpr RECT Place = {10, 10, 300, 100};

} // namespace

TEST_CASE("a rich edit control gives its selected text, and sizes its format records")
{
    CControlParent parent;
    CRichEditCtrl edit;
    REQUIRE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, Place, &parent, IdControl));
    CHECK(YexGetRichEditState()->m_hInstRichEdit != nullptr);
    edit.SetWindowText(L"Hello, world");

    edit.SetSel(0, 0);
    CHECK(edit.GetSelText().IsEmpty());
    // Positions count from 0 and the end is exclusive: "Hello, " takes 0 to 6, so 7 to 12 covers
    // "world".
    edit.SetSel(7, 12);
    long start = 0;
    long end = 0;
    edit.GetSel(start, end);
    CHECK(start == 7);
    CHECK(end == 12);
    CHECK(std::wstring(edit.GetSelText()) == L"world");

    CHARFORMATA format = {};
    edit.GetDefaultCharFormat(format);
    CHECK(format.cbSize == YexCharFormatSize);
    CHECK(format.dwMask != 0);
    format.dwMask = CFM_BOLD;
    format.dwEffects = CFE_BOLD;
    // Clears the size that the getter filled in, so that the setter has to supply it again.
    format.cbSize = 0;
    CHECK(edit.SetSelectionCharFormat(format));
    CHARFORMATA selected = {};
    edit.GetSelectionCharFormat(selected);
    CHECK((selected.dwEffects & CFE_BOLD) != 0);

    PARAFORMAT paragraph = {};
    edit.GetParaFormat(paragraph);
    CHECK(paragraph.cbSize == YexParaFormatSize);
    CHECK(paragraph.dwMask != 0);
}
