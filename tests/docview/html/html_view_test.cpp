#include "browser_standin.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview.h>
#include <corvexwin/ole.h>

using namespace Ryk;
using namespace Test;

namespace {

constexpr UINT IdStatusResource = 2110;

class CRecordingHtmlView : public CHtmlView {
    YEX_RUNTIME_CLASS(CRecordingHtmlView, CHtmlView)

public:
    void OnBeforeNavigate2(const CString& url, DWORD /*flags*/, const CString& /*targetFrame*/,
                           CByteArray& postData, const CString& headers, BOOL* cancel) override
    {
        lastUrl = url;
        lastHeaders = headers;
        // Without post data the range is empty, so the bytes of an earlier navigation do not
        // linger.
        posted.assign(postData.GetData(), postData.GetData() + postData.GetSize());
        // Find gives -1 for no match, and 0 is a match at the start. For other URLs the flag stays
        // as the caller set it.
        if (url.Find(L"blocked") >= 0)
            *cancel = TRUE;
    }

    CString lastUrl;
    CString lastHeaders;
    Bytes posted;
};

/// A frame with a status bar and the HTML view, over the stand-in browser.
struct HtmlFrame : CNonCopyable {
    HtmlFrame() : frame(new CFrameWnd), view(new CRecordingHtmlView)
    {
        const Cvx::CRect rect(20, 20, 520, 420);
        REQUIRE(frame->Create(nullptr, L"Html", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
        REQUIRE(statusBar.Create(frame));
        // One pane, with the id 0; the status text is read back from it by its index, also 0.
        const UINT indicators[] = {0};
        REQUIRE(statusBar.SetIndicators(indicators, 1));
        Cvx::CRect client;
        frame->GetClientRect(&client);
        YEX_CREATE_CONTEXT context;
        // Kept as a result and not required here, since the system's browser may refuse to be
        // made. When it is FALSE the view has deleted itself, and the view pointer must not be
        // used.
        created = view->Create(nullptr, L"Browser", WS_CHILD | WS_VISIBLE, client, frame,
                               YEX_WND_FIRST_PANE, &context);
        frame->RecalcLayout();
    }
    // Runs before the members are destroyed, so the status bar object still exists while its
    // window goes.
    ~HtmlFrame() { frame->DestroyWindow(); }

    COleControlSite* Site() { return view->m_wndBrowser.GetControlSite(); }

    /// The browser fires an event at the view's site.
    HRESULT Fire(DISPID event, std::vector<VARIANT> arguments)
    {
        // The arguments are positional, with none named. The VARIANTs are copied bit by bit into
        // the vector, so strings and arrays still belong to the caller, and nothing is freed here.
        DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
        IDispatch* sink = &Site()->m_xEventSink;
        return sink->Invoke(event, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                            nullptr);
    }

    CFrameWnd* frame;
    CRecordingHtmlView* view;
    CStatusBar statusBar;
    BOOL created = FALSE;
};

/// Registers the stand-in before the frame makes the browser.
struct StandInFrame {
    // Members are built from top to bottom and destroyed in reverse, so the window and its browser
    // are gone before the registration ends, and OLE comes last.
    ApplicationOle ole;
    RegisteredBrowser registered;
    HtmlFrame html;
};

/// The system's own browser control.
struct SystemFrame {
    ApplicationOle ole;
    HtmlFrame html;
};

// Wraps the string without copying it. It must be freed once, either through the VARIANT or
// through the BSTR.
VARIANT Text(BSTR text)
{
    VARIANT value;
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = text;
    return value;
}

// Points to the caller's VARIANT, which has to outlive the call that receives the reference.
// Clearing is done on the referred one.
VARIANT Reference(VARIANT* referred)
{
    VARIANT value;
    V_VT(&value) = VT_VARIANT | VT_BYREF;
    V_VARIANTREF(&value) = referred;
    return value;
}

} // namespace

TEST_CASE("the HTML view hosts the browser and goes to a resource of its module")
{
    StandInFrame standIn;
    HtmlFrame& html = standIn.html;
    REQUIRE(html.created);
    REQUIRE(html.view->m_pBrowserApp);
    CBrowserStandIn* browser = CBrowserStandIn::s_pLastBrowser;
    REQUIRE(browser);

    wchar_t module[MAX_PATH] = {};
    // The expected URLs hold the path of the module that the resources come from, so it is asked
    // for at run time.
    GetModuleFileNameW(YexGetModuleState()->m_hResources, module, MAX_PATH);
    CHECK(html.view->LoadFromResource(IdStatusResource));
    CHECK(html.view->LoadFromResource(L"page.htm"));
    html.view->Navigate(L"http://example/form", 0, nullptr, nullptr, "abc", 3);
    // Stops the case if a call is missing, as the entries are read by index below.
    REQUIRE(browser->navigations.size() == 3);
    CHECK(browser->navigations[0].first == std::wstring(L"res://") + module + L"/2110");
    CHECK(browser->navigations[0].second == -1);
    CHECK(browser->navigations[1].first == std::wstring(L"res://") + module + L"/page.htm");
    // The length passed to Navigate comes back from the array's bounds: "abc" is 3 bytes.
    CHECK(browser->navigations[2].second == 3);
    CHECK(html.view->GetLocationURL() == CString(L"http://example/form"));

    // Nothing is loaded, so printing has no document to print.
    html.view->OnFilePrint();
}

TEST_CASE("the browser's status text reaches the frame's status bar")
{
    StandInFrame standIn;
    HtmlFrame& html = standIn.html;
    REQUIRE(html.created);
    BSTR text = SysAllocString(L"Loading the page");
    CHECK(html.Fire(102, {Text(text)}) == S_OK);
    // The sink has only borrowed the string, so the case frees it after the event.
    SysFreeString(text);
    CHECK(html.statusBar.GetPaneText(0) == CString(L"Loading the page"));
}

TEST_CASE("before a navigation the view gets the post data, and may cancel it")
{
    StandInFrame standIn;
    HtmlFrame& html = standIn.html;
    REQUIRE(html.created);
    // Fires one event with a full set of arguments and returns the cancel flag. It takes over the
    // post data and clears it at the end, so a caller must hand over an array that nobody else
    // will free.
    const auto navigate = [&](const wchar_t* address, VARIANT post) {
        VARIANT url = Text(SysAllocString(address));
        VARIANT flags{};
        V_VT(&flags) = VT_I4;
        VARIANT target = Text(SysAllocString(L""));
        VARIANT headers = Text(SysAllocString(L"X-Test: 1"));
        VARIANT_BOOL cancel = VARIANT_FALSE;
        VARIANT cancelArgument{};
        V_VT(&cancelArgument) = VT_BOOL | VT_BYREF;
        // The sink writes its answer through this reference into the local flag.
        V_BOOLREF(&cancelArgument) = &cancel;
        VARIANT dispatch{};
        V_VT(&dispatch) = VT_DISPATCH;
        // Arguments come last first.
        CHECK(html.Fire(250, {cancelArgument, Reference(&headers), Reference(&post),
                              Reference(&target), Reference(&flags), Reference(&url), dispatch}) ==
              S_OK);
        VariantClear(&url);
        VariantClear(&target);
        VariantClear(&headers);
        VariantClear(&post);
        return cancel;
    };

    COleSafeArrayValue bytes;
    const BYTE data[] = {1, 2, 3};
    bytes.CreateVector(VT_UI1, 3, data);
    // Detach gives up the array, so that bytes does not free it a second time after navigate has
    // cleared it.
    CHECK(navigate(L"http://example/post", bytes.Detach()) == VARIANT_FALSE);
    CHECK(html.view->lastUrl == CString(L"http://example/post"));
    CHECK(html.view->lastHeaders == CString(L"X-Test: 1"));
    CHECK(html.view->posted == Bytes{1, 2, 3});

    // The handler sets a BOOL of 1, while the event must hand back VARIANT_TRUE, which is -1. With
    // an empty VARIANT as post data, the three bytes of the first navigation must be gone too.
    CHECK(navigate(L"http://example/blocked", VARIANT{}) == VARIANT_TRUE);
    CHECK(html.view->posted.empty());
}

TEST_CASE("a browser property is read as text, also when it holds a number")
{
    StandInFrame standIn;
    HtmlFrame& html = standIn.html;
    REQUIRE(html.created);
    // Stored as a number, so reading it as text needs a conversion; the name below is a string
    // already.
    html.view->PutProperty(L"count", COleVariantValue(42L));
    html.view->PutProperty(L"name", COleVariantValue(L"gauge"));
    CString text;
    CHECK(html.view->GetProperty(L"count", text));
    CHECK(text == CString(L"42"));
    CHECK(html.view->GetProperty(L"name", text));
    CHECK(text == CString(L"gauge"));
    CHECK_FALSE(html.view->GetProperty(L"missing", text));
}

TEST_CASE("the system's browser control is hosted as far as it goes without an engine")
{
    SystemFrame system;
    HtmlFrame& html = system.html;
    // What the system's browser gives is reported, not prescribed: without an engine it may
    // refuse to be made at all, and then the view is not made either.
    MESSAGE("the system's browser " << std::string(html.created ? "was" : "was not") << " created");
    // A view that could not be made has deleted itself.
    if (!html.created)
        return;
    CHECK(html.view->m_pBrowserApp != nullptr);
    html.view->Navigate(L"about:blank");
    const CString location = html.view->GetLocationURL();
    // The test message is built from narrow text, so the location is converted to UTF-8. It is
    // reported and not checked.
    char narrow[MAX_PATH] = {};
    WideCharToMultiByte(CP_UTF8, 0, location, -1, narrow, MAX_PATH, nullptr, nullptr);
    MESSAGE("its location is \"" << narrow << "\"");
}
