/*
 * Steps a CRecordView through SQLite rows and checks what its controls show and what it writes
 * back, above all that NULL, empty text and values stay apart. The view tests build a database
 * from SQL statements, put a view in a host frame, then type into the controls and run record
 * commands. A typed text reaches the database only with the next move, so stored rows are checked
 * after one. Those checks read the database by SQL or through a second recordset, because the
 * view's own set could hold a value that was not stored.
 */
#include "../exchange/sqlite_file.h"
#include "view_ids.h"

#include <corvexwin/docview.h>
#include <corvexwin/framework/win_app.h>
#include <support/form_view.h>
#include <support/testing.h>
#include <support/view_host.h>

using namespace Ryk;

namespace {

wchar_t noArguments[] = L"";

// The start-up runs in the constructor of a namespace-scope object, during static initialisation,
// so the test bodies find the module and the application already initialised.
class CViewsApplication : public CWinApp {
public:
    CViewsApplication() : CWinApp(L"CorvexWin Record View Tests")
    {
        YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

CViewsApplication application;

class ContactSet : public CRecordset {
public:
    // Four matches the four OFX calls in ExchangeFields. A column added there needs a higher count
    // here.
    explicit ContactSet(CDatabase* database) : CRecordset(database) { m_nFields = 4; }

    int m_id = 0;
    CString m_name;
    int m_count = 0;
    int m_vip = 0;

protected:
    CString GetDefaultSQL() override { return L"[contacts]"; }
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        // Has to come before the OFX calls: it marks them as result columns rather than
        // parameters.
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        OFX_Int(exchange, L"[id]", m_id);
        // The 50 limits what the member receives, not what the table may hold. A stored name of
        // 300 characters arrives as its first 50 and is reported as truncated.
        OFX_Text(exchange, L"[name]", m_name, 50);
        OFX_Int(exchange, L"[count]", m_count);
        OFX_Int(exchange, L"[vip]", m_vip);
    }
};

using ContactView = Test::FormView<CRecordView, ContactSet>;

// Serves both directions: the exchange object decides whether the row fills the controls or the
// controls fill the row. The set is passed beside each member because an int or a text alone
// cannot say that its column is NULL.
void ContactFields(CDataExchange* exchange, ContactSet& set)
{
    DDX_RecordText(exchange, TEST_CTL_NAME, set.m_name, &set);
    DDX_RecordText(exchange, TEST_CTL_COUNT, set.m_count, &set);
    DDX_RecordCheck(exchange, TEST_CTL_VIP, set.m_vip, &set);
}

// The INSERT statements in these tests name no columns, so they depend on this order: id, name,
// count, vip.
constexpr wchar_t ContactsTable[] = L"CREATE TABLE contacts (id INTEGER PRIMARY KEY, "
                                    L"name VARCHAR(50), count INTEGER, vip INTEGER)";

struct ContactsFile : Test::SqliteDatabase {
    // Ada has NULL in both number columns and Bob has values in them, so one move leads from the
    // empty state of the controls to the filled one.
    ContactsFile()
        : SqliteDatabase({
              ContactsTable,
              L"INSERT INTO contacts VALUES (1, 'Ada', NULL, NULL)",
              L"INSERT INTO contacts VALUES (2, 'Bob', 5, 1)",
          })
    {}
    // Replaces the default rows altogether. The caller passes ContactsTable first, since the
    // inserts need the table.
    ContactsFile(std::initializer_list<std::wstring> statements) : SqliteDatabase(statements) {}

    /// The row's name as SQL would write it: quoted, or NULL.
    std::wstring Name(int id) const
    {
        // With quote() a NULL comes back as the bare word and an empty text as two quote marks, so
        // the two remain distinct once they are strings.
        return OnlyRow(L"SELECT quote(name) FROM contacts WHERE id = " + std::to_wstring(id));
    }

