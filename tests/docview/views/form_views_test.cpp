#include "test_ids.h"
#include "views_fixture.h"

#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/image_list.h>

using namespace Ryk;

namespace {

class CNameForm : public CFormView {
    YEX_RUNTIME_CLASS(CNameForm, CFormView)

public:
    CNameForm() : CFormView(TEST_DLG_FORM) {}
    explicit CNameForm(UINT templateId) : CFormView(templateId) {}

    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, TEST_CTL_NAME, name);
    }

    CString name = L"Ada";
};

class CNotingRecordView : public COleDBRecordView {
    YEX_RUNTIME_CLASS(CNotingRecordView, COleDBRecordView)

public:
    CNotingRecordView() : COleDBRecordView(TEST_DLG_FORM) {}

    COleDBRowset* OnGetRowset() override { return nullptr; }
    BOOL OnMove(UINT id) override
    {
        moves.push_back(id);
        return TRUE;
    }

    std::vector<UINT> moves;
};

class CClasslessView : public CCtrlView {
    YEX_RUNTIME_CLASS(CClasslessView, CCtrlView)

public:
    CClasslessView() : CCtrlView(nullptr, WS_CHILD | WS_VISIBLE) {}
};

std::wstring ClassOf(const CWnd& window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window.m_hWnd, name, 64);
    return name;
}

class CDrawingListView : public CListView {
    YEX_RUNTIME_CLASS(CDrawingListView, CListView)

public:
    void DrawItem(DRAWITEMSTRUCT* item) override { drawn.push_back(item->itemID); }

    std::vector<UINT> drawn;
};

/// A list view in report form. Its window is the list-view control itself, so the view sends
/// the control's messages to its own window.
class CNamesView : public CListView {
    YEX_RUNTIME_CLASS(CNamesView, CListView)
    YEX_HANDLES_MESSAGES

public:
    BOOL PreCreateWindow(CREATESTRUCTW& create) override
    {
        create.style |= LVS_REPORT | LVS_SINGLESEL;
        return CListView::PreCreateWindow(create);
    }

    // Called for each document that the view shows: the column is added once, the items anew.
    void OnInitialUpdate() override
    {
        CListView::OnInitialUpdate();
        if (Header_GetItemCount(ListView_GetHeader(m_hWnd)) == 0) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = NameColumnWidth;
            column.pszText = const_cast<wchar_t*>(L"Name");
            ListView_InsertColumn(m_hWnd, 0, &column);
        }
        ListView_DeleteAllItems(m_hWnd);
        for (const wchar_t* name : {L"Ada", L"Grace"}) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = ListView_GetItemCount(m_hWnd);
            item.pszText = const_cast<wchar_t*>(name);
            ListView_InsertItem(m_hWnd, &item);
        }
    }

    // The control tells its parent, the frame, which hands the notification back to the view.
    void OnItemChanged(NMHDR* header, LRESULT* /*result*/)
    {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if ((change->uNewState & LVIS_SELECTED) != 0)
            selected = change->iItem;
    }

    static constexpr int NameColumnWidth = 120;
    int selected = -1;
};

YEX_MESSAGE_MAP(CNamesView, On::ReflectedNotify<&CNamesView::OnItemChanged>(LVN_ITEMCHANGED))

std::wstring ItemText(HWND list, int item)
{
    wchar_t text[64] = {};
    ListView_GetItemText(list, item, 0, text, 64);
    return text;
}

bool IsLive(HIMAGELIST list)
{
    int width = 0;
    int height = 0;
    return ::ImageList_GetIconSize(list, &width, &height) != FALSE;
}

} // namespace

TEST_CASE("a control view takes its default style for the plain child style, with a client edge")
{
    Test::CFrameHost frame;
    auto* plain = new CListView;
    REQUIRE(frame.Adopt(plain, nullptr, WS_CHILD | WS_VISIBLE));
    CHECK((plain->GetStyle() & WS_BORDER) == 0);
    CHECK((plain->GetExStyle() & WS_EX_CLIENTEDGE) == 0);
    CHECK(std::wstring(plain->m_strClass) == L"SysListView32");

    auto* bordered = new CTreeView;
    REQUIRE(frame.Adopt(bordered));
    CHECK((bordered->GetStyle() & WS_BORDER) == 0);
    CHECK((bordered->GetExStyle() & WS_EX_CLIENTEDGE) != 0);
    CHECK(ClassOf(*bordered) == L"SysTreeView32");

    auto* classless = new CClasslessView;
    REQUIRE(frame.Adopt(classless));
    CHECK(classless->m_strClass.IsEmpty());
    CHECK(ClassOf(*classless) == L"YexFrameOrView42u");
}

