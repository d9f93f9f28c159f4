/*
 * Drives property pages through IPropertyPage2 as a frame does, and checks what reaches the
 * objects, the page site and the page's window. CCaptionPage ties dialog controls to property
 * names, and CShownPage takes it through site, objects and activation, then undoes those steps in
 * its destructor. The tests type or click in the page's window, call Apply, and read the result
 * from the objects' fields, from the order of writes in m_puts, and from the statuses and keys
 * that CPageSite recorded. CTitledControl puts a real control in the object's place, and
 * CTemplatePage looks only at the prepared dialog template.
 */
#include "captioned.h"
#include "page_fixture.h"
#include "page_ids.h"

#include <support/com_rules.h>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/dialog_template.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/property_sheet.h>
#include <corvexwin/olectl/control.h>
#include <corvexwin/olectl/property_page.h>
#include <corvexwin/olectl/stock_properties.h>

using namespace Ryk;
using namespace Test;

namespace {

class CCaptionPage : public COlePropertyPage {
public:
    CCaptionPage() : COlePropertyPage(TEST_DLG_CAPTION_PAGE, TEST_STR_CAPTION_PAGE) {}

    // Each PDX line gives the property name for the control and member that the DDX line after it
    // moves. The order of the pairs is also the order of writing: the test of the refused Limit
    // counts on Count being written before it.
    void DoDataExchange(CDataExchange* exchange) override
    {
        PDX_Text(exchange, TEST_CTL_CAPTION, m_strCaption, L"Caption");
        DDX_Text(exchange, TEST_CTL_CAPTION, m_strCaption);
        PDX_Check(exchange, TEST_CTL_ENABLED, m_nEnabled, L"Enabled");
        DDX_Check(exchange, TEST_CTL_ENABLED, m_nEnabled);
        PDX_Text(exchange, TEST_CTL_COUNT, m_nCount, L"Count");
        DDX_Text(exchange, TEST_CTL_COUNT, m_nCount);
        // The group goes by its first button, and the member holds the zero-based index of the
        // chosen one: left is 0, right is 1.
        PDX_Radio(exchange, TEST_CTL_LEFT, m_nAlignment, L"Alignment");
        DDX_Radio(exchange, TEST_CTL_LEFT, m_nAlignment);
        PDX_Text(exchange, TEST_CTL_LIMIT, m_nLimit, L"Limit");
        DDX_Text(exchange, TEST_CTL_LIMIT, m_nLimit);
        // Stays behind all the pairs, so that by then every member has been exchanged with its
        // control.
        PDX_Apply(exchange);
    }

    // QuerySelf takes a reference for the caller and ReleaseSelf gives up the one from
    // construction, so the returned pointer holds the sole reference. Call it once for each page;
    // the final Release on that pointer then destroys the object.
    IPropertyPage2* Interface()
    {
        void* page = nullptr;
        QuerySelf(IID_IPropertyPage2, &page);
        ReleaseSelf();
        return static_cast<IPropertyPage2*>(page);
    }

    CString m_strCaption;
    // An int and not a bool, because a check box has a third state: 0 is clear, 1 is checked and 2
    // is indeterminate.
    int m_nEnabled = 0;
    long m_nCount = 0;
    int m_nAlignment = 0;
    long m_nLimit = 0;
};

/// A page that the frame has set up over the objects and shown.
struct CShownPage {
    explicit CShownPage(std::vector<CCaptioned*> objects)
    {
        std::vector<IUnknown*> unknowns;
        for (CCaptioned* object : objects)
            unknowns.push_back(object->Dispatch());
        Show(unknowns);
    }
    /// Shown by Show.
    CShownPage() = default;
    // Undoes Show in reverse while the frame, the site and the objects still exist. The objects
    // must outlive this struct, so tests declare them before it. The page's pointer is released
    // last, since the other calls go through it.
    ~CShownPage()
    {
        page->Deactivate();
        page->SetObjects(0, nullptr);
        page->SetPageSite(nullptr);
        page->Release();
    }

