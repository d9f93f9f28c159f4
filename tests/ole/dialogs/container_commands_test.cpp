#include "link_object.h"
#include "test_item.h"

#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/ole/links_dialog.h>
#include <corvexwin/ole/ole_document.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

// {5B2E8F12-7C1D-4A3B-8E9F-102132435465}
constexpr CLSID ChosenClass = {
    0x5b2e8f12, 0x7c1d, 0x4a3b, {0x8e, 0x9f, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65}};

/// A view that shows the one item selected, and is the thread's routing view meanwhile.
class CSelectingView : public CView {
public:
    explicit CSelectingView(const CObject* selected)
        : m_pSelected(selected), m_routing(YexGetThreadState()->m_pViewRouting, this)
    {}

    BOOL IsSelected(const CObject* item) const override { return item == m_pSelected; }
    void OnDraw(CDC* /*dc*/) override {}

private:
    const CObject* m_pSelected;
    CScopedValue<CView*> m_routing;
};

/// Records what the update handlers answer.
class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }

    int enabled = -1;
};

UINT WINAPI ConvertToChosenClass(OLEUICONVERTW* request)
{
    request->clsidNew = ChosenClass;
    return OLEUI_OK;
}

UINT WINAPI AcceptIcon(OLEUICHANGEICONW* /*request*/)
{
    return OLEUI_OK;
}

/// What the edit-links stand-in learnt from the link container: each link, and whether it is
/// the selected one.
std::vector<std::pair<DWORD, BOOL>> linksSeen;

UINT WINAPI ListLinks(OLEUIEDITLINKSW* request)
{
    IOleUILinkContainerW* container = request->lpOleUILinkContainer;
    for (DWORD link = container->GetNextLink(0); link; link = container->GetNextLink(link)) {
        BOOL selected = FALSE;
        container->GetLinkSource(link, nullptr, nullptr, nullptr, nullptr, nullptr, &selected);
        linksSeen.emplace_back(link, selected);
    }
    return OLEUI_CANCEL;
}

void OfferOnClipboard(CLIPFORMAT format)
{
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (format)
        SetClipboardData(format, GlobalAlloc(GHND, sizeof(wchar_t)));
    CloseClipboard();
}

} // namespace

TEST_CASE("the convert and change-icon commands work on the item selected in the routing view")
{
    COleDocument document;
    LinkObject object;
    object.hasCache = true;
    CTestItem item(&document, ClientItemType::Embedded, &object);

    // Without a routing view nothing is selected, and nothing runs.
    document.OnEditConvert();
    document.OnEditChangeIcon();
    CHECK(item.conversions.empty());

    const CSelectingView view(&item);
    {
        const ImportPatch patch("oledlg.dll", "OleUIConvertW", &ConvertToChosenClass);
        document.OnEditConvert();
        CHECK(item.conversions == std::vector<std::wstring>{L"convert " + GuidText(ChosenClass)});
    }
    const ImportPatch patch("oledlg.dll", "OleUIChangeIconW", &AcceptIcon);
    item.m_nDrawAspect = DVASPECT_ICON;
    document.OnEditChangeIcon();
    CHECK(item.changes ==
          std::vector<std::pair<UINT, DWORD>>{{ItemChange::Changed, DVASPECT_ICON}});

    CRecordingCmdUI request;
    document.OnUpdateEditChangeIcon(&request);
    CHECK(request.enabled == TRUE);
}

TEST_CASE("the links command lists the document's links with the selected one marked")
{
    COleDocument document;
    CTestItem embedded(&document, ClientItemType::Embedded);
    CTestItem first(&document, ClientItemType::Link);
    CTestItem second(&document, ClientItemType::Link);
    const CSelectingView view(&second);
    const ImportPatch patch("oledlg.dll", "OleUIEditLinksW", &ListLinks);
    linksSeen.clear();
    document.OnEditLinks();
    const std::vector<std::pair<DWORD, BOOL>> expected = {
        {reinterpret_cast<DWORD>(&first), FALSE},
        {reinterpret_cast<DWORD>(&second), TRUE},
    };
    CHECK(linksSeen == expected);
}

