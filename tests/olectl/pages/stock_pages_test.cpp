/*
 * Runs the stock colour, font and picture pages over CCaptioned objects and checks what they show
 * and what they write. CShownStockPage takes a page through site, objects, size and activation,
 * and its destructor takes it back. The tests act on the page's controls with window messages,
 * call Apply and read the objects' fields. Where the page needs another object, or none, a test
 * makes the page itself through InterfaceOf. The last test saves pictures of the pages, and does
 * so only when an environment variable names a folder.
 */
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

// Exchanges the reference from construction for one on the interface, so that the caller holds the
// only one. It may be called once for each page, and the caller's last Release destroys the page.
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
    // The page is asked for its size before it is activated, so the area fits it exactly: a page
    // of 300 x 100 placed at (10, 20) gets the rectangle 10, 20, 310, 120.
    explicit CShownStockPage(std::vector<CCaptioned*> objects, POINT at = {0, 0})
    {
        REQUIRE(page->SetPageSite(&site) == S_OK);
        std::vector<IUnknown*> unknowns;
        for (CCaptioned* captioned : objects)
            unknowns.push_back(captioned->Dispatch());
        REQUIRE(page->SetObjects(static_cast<ULONG>(unknowns.size()), unknowns.data()) == S_OK);
        PROPPAGEINFO info{};
        page->GetPageInfo(&info);
        // Copied before the page's string is freed below.
        title = info.pszTitle;
        size = info.size;
        CoTaskMemFree(info.pszTitle);
        CoTaskMemFree(info.pszDocString);
        CoTaskMemFree(info.pszHelpFile);
        const RECT area{at.x, at.y, at.x + size.cx, at.y + size.cy};
        REQUIRE(page->Activate(frame.m_hWnd, &area, FALSE) == S_OK);
    }
    // A copy would deactivate and release the same page a second time.
    CShownStockPage(const CShownStockPage&) = delete;
    // The window goes first, then the objects and the site, and the pointer last, as the other
    // calls need it. The objects are the test's own and must be declared before this struct.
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
            // CB_GETLBTEXT is given no buffer length, so an item has to fit in 99 characters and
            // the terminating null.
            wchar_t text[100] = {};
            SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    /// Chooses an item as the user does, with the notification that follows.
    void Choose(int id, int index) const
    {
        // CB_SETCURSEL changes the choice without notifying the parent. The page would not learn
        // of it, so CBN_SELCHANGE is sent by hand with the list's window as its source.
        SendMessageW(Item(id), CB_SETCURSEL, index, 0);
        SendMessageW(object->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(id)));
    }
    // No notification is added here, because BM_CLICK makes the button send its own.
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }

    // The apartment is declared first so that it is destroyed last, after the frame and the site.
    // `page` is made from `object` and must follow it.
    OleApartment ole;
    CFrameWindow frame;
    CPageSite site;
    Page* object = new Page;
    IPropertyPage2* page = InterfaceOf(object);
    std::wstring title;
    SIZE size{};
};

using CShownColorPage = CShownStockPage<CColorPropPage>;

/// A 12-point font of the face, through its automation interface.
CInterfacePtr<IDispatch> NewFont(const wchar_t* face, bool underline)
{
    // The size is a CY, counted in ten-thousandths: 120000 is 12 points. The cast only satisfies
    // the parameter's type.
    FONTDESC description{sizeof description, const_cast<LPOLESTR>(face),
                         {{120000, 0}},      FW_NORMAL,
                         ANSI_CHARSET,       FALSE,
                         underline,          FALSE};
    CInterfacePtr<IDispatch> font;
    REQUIRE(SUCCEEDED(OleCreateFontIndirect(&description, IID_IFontDisp, font.ReceiveVoid())));
    // The caller gets the reference. To give the font to a CCaptioned, which owns its m_pFont, the
    // tests call Detach on the result.
    return font;
}

} // namespace