    /// The row as a second connection reads it.
    std::wstring Row(int id) const
    {
        // The columns come back joined by a bar, as in "Bob|5". The ifnull makes a NULL count
        // readable as "Bob|NULL".
        return OnlyRow(L"SELECT name, ifnull(count, 'NULL') FROM contacts WHERE id = " +
                       std::to_wstring(id));
    }

private:
    std::wstring OnlyRow(const std::wstring& sql) const
    {
        const std::vector<std::wstring> rows = ReadBack(sql);
        // Stops the test when the id is missing, before front() would be called on an empty
        // vector.
        REQUIRE(rows.size() == 1);
        return rows.front();
    }
};

/// A record view over the contacts, on the first row, with its controls and commands.
struct ContactForm {
    // Adopt comes first because the view has a window only afterwards. Nothing here opens the set
    // by name: it is open once OnInitialUpdate has returned, and the controls then show the first
    // row.
    explicit ContactForm(ContactsFile& contacts) : set(&contacts.database)
    {
        REQUIRE(frame.Adopt(view));
        view->OnInitialUpdate();
        name = ::GetDlgItem(view->m_hWnd, TEST_CTL_NAME);
        count = ::GetDlgItem(view->m_hWnd, TEST_CTL_COUNT);
        vip = ::GetDlgItem(view->m_hWnd, TEST_CTL_VIP);
    }

    /// Types the text into the count and gives the texts of the boxes that the move then shows.
    std::vector<std::wstring> BoxesOfMoveAfterTyping(const wchar_t* countText, UINT move)
    {
        ::SetWindowTextW(count, countText);
        // Has to be in place before the command runs, because the box comes up inside Run.
        const Test::ExpectedBoxes boxes;
        commands.Run(move);
        return boxes.Texts();
    }