TEST_CASE("paste link is offered for any of the formats that name a link source")
{
    COleDocument document;
    CRecordingCmdUI request;
    const OleClipboardFormat formats[] = {
        OleClipboardFormat::LinkSource,
        OleClipboardFormat::FileName,
        OleClipboardFormat::FileNameW,
        OleClipboardFormat::ObjectLink,
    };
    for (const OleClipboardFormat format : formats) {
        OfferOnClipboard(YexGetOleClipboardFormat(format));
        document.OnUpdatePasteLinkMenu(&request);
        CHECK(request.enabled == TRUE);
    }
    OfferOnClipboard(CF_TEXT);
    document.OnUpdatePasteLinkMenu(&request);
    CHECK(request.enabled == FALSE);
    OfferOnClipboard(0);
}

TEST_CASE("the verb entry of a static item is disabled and left grayed")
{
    COleDocument document;
    LinkObject object;
    CTestItem item(&document, ClientItemType::Static, &object);
    const CSelectingView view(&item);

    CMenu menu;
    menu.Attach(CreateMenu());
    CMenu edit;
    edit.Attach(CreatePopupMenu());
    AppendMenuW(edit.m_hMenuHandle, MF_STRING, YEX_CMD_OLE_VERB_FIRST, L"&Object");
    AppendMenuW(menu.m_hMenuHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(edit.m_hMenuHandle),
                L"&Edit");

    CRecordingCmdUI request;
    request.m_pMenu = &edit;
    request.m_pParentMenu = &menu;
    request.m_nIndex = 0;
    request.m_nId = YEX_CMD_OLE_VERB_FIRST;
    document.OnUpdateObjectVerbMenu(&request);
    CHECK(request.enabled == FALSE);
    CHECK_FALSE(request.m_bContinueRouting);
    CHECK(GetMenuItemID(edit.m_hMenuHandle, 0) == YEX_CMD_OLE_VERB_FIRST);
    CHECK((GetMenuState(edit.m_hMenuHandle, 0, MF_BYPOSITION) & MF_GRAYED) != 0);
    edit.Detach();
    menu.DestroyMenu();
}

TEST_CASE("the edit-links entry is enabled only for a document with links")
{
    COleDocument document;
    CTestItem embedded(&document, ClientItemType::Embedded);
    CRecordingCmdUI request;
    document.OnUpdateEditLinksMenu(&request);
    CHECK(request.enabled == FALSE);

    CTestItem link(&document, ClientItemType::Link);
    document.OnUpdateEditLinksMenu(&request);
    CHECK(request.enabled == TRUE);

    // Without a selected item the change-icon entry is off, and so is a verb entry that no menu
    // holds, which lets routing go on.
    document.OnUpdateEditChangeIcon(&request);
    CHECK(request.enabled == FALSE);
    CRecordingCmdUI control;
    document.OnUpdateObjectVerbMenu(&control);
    CHECK(control.m_bContinueRouting);
    CHECK(control.enabled == -1);
}

TEST_CASE("a verb menu that cannot be made leaves a grayed entry with its text")
{
    CMenu menu;
    menu.Attach(CreatePopupMenu());
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, 100, L"&Object");
    YexOleSetEditMenu(nullptr, &menu, 0, YEX_CMD_OLE_VERB_FIRST, YEX_CMD_OLE_VERB_LAST);

    wchar_t text[32] = {};
    GetMenuStringW(menu.m_hMenuHandle, 0, text, 32, MF_BYPOSITION);
    CHECK(std::wstring(text) == L"&Object");
    CHECK(GetMenuItemID(menu.m_hMenuHandle, 0) == YEX_CMD_OLE_VERB_FIRST);
    CHECK((GetMenuState(menu.m_hMenuHandle, 0, MF_BYPOSITION) & MF_GRAYED) != 0);
    CHECK(GetMenuItemCount(menu.m_hMenuHandle) == 1);
    menu.DestroyMenu();
}