TEST_CASE("the colour page lists colour properties and writes the colour that the user picks")
{
    CCaptioned first(L"One");
    CCaptioned second(L"Two");
    CShownColorPage shown({&first, &second});
    CHECK(shown.title == L"Colors");
    // Count and Limit are kept as long too, just like the colours, and yet must not be listed.
    CHECK(shown.Items(YEX_CTL_COLOR_PROPERTY) ==
          std::vector<std::wstring>{L"BackColor", L"ForeColor"});
    CHECK(shown.Items(YEX_CTL_COLOR_SYSTEM).size() == 21);
    CHECK(shown.Items(YEX_CTL_COLOR_SYSTEM)[14] == L"Button Face");
    // With two properties there is something to choose. On the font page below, which finds one
    // property, the same kind of list is disabled.
    CHECK(IsWindowEnabled(shown.Item(YEX_CTL_COLOR_PROPERTY)));

    shown.Click(YEX_CTL_COLOR_FIRST + 2);
    CHECK(shown.site.m_statuses.back() == (PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE));
    CHECK(shown.page->Apply() == S_OK);
    CHECK(first.m_nBackColor == 0x000000FF);
    CHECK(second.m_nBackColor == 0x000000FF);
    CHECK(first.m_puts == std::vector<DISPID>{BackColorId});

    // A system colour is stored as its index with the high bit set, not as an RGB value. Entry 14,
    // Button Face, has the system index 15, which gives 0x8000000F; the position in the list is
    // thus not the index.
    shown.Choose(YEX_CTL_COLOR_SYSTEM, 14);
    CHECK(shown.page->Apply() == S_OK);
    // The field is a signed long, in which this value is negative, so it is compared as a DWORD.
    CHECK(static_cast<DWORD>(first.m_nBackColor) == 0x8000000F);
    CHECK(static_cast<DWORD>(second.m_nBackColor) == 0x8000000F);
}

TEST_CASE("the colour page shows a colour without writing it back")
{
    CCaptioned object(L"One");
    // One colour lies outside the page's palette and the other inside it, so that turning between
    // the properties goes through both cases.
    object.m_nBackColor = RGB(1, 2, 3);
    object.m_nForeColor = RGB(255, 0, 0);
    CShownColorPage shown({&object});
    // The red of the second property marks its swatch; a colour outside the palette marks none.
    shown.Choose(YEX_CTL_COLOR_PROPERTY, 1);
    CHECK(shown.object->IsPageModified() == FALSE);
    shown.Choose(YEX_CTL_COLOR_PROPERTY, 0);
    shown.Choose(YEX_CTL_COLOR_PROPERTY, 1);
    CHECK(shown.page->Apply() == S_OK);
    // Choosing a property sets the page's controls, but that is no pick by the user, so Apply has
    // nothing to write.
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
    OleApartment ole;
    CFrameWindow frame;
    CPageSite site;
    auto* object = new CColorPropPage;
    IPropertyPage2* page = InterfaceOf(object);
    // A font object has IDispatch, so SetObjects accepts it, but it has no colour property.
    // CShownStockPage takes only CCaptioned objects, hence the setup by hand.
    const CInterfacePtr<IDispatch> font = NewFont(L"Arial", false);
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
    // A count of 0 shows that neither the activation nor the COM checks left a reference behind.
    CHECK(page->Release() == 0);
}

TEST_CASE("each stock page keeps the COM rules, and goes with its last reference")
{
    OleApartment ole;
    const std::vector<std::pair<const char*, COlePropertyPage*>> pages{
        {"colour", new CColorPropPage},
        {"font", new CFontPropPage},
        {"picture", new CPicturePropPage},
    };
    for (const auto& [name, object] : pages) {
        CAPTURE(name);
        // These pages never get a site, objects or a window, so their last Release must also work
        // on a page that was only constructed.
        IPropertyPage2* page = InterfaceOf(object);
        CheckComRules(page, {{IID_IPropertyPage, IID_IPropertyPage2}, {IID_IPropertyNotifySink}});
        CHECK(page->Release() == 0);
    }
}

namespace {

using CShownFontPage = CShownStockPage<CFontPropPage>;
using CShownPicturePage = CShownStockPage<CPicturePropPage>;

// The object keeps its font as IDispatch. IFont lets the tests read size and underline directly,
// and the returned pointer holds its own reference.
CInterfacePtr<IFont> FontOf(const CCaptioned& object)
{
    CInterfacePtr<IFont> font;
    font.QueryFrom(object.m_pFont, IID_IFont);
    return font;
}

} // namespace