    // The member order matters. The view is built from the set and the probe from the view, and
    // destruction in reverse order ends the frame, which owns the view, before the set that the
    // view points to.
    ContactSet set;
    Test::ViewHost frame;
    /// Owned by the frame.
    ContactView* view = new ContactView(TEST_DLG_CONTACT, &set, ContactFields);
    Test::CommandProbe commands{*view};
    HWND name = nullptr;
    HWND count = nullptr;
    HWND vip = nullptr;
};

} // namespace

TEST_CASE("a record view shows the row, saves edits before it moves, and enables the moves")
{
    ContactsFile contacts;
    ContactForm form(contacts);
    REQUIRE(form.set.IsOpen());
    CHECK(Test::WindowText(form.name) == L"Ada");
    // A NULL number shows as an empty box, not as 0.
    CHECK(Test::WindowText(form.count).empty());
    // The third state of the check box stands for NULL, so it differs from a stored 0.
    CHECK(::SendMessageW(form.vip, BM_GETCHECK, 0, 0) == BST_INDETERMINATE);

    form.commands.Run(YEX_CMD_RECORD_FIRST);
    CHECK_FALSE(form.commands.Enabled(YEX_CMD_RECORD_FIRST));
    CHECK_FALSE(form.commands.Enabled(YEX_CMD_RECORD_PREV));
    CHECK(form.commands.Enabled(YEX_CMD_RECORD_NEXT));

    ::SetWindowTextW(form.name, L"Ada L.");
    ::SetWindowTextW(form.count, L"12");
    // One command does two things in order: it saves the two typed texts into row 1, then shows
    // row 2. Each subcase below runs this test again from its top and so begins on Bob, with row 1
    // stored as "Ada L.|12".
    form.commands.Run(YEX_CMD_RECORD_NEXT);
    CHECK(Test::WindowText(form.name) == L"Bob");
    CHECK(contacts.Row(1) == L"Ada L.|12");

    SUBCASE("a cleared nullable column is stored as NULL")
    {
        ::SetWindowTextW(form.count, L"");
        // Leaving Bob saves him, and his count goes from 5 to NULL. Empty text is therefore a
        // valid entry for the integer control, unlike the letters in the last subcase.
        form.commands.Run(YEX_CMD_RECORD_PREV);
        CHECK(form.set.m_id == 1);
        CHECK(contacts.Row(2) == L"Bob|NULL");
    }
    SUBCASE("next on the last row stays there, and last and next are then disabled")
    {
        form.commands.Run(YEX_CMD_RECORD_NEXT);
        CHECK(Test::WindowText(form.name) == L"Bob");
        CHECK_FALSE(form.commands.Enabled(YEX_CMD_RECORD_NEXT));
        CHECK_FALSE(form.commands.Enabled(YEX_CMD_RECORD_LAST));
        CHECK(form.commands.Enabled(YEX_CMD_RECORD_PREV));
    }
    SUBCASE("a row deleted here shows empty, and the next move writes nothing back")
    {
        // The set is changed behind the view's back, so the controls need the UpdateData below to
        // show that the row is gone. The move that follows must not take the empty controls for an
        // edit, which the check on row 1 confirms.
        form.set.Delete();
        form.view->UpdateData(FALSE);
        CHECK(Test::WindowText(form.name).empty());
        CHECK(Test::WindowText(form.count).empty());
        form.commands.Run(YEX_CMD_RECORD_FIRST);
        CHECK(form.set.m_id == 1);
        CHECK(contacts.Row(1) == L"Ada L.|12");
    }
    SUBCASE("letters in an integer control keep the view on its row")
    {
        // The text fails to convert before anything is saved, so the move is given up. The set
        // stays on row 2 and the control keeps the typed text for correction.
        CHECK(form.BoxesOfMoveAfterTyping(L"many", YEX_CMD_RECORD_PREV) ==
              std::vector<std::wstring>{L"Please enter an integer."});
        CHECK(form.set.m_id == 2);
        CHECK(Test::WindowText(form.count) == L"many");
    }
}

TEST_CASE("a record view shows a saved edit when it comes back, and a later save keeps it")
{
    ContactsFile contacts;
    ContactForm form(contacts);

    ::SetWindowTextW(form.name, L"Ada L.");
    form.commands.Run(YEX_CMD_RECORD_NEXT);
    // The count's empty control over a NULL was not touched, so it stays NULL.
    CHECK(contacts.Row(1) == L"Ada L.|NULL");
    // Going back shows the row from the set again, so this catches an edit that was stored but is
    // shown with its old values.
    form.commands.Run(YEX_CMD_RECORD_FIRST);
    CHECK(Test::WindowText(form.name) == L"Ada L.");
    CHECK(Test::WindowText(form.count).empty());

    ::SetWindowTextW(form.count, L"3");
    // The second save of the same row changes only the count. The name from the first save has to
    // survive it.
    form.commands.Run(YEX_CMD_RECORD_NEXT);
    CHECK(contacts.Row(1) == L"Ada L.|3");
    // With two rows, Last and then Previous reaches row 1 from the other side.
    form.commands.Run(YEX_CMD_RECORD_LAST);
    form.commands.Run(YEX_CMD_RECORD_PREV);
    CHECK(Test::WindowText(form.name) == L"Ada L.");
    CHECK(Test::WindowText(form.count) == L"3");
    // Leaves row 1 with nothing typed. Neither row may change, and Bob keeps his 5 although the
    // controls held Ada's 3 a moment before.
    form.commands.Run(YEX_CMD_RECORD_NEXT);
    CHECK(contacts.Row(1) == L"Ada L.|3");
    CHECK(contacts.Row(2) == L"Bob|5");
}

namespace {

/// A name that another program stored: SQLite keeps a text of any length in the column of 50.
const std::wstring LongName(300, L'n');

// The id is stored as the count too, so LongRow(2) is expected back as the long name followed by
// "|2".
std::wstring LongRow(int id)
{
    return L"INSERT INTO contacts VALUES (" + std::to_wstring(id) + L", '" + LongName + L"', " +
           std::to_wstring(id) + L", 0)";
}

} // namespace

TEST_CASE("a set whose first row is longer than its field opens and requeries on that row")
{
    ContactsFile contacts(
        {ContactsTable, LongRow(1), L"INSERT INTO contacts VALUES (2, 'Bob', 2, 0)"});
    ContactSet set(&contacts.database);
    // The error does not undo the opening. The set is open and stands on row 1 with the fields it
    // could read, so a caller can treat the exception as a notice about that row.
    CHECK(Test::RaisedText(ERR_RYK_DB, [&] { set.Open(); }) == L"Data truncated.");
    REQUIRE(set.IsOpen());
    CHECK(set.IsRowIncomplete());
    CHECK(set.m_id == 1);
    CHECK(std::wstring(set.m_name) == LongName.substr(0, 50));
    // The incomplete mark belongs to the current row and goes away on Bob, whose name fits.
    set.MoveNext();
    CHECK(set.m_id == 2);
    CHECK_FALSE(set.IsRowIncomplete());

    // A requery returns to the first row and so meets the long name, and the error, again.
    CHECK(Test::RaisedText(ERR_RYK_DB, [&] { set.Requery(); }) == L"Data truncated.");
    REQUIRE(set.IsOpen());
    CHECK(set.m_id == 1);
    // Editing may begin on an incomplete row, but Update refuses it even though only the count
    // changed. Row 1 keeps its 300 characters and its count of 1.
    set.Edit();
    set.m_count = 8;
    CHECK(Test::RaisedText(ERR_RYK_DB, [&] { set.Update(); }) == L"Update or Delete failed.");
    // Ends the edit that Edit began, since the update did not go through.
    set.CancelUpdate();
    CHECK(contacts.Row(1) == LongName + L"|1");
}

TEST_CASE("a record view stands on a row longer than its field, refuses a change to it, and "
          "moves on")
{
    ContactsFile contacts({
        ContactsTable,
        L"INSERT INTO contacts VALUES (1, 'Ada', 1, 0)",
        LongRow(2),
        L"INSERT INTO contacts VALUES (3, 'Cid', 3, 0)",
    });
    ContactForm form(contacts);
    // The exception leaves Run after the move is done: the set is on row 2 and the controls show
    // it, with the name cut to 50 characters.
    CHECK(Test::RaisedText(ERR_RYK_DB, [&] { form.commands.Run(YEX_CMD_RECORD_NEXT); }) ==
          L"Data truncated.");
    CHECK(form.set.m_id == 2);
    CHECK(Test::WindowText(form.name) == LongName.substr(0, 50));
    CHECK(Test::WindowText(form.count) == L"2");

    // A refused save is handled unlike a text that does not convert: the box appears, the 7 is
    // dropped and the view still goes on to row 3.
    CHECK(form.BoxesOfMoveAfterTyping(L"7", YEX_CMD_RECORD_NEXT) ==
          std::vector<std::wstring>{L"Update or Delete failed."});
    CHECK(form.set.m_id == 3);
    CHECK(Test::WindowText(form.name) == L"Cid");
    CHECK(contacts.Row(2) == LongName + L"|2");

    // Unchanged, the row is passed without a word.
    CHECK(Test::RaisedText(ERR_RYK_DB, [&] { form.commands.Run(YEX_CMD_RECORD_PREV); }) ==
          L"Data truncated.");
    CHECK(Test::WindowText(form.count) == L"2");
    form.commands.Run(YEX_CMD_RECORD_PREV);
    CHECK(form.set.m_id == 1);
    CHECK(Test::WindowText(form.name) == L"Ada");
    CHECK(contacts.Row(2) == LongName + L"|2");
}

TEST_CASE("an untouched empty text control keeps a NULL column NULL, whatever was shown before")
{
    ContactsFile contacts({
        ContactsTable,
        L"INSERT INTO contacts VALUES (1, 'Ada', 1, 0)",
        L"INSERT INTO contacts VALUES (2, NULL, 2, 0)",
        L"INSERT INTO contacts VALUES (3, '', 3, 0)",
    });
    ContactForm form(contacts);

    // The name's buffer still holds the text of the row shown before.
    form.commands.Run(YEX_CMD_RECORD_NEXT);
    CHECK(Test::WindowText(form.name).empty());
    ::SetWindowTextW(form.count, L"20");
    // Saves row 2 because its count changed. Its name must not become 'Ada' from the buffer, nor
    // an empty text from the empty control.
    form.commands.Run(YEX_CMD_RECORD_NEXT);
    CHECK(contacts.Name(2) == L"NULL");

    // An empty text that the row holds is left as it is.
    ::SetWindowTextW(form.count, L"30");
    // The opposite case: row 3 shows the same empty control over an empty text, which must not
    // turn into NULL.
    form.commands.Run(YEX_CMD_RECORD_PREV);
    CHECK(contacts.Name(3) == L"''");

    // The row now shows as it was saved, and a second save keeps the name NULL.
    CHECK(Test::WindowText(form.count) == L"20");
    ::SetWindowTextW(form.count, L"21");
    form.commands.Run(YEX_CMD_RECORD_FIRST);
    form.commands.Run(YEX_CMD_RECORD_LAST);
    // First saved the 21, and Last and Previous come back to row 2 from the other side, so the
    // next save starts from a row that was read again.
    form.commands.Run(YEX_CMD_RECORD_PREV);
    ::SetWindowTextW(form.count, L"22");
    form.commands.Run(YEX_CMD_RECORD_FIRST);
    CHECK(contacts.Name(2) == L"NULL");
    CHECK(contacts.Name(1) == L"'Ada'");
}

namespace {

// A colour from a list, a shade from a combo box and a size from two radio buttons.
class ChoiceSet : public CRecordset {
public:
    // Matches the four OFX calls below, as in ContactSet.
    explicit ChoiceSet(CDatabase* database) : CRecordset(database) { m_nFields = 4; }

