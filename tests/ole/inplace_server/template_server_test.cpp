#include "box_ids.h"

#include <support/com_rules.h>
#include <support/com_servers.h>
#include <support/registry_entries.h>
#include <support/testing.h>

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/template_server.h>

#include <optional>
#include <string>

using namespace Ryk;

namespace {

// {3B7E9A10-54C2-4D8F-8E1A-6F2B0C9D7E31}
constexpr CLSID SketchId = {
    0x3b7e9a10, 0x54c2, 0x4d8f, {0x8e, 0x1a, 0x6f, 0x2b, 0x0c, 0x9d, 0x7e, 0x31}};
constexpr const wchar_t* SketchClassKey = L"CLSID\\{3B7E9A10-54C2-4D8F-8E1A-6F2B0C9D7E31}";

class CServedApp : public CWinApp {
public:
    CServedApp() : CWinApp(L"Served Sketch") {}
};

CServedApp application;

/// Takes the application for itself when it is new, as a document of a linking server does.
class CSketchDoc : public CDocument {
    YEX_CREATABLE_CLASS(CSketchDoc, CDocument)

public:
    BOOL OnNewDocument() override
    {
        YexSetOleUserControl(TRUE);
        return CDocument::OnNewDocument();
    }
};

class CSketchView : public CView {
    YEX_CREATABLE_CLASS(CSketchView, CView)

public:
    void OnDraw(CDC* /*dc*/) override {}
};

/// The default value of the sketch class's key or of a key below it.
std::optional<std::wstring> SketchValue(const std::wstring& below)
{
    return Test::DefaultValue(SketchClassKey + below);
}

/// A template served under the sketch class, with the given document string.
struct ServedTemplate {
    explicit ServedTemplate(const wchar_t* docStrings)
    {
        docTemplate.m_strDocStrings = docStrings;
        server.ConnectTemplate(SketchId, &docTemplate, FALSE);
    }
    ~ServedTemplate()
    {
        server.Unregister();
        if (CWnd* frame = application.m_pMainWindow)
            frame->DestroyWindow();
        application.m_pMainWindow = nullptr;
    }

    CSingleDocTemplate docTemplate{0, CSketchDoc::GetThisClass(), CFrameWnd::GetThisClass(),
                                   CSketchView::GetThisClass()};
    COleTemplateServer server;
};

constexpr const wchar_t* FullStrings =
    L"\nSketch\nSketch Drawing\nSketches (*.skt)\n.skt\nCorvex.ServedSketch\nCorvex Sketch";

} // namespace

TEST_CASE("an insertable server registers its verbs and status, and unregistering removes them")
{
    ServedTemplate served(FullStrings);
    CHECK(served.docTemplate.m_pAttachedFactory == &served.server);
    served.server.UpdateRegistry(OleAppType::InsertableEditOpen);

    CHECK(SketchValue(L"") == L"Corvex Sketch");
    CHECK(SketchValue(L"\\Verb\\0") == L"&Edit,0,2");
    CHECK(SketchValue(L"\\MiscStatus") == L"32");
    CHECK(SketchValue(L"\\AuxUserType\\2") == L"Sketch Drawing");
    CHECK(SketchValue(L"\\ProgID") == L"Corvex.ServedSketch");
    CHECK(Test::KeyExists(L"Corvex.ServedSketch\\Insertable"));

    // The application's command line sends the unregistration through the template.
    CHECK(served.docTemplate.RouteCommand(0, RouteCode::OleUnregister, nullptr, nullptr));
    CHECK_FALSE(Test::KeyExists(SketchClassKey));
    CHECK_FALSE(Test::KeyExists(L"Corvex.ServedSketch"));
}

TEST_CASE("unregistering before any registration in the run removes every kind of entry")
{
    {
        ServedTemplate first(FullStrings);
        first.server.UpdateRegistry(OleAppType::InsertableEditOpen);
    }
    ServedTemplate registering(FullStrings);
    registering.server.UpdateRegistry(OleAppType::InsertableEditOpen);
    REQUIRE(Test::KeyExists(SketchClassKey));

    ServedTemplate fresh(FullStrings);
    CHECK(fresh.server.m_nAppType == BYTE{COleObjectFactory::NoAppType});
    CHECK(fresh.server.Unregister());
    CHECK_FALSE(Test::KeyExists(SketchClassKey));
    CHECK_FALSE(Test::KeyExists(L"Corvex.ServedSketch"));
}

TEST_CASE("the type id stands in for missing names, and without it nothing is registered")
{
    {
        ServedTemplate bare(L"\nSketch\n\n\n\nCorvex.BareSketch");
        bare.server.UpdateRegistry(OleAppType::InsertableEdit);
        CHECK(SketchValue(L"") == L"Corvex.BareSketch");
        CHECK(SketchValue(L"\\AuxUserType\\2") == L"Corvex.BareSketch");
        CHECK(SketchValue(L"\\ProgID") == L"Corvex.BareSketch");
        CHECK(bare.server.Unregister());
        CHECK_FALSE(Test::KeyExists(SketchClassKey));
    }

    ServedTemplate nameless(L"\nSketch\nSketch Drawing");
    nameless.server.UpdateRegistry(OleAppType::InsertableEdit);
    CHECK_FALSE(Test::KeyExists(SketchClassKey));
    CHECK_FALSE(nameless.server.Unregister());
    CHECK_FALSE(nameless.docTemplate.RouteCommand(0, RouteCode::OleUnregister, nullptr, nullptr));
}

TEST_CASE(
    "an object made for a container is a hidden, modified document that the user does not own")
{
    ServedTemplate served(FullStrings);
    YexSetOleUserControl(FALSE);

    auto* document = dynamic_cast<CSketchDoc*>(served.server.CreateObjectInstance());
    REQUIRE(document);
    CHECK(served.docTemplate.m_pOnlyDoc == document);
    CHECK(document->IsModified());
    CHECK_FALSE(YexGetOleUserControl());
    REQUIRE(application.m_pMainWindow);
    CHECK_FALSE(application.m_pMainWindow->IsWindowVisible());
}

TEST_CASE("a server program registers at its start, and \"/Unregister\" removes its entries")
{
    const std::wstring key = Boxes::BoxClassKey;
    const auto value = [&](const wchar_t* below) {
        return Test::DefaultValue(key + below).value_or(L"(none)");
    };

    Test::RunTestProgram(L"box_server.exe", L"");
    CHECK(value(L"") == L"Corvex Box");
    CHECK(value(L"\\Verb\\0") == L"&Edit,0,2");
    CHECK(value(L"\\Verb\\1") == L"&Open,0,2");
    CHECK(value(L"\\MiscStatus") == L"32");
    CHECK(value(L"\\ProgID") == Boxes::BoxProgId);
    const std::wstring program = Test::ProgramFolder() + L"box_server.exe";
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPathNameW(program.c_str(), shortPath, MAX_PATH);
    CHECK(lstrcmpiW(value(L"\\LocalServer32").c_str(), shortPath) == 0);

    // Embedded, the program tells nobody with a message box.
    Test::RunTestProgram(L"box_server.exe", L"/Embedding /Unregister");
    CHECK_FALSE(Test::KeyExists(Boxes::BoxClassKey));
    CHECK_FALSE(Test::KeyExists(Boxes::BoxProgId));
}

TEST_CASE("the template server is a class object like any other")
{
    ServedTemplate served(FullStrings);
    Test::CheckComRules(&served.server.m_xClassFactory, {{IID_IClassFactory}, {IID_IOleObject}});
}
