#include "richtext_fixture.h"

#include <ole/items/note_item.h>
#include <support/scratch.h>

using namespace Ryk;
using Test::CControlRecorder;
using Test::CTextHost;

namespace {

std::wstring TextOf(const CRichEditView& view)
{
    CString text;
    view.GetWindowText(text);
    return static_cast<const wchar_t*>(text);
}

bool IsBold(CTextHost& host, long start, long end)
{
    host.Select(start, end);
    const CHARFORMATA& format = host.View().GetCharFormatSelection();
    return (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
}

/// Takes the bold effect of the control's default font off the text and the default format.
void MakePlain(CTextHost& host)
{
    host.Select(0, -1);
    CHARFORMATA plain = {};
    plain.cbSize = sizeof(plain);
    plain.dwMask = CFM_BOLD;
    host.View().SetCharFormat(plain);
    host.View().SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&plain));
}

} // namespace

TEST_CASE("a document stores its text and effects as rich text, and the control keeps its state")
{
    CTextHost host;
    const Test::ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"letter.rtf");
    host.View().SetWindowText(L"plain bold");
    MakePlain(host);
    host.Select(6, 10);
    CHARFORMATA bold = {};
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    host.View().SetCharFormat(bold);
    REQUIRE(host.Document().OnSaveDocument(path.c_str()));
    CHECK(Test::ReadWholeFile(path).starts_with("{\\rtf"));

    host.Document().DeleteContents();
    CHECK(TextOf(host.View()).empty());
    REQUIRE(host.Document().OnOpenDocument(path.c_str()));
    CHECK(TextOf(host.View()).starts_with(L"plain bold"));
    CHECK(IsBold(host, 6, 10));
    CHECK_FALSE(IsBold(host, 0, 5));
    CHECK_FALSE(host.Document().IsModified());
    host.Select(0, 0);
    host.View().SendMessage(WM_CHAR, 'x', 1);
    CHECK(host.Document().IsModified());
    host.Document().SetModified(FALSE);
    CHECK(host.View().SendMessage(EM_GETMODIFY) == 0);
}

TEST_CASE("with the rich-text flag clear the text is stored as it stands")
{
    CTextHost host;
    const Test::ScratchFile file;
    host.Document().m_bRichText = FALSE;
    host.View().SetWindowText(L"abc");
    REQUIRE(host.Document().OnSaveDocument(file.Path()));
    CHECK(file.Contents() == "\x61\x62\x63");
}

TEST_CASE("the title names the objects' container, in the system's code page")
{
    CTextHost host;
    CControlRecorder control(host.View());
    host.Document().SetTitle(L"Letter");
    CHECK(host.Document().m_strTitle == L"Letter");
    CHECK(control.calls == std::vector<std::string>{"SetHostNames(Rich Text Tests,Letter)"});
    host.Document().SetPathName(L"C:\\letters\\june.rtf", FALSE);
    CHECK(control.calls.back() == "SetHostNames(Rich Text Tests,june.rtf)");
}

TEST_CASE("a changed object does not make the document modified: the control decides")
{
    CTextHost host;
    CRichEditCntrItem* item = host.InsertNote();
    Test::SetNoteText(item->m_lpObject, L"changed");
    REQUIRE(item->IsModified());
    host.Document().SetModified(FALSE);
    host.Document().UpdateModifiedFlag();
    CHECK_FALSE(host.Document().IsModified());
}

TEST_CASE("closing the frame deactivates the control's object and closes every item")
{
    CTextHost host;
    host.InsertNote();
    {
        CControlRecorder control(host.View());
        host.Document().PreCloseFrame(&host.Frame());
        CHECK(control.calls == std::vector<std::string>{"InPlaceDeactivate"});
    }
    CHECK(host.Document().Items().size() == 1);
    // Redrawing is on again.
    CHECK((host.Frame().GetStyle() & WS_VISIBLE) != 0);
}

TEST_CASE("without a view the document has no text, no state and no selection")
{
    const Test::OleApartment ole;
    Test::CTextDoc document;
    CHECK(document.GetView() == nullptr);
    CHECK_FALSE(document.IsModified());
    document.SetModified(TRUE);
    document.SetTitle(L"alone");
    CHECK(document.m_strTitle == L"alone");
    CHECK(document.GetPrimarySelectedItem(nullptr) == nullptr);
    CHECK(document.GetInPlaceActiveItem(nullptr) == nullptr);
    CHECK(document.OnGetEmbeddedItem() == nullptr);
    document.m_bUpdateObjectCache = TRUE;
    CHECK(document.GetStartPosition() == nullptr);
    CHECK_FALSE(document.m_bUpdateObjectCache);
}