TEST_CASE("image lists that the application owns outlive a list or tree view")
{
    Test::CFrameHost frame;
    CImageList normal;
    CImageList small;
    REQUIRE(normal.Create(16, 16, ILC_COLOR, 1, 1));
    REQUIRE(small.Create(16, 16, ILC_COLOR, 1, 1));
    HIMAGELIST controls = ::ImageList_Create(16, 16, ILC_COLOR, 1, 1);

    auto* list = new CListView;
    REQUIRE(frame.Adopt(list));
    list->SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL,
                      reinterpret_cast<LPARAM>(normal.m_hImageList));
    list->SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small.m_hImageList));
    list->SendMessage(LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(controls));
    list->DestroyWindow();
    CHECK(IsLive(normal.m_hImageList));
    CHECK(IsLive(small.m_hImageList));
    CHECK_FALSE(IsLive(controls));

    auto* tree = new CTreeView;
    REQUIRE(frame.Adopt(tree));
    tree->SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL,
                      reinterpret_cast<LPARAM>(normal.m_hImageList));
    tree->DestroyWindow();
    CHECK(IsLive(normal.m_hImageList));
}

TEST_CASE("a list view draws the items that its parent hands back")
{
    Test::CFrameHost frame;
    auto* list = new CDrawingListView;
    REQUIRE(frame.Adopt(list));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = YEX_WND_FIRST_PANE;
    item.itemID = 7;
    item.hwndItem = list->m_hWnd;
    frame->SendMessage(WM_DRAWITEM, YEX_WND_FIRST_PANE, reinterpret_cast<LPARAM>(&item));
    CHECK(list->drawn == std::vector<UINT>{7});
}

TEST_CASE("a list view keeps the control styles that a derived view asks for, and is the control")
{
    Test::CFrameHost frame;
    auto* names = new CNamesView;
    REQUIRE(frame.Adopt(names));
    CHECK((names->GetStyle() & LVS_TYPEMASK) == LVS_REPORT);
    CHECK((names->GetStyle() & LVS_SINGLESEL) != 0);
    CHECK((names->GetExStyle() & WS_EX_CLIENTEDGE) != 0);

    names->OnInitialUpdate();
    names->OnInitialUpdate();
    CHECK(Header_GetItemCount(ListView_GetHeader(names->m_hWnd)) == 1);
    CHECK(ListView_GetItemCount(names->m_hWnd) == 2);
    CHECK(ItemText(names->m_hWnd, 0) == L"Ada");
    CHECK(ItemText(names->m_hWnd, 1) == L"Grace");
    CHECK(ListView_GetColumnWidth(names->m_hWnd, 0) == CNamesView::NameColumnWidth);

    ListView_SetItemState(names->m_hWnd, 1, LVIS_SELECTED, LVIS_SELECTED);
    CHECK(names->selected == 1);
}

TEST_CASE("a form view is its template's controls, in its document, sized as the template")
{
    Test::CNotingDocument document;
    Test::CFrameHost frame;
    auto* form = new CNameForm;
    REQUIRE(frame.Adopt(form, &document));
    CHECK(form->GetDocument() == &document);
    CHECK(form->GetDlgCtrlID() == YEX_WND_FIRST_PANE);
    HWND name = ::GetDlgItem(form->m_hWnd, TEST_CTL_NAME);
    REQUIRE(name);

    form->OnInitialUpdate();
    CHECK(Test::WindowText(name) == L"Ada");
    CHECK(form->SendMessage(WM_YEX_QUERY3DCONTROLS) == 0xFFFF);

    SUBCASE("the form gives the focus back to the control that had it")
    {
        ::SetForegroundWindow(frame->m_hWnd);
        HWND city = ::GetDlgItem(form->m_hWnd, TEST_CTL_CITY);
        ::SetFocus(city);
        REQUIRE(::GetFocus() == city);
        CHECK(form->SaveFocusControl());
        ::SetFocus(frame->m_hWnd);
        ::SetFocus(form->m_hWnd);
        CHECK(::GetFocus() == city);
    }
}

TEST_CASE("a form view without its template is not made")
{
    Test::CFrameHost frame;
    CHECK_FALSE(frame.Adopt(new CNameForm(TEST_DLG_FORM + 99)));
    CHECK(::GetWindow(frame->m_hWnd, GW_CHILD) == nullptr);
}

TEST_CASE("the record commands call the most derived OnMove, and start enabled")
{
    Test::CFrameHost frame;
    auto* records = new CNotingRecordView;
    REQUIRE(frame.Adopt(records));
    for (const UINT id :
         {YEX_CMD_RECORD_FIRST, YEX_CMD_RECORD_LAST, YEX_CMD_RECORD_NEXT, YEX_CMD_RECORD_PREV}) {
        CAPTURE(id);
        struct CItem : CCmdUI {
            void Enable(BOOL on) override { enabled = on; }
            BOOL enabled = FALSE;
        } item;
        item.m_nId = id;
        CHECK(records->RouteCommand(id, RouteCode::Update, &item, nullptr));
        CHECK(item.enabled);
        CHECK(records->RouteCommand(id, RouteCode::Command, nullptr, nullptr));
    }
    CHECK(records->moves == std::vector<UINT>{YEX_CMD_RECORD_FIRST, YEX_CMD_RECORD_LAST,
                                              YEX_CMD_RECORD_NEXT, YEX_CMD_RECORD_PREV});
}
