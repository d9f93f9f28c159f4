/*
 * Puts a DAO recordset behind a form view and checks what the controls show, what a move writes to
 * the table and which moves are enabled. MemberForm makes the table, the set and a view in a
 * frame; the test then calls OnInitialUpdate, which opens the set and fills the controls. Move
 * commands run through a CommandProbe carry changed controls into the row by way of the test's
 * exchange function before another row is shown. The outcome is read from the windows and from
 * DaoStandin's rows.
 */
#include "dao_fixture.h"
#include "view_ids.h"

#include <corvexwin/docview.h>
#include <support/form_view.h>
#include <support/view_host.h>

using namespace Ryk;
using namespace DaoTest;

namespace {

/// People with a membership flag.
class MemberSet : public PeopleSet {
public:
    // Member is the fourth column after Id, Name and Age. The base constructor has already run, so
    // this count is the one that stands.
    MemberSet() { m_nFields = 4; }

    BOOL m_member = FALSE;

    // The tests count on the rows coming as Ann, Bob, Cid, which the ORDER BY ensures.
    CString GetDefaultSQL() override { return L"SELECT * FROM People ORDER BY Id"; }
    void DoFieldExchange(CDaoFieldExchange* exchange) override
    {
        // The base call comes first, so Member is bound last. No field type is set here, so
        // DFX_Bool relies on the one left by the base call.
        PeopleSet::DoFieldExchange(exchange);
        DFX_Bool(exchange, L"[Member]", m_member);
    }
};

using MemberView = Test::FormView<CDaoRecordView, MemberSet>;

// Each call gets the set beside the member, so that a null column can be shown as an empty or
// undecided control and an emptied control stored as null.
void PersonFields(CDataExchange* exchange, MemberSet& set)
{
    DDX_RecordText(exchange, TEST_CTL_NAME, set.m_name, &set);
    DDX_RecordText(exchange, TEST_CTL_AGE, set.m_age, &set);
    DDX_RecordCheck(exchange, TEST_CTL_MEMBER, set.m_member, &set);
}

/// The name in a combo box and the flag as a choice of two.
void ChoiceFields(CDataExchange* exchange, MemberSet& set)
{
    DDX_RecordCBString(exchange, TEST_CTL_CITY, set.m_name, &set);
    DDX_RecordRadio(exchange, TEST_CTL_KIND_A, set.m_member, &set);
}

/// The flag as a choice in a list and as a level on a slider.
void LevelFields(CDataExchange* exchange, MemberSet& set)
{
    DDX_RecordLBIndex(exchange, TEST_CTL_KIND_LIST, set.m_member, &set);
    DDX_RecordSlider(exchange, TEST_CTL_LEVEL, set.m_member, &set);
}

void AddMembers()
{
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    CDaoTableDef people(&database);
    people.Open(L"People");
    // The rows exist already when the column is added, so the flag is null in each of them until a
    // test sets it.
    people.CreateField(L"Member", FieldBoolean, 1);
}

/// The engine, the people with their member flag (or none of them), and a view of that form over
/// them in a frame, not yet given its initial update.
struct MemberForm {
    enum class People { Kept, Deleted };

    MemberForm(UINT dialogId, MemberView::Fields fields, People people = People::Kept)
    {
        AddMembers();
        // The rows are deleted through a database of their own, which is closed again at the end
        // of this block, before the view is made.
        if (people == People::Deleted) {
            CDaoDatabase database;
            database.Open(L"people.mdb");
            database.Execute(L"DELETE FROM People");
        }
        // The view gets the address of the set while the set is still closed. The form keeps a
        // plain pointer and doesn't delete the view itself.
        view = new MemberView(dialogId, &set, fields);
        REQUIRE(frame.Adopt(view));
    }

    const EngineScope engine;
    MemberSet set;
    Test::ViewHost frame;
    MemberView* view = nullptr;
};

} // namespace