TEST_CASE("the font page shows what the objects' fonts share and writes only what was changed")
{
    CCaptioned first(L"One");
    CCaptioned second(L"Two");
    // The fonts differ in the underline alone, so the face and the strikeout can be shown while
    // the underline box is indeterminate.
    first.m_pFont = NewFont(L"Liberation Sans", false).Detach();
    second.m_pFont = NewFont(L"Liberation Sans", true).Detach();
    CShownFontPage shown({&first, &second});
    CHECK(shown.title == L"Fonts");
    CHECK(shown.Items(YEX_CTL_FONT_PROPERTY) == std::vector<std::wstring>{L"Font"});
    CHECK_FALSE(IsWindowEnabled(shown.Item(YEX_CTL_FONT_PROPERTY)));
    CHECK(WindowText(shown.Item(YEX_CTL_FONT_FACE)) == L"Liberation Sans");
    CHECK(IsDlgButtonChecked(shown.object->m_hWnd, YEX_CTL_FONT_UNDERLINE) == BST_INDETERMINATE);
    CHECK(IsDlgButtonChecked(shown.object->m_hWnd, YEX_CTL_FONT_STRIKEOUT) == BST_UNCHECKED);
    CHECK_FALSE(shown.Items(YEX_CTL_FONT_SIZE).empty());
    CHECK(shown.Items(YEX_CTL_FONT_STYLE).front() == L"Regular");

    SetWindowTextW(shown.Item(YEX_CTL_FONT_SIZE), L"20");
    // The text was set by the program, so the notification that follows typing is sent by hand;
    // the page learns of the edit from it.
    SendMessageW(shown.object->m_hWnd, WM_COMMAND, MAKEWPARAM(YEX_CTL_FONT_SIZE, CBN_EDITCHANGE),
                 reinterpret_cast<LPARAM>(shown.Item(YEX_CTL_FONT_SIZE)));
    CHECK(shown.page->IsPageDirty() == S_OK);
    CHECK(shown.page->Apply() == S_OK);
    for (const CCaptioned* object : {&first, &second}) {
        const auto font = FontOf(*object);
        CY size{};
        font->get_Size(&size);
        // The division drops the fraction, so a size that the font has rounded slightly upwards,
        // such as 202500, still counts as 20.
        CHECK(size.int64 / 10000 == 20);
    }
    // Starts as TRUE so that FALSE must have come from the font. The new size reached both fonts,
    // and each kept its own underline.
    BOOL underline = TRUE;
    FontOf(first)->get_Underline(&underline);
    CHECK_FALSE(underline);
    FontOf(second)->get_Underline(&underline);
    CHECK(underline);
}

TEST_CASE("the picture page takes a picture file, or reports why it cannot")
{
    CCaptioned object(L"One");
    CShownPicturePage shown({&object});
    CHECK(shown.title == L"Pictures");
    CHECK(shown.Items(YEX_CTL_PICTURE_PROPERTY) == std::vector<std::wstring>{L"Picture"});
    CHECK(shown.object->GetPictureDispatch() == nullptr);

    {
        // The block limits the expected box to the load that fails; the later load is made without
        // one.
        ExpectedBoxes boxes;
        CHECK_FALSE(shown.object->LoadPictureFile(L"C:\\no such folder\\none.bmp"));
        REQUIRE(boxes.Shown().size() == 1);
        CHECK(boxes.Shown()[0].text ==
              L"Unable to open the picture file C:\\no such folder\\none.bmp.");
        CHECK(boxes.Shown()[0].caption == L"Pictures");
    }
    CHECK(shown.page->IsPageDirty() == S_FALSE);

    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // GetTempPathW ends the folder with a backslash, so the file name follows directly.
    const std::wstring path = std::wstring(folder) + L"page picture.bmp";
    {
        // A 2 x 2 bitmap file of 24-bit pixels.
        const Bytes bitmap =
            Hex("424D 46000000 0000 0000 36000000 28000000 02000000 02000000 0100 1800"
                "00000000 10000000 130B0000 130B0000 00000000 00000000"
                "0000FF 00FF00 0000 FF0000 FFFFFF 0000");
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, bitmap.data(), static_cast<DWORD>(bitmap.size()), &written, nullptr);
        // The file was opened without sharing, so it has to be closed before the page can open it.
        CloseHandle(file);
    }
    REQUIRE(shown.object->LoadPictureFile(path.c_str()));
    // The file is gone before Apply, which shows that the page holds the picture itself and does
    // not return to the file.
    DeleteFileW(path.c_str());
    CHECK(shown.site.m_statuses.back() == (PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE));
    CHECK(shown.page->Apply() == S_OK);
    REQUIRE(object.m_pPicture);
    CInterfacePtr<IPicture> stored;
    stored.QueryFrom(object.m_pPicture, IID_IPicture);
    short type = PICTYPE_NONE;
    stored->get_Type(&type);
    CHECK(type == PICTYPE_BITMAP);

    // Clear puts an empty picture in its place.
    SendMessageW(shown.Item(YEX_CTL_PICTURE_CLEAR), BM_CLICK, 0, 0);
    CHECK(shown.page->Apply() == S_OK);
    // Clearing put another object into m_pPicture, so the interface is queried again; the old
    // pointer would still describe the bitmap.
    stored.QueryFrom(object.m_pPicture, IID_IPicture);
    stored->get_Type(&type);
    CHECK(type == PICTYPE_NONE);
}