    int m_id = 0;
    CString m_colour;
    CString m_shade;
    // The position of the chosen button in its group, counted from 0: 1 is the large one, and NULL
    // means that neither is checked.
    int m_size = 0;

protected:
    CString GetDefaultSQL() override { return L"[choices]"; }
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        OFX_Int(exchange, L"[id]", m_id);
        OFX_Text(exchange, L"[colour]", m_colour, 20);
        OFX_Text(exchange, L"[shade]", m_shade, 20);
        OFX_Int(exchange, L"[size]", m_size);
    }
};

void ChoiceFields(CDataExchange* exchange, ChoiceSet& set)
{
    DDX_RecordLBString(exchange, TEST_CTL_COLOUR, set.m_colour, &set);
    DDX_RecordCBString(exchange, TEST_CTL_SHADE, set.m_shade, &set);
    // Names only the first button of the group. The large one is covered by the same call.
    DDX_RecordRadio(exchange, TEST_CTL_SMALL, set.m_size, &set);
}

// List boxes and combo boxes take a new string in the same parameters, so only the message
// differs.
void AddItems(HWND control, UINT message, std::initializer_list<const wchar_t*> items)
{
    for (const wchar_t* item : items)
        ::SendMessageW(control, message, 0, reinterpret_cast<LPARAM>(item));
}

} // namespace