TEST_CASE("a DAO record view shows the row, saves changed fields before it moves, and enables "
          "the moves")
{
    MemberForm form(TEST_DLG_PERSON, PersonFields);
    MemberSet& set = form.set;
    MemberView* view = form.view;
    view->OnInitialUpdate();
    // The test never opened the set; the initial update did.
    REQUIRE(set.IsOpen());
    HWND name = ::GetDlgItem(view->m_hWnd, TEST_CTL_NAME);
    HWND age = ::GetDlgItem(view->m_hWnd, TEST_CTL_AGE);
    CHECK(Test::WindowText(name) == L"Ann");
    CHECK(Test::WindowText(age) == L"31");
    HWND member = ::GetDlgItem(view->m_hWnd, TEST_CTL_MEMBER);
    // A null flag is shown as the third state of the box, neither checked nor cleared.
    CHECK(::SendMessageW(member, BM_GETCHECK, 0, 0) == BST_INDETERMINATE);
    Test::CommandProbe commands(*view);
    CHECK(commands.Enabled(YEX_CMD_RECORD_NEXT));
    CHECK(commands.Enabled(YEX_CMD_RECORD_LAST));
    // First is enabled here although the view stands on the first row. After a move to the first
    // row, as in the subcase below, Prev is disabled.
    CHECK(commands.Enabled(YEX_CMD_RECORD_FIRST));

    DaoStandin::ClearCalls();
    commands.Run(YEX_CMD_RECORD_NEXT);
    CHECK(Test::WindowText(name) == L"Bob");
    CHECK(Test::WindowText(age).empty());
    CHECK(DaoStandin::CallsOf(L"Recordset.Update").empty());
    // The move began an edit to compare the controls with the row. As nothing had changed, the
    // edit was cancelled and no update sent.
    CHECK(DaoStandin::CallsOf(L"Recordset.CancelUpdate").size() == 1);

    // The whole test runs anew for each subcase, so each of them starts on Bob's row with a table
    // that the others haven't changed.
    SUBCASE("a cleared field is stored as null, a filled one as its value")
    {
        ::SetWindowTextW(name, L"Bo");
        ::SetWindowTextW(age, L"44");
        ::SendMessageW(member, BM_SETCHECK, BST_CHECKED, 0);
        commands.Run(YEX_CMD_RECORD_PREV);
        CHECK(Test::WindowText(name) == L"Ann");
        ::SetWindowTextW(age, L"");
        // Leaving Ann's row stores her emptied age. The move to Prev before it stored the three
        // values typed into Bob's row.
        commands.Run(YEX_CMD_RECORD_FIRST);
        const auto rows = DaoStandin::RowsOf(L"people.mdb", L"People");
        CHECK(rows[0][2] == L"NULL");
        CHECK(rows[1][1] == L"Bo");
        CHECK(rows[1][2] == L"44");
        CHECK(rows[1][3] == L"-1");
        // Ann's box was left undecided, so saving her age kept her flag null and didn't turn it
        // into false.
        CHECK(rows[0][3] == L"NULL");
        CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_PREV));
    }
    SUBCASE("next on the last row stays there, and last and next are then disabled")
    {
        commands.Run(YEX_CMD_RECORD_LAST);
        CHECK(Test::WindowText(name) == L"Cid");
        CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_NEXT));
        CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_LAST));
        CHECK(commands.Enabled(YEX_CMD_RECORD_PREV));
        commands.Run(YEX_CMD_RECORD_PREV);
        // The last row is now reached by a single step and not by Last, and the view has to notice
        // the end this way too.
        commands.Run(YEX_CMD_RECORD_NEXT);
        CHECK(Test::WindowText(name) == L"Cid");
        CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_NEXT));
    }
    SUBCASE("letters in a number control keep the view on its row and the edit pending")
    {
        ::SetWindowTextW(age, L"many");
        const Test::ExpectedBoxes boxes;
        commands.Run(YEX_CMD_RECORD_NEXT);
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Please enter an integer."});
        CHECK(set.m_id == 2);
        CHECK(set.GetEditMode() == DaoEditInProgress);
        // The refused move left Bob's edit open, so the test ends it before the form is taken
        // down.
        set.CancelUpdate();
    }
}

TEST_CASE("a DAO record view of an empty set enables no move")
{
    MemberForm form(TEST_DLG_PERSON, PersonFields, MemberForm::People::Deleted);
    MemberView* view = form.view;
    view->OnInitialUpdate();
    CHECK(view->m_nStatus == 0);
    Test::CommandProbe commands(*view);
    for (const UINT id :
         {YEX_CMD_RECORD_FIRST, YEX_CMD_RECORD_PREV, YEX_CMD_RECORD_NEXT, YEX_CMD_RECORD_LAST})
        CHECK_FALSE(commands.Enabled(id));
    CHECK(Test::WindowText(::GetDlgItem(view->m_hWnd, TEST_CTL_NAME)).empty());
}

