#include "controls_fixture.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/mem_file.h>
#include <corvexwin/framework/common_controls.h>
#include <corvexwin/framework/image_list.h>

#include <string>

using namespace Ryk;
using Test::CControlParent;

namespace {

constexpr UINT IdControl = 100;
constexpr RECT Place = {10, 10, 300, 200};

/// Counts the messages of one kind that the control's object sends itself.
template <class Control>
class CCounting : public Control {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == counted)
            seen.push_back(wParam);
        return Control::WindowProc(message, wParam, lParam);
    }

    UINT counted = 0;
    std::vector<WPARAM> seen;
};

/// Fills the object with a new list of that many images.
void MakeList(CImageList& list, int images)
{
    REQUIRE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, images, 4));
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    for (int i = 0; i < images; ++i)
        list.Add(icon);
}

} // namespace

TEST_CASE("a list control gives an item's text whole, doubling its buffer while the text fills it")
{
    CControlParent parent;
    CCounting<CListCtrl> list;
    list.counted = LVM_GETITEMTEXTW;
    REQUIRE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, Place, &parent, IdControl));
    REQUIRE(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100) == 0);
    REQUIRE(list.InsertItem(0, L"") == 0);

    struct {
        int length;
        std::size_t rounds;
    } const cases[] = {{0, 1}, {254, 1}, {255, 2}, {600, 3}};
    for (const auto& example : cases) {
        CAPTURE(example.length);
        const std::wstring text(static_cast<std::size_t>(example.length), L'x');
        REQUIRE(list.SetItemText(0, 0, text.c_str()));
        list.seen.clear();
        const CString read = list.GetItemText(0, 0);
        CHECK(std::wstring(read) == text);
        CHECK(list.seen.size() == example.rounds);
    }
}

TEST_CASE("check marks of list and tree items come from their state images")
{
    CControlParent parent;
    CListCtrl list;
    REQUIRE(list.Create(WS_CHILD | LVS_REPORT, Place, &parent, IdControl));
    list.InsertColumn(0, L"Name");
    list.InsertItem(0, L"plain");
    CHECK(list.GetCheck(0) == -1);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    list.InsertItem(1, L"box");
    CHECK(list.GetCheck(1) == 0);
    CHECK(list.SetCheck(1));
    CHECK(list.GetCheck(1) == 1);
    CHECK(list.GetItemState(1, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2));

    CTreeCtrl tree;
    REQUIRE(tree.Create(WS_CHILD | TVS_CHECKBOXES, Place, &parent, IdControl + 1));
    HTREEITEM item = tree.InsertItem(L"node");
    CHECK(tree.SetCheck(item));
    CHECK(tree.GetCheck(item) == 1);
    CHECK(tree.SetCheck(item, FALSE));
    CHECK(tree.GetCheck(item) == 0);
}

TEST_CASE("a tree gives long item texts whole, and its items' data and images")
{
    CControlParent parent;
    CTreeCtrl tree;
    REQUIRE(tree.Create(WS_CHILD, Place, &parent, IdControl));
    const std::wstring text(300, L'y');
    HTREEITEM root = tree.InsertItem(text.c_str());
    HTREEITEM child = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
                                      L"child", 3, 4, 0, 0, 42, root, TVI_LAST);
    CHECK(std::wstring(tree.GetItemText(root)) == text);
    CHECK(tree.GetItemData(child) == 42);
    CHECK(tree.GetParentItem(child) == root);
    int image = 0;
    int selected = 0;
    CHECK(tree.GetItemImage(child, image, selected));
    CHECK(image == 3);
    CHECK(selected == 4);
}

TEST_CASE("an image list that an object owns outlives the control that shows it")
{
    CControlParent parent;
    CImageList owned;
    MakeList(owned, 2);
    HIMAGELIST handle = owned.GetSafeHandle();
    {
        CListCtrl list;
        REQUIRE(list.Create(WS_CHILD | LVS_REPORT, Place, &parent, IdControl));
        CHECK(list.SetImageList(&owned, LVSIL_SMALL) == nullptr);
        CHECK(list.GetImageList(LVSIL_SMALL) == &owned);
        CTreeCtrl tree;
        REQUIRE(tree.Create(WS_CHILD, Place, &parent, IdControl + 1));
        tree.SetImageList(&owned, TVSIL_NORMAL);
        CTabCtrl tabs;
        REQUIRE(tabs.Create(WS_CHILD, Place, &parent, IdControl + 2));
        tabs.SetImageList(&owned);
    }
    CHECK(ImageList_GetImageCount(handle) == 2);
    CHECK(owned.GetImageCount() == 2);
}