    // The site comes first, so that the page has someone to report to before it gets objects and a
    // window. An object may be anything with IUnknown, which lets the tests use controls as well
    // as CCaptioned.
    void Show(std::vector<IUnknown*> objects)
    {
        REQUIRE(page->SetPageSite(&site) == S_OK);
        REQUIRE(page->SetObjects(static_cast<ULONG>(objects.size()), objects.data()) == S_OK);
        const RECT area{0, 0, 400, 200};
        REQUIRE(page->Activate(frame.m_hWnd, &area, FALSE) == S_OK);
    }

    std::wstring Text(int id) const { return WindowText(::GetDlgItem(object->m_hWnd, id)); }
    void Type(int id, const wchar_t* text) const { SetDlgItemTextW(object->m_hWnd, id, text); }

    // The order of the members matters. The apartment is made first and destroyed last, around
    // everything that uses COM, and `page` is initialised from `object`, which must therefore
    // stand before it. `object` holds no reference of its own and is valid as long as `page` is.
    OleApartment ole;
    CFrameWindow frame;
    CPageSite site;
    CCaptionPage* object = new CCaptionPage;
    IPropertyPage2* page = object->Interface();
};

} // namespace

TEST_CASE("a page over objects that disagree shows empty values, and applies only what was edited")
{
    // The objects cover both cases: the captions and Enabled differ, while the count is 3 in both
    // and so can be shown.
    CCaptioned first(L"One");
    CCaptioned second(L"Two");
    first.m_nCount = 3;
    second.m_nCount = 3;
    second.m_bEnabled = FALSE;
    CShownPage shown({&first, &second});

    CHECK(shown.Text(TEST_CTL_CAPTION).empty());
    CHECK(shown.Text(TEST_CTL_COUNT) == L"3");
    CHECK(IsDlgButtonChecked(shown.object->m_hWnd, TEST_CTL_ENABLED) == BST_INDETERMINATE);
    CHECK(shown.page->IsPageDirty() == S_FALSE);
    // Filling the controls changes their text too, but must not count as an edit, so the site has
    // heard nothing yet.
    CHECK(shown.site.m_statuses.empty());

    shown.Type(TEST_CTL_CAPTION, L"Both");
    CHECK(shown.site.m_statuses == std::vector<DWORD>{PROPPAGESTATUS_DIRTY});
    CHECK(shown.page->IsPageDirty() == S_OK);
    CHECK(shown.page->Apply() == S_OK);
    CHECK(first.m_strCaption == L"Both");
    CHECK(second.m_strCaption == L"Both");
    // One entry for each object proves that the exchange of the whole dialog wrote the edited
    // property alone. Had the indeterminate check box been written, EnabledId would stand here as
    // well.
    CHECK(first.m_puts == std::vector<DISPID>{CaptionId});
    CHECK(second.m_puts == std::vector<DISPID>{CaptionId});
    CHECK(second.m_bEnabled == FALSE);
    CHECK(shown.page->IsPageDirty() == S_FALSE);

    // Applying again writes nothing: the page is clean and its controls are marked unchanged.
    CHECK(shown.page->Apply() == S_OK);
    CHECK(first.m_puts.size() == 1);
}

namespace {

constexpr IID IID_DTitled = {
    0x5b2d8e31, 0x6a47, 0x4c19, {0x8e, 0x0f, 0x1d, 0x62, 0x93, 0xa4, 0xb5, 0x01}};
constexpr IID IID_DTitledEvents = {
    0x5b2d8e32, 0x6a47, 0x4c19, {0x8e, 0x0f, 0x1d, 0x62, 0x93, 0xa4, 0xb5, 0x01}};

/// A control with the stock Caption and Enabled, made ready as a container makes it.
class CTitledControl : public COleControl {
    YEX_RUNTIME_CLASS(CTitledControl, COleControl)
    YEX_HAS_DISPATCH

public:
    // InitNew runs before SetText, so that the caption goes to a control that is already
    // initialised. The object starts with a reference of its own, which the test gives up with
    // ReleaseSelf.
    explicit CTitledControl(const wchar_t* caption)
    {
        InitializeIIDs(&IID_DTitled, &IID_DTitledEvents);
        CInterfacePtr<IPersistStreamInit> persist;
        persist.QueryFrom(GetOuterUnknown(), IID_IPersistStreamInit);
        REQUIRE(persist->InitNew() == S_OK);
        SetText(caption);
    }

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = CLSID_NULL;
        return S_OK;
    }
    UINT GetUserTypeNameID() override { return 0; }
    DWORD GetMiscStatus() override { return OLEMISC_ACTIVATEWHENVISIBLE; }
};

