#include "../exchange/sqlite_file.h"
#include "view_ids.h"

#include <corvexwin/docview.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/win_app.h>
#include <support/testing.h>

using namespace Ryk;

namespace {

wchar_t noArguments[] = L"";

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
    explicit ContactSet(CDatabase* database) : CRecordset(database) { m_nFields = 4; }

    int m_id = 0;
    CString m_name;
    int m_count = 0;
    int m_vip = 0;

protected:
    CString GetDefaultSQL() override { return L"[contacts]"; }
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        OFX_Int(exchange, L"[id]", m_id);
        OFX_Text(exchange, L"[name]", m_name, 50);
        OFX_Int(exchange, L"[count]", m_count);
        OFX_Int(exchange, L"[vip]", m_vip);
    }
};

class ContactView : public CRecordView {
    YEX_RUNTIME_CLASS(ContactView, CRecordView)

public:
    explicit ContactView(ContactSet* contacts) : CRecordView(TEST_DLG_CONTACT), set(contacts) {}

    CRecordset* OnGetRecordset() override { return set; }
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_RecordText(exchange, TEST_CTL_NAME, set->m_name, set);
        DDX_RecordText(exchange, TEST_CTL_COUNT, set->m_count, set);
        DDX_RecordCheck(exchange, TEST_CTL_VIP, set->m_vip, set);
    }

    ContactSet* set;
};

class FrameHost : CNonCopyable {
public:
    FrameHost() : m_pFrame(new CFrameWnd)
    {
        const Cvx::CRect rect(10, 10, 410, 310);
        REQUIRE(m_pFrame->Create(nullptr, L"Records", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
    }
    ~FrameHost() { m_pFrame->DestroyWindow(); }

    bool Adopt(CView* view)
    {
        YEX_CREATE_CONTEXT context;
        Cvx::CRect client;
        m_pFrame->GetClientRect(&client);
        return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, m_pFrame,
                            YEX_WND_FIRST_PANE, &context);
    }

private:
    CFrameWnd* m_pFrame;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

struct ContactsFile {
    ContactsFile()
    {
        file.Execute(L"CREATE TABLE contacts (id INTEGER PRIMARY KEY, name VARCHAR(50), count "
                     L"INTEGER, vip INTEGER)");
        file.Execute(L"INSERT INTO contacts VALUES (1, 'Ada', NULL, NULL)");
        file.Execute(L"INSERT INTO contacts VALUES (2, 'Bob', 5, 1)");
        REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    }

    /// The row as a second connection reads it.
    std::wstring Row(int id)
    {
        CDatabase other;
        REQUIRE(other.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
        CRecordset rows(&other);
        const std::wstring sql =
            L"SELECT name, count FROM contacts WHERE id = " + std::to_wstring(id);
        REQUIRE(rows.Open(CRecordset::forwardOnly, sql.c_str(), none));
        CString name;
        CDBVariant count;
        rows.GetFieldValue(short{0}, name);
        rows.GetFieldValue(short{1}, count);
        const std::wstring shownCount =
            count.m_dwType == DBVT_NULL ? L"NULL" : std::to_wstring(count.m_lVal);
        return std::wstring(name) + L"|" + shownCount;
    }

    Test::SqliteFile file;
    CDatabase database;
};

struct Commands {
    explicit Commands(CView& view) : m_view(view) {}

    bool Enabled(UINT id)
    {
        struct CItem : CCmdUI {
            void Enable(BOOL on) override { enabled = on; }
            BOOL enabled = FALSE;
        } item;
        item.m_nId = id;
        REQUIRE(m_view.RouteCommand(id, RouteCode::Update, &item, nullptr));
        return item.enabled;
    }
    void Run(UINT id) { REQUIRE(m_view.RouteCommand(id, RouteCode::Command, nullptr, nullptr)); }

    CView& m_view;
};

} // namespace

TEST_CASE("a record view shows the row, saves edits before it moves, and enables the moves")
{
    ContactsFile contacts;
    ContactSet set(&contacts.database);
    FrameHost frame;
    auto* view = new ContactView(&set);
    REQUIRE(frame.Adopt(view));
    view->OnInitialUpdate();
    REQUIRE(set.IsOpen());
    HWND name = ::GetDlgItem(view->m_hWnd, TEST_CTL_NAME);
    HWND count = ::GetDlgItem(view->m_hWnd, TEST_CTL_COUNT);
    HWND vip = ::GetDlgItem(view->m_hWnd, TEST_CTL_VIP);
    CHECK(TextOf(name) == L"Ada");
    CHECK(TextOf(count).empty());
    CHECK(::SendMessageW(vip, BM_GETCHECK, 0, 0) == BST_INDETERMINATE);

    Commands commands(*view);
    commands.Run(YEX_CMD_RECORD_FIRST);
    CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_FIRST));
    CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_PREV));
    CHECK(commands.Enabled(YEX_CMD_RECORD_NEXT));

    ::SetWindowTextW(name, L"Ada L.");
    ::SetWindowTextW(count, L"12");
    commands.Run(YEX_CMD_RECORD_NEXT);
    CHECK(TextOf(name) == L"Bob");
    CHECK(contacts.Row(1) == L"Ada L.|12");

    SUBCASE("a cleared nullable column is stored as NULL")
    {
        ::SetWindowTextW(count, L"");
        commands.Run(YEX_CMD_RECORD_PREV);
        // A snapshot keeps the rows as they were fetched.
        CHECK(set.m_id == 1);
        CHECK(contacts.Row(2) == L"Bob|NULL");
    }
    SUBCASE("next on the last row stays there, and last and next are then disabled")
    {
        commands.Run(YEX_CMD_RECORD_NEXT);
        CHECK(TextOf(name) == L"Bob");
        CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_NEXT));
        CHECK_FALSE(commands.Enabled(YEX_CMD_RECORD_LAST));
        CHECK(commands.Enabled(YEX_CMD_RECORD_PREV));
    }
    SUBCASE("letters in an integer control keep the view on its row")
    {
        ::SetWindowTextW(count, L"many");
        const Test::ExpectedBoxes boxes;
        commands.Run(YEX_CMD_RECORD_PREV);
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Please enter an integer."});
        CHECK(set.m_id == 2);
        CHECK(TextOf(count) == L"many");
    }
}