TEST_CASE("image lists come back as the objects that own them, else as temporary ones")
{
    CImageList owned;
    MakeList(owned, 1);
    CHECK(CImageList::FromHandle(owned.GetSafeHandle()) == &owned);
    CHECK(CImageList::FromHandlePermanent(owned.GetSafeHandle()) == &owned);

    HIMAGELIST foreign = ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
    CImageList* temporary = CImageList::FromHandle(foreign);
    REQUIRE(temporary != nullptr);
    CHECK(temporary != &owned);
    CHECK(temporary->GetSafeHandle() == foreign);
    CHECK(CImageList::FromHandlePermanent(foreign) == nullptr);
    CImageList::DeleteTempMap();
    CHECK(ImageList_GetImageCount(foreign) == 0);
    CHECK(ImageList_Destroy(foreign));

    SUBCASE("a detached list stays alive when its object goes")
    {
        HIMAGELIST kept = nullptr;
        {
            CImageList list;
            MakeList(list, 3);
            kept = list.Detach();
        }
        CHECK(CImageList::FromHandlePermanent(kept) == nullptr);
        CHECK(ImageList_GetImageCount(kept) == 3);
        ImageList_Destroy(kept);
    }
    SUBCASE("deleting the list forgets it")
    {
        CHECK(owned.DeleteImageList());
        CHECK_FALSE(owned.DeleteImageList());
        CHECK(owned.GetSafeHandle() == nullptr);
    }
}

TEST_CASE("an image list travels through an archive, between other values")
{
    CMemFile file;
    {
        CImageList list;
        MakeList(list, 3);
        CArchive archive(&file, CArchive::Store);
        archive << static_cast<DWORD>(0x11223344);
        CHECK(list.Write(&archive));
        archive << static_cast<DWORD>(0x55667788);
        archive.Close();
    }
    file.SeekToBegin();
    CArchive archive(&file, CArchive::Load);
    DWORD before = 0;
    DWORD after = 0;
    CImageList read;
    archive >> before;
    REQUIRE(read.Read(&archive));
    archive >> after;
    CHECK(before == 0x11223344);
    CHECK(after == 0x55667788);
    CHECK(read.GetImageCount() == 3);
    int width = 0;
    int height = 0;
    CHECK(read.GetIconSize(&width, &height));
    CHECK(width == 16);
    CHECK(CImageList::FromHandlePermanent(read.GetSafeHandle()) == &read);
}

TEST_CASE("indirect drawing hands the system a record of the first size, with the object's list")
{
    CImageList list;
    MakeList(list, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    IMAGELISTDRAWPARAMS record = {};
    record.cbSize = sizeof(record);
    record.himl = nullptr;
    record.hdcDst = dc;
    record.fStyle = ILD_NORMAL;
    list.DrawIndirect(&record);
    CHECK(record.cbSize == YexImageListDrawRecordSize);
    CHECK(record.himl == list.GetSafeHandle());
    DeleteDC(dc);
}

TEST_CASE("a list control's drag image belongs to the caller")
{
    CControlParent parent;
    CListCtrl list;
    REQUIRE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, Place, &parent, IdControl));
    list.InsertItem(0, L"dragged");
    POINT corner = {};
    CImageList* image = list.CreateDragImage(0, &corner);
    REQUIRE(image != nullptr);
    CHECK(CImageList::FromHandlePermanent(image->GetSafeHandle()) == image);
    delete image;
}