TEST_CASE("a DAO record view stores an empty combo box and no choice as null")
{
    MemberForm form(TEST_DLG_CHOICES, ChoiceFields);
    MemberView* view = form.view;
    view->OnInitialUpdate();
    HWND city = ::GetDlgItem(view->m_hWnd, TEST_CTL_CITY);
    HWND kindA = ::GetDlgItem(view->m_hWnd, TEST_CTL_KIND_A);
    HWND kindB = ::GetDlgItem(view->m_hWnd, TEST_CTL_KIND_B);
    CHECK(Test::WindowText(city) == L"Ann");
    // The flag is null, so neither button is chosen; a false would have chosen the first.
    CHECK(::SendMessageW(kindA, BM_GETCHECK, 0, 0) == BST_UNCHECKED);
    CHECK(::SendMessageW(kindB, BM_GETCHECK, 0, 0) == BST_UNCHECKED);

    ::SetWindowTextW(city, L"");
    ::SendMessageW(kindB, BM_SETCHECK, BST_CHECKED, 0);
    Test::CommandProbe(*view).Run(YEX_CMD_RECORD_NEXT);
    // The emptied box became null. The second button has index 1, which a boolean column holds as
    // -1.
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People")[0] ==
          std::vector<std::wstring>{L"1", L"NULL", L"31", L"-1"});
    CHECK(Test::WindowText(city) == L"Bob");
    CHECK(::SendMessageW(kindB, BM_GETCHECK, 0, 0) == BST_UNCHECKED);

    // The text of any length is stored, also into the field that is now null.
    Test::CommandProbe(*view).Run(YEX_CMD_RECORD_PREV);
    REQUIRE(form.set.IsFieldNull(&form.set.m_name));
    // The member is null and empty at this point, so the 300 letters also show that it grows to
    // what the control holds.
    const std::wstring longName(300, L'n');
    ::SetWindowTextW(city, longName.c_str());
    Test::CommandProbe(*view).Run(YEX_CMD_RECORD_NEXT);
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People")[0][1] == longName);
    CHECK(Test::WindowText(city) == L"Bob");
}

TEST_CASE("a DAO record view over a set without bookmarks can go back from the last row")
{
    MemberForm form(TEST_DLG_PERSON, PersonFields);
    // This has to come before the initial update, because that opens the set.
    DaoStandin::OfferBookmarks(false);
    MemberView* view = form.view;
    view->OnInitialUpdate();
    // Stops the test if the set can use bookmarks after all, since the checks below would then
    // prove nothing about doing without.
    REQUIRE_FALSE(form.set.CanBookmark());
    HWND name = ::GetDlgItem(view->m_hWnd, TEST_CTL_NAME);
    Test::CommandProbe commands(*view);
    commands.Run(YEX_CMD_RECORD_LAST);
    CHECK(Test::WindowText(name) == L"Cid");
    CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_NEXT));
    CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_LAST));
    CHECK(commands.Enabled(YEX_CMD_RECORD_PREV));
    CHECK(commands.Enabled(YEX_CMD_RECORD_FIRST));
    // One step back from Cid has to give Bob; a view that lost its place while finding the end
    // would show another row.
    commands.Run(YEX_CMD_RECORD_PREV);
    CHECK(Test::WindowText(name) == L"Bob");
    commands.Run(YEX_CMD_RECORD_FIRST);
    CHECK(Test::WindowText(name) == L"Ann");
    CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_PREV));
    CHECK(commands.Enabled(YEX_CMD_RECORD_LAST));
}

TEST_CASE("a DAO record view shows a null number as no choice in a list and as the start of a "
          "slider")
{
    MemberForm form(TEST_DLG_LEVELS, LevelFields);
    MemberSet& set = form.set;
    MemberView* view = form.view;
    HWND kinds = ::GetDlgItem(view->m_hWnd, TEST_CTL_KIND_LIST);
    HWND level = ::GetDlgItem(view->m_hWnd, TEST_CTL_LEVEL);
    // Both controls are first put on other values, the second item and position 5, so the results
    // below can only come from the initial update.
    for (const wchar_t* kind : {L"none", L"some"})
        ::SendMessageW(kinds, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
    ::SendMessageW(kinds, LB_SETCURSEL, 1, 0);
    // A range below zero tells the start from no choice.
    ::SendMessageW(level, TBM_SETRANGEMIN, FALSE, -5);
    ::SendMessageW(level, TBM_SETRANGEMAX, FALSE, 10);
    ::SendMessageW(level, TBM_SETPOS, TRUE, 5);
    view->OnInitialUpdate();
    REQUIRE(set.IsFieldNull(&set.m_member));
    CHECK(::SendMessageW(kinds, LB_GETCURSEL, 0, 0) == LB_ERR);
    CHECK(::SendMessageW(level, TBM_GETPOS, 0, 0) == 0);
}