// The map lists Caption and Enabled only. The page also has lines for Count, Alignment and Limit,
// and Apply must still return S_OK over such controls.
YEX_DISPATCH_MAP(CTitledControl, StockProp::Caption(), StockProp::Enabled())

} // namespace

TEST_CASE("a page over two controls with different captions applies only the edited caption")
{
    // The controls are made before the page and released after it, so they need an apartment that
    // outlasts the one inside CShownPage.
    OleApartment ole;
    auto* first = new CTitledControl(L"One");
    auto* second = new CTitledControl(L"Two");
    second->SetEnabled(FALSE);
    {
        // The block ends the page before the controls are released, so that it lets go of them
        // while they still exist.
        CShownPage shown;
        shown.Show({first->GetOuterUnknown(), second->GetOuterUnknown()});
        CHECK(shown.Text(TEST_CTL_CAPTION).empty());
        CHECK(IsDlgButtonChecked(shown.object->m_hWnd, TEST_CTL_ENABLED) == BST_INDETERMINATE);

        shown.Type(TEST_CTL_CAPTION, L"Both");
        CHECK(shown.site.m_statuses == std::vector<DWORD>{PROPPAGESTATUS_DIRTY});
        CHECK(shown.page->Apply() == S_OK);
    }
    CHECK(first->InternalGetText() == L"Both");
    CHECK(second->InternalGetText() == L"Both");
    // The indeterminate check box was never touched, so neither control's Enabled was written.
    CHECK(first->GetEnabled());
    CHECK_FALSE(second->GetEnabled());
    first->ReleaseSelf();
    second->ReleaseSelf();
}

TEST_CASE("a value that an object refuses is shown once, fails the apply and keeps the page dirty")
{
    CCaptioned first(L"One");
    CCaptioned second(L"Two");
    CShownPage shown({&first, &second});
    // 500 lies above LargestLimit, which is 100. Limit is typed first, yet Count is written first,
    // because Apply follows the order in DoDataExchange and not that of the edits.
    shown.Type(TEST_CTL_LIMIT, L"500");
    shown.Type(TEST_CTL_COUNT, L"7");
    ExpectedBoxes boxes;
    CHECK(shown.page->Apply() == E_FAIL);
    // Two objects are selected, but a single box appears: the first refusal ends the writing.
    REQUIRE(boxes.Shown().size() == 1);
    CHECK(boxes.Shown()[0].text == L"The limit is too high.");
    CHECK(boxes.Shown()[0].caption == L"Captions");
    CHECK((boxes.Shown()[0].type & MB_ICONWARNING) == MB_ICONWARNING);
    CHECK(shown.page->IsPageDirty() == S_OK);
    // The refused text stays in the control, and the focus goes there, so that the user can
    // correct it and apply again.
    CHECK(shown.Text(TEST_CTL_LIMIT) == L"500");
    // The records before the refused one were written, the later ones not.
    CHECK(first.m_puts == std::vector<DISPID>{CountId});
    CHECK(second.m_puts == std::vector<DISPID>{CountId});
    CHECK(GetFocus() == GetDlgItem(shown.object->m_hWnd, TEST_CTL_LIMIT));
}

TEST_CASE("a property that no object knows is read and written by none")
{
    CCaptioned object(L"One");
    CShownPage shown({&object});
    // Starts at 5 so that a failed read can be seen to leave the variable alone; the later read of
    // Count sets it to 0.
    long value = 5;
    CHECK_FALSE(shown.object->GetPropertyValue(L"Missing", value));
    CHECK(value == 5);
    CHECK_FALSE(shown.object->SetPropertyValue(L"Missing", value));
    CHECK(shown.object->GetPropertyValue(L"Count", value));
    CHECK(value == 0);
    CHECK(shown.object->SetPropertyValue(L"Count", 4L));
    CHECK(object.m_nCount == 4);
}

