// The dialogs' Help button and change-icon button, for an application that handles the help
// and object-properties commands. Its own program, because the application is the process's.
#include <support/testing.h>

#include <corvexwin/framework/message_map.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/links_dialog.h>
#include <corvexwin/ole/ole_document.h>
#include <corvexwin/resource_ids.h>

#include "../dialogs/link_object.h"
#include "../dialogs/test_item.h"

using namespace Ryk;
using namespace Test;

namespace {

wchar_t noArguments[] = L"";

class CHelpfulApplication : public CWinApp {
    YEX_DERIVED_CLASS(CHelpfulApplication, CWinApp)
    YEX_HANDLES_MESSAGES

public:
    CHelpfulApplication() : CWinApp(L"Dialog Help Tests")
    {
        YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }

    void OnHelp() {}
    void OnProperties() {}
};

YEX_MESSAGE_MAP(CHelpfulApplication, On::Command<&CHelpfulApplication::OnHelp>(YEX_CMD_HELP),
                On::Command<&CHelpfulApplication::OnProperties>(YEX_CMD_OLE_EDIT_PROPERTIES))

CHelpfulApplication application;

} // namespace

TEST_CASE("with a help handler the dialogs show Help, except on the newer shell")
{
    REQUIRE(YexHasHelpHandler());
    REQUIRE(YexOlePropertiesEnabled());
    COleDocument document;
    LinkObject object;
    CTestItem item(&document, ClientItemType::Embedded, &object);

    const CScopedValue oldShell(YexSystemData.m_bNewShell, FALSE);
    {
        COleInsertDialog insert(0);
        CHECK(insert.m_record.dwFlags == (IOF_SHOWHELP | IOF_HIDECHANGEICON));
        COleChangeIconDialog changeIcon(nullptr, 0);
        CHECK(changeIcon.m_record.dwFlags == CIF_SHOWHELP);
        COleLinksDialog links(&document);
        CHECK(links.m_record.dwFlags == ELF_SHOWHELP);
        COleConvertDialog convert(&item, 0);
        CHECK(convert.m_record.dwFlags == CF_SHOWHELPBUTTON);
    }

    YexSystemData.m_bNewShell = TRUE;
    COleInsertDialog insert(0);
    CHECK(insert.m_record.dwFlags == IOF_HIDECHANGEICON);
    COleDataReader noData;
    COlePasteSpecialDialog paste(0, &noData);
    CHECK(paste.m_record.dwFlags == (PSF_STAYONCLIPBOARDCHANGE | PSF_HIDECHANGEICON));
    // These two ask only for the handler.
    COlePropertiesDialog properties(&item);
    CHECK(properties.m_record.dwFlags == OPF_SHOWHELP);
    COleChangeSourceDialog changeSource(&item);
    CHECK(changeSource.m_record.dwFlags == CSF_SHOWHELP);
}
