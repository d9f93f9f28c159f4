#include "captioned.h"
#include "page_fixture.h"

#include <support/com_rules.h>

#include <corvexwin/olectl/stock_pages.h>
#include <corvexwin/resource_ids.h>

#include <cstdio>
#include <cstdlib>

using namespace Ryk;
using namespace Test;

namespace {

template <class Page>
IPropertyPage2* InterfaceOf(Page* page)
{
    void* answer = nullptr;
    page->QuerySelf(IID_IPropertyPage2, &answer);
    page->ReleaseSelf();
    return static_cast<IPropertyPage2*>(answer);
}

/// A stock page that the frame has set up over the objects and shown.
template <class Page>
struct CShownStockPage {
    explicit CShownStockPage(std::vector<CCaptioned*> objects, POINT at = {0, 0})
    {
        REQUIRE(page->SetPageSite(&site) == S_OK);
        std::vector<IUnknown*> unknowns;
        for (CCaptioned* captioned : objects)
            unknowns.push_back(captioned->Dispatch());
        REQUIRE(page->SetObjects(static_cast<ULONG>(unknowns.size()), unknowns.data()) == S_OK);
        PROPPAGEINFO info{};
        page->GetPageInfo(&info);
        title = info.pszTitle;
        size = info.size;
        CoTaskMemFree(info.pszTitle);
        CoTaskMemFree(info.pszDocString);
        CoTaskMemFree(info.pszHelpFile);
        const RECT area{at.x, at.y, at.x + size.cx, at.y + size.cy};
        REQUIRE(page->Activate(frame.m_hWnd, &area, FALSE) == S_OK);
    }
    CShownStockPage(const CShownStockPage&) = delete;
    ~CShownStockPage()
    {
        page->Deactivate();
        page->SetObjects(0, nullptr);
        page->SetPageSite(nullptr);
        page->Release();
    }

    HWND Item(int id) const { return GetDlgItem(object->m_hWnd, id); }
    std::vector<std::wstring> Items(int id) const
    {
        std::vector<std::wstring> items;
        const HWND list = Item(id);
        const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            wchar_t text[100] = {};
            SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    /// Chooses an item as the user does, with the notification that follows.
    void Choose(int id, int index) const
    {
        SendMessageW(Item(id), CB_SETCURSEL, index, 0);
        SendMessageW(object->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(id)));
    }
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }

    OleScope ole;
    CFrameWindow frame;
    CPageSite site;
    Page* object = new Page;
    IPropertyPage2* page = InterfaceOf(object);
    std::wstring title;
    SIZE size{};
};

using CShownColorPage = CShownStockPage<CColorPropPage>;

} // namespace

TEST_CASE("the colour page lists colour properties and writes the colour that the user picks")
{
    CCaptioned first(L"One");
    CCaptioned second(L"Two");
    CShownColorPage shown({&first, &second});
    CHECK(shown.title == L"Colors");
    CHECK(shown.Items(YEX_CTL_COLOR_PROPERTY) ==
          std::vector<std::wstring>{L"BackColor", L"ForeColor"});
    CHECK(shown.Items(YEX_CTL_COLOR_SYSTEM).size() == 21);
    CHECK(shown.Items(YEX_CTL_COLOR_SYSTEM)[14] == L"Button Face");
    CHECK(IsWindowEnabled(shown.Item(YEX_CTL_COLOR_PROPERTY)));

    shown.Click(YEX_CTL_COLOR_FIRST + 2);
    CHECK(shown.site.m_statuses.back() == (PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE));
    CHECK(shown.page->Apply() == S_OK);
    CHECK(first.m_nBackColor == 0x000000FF);
    CHECK(second.m_nBackColor == 0x000000FF);
    CHECK(first.m_puts == std::vector<DISPID>{BackColorId});

    shown.Choose(YEX_CTL_COLOR_SYSTEM, 14);
    CHECK(shown.page->Apply() == S_OK);
    CHECK(static_cast<DWORD>(first.m_nBackColor) == 0x8000000F);
    CHECK(static_cast<DWORD>(second.m_nBackColor) == 0x8000000F);
}

TEST_CASE("the colour page shows a colour without writing it back")
{
    CCaptioned object(L"One");
    object.m_nBackColor = RGB(1, 2, 3);
    object.m_nForeColor = RGB(255, 0, 0);
    CShownColorPage shown({&object});
    // The red of the second property marks its swatch; a colour outside the palette marks none.
    shown.Choose(YEX_CTL_COLOR_PROPERTY, 1);
    CHECK(shown.object->IsPageModified() == FALSE);
    shown.Choose(YEX_CTL_COLOR_PROPERTY, 0);
    shown.Choose(YEX_CTL_COLOR_PROPERTY, 1);
    CHECK(shown.page->Apply() == S_OK);
    CHECK(object.m_puts.empty());
    CHECK(object.m_nBackColor == static_cast<long>(RGB(1, 2, 3)));

    // A pick on one property is saved to it when the user turns to another.
    shown.Click(YEX_CTL_COLOR_FIRST + 4);
    shown.Choose(YEX_CTL_COLOR_PROPERTY, 0);
    CHECK(object.m_nForeColor == static_cast<long>(RGB(0, 0, 255)));
    CHECK(object.m_nBackColor == static_cast<long>(RGB(1, 2, 3)));
}

TEST_CASE("a stock page over an object without properties of its type has nothing to choose")
{
    OleScope ole;
    CFrameWindow frame;
    CPageSite site;
    auto* object = new CColorPropPage;
    IPropertyPage2* page = InterfaceOf(object);
    CInterfacePtr<IFontDisp> font;
    FONTDESC description{sizeof description,
                         const_cast<LPOLESTR>(L"Arial"),
                         {{120000, 0}},
                         FW_NORMAL,
                         ANSI_CHARSET,
                         FALSE,
                         FALSE,
                         FALSE};
    REQUIRE(SUCCEEDED(OleCreateFontIndirect(&description, IID_IFontDisp, font.ReceiveVoid())));
    IUnknown* objects[] = {font.Get()};
    page->SetPageSite(&site);
    REQUIRE(page->SetObjects(1, objects) == S_OK);
    const RECT area{0, 0, 300, 100};
    REQUIRE(page->Activate(frame.m_hWnd, &area, FALSE) == S_OK);
    CHECK(SendDlgItemMessageW(object->m_hWnd, YEX_CTL_COLOR_PROPERTY, CB_GETCOUNT, 0, 0) == 0);
    CHECK_FALSE(IsWindowEnabled(GetDlgItem(object->m_hWnd, YEX_CTL_COLOR_PROPERTY)));
    CHECK_FALSE(IsWindowEnabled(GetDlgItem(object->m_hWnd, YEX_CTL_COLOR_SYSTEM)));
    CHECK_FALSE(IsWindowEnabled(GetDlgItem(object->m_hWnd, YEX_CTL_COLOR_FIRST)));
    CheckComRules(page, {{IID_IPropertyPage, IID_IPropertyPage2}, {}});
    page->Deactivate();
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    CHECK(page->Release() == 0);
}