TEST_CASE("a radio group is tracked under its first button")
{
    CCaptioned object(L"One");
    CShownPage shown({&object});
    CHECK_FALSE(shown.object->IsControlChanged(TEST_CTL_LEFT));
    // The click lands on the right button, but the change is recorded under the left one, whose id
    // stands for the whole group.
    SendDlgItemMessageW(shown.object->m_hWnd, TEST_CTL_RIGHT, BM_CLICK, 0, 0);
    CHECK(shown.object->IsControlChanged(TEST_CTL_LEFT));
    CHECK_FALSE(shown.object->IsControlChanged(TEST_CTL_RIGHT));
    CHECK(shown.page->Apply() == S_OK);
    CHECK(object.m_nAlignment == 1);
    CHECK(object.m_puts == std::vector<DISPID>{AlignmentId});
}

TEST_CASE("an object's change refills the controls, or waits until the page has applied")
{
    CCaptioned object(L"One");
    CShownPage shown({&object});
    // Setting the field tells nobody. It is ReportChange that makes the page read the property
    // again, and this refill does not make the page dirty.
    object.m_strCaption = L"Changed";
    object.ReportChange(CaptionId);
    CHECK(shown.Text(TEST_CTL_CAPTION) == L"Changed");
    CHECK(shown.page->IsPageDirty() == S_FALSE);

    SUBCASE("a change during the apply is shown after it")
    {
        shown.Type(TEST_CTL_COUNT, L"9");
        // The object reports a change of its caption while the page writes its values.
        object.m_strCaption = L"Later";
        const HWND page = shown.object->m_hWnd;
        // While m_hLockOutWindow names the page's window, the page holds back a reported change
        // instead of refilling its controls. The test sets it by hand to stand in the middle of an
        // apply, and restores it before the real Apply.
        _YEX_THREAD_STATE* state = YexGetThreadState();
        const HWND saved = state->m_hLockOutWindow;
        state->m_hLockOutWindow = page;
        object.ReportChange(CaptionId);
        state->m_hLockOutWindow = saved;
        CHECK(shown.Text(TEST_CTL_CAPTION) == L"Changed");
        CHECK(shown.page->Apply() == S_OK);
        CHECK(object.m_nCount == 9);
        // The caption control still read "Changed" during the apply, but it was not edited, so the
        // object kept "Later" and the page then caught up with it.
        CHECK(shown.Text(TEST_CTL_CAPTION) == L"Later");
    }
}