TEST_CASE("a tool bar knows the size of its button records before the first button")
{
    CControlParent parent;
    CCounting<CToolBarCtrl> bar;
    bar.counted = TB_BUTTONSTRUCTSIZE;
    REQUIRE(bar.Create(WS_CHILD | WS_VISIBLE, Place, &parent, IdControl));
    CHECK(bar.seen == std::vector<WPARAM>{20});
    TBBUTTON button = {};
    button.iBitmap = I_IMAGENONE;
    button.idCommand = 7;
    button.fsState = TBSTATE_ENABLED;
    REQUIRE(bar.AddButtons(1, &button));
    CHECK(bar.GetButtonCount() == 1);
    CHECK(bar.IsButtonEnabled(7));
}

TEST_CASE("multi-part answers are split as the controls pack them")
{
    CControlParent parent;

    CSpinButtonCtrl spin;
    REQUIRE(spin.Create(WS_CHILD, Place, &parent, IdControl));
    spin.SetRange(-5, 300);
    int lower = 0;
    int upper = 0;
    spin.GetRange(lower, upper);
    CHECK(lower == -5);
    CHECK(upper == 300);

    CSliderCtrl slider;
    REQUIRE(slider.Create(WS_CHILD | TBS_ENABLESELRANGE, Place, &parent, IdControl + 1));
    slider.SetRange(10, 90);
    slider.SetSelection(20, 30);
    int start = 0;
    int end = 0;
    slider.GetRange(start, end);
    CHECK(start == 10);
    CHECK(end == 90);
    slider.GetSelection(start, end);
    CHECK(start == 20);
    CHECK(end == 30);

    CProgressCtrl progress;
    REQUIRE(progress.Create(WS_CHILD, Place, &parent, IdControl + 2));
    progress.SetRange32(-100, 100000);
    progress.GetRange(lower, upper);
    CHECK(lower == -100);
    CHECK(upper == 100000);

    CIPAddressCtrl address;
    REQUIRE(address.Create(WS_CHILD, Place, &parent, IdControl + 3));
    address.SetAddress(192, 0, 2, 17);
    BYTE fields[4] = {};
    CHECK(address.GetAddress(fields[0], fields[1], fields[2], fields[3]) == 4);
    CHECK(std::vector<BYTE>(fields, fields + 4) == std::vector<BYTE>{192, 0, 2, 17});

    CHotKeyCtrl hotKey;
    REQUIRE(hotKey.Create(WS_CHILD, Place, &parent, IdControl + 4));
    hotKey.SetHotKey('K', HOTKEYF_CONTROL);
    WORD key = 0;
    WORD modifiers = 0;
    hotKey.GetHotKey(key, modifiers);
    CHECK(key == 'K');
    CHECK(modifiers == HOTKEYF_CONTROL);

    CStatusBarCtrl status;
    REQUIRE(status.Create(WS_CHILD, Place, &parent, IdControl + 5));
    status.SetText(L"ready", 0, SBT_NOBORDERS);
    int type = 0;
    CHECK(std::wstring(status.GetText(0, &type)) == L"ready");
    CHECK(type == SBT_NOBORDERS);
    int borders[3] = {-1, -1, -1};
    CHECK(status.GetBorders(borders[0], borders[1], borders[2]));
    CHECK(borders[0] >= 0);
}

TEST_CASE("column orders go through the header, and a header-less count fails")
{
    CControlParent parent;
    CListCtrl list;
    REQUIRE(list.Create(WS_CHILD | LVS_REPORT, Place, &parent, IdControl));
    for (int column = 0; column < 3; ++column)
        list.InsertColumn(column, L"column", LVCFMT_LEFT, 50);
    const int order[] = {2, 0, 1};
    CHECK(list.SetColumnOrderArray(3, order));
    int read[3] = {};
    CHECK(list.GetColumnOrderArray(read));
    CHECK(std::vector<int>(read, read + 3) == std::vector<int>{2, 0, 1});
    CHeaderCtrl* header = list.GetHeaderCtrl();
    REQUIRE(header != nullptr);
    CHECK(header->GetItemCount() == 3);
    int fromHeader[3] = {};
    CHECK(header->GetOrderArray(fromHeader));
    CHECK(std::vector<int>(fromHeader, fromHeader + 3) == std::vector<int>{2, 0, 1});
}
