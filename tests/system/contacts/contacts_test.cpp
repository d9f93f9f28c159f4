// Drives the contacts example from outside: browsing, editing, adding and deleting contacts in
// the SQLite file that it makes on first start.
#include "contacts_ids.h"

#include "db/exchange/sqlite_file.h"

#include <corvexwin/resource_ids.h>
#include <support/awaited.h>
#include <support/keyboard_input.h>
#include <support/mouse_input.h>
#include <support/program_run.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Ryk;

namespace {

constexpr wchar_t FileName[] = L"contacts.db";
/// How many characters of a name the form holds.
constexpr size_t NameFieldLength = 80;

/// The form's fields, in the order that it shows them.
constexpr int FormFields[] = {IdNameEdit, IdPhoneEdit, IdEmailEdit, IdBirthYearEdit};
/// Shown for a field whose text a check leaves open.
constexpr wchar_t AnyText[] = L"(any)";
/// Shown for a field that the form lacks.
constexpr wchar_t MissingText[] = L"(missing)";

/// Texts of the form's fields by their ids: each field as it was read, or those that a check
/// awaits.
using FormTexts = std::map<int, std::wstring>;

/// The form as it shows with every field empty: a new contact, or none left.
const FormTexts EmptyForm{
    {IdNameEdit, L""}, {IdPhoneEdit, L""}, {IdEmailEdit, L""}, {IdBirthYearEdit, L""}};

/// Whether the form shows every one of the awaited texts.
bool Matches(const FormTexts& shown, const FormTexts& awaited)
{
    return std::ranges::all_of(awaited, [&](const auto& field) {
        const auto found = shown.find(field.first);
        return found != shown.end() && found->second == field.second;
    });
}

/// The texts as "name|phone|e-mail|birth year", with the placeholder for a field that they leave
/// out.
std::string FormLine(const FormTexts& texts, const wchar_t* placeholder)
{
    std::wstring line;
    for (const int id : FormFields) {
        const auto found = texts.find(id);
        line += id == FormFields[0] ? L"" : L"|";
        line += found == texts.end() ? std::wstring(placeholder) : found->second;
    }
    return Test::ToUtf8(line);
}

/// The text of a message box: its first static item that has one; the icon has none.
std::wstring BoxText(HWND box)
{
    std::wstring said;
    for (HWND item = FindWindowExW(box, nullptr, L"Static", nullptr); item && said.empty();
         item = FindWindowExW(box, item, L"Static", nullptr))
        said = Test::AskedText(item);
    return said;
}

/// One run of contacts.exe in a working folder, once it shows a contact.
class ContactsProcess : public Test::ProgramRun {
public:
    explicit ContactsProcess(const wchar_t* folder) : ProgramRun(L"contacts.exe", {}, folder)
    {
        m_frame = WaitForWindow();
        REQUIRE(m_frame);
        WaitForForm();
    }

    /// A run that says the text in a box before it shows its frame; the box is closed.
    ContactsProcess(const wchar_t* folder, const std::wstring& told)
        : ProgramRun(L"contacts.exe", {}, folder)
    {
        const HWND box = WaitForWindow(L"#32770");
        REQUIRE(box);
        CHECK(CloseBox(box, told));
        m_frame = WaitForWindow(nullptr, box);
        REQUIRE(m_frame);
        WaitForForm();
    }

    Test::Awaited Titled(const wchar_t* title) const
    {
        return Test::Awaits([&] { return Test::WindowText(m_frame); }, title);
    }
    HWND Field(int id) const { return GetDlgItem(GetDlgItem(m_frame, YEX_WND_FIRST_PANE), id); }
    std::wstring Shown(int id) const { return Test::AskedText(Field(id)); }
    /// Every field of the form, read at once. A field that is not there is left out, so that it
    /// never reads as an empty one.
    FormTexts ShownForm() const
    {
        FormTexts shown;
        for (const int id : FormFields) {
            if (IsWindow(Field(id)))
                shown[id] = Shown(id);
        }
        return shown;
    }
    /// Waits until the form shows the awaited texts together. The program fills all of its
    /// fields in one step, so the whole form is read each time: one field that already shows
    /// its text is no sign that the others do. A failure shows every field as read last.
    Test::Awaited Shows(const FormTexts& awaited) const
    {
        FormTexts shown;
        const bool arrived = Test::PumpUntil([&] {
            shown = ShownForm();
            return Matches(shown, awaited);
        });
        return {arrived, "the form showed \"" + FormLine(shown, MissingText) + "\", awaited \"" +
                             FormLine(awaited, AnyText) + "\""};
    }
    void Type(int id, const wchar_t* text) const { REQUIRE(SetWindowTextW(Field(id), text)); }