TEST_CASE("an object that refuses the picture is shown once, and the later objects keep theirs")
{
    CCaptioned first(L"One");
    CCaptioned second(L"Two");
    first.m_bRefusePicture = true;
    CShownPicturePage shown({&first, &second});
    SendMessageW(shown.Item(YEX_CTL_PICTURE_CLEAR), BM_CLICK, 0, 0);
    ExpectedBoxes boxes;
    shown.page->Apply();
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"No pictures here."});
    // The first object's refusal ends the writing, so the second was never asked to take the empty
    // picture.
    CHECK(second.m_puts.empty());
    CHECK(second.m_pPicture == nullptr);
}

// With YEX_PAGE_PICTURES naming a folder, the three pages are drawn into bitmap files there.
TEST_CASE("the stock pages as the user sees them")
{
    const char* folder = std::getenv("YEX_PAGE_PICTURES");
    if (!folder)
        return;
    CCaptioned object(L"One");
    object.m_nBackColor = RGB(0, 255, 0);
    object.m_pFont = NewFont(L"Liberation Serif", true).Detach();
    // A picture of four bands, wider than high.
    const DWORD bands[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFF00,
                           0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFF00};
    CControlPicture bandPicture;
    REQUIRE(bandPicture.MakeFromBitmap(CreateBitmap(4, 2, 1, 32, bands), nullptr, TRUE));
    object.m_pPicture = bandPicture.GetDispatch();
    CShownColorPage color({&object});
    CShownFontPage font({&object});
    CShownPicturePage picture({&object});
    // The frames are 480 x 300, so these places leave 10 pixels between them. They must not
    // overlap, because save copies what the screen shows.
    const POINT places[] = {{0, 0}, {0, 310}, {490, 0}};
    const HWND frames[] = {color.frame.m_hWnd, font.frame.m_hWnd, picture.frame.m_hWnd};
    IPropertyPage2* pages[] = {color.page, font.page, picture.page};
    for (int index = 0; index < 3; ++index) {
        SetWindowPos(frames[index], nullptr, places[index].x, places[index].y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(frames[index], SW_SHOWNORMAL);
        pages[index]->Show(SW_SHOWNORMAL);
    }
    // Showing moves the focus on; once that has been handled, each frame and every control on
    // its page is painted before the screen is read.
    PumpPending();
    for (HWND frame : frames)
        RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const auto save = [&](HWND window, const char* name) {
        RECT area;
        GetWindowRect(window, &area);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        // A positive height makes the rows run from the bottom up, as a bitmap file stores them,
        // so the bits can be written out unchanged.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        // GDI may still hold the copy in its batch; the flush completes it before the bits are
        // read directly.
        GdiFlush();
        // Rows are padded to a multiple of four bytes: a width of 480 gives 1440, while 481 gives
        // 1443 and is rounded up to 1444.
        const DWORD rowBytes = (width * 3 + 3) & ~3u;
        const BITMAPFILEHEADER header{0x4D42,
                                      static_cast<DWORD>(sizeof(BITMAPFILEHEADER) +
                                                         sizeof(BITMAPINFOHEADER) +
                                                         rowBytes * height),
                                      0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
        const std::string path = std::string(folder) + "\\" + name + ".bmp";
        FILE* file = std::fopen(path.c_str(), "wb");
        REQUIRE(file);
        std::fwrite(&header, sizeof header, 1, file);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, file);
        std::fwrite(bits, rowBytes * height, 1, file);
        std::fclose(file);
        // The bitmap must leave the device context before it can be deleted. Its deletion also
        // frees `bits`, so the file is written first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    };
    save(color.frame.m_hWnd, "color_page");
    save(font.frame.m_hWnd, "font_page");
    save(picture.frame.m_hWnd, "picture_page");
}