TEST_CASE("lists, combo boxes and radio buttons show null as no choice and store a choice")
{
    ContactsFile contacts;
    contacts.file.Execute(L"CREATE TABLE choices (id INTEGER PRIMARY KEY, colour VARCHAR(20), "
                          L"shade VARCHAR(20), size INTEGER)");
    contacts.file.Execute(L"INSERT INTO choices VALUES (1, NULL, NULL, NULL)");
    contacts.file.Execute(L"INSERT INTO choices VALUES (2, 'blue', 'pale', 1)");
    ChoiceSet set(&contacts.database);
    Test::ViewHost frame;
    auto* view = new Test::FormView<CRecordView, ChoiceSet>(TEST_DLG_CHOICES, &set, ChoiceFields);
    REQUIRE(frame.Adopt(view));
    HWND colour = ::GetDlgItem(view->m_hWnd, TEST_CTL_COLOUR);
    HWND shade = ::GetDlgItem(view->m_hWnd, TEST_CTL_SHADE);
    HWND smallSize = ::GetDlgItem(view->m_hWnd, TEST_CTL_SMALL);
    HWND largeSize = ::GetDlgItem(view->m_hWnd, TEST_CTL_LARGE);
    // The items are in alphabetical order, so blue is 0 and green is 1 whether or not the control
    // sorts.
    AddItems(colour, LB_ADDSTRING, {L"blue", L"green"});
    AddItems(shade, CB_ADDSTRING, {L"dark", L"pale"});
    // Runs after the lists are filled, because a row's text can select only an item that is
    // already there.
    view->OnInitialUpdate();
    CHECK(::SendMessageW(colour, LB_GETCURSEL, 0, 0) == LB_ERR);
    CHECK(Test::WindowText(shade).empty());
    CHECK(::SendMessageW(smallSize, BM_GETCHECK, 0, 0) == BST_UNCHECKED);
    CHECK(::SendMessageW(largeSize, BM_GETCHECK, 0, 0) == BST_UNCHECKED);

    // A null text still takes a choice of any length.
    ::SendMessageW(colour, LB_SETCURSEL, 1, 0);
    ::SetWindowTextW(shade, L"a shade of its own");
    ::SendMessageW(largeSize, BM_SETCHECK, BST_CHECKED, 0);
    Test::CommandProbe commands(*view);
    // Stores the three choices in row 1, then shows row 2, where 'blue' is found as item 0.
    commands.Run(YEX_CMD_RECORD_NEXT);
    CHECK(::SendMessageW(colour, LB_GETCURSEL, 0, 0) == 0);
    CHECK(Test::WindowText(shade) == L"pale");
    CHECK(::SendMessageW(largeSize, BM_GETCHECK, 0, 0) == BST_CHECKED);

    // A connection of its own reads row 1, so the checks see what reached the file and not what
    // the first set still holds.
    CDatabase other;
    REQUIRE(other.Open(nullptr, FALSE, FALSE, contacts.file.Connect().c_str(), FALSE));
    ChoiceSet stored(&other);
    stored.m_strFilter = L"id = 1";
    REQUIRE(stored.Open(CRecordset::snapshot, nullptr, readOnly));
    CHECK(stored.m_colour == L"green");
    CHECK(stored.m_shade == L"a shade of its own");
    CHECK(stored.m_size == 1);
}