    /// Runs the command and waits until the form shows the texts. The command is sent, so it
    /// has been handled before a field is typed into next: a typed text that overtook it would
    /// be replaced by what the command shows.
    void Command(UINT id, const FormTexts& awaited) const
    {
        DWORD_PTR handled = 0;
        REQUIRE(SendMessageTimeoutW(m_frame, WM_COMMAND, id, 0, SMTO_NORMAL,
                                    Test::PatienceMilliseconds, &handled));
        CHECK(Shows(awaited));
    }
    /// Runs the command and waits until the form shows that name.
    void Command(UINT id, const std::wstring& name) const { Command(id, {{IdNameEdit, name}}); }

    /// Runs the command, to which the program answers with a message box, waits until the box
    /// says the text, and closes it.
    Test::Awaited Answers(UINT id, const std::wstring& text) const
    {
        REQUIRE(PostMessageW(m_frame, WM_COMMAND, id, 0));
        return CloseAnswer(text);
    }

    /// Clicks into the field and types the text, as a user does.
    void KeyIn(int id, const std::wstring& text) const
    {
        HWND field = Field(id);
        RECT place{};
        REQUIRE(GetWindowRect(field, &place));
        Test::MoveMouse({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
        Test::SendMouse(MOUSEEVENTF_LEFTDOWN);
        Test::SendMouse(MOUSEEVENTF_LEFTUP);
        REQUIRE(Test::Eventually([&] { return FocusedWindow() == field; }));
        Test::TypeText(text);
        CHECK(Shows({{id, text}}));
    }

    /// Presses the key with Ctrl, as the record menu says, and waits until the form shows that
    /// name.
    void Shortcut(WORD key, const std::wstring& name) const
    {
        Test::PressKey(key, {VK_CONTROL});
        CHECK(Shows({{IdNameEdit, name}}));
    }

    /// Presses the key with Ctrl, to which the program answers with a message box, waits until
    /// the box says the text, and closes it.
    Test::Awaited AnswersShortcut(WORD key, const std::wstring& text) const
    {
        Test::PressKey(key, {VK_CONTROL});
        return CloseAnswer(text);
    }

    DWORD Exit()
    {
        REQUIRE(PostMessageW(m_frame, WM_COMMAND, YEX_CMD_APP_EXIT, 0));
        return WaitForExit();
    }

private:
    void WaitForForm() const
    {
        REQUIRE(Test::Eventually([&] { return Field(IdNameEdit) && !Shown(IdNameEdit).empty(); }));
    }

    /// The program's message box, once it shows, closed once it says the text.
    Test::Awaited CloseAnswer(const std::wstring& text) const
    {
        const HWND box = WaitForWindow(L"#32770", m_frame);
        REQUIRE(box);
        return CloseBox(box, text);
    }

    /// The window of the program that has the keyboard focus.
    HWND FocusedWindow() const
    {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        const DWORD threadId = GetWindowThreadProcessId(m_frame, nullptr);
        return GetGUIThreadInfo(threadId, &thread) ? thread.hwndFocus : nullptr;
    }

    /// Waits until the message box says the text, or the suite's patience runs out, and closes
    /// it.
    static Test::Awaited CloseBox(HWND box, const std::wstring& text)
    {
        Test::Awaited said = Test::Awaits([&] { return BoxText(box); }, text);
        REQUIRE(PostMessageW(box, WM_COMMAND, IDOK, 0));
        CHECK(Test::Eventually([&] { return !IsWindow(box); }));
        return said;
    }

    HWND m_frame = nullptr;
};

/// The contacts as a second connection reads them: "name|phone|email|year", NULL as "-".
std::vector<std::wstring> Stored(const Test::ScratchFolder& folder)
{
    CDatabase database;
    const std::wstring connect = Test::SqliteConnect(folder.PathOf(FileName));
    REQUIRE(database.Open(nullptr, FALSE, FALSE, connect.c_str(), FALSE));
    CRecordset rows(&database);
    REQUIRE(rows.Open(CRecordset::forwardOnly,
                      L"SELECT name, phone, email, birth_year FROM contacts ORDER BY name", none));
    std::vector<std::wstring> found;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::wstring row;
        for (short column = 0; column < rows.GetODBCFieldCount(); ++column) {
            CDBVariant value;
            rows.GetFieldValue(column, value, SQL_C_CHAR);
            row += column == 0 ? L"" : L"|";
            row += value.m_dwType == DBVT_NULL ? L"-" : std::wstring(*value.m_pstring);
        }
        found.push_back(row);
    }
    return found;
}

/// Waits until a second connection reads these contacts.
Test::Awaited StoresRows(const Test::ScratchFolder& folder, const std::vector<std::wstring>& rows)
{
    return Test::Awaits([&] { return Stored(folder); }, rows);
}

/// Waits until a second connection reads this contact at that place in the order of names.
Test::Awaited StoresRow(const Test::ScratchFolder& folder, size_t place, const std::wstring& row)
{
    return Test::Awaits(
        [&] {
            const std::vector<std::wstring> rows = Stored(folder);
            return place < rows.size() ? rows[place] : std::wstring(L"(none)");
        },
        row);
}

} // namespace

TEST_CASE("the contacts example browses, edits, adds and deletes contacts in its own file")
{
    const Test::ScratchFolder folder;
    {
        ContactsProcess contacts(folder.Path());
        CHECK(Test::ReadWholeFile(folder.PathOf(FileName)).size() > 0);
        CHECK(contacts.Titled(L"contacts.db - Contacts"));
        CHECK(contacts.Shows({{IdNameEdit, L"Ada Byron"}, {IdPhoneEdit, L"555-0101"}}));
        contacts.Command(YEX_CMD_RECORD_NEXT,
                         {{IdNameEdit, L"Charles Babbage"}, {IdEmailEdit, L""}});
        contacts.Command(YEX_CMD_RECORD_LAST, L"Grace Hopper");
        contacts.Command(YEX_CMD_RECORD_PREV, L"Charles Babbage");
        contacts.Command(YEX_CMD_RECORD_FIRST, L"Ada Byron");

        contacts.Type(IdPhoneEdit, L"555-0199");
        contacts.Command(YEX_CMD_RECORD_NEXT, L"Charles Babbage");
        CHECK(StoresRow(folder, 0, L"Ada Byron|555-0199|ada@example.org|1815"));
        // Coming back shows what was saved, and saving another field keeps it. A contact saved
        // with its empty E-mail untouched keeps it NULL.
        contacts.Type(IdPhoneEdit, L"555-0102 3");
        contacts.Command(YEX_CMD_RECORD_FIRST,
                         {{IdNameEdit, L"Ada Byron"}, {IdPhoneEdit, L"555-0199"}});
        contacts.Type(IdEmailEdit, L"ada@example.net");
        contacts.Command(YEX_CMD_RECORD_NEXT,
                         {{IdNameEdit, L"Charles Babbage"}, {IdPhoneEdit, L"555-0102 3"}});
        CHECK(StoresRow(folder, 0, L"Ada Byron|555-0199|ada@example.net|1815"));
        CHECK(StoresRow(folder, 1, L"Charles Babbage|555-0102 3|-|1791"));

        contacts.Command(IdRecordAdd, EmptyForm);
        contacts.Type(IdNameEdit, L"Alan Turing");
        contacts.Type(IdBirthYearEdit, L"1912");
        contacts.Command(YEX_CMD_RECORD_FIRST, L"Ada Byron");
        contacts.Command(YEX_CMD_RECORD_NEXT,
                         {{IdNameEdit, L"Alan Turing"}, {IdBirthYearEdit, L"1912"}});
        CHECK(StoresRow(folder, 1, L"Alan Turing|-|-|1912"));

        // A delete shows the next contact, or the one before when the last went; the moves
        // pass over what was deleted.
        contacts.Command(YEX_CMD_RECORD_LAST, L"Grace Hopper");
        contacts.Command(YEX_CMD_RECORD_PREV, L"Charles Babbage");
        contacts.Command(IdRecordDelete,
                         {{IdNameEdit, L"Grace Hopper"}, {IdEmailEdit, L"grace@example.org"}});
        CHECK(StoresRows(folder, {
                                     L"Ada Byron|555-0199|ada@example.net|1815",
                                     L"Alan Turing|-|-|1912",
                                     L"Grace Hopper|-|grace@example.org|-",
                                 }));
        contacts.Command(YEX_CMD_RECORD_PREV, L"Alan Turing");
        contacts.Command(YEX_CMD_RECORD_NEXT, L"Grace Hopper");
        contacts.Command(IdRecordDelete,
                         {{IdNameEdit, L"Alan Turing"}, {IdBirthYearEdit, L"1912"}});
        contacts.Command(YEX_CMD_RECORD_NEXT, L"Alan Turing");
        CHECK(StoresRows(folder, {
                                     L"Ada Byron|555-0199|ada@example.net|1815",
                                     L"Alan Turing|-|-|1912",
                                 }));
        CHECK(contacts.Exit() == 0);
    }
    // The file is kept, not made again.
    ContactsProcess again(folder.Path());
    CHECK(again.Shows({{IdNameEdit, L"Ada Byron"}, {IdPhoneEdit, L"555-0199"}}));
    CHECK(again.Exit() == 0);
}

TEST_CASE("deleting every contact leaves an empty form, on which a contact can be added")
{
    const Test::ScratchFolder folder;
    ContactsProcess contacts(folder.Path());
    contacts.Command(IdRecordDelete, L"Charles Babbage");
    contacts.Command(IdRecordDelete, L"Grace Hopper");
    contacts.Command(IdRecordDelete, EmptyForm);
    CHECK(StoresRows(folder, {}));

    contacts.Command(IdRecordAdd, EmptyForm);
    contacts.Type(IdNameEdit, L"Alan Turing");
    contacts.Command(YEX_CMD_RECORD_FIRST, L"Alan Turing");
    CHECK(StoresRows(folder, {L"Alan Turing|-|-|-"}));
    CHECK(contacts.Exit() == 0);
}

TEST_CASE("a contact stored after a refused move keeps its untouched empty fields NULL")
{
    const Test::ScratchFolder folder;
    ContactsProcess contacts(folder.Path());
    contacts.Command(YEX_CMD_RECORD_NEXT, L"Charles Babbage");
    contacts.Type(IdPhoneEdit, L"555-0199");
    contacts.Type(IdBirthYearEdit, L"1791abc");
    CHECK(contacts.Answers(YEX_CMD_RECORD_NEXT, L"Please enter an integer."));
    contacts.Type(IdBirthYearEdit, L"1792");
    contacts.Command(YEX_CMD_RECORD_NEXT, L"Grace Hopper");
    CHECK(StoresRow(folder, 1, L"Charles Babbage|555-0199|-|1792"));

    contacts.Command(IdRecordAdd, EmptyForm);
    contacts.Type(IdPhoneEdit, L"555-0200");
    // The database's own words, as the driver gives them.
    CHECK(
        contacts.Answers(YEX_CMD_RECORD_NEXT, L"NOT NULL constraint failed: contacts.name (19)\n"));
    contacts.Type(IdNameEdit, L"Alan Turing");
    contacts.Command(YEX_CMD_RECORD_NEXT, L"Alan Turing");
    contacts.Command(YEX_CMD_RECORD_PREV, L"Ada Byron");
    contacts.Command(YEX_CMD_RECORD_NEXT, L"Alan Turing");
    CHECK(StoresRows(folder, {
                                 L"Ada Byron|555-0101|ada@example.org|1815",
                                 L"Alan Turing|555-0200|-|-",
                                 L"Charles Babbage|555-0199|-|1792",
                                 L"Grace Hopper|-|grace@example.org|-",
                             }));

    // An edit that a refused move left pending goes with its contact.
    contacts.Type(IdBirthYearEdit, L"19x");
    CHECK(contacts.Answers(YEX_CMD_RECORD_NEXT, L"Please enter an integer."));
    contacts.Command(IdRecordDelete, L"Charles Babbage");
    CHECK(Test::Awaits([&] { return Stored(folder).size(); }, 3));
    CHECK(contacts.Exit() == 0);
}

TEST_CASE("a contact that another program made too long for the form is told, kept whole, and "
          "passed")
{
    const Test::ScratchFolder folder;
    {
        ContactsProcess first(folder.Path());
        CHECK(first.Exit() == 0);
    }
    // SQLite keeps a name of any length; this one comes first.
    const std::wstring longName = L"A" + std::wstring(299, L'a');
    const std::wstring longRow = longName + L"|-|-|-";
    Test::ExecuteThrough(Test::SqliteConnect(folder.PathOf(FileName)),
                         L"INSERT INTO contacts (id, name) VALUES (4, '" + longName + L"')");
    Test::ParkCursor();
    ContactsProcess contacts(folder.Path(), L"Data truncated.");
    const std::wstring shown = longName.substr(0, NameFieldLength);
    CHECK(contacts.Shows({{IdNameEdit, shown}}));

    // A change to it cannot be stored: that is said, and the form goes on.
    contacts.KeyIn(IdPhoneEdit, L"555-0300");
    CHECK(contacts.AnswersShortcut(VK_NEXT, L"Update or Delete failed."));
    CHECK(contacts.Shows({{IdNameEdit, L"Ada Byron"}}));
    CHECK(StoresRow(folder, 0, longRow));
    contacts.Shortcut(VK_NEXT, L"Charles Babbage");

    // Coming back tells again and shows it; leaving it unchanged says nothing.
    CHECK(contacts.AnswersShortcut(VK_HOME, L"Data truncated."));
    CHECK(contacts.Shows({{IdNameEdit, shown}, {IdPhoneEdit, L""}}));
    contacts.Shortcut(VK_NEXT, L"Ada Byron");
    CHECK(Test::Awaits([&] { return Stored(folder).size(); }, 4));
    CHECK(StoresRow(folder, 0, longRow));
    CHECK(contacts.Exit() == 0);
}