TEST_CASE("a page describes itself to the frame and keeps the COM rules")
{
    CCaptioned object(L"One");
    CShownPage shown({&object});
    PROPPAGEINFO info{};
    info.cb = sizeof info;
    REQUIRE(shown.page->GetPageInfo(&info) == S_OK);
    CHECK(std::wstring(info.pszTitle) == L"Captions");
    CHECK(info.size.cx > 0);
    CHECK(info.size.cy > 0);
    // The strings belong to the caller once GetPageInfo returns. CoTaskMemFree accepts null, so a
    // string that the page left out needs no test.
    CoTaskMemFree(info.pszTitle);
    CoTaskMemFree(info.pszDocString);
    CoTaskMemFree(info.pszHelpFile);

    // The page and its notification sink are two COM identities: each is expected to answer for
    // its own interfaces and to refuse the other's.
    CheckComRules(shown.page, {{IID_IPropertyPage, IID_IPropertyPage2}, {IID_IPropertyNotifySink}});
    CheckComRules(&shown.object->m_xPropNotifySink,
                  {{IID_IPropertyNotifySink}, {IID_IPropertyPage}});
    CHECK(shown.page->EditProperty(CaptionId) == E_NOTIMPL);
    CHECK(shown.page->Help(L"") == S_FALSE);
    // The page asks for the three-dimensional look of every kind of control.
    CHECK(SendMessageW(shown.object->m_hWnd, WM_YEX_QUERY3DCONTROLS, 0, 0) == 0xFFFF);
    MSG escape{shown.object->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    CHECK(shown.page->TranslateAccelerator(&escape) == S_FALSE);
}

TEST_CASE("Tab enters the page from the frame, and leaves it for the frame at the end")
{
    CCaptioned object(L"One");
    CShownPage shown({&object});
    // The message is addressed to the frame's window and not to a control of the page, which is
    // how the page can tell that Tab is coming in from outside.
    MSG tab{shown.frame.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    SetFocus(shown.frame.m_hWnd);
    CHECK(shown.page->TranslateAccelerator(&tab) == S_OK);
    CHECK(GetFocus() == GetDlgItem(shown.object->m_hWnd, TEST_CTL_CAPTION));
    CHECK(shown.site.m_offeredKeys.empty());

    // Inside the page Tab moves on, and only the last tab stop hands it to the frame.
    tab.hwnd = GetFocus();
    shown.page->TranslateAccelerator(&tab);
    CHECK(shown.site.m_offeredKeys.empty());
    // Limit is the last tab stop, so the site is offered the key here for the first time.
    // CPageSite answers S_FALSE, leaving the key to the page.
    SetFocus(GetDlgItem(shown.object->m_hWnd, TEST_CTL_LIMIT));
    tab.hwnd = GetFocus();
    shown.page->TranslateAccelerator(&tab);
    CHECK(shown.site.m_offeredKeys == std::vector<UINT>{VK_TAB});
}

TEST_CASE("a page refuses objects without IDispatch")
{
    OleApartment ole;
    CPageSite site;
    auto* object = new CCaptionPage;
    IPropertyPage2* page = object->Interface();
    CInterfacePtr<IStream> notDispatch;
    REQUIRE(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, notDispatch.Receive())));
    // The first object is acceptable and the second, a stream, has no IDispatch. The whole call
    // must fail and the page must keep neither, hence the count of 0.
    CCaptioned captioned(L"One");
    IUnknown* objects[] = {captioned.Dispatch(), notDispatch.Get()};
    CHECK(page->SetObjects(2, objects) == E_NOINTERFACE);
    ULONG count = 5;
    object->GetSelectedObjects(&count);
    CHECK(count == 0);
    CHECK(page->Release() == 0);
}

namespace {

/// A page of a template of its own, whose prepared template the test reads.
class CTemplatePage : public COlePropertyPage {
public:
    explicit CTemplatePage(UINT templateId) : COlePropertyPage(templateId, 0) {}

    // The template exists only after SetPageSite; before that the face is empty. The null test
    // comes first, so that a missing handle is never locked, and the unlock runs whether or not a
    // font was found. The result is a copy and needs no lock.
    std::wstring PreparedFace() const
    {
        CString face;
        WORD size = 0;
        if (!m_hDialog || !CDialogTemplateBuffer::GetFont(
                              static_cast<const DLGTEMPLATE*>(GlobalLock(m_hDialog)), face, size))
            face.Empty();
        if (m_hDialog)
            GlobalUnlock(m_hDialog);
        return static_cast<const wchar_t*>(face);
    }
    const CString& Caption() const { return m_strCaption; }
};

} // namespace

TEST_CASE("a page keeps its template's own font, and a template without one gets the sheets'")
{
    OleApartment ole;
    CPageSite site;
    CString sheetFace;
    WORD sheetSize = 0;
    REQUIRE(YexGetPropSheetFont(sheetFace, sheetSize, FALSE));
    REQUIRE_FALSE(GetSystemMetrics(SM_DBCSENABLED));
    struct Case {
        UINT templateId;
        std::wstring face;
    };
    const Case cases[] = {
        {TEST_DLG_SANS_SERIF_PAGE, L"MS Sans Serif"},
        {TEST_DLG_FONTLESS_PAGE, static_cast<const wchar_t*>(sheetFace)},
    };
    for (const Case& item : cases) {
        CAPTURE(item.templateId);
        auto* object = new CTemplatePage(item.templateId);
        void* page = nullptr;
        object->QuerySelf(IID_IPropertyPage, &page);
        object->ReleaseSelf();
        // Setting the site is enough to prepare the template, so the page is read without objects
        // or a window.
        static_cast<IPropertyPage*>(page)->SetPageSite(&site);
        CHECK(object->PreparedFace() == item.face);
        // A caption that does not load reads "(Unknown)".
        CHECK(object->Caption() == L"(Unknown)");
        static_cast<IPropertyPage*>(page)->SetPageSite(nullptr);
        static_cast<IPropertyPage*>(page)->Release();
    }
}
