/*
 * Tests dialogs whose templates contain ActiveX control items, from the splitting of the template
 * to the data exchange with the running control. The first test drives COccManager directly; the
 * others go through the ControlDialogs fixture, which registers the hosted control and enables
 * control hosting before a dialog is created. A test builds a template and matching initialisation
 * data, creates the dialog from both, and then looks at the outcome from two sides: the
 * container's site for the control, and the control object itself through CHostedControl::s_pLast.
 */
#include "dialog_builder.h"
#include "hosted_control.h"

#include <corvexwin/framework/dialog.h>

#include <support/faults.h>

#include <cstdlib>

using namespace Ryk;
using namespace Test;

namespace {

// Must equal the base that BuildTemplate adds to the ids of extended items, which
// dialog_builder.cpp keeps to itself.
constexpr DWORD ExtendedHelpBase = 700;

class CControlDialog : public CDialog {
    YEX_RUNTIME_CLASS(CControlDialog, CDialog)

public:
    CString m_strCaption = L"Caption";
    /// Read back only; never written into the control.
    CString m_strReadBack = L"Not written";

protected:
    // Both members are exchanged with the same property, so reading the dialog gives them the same
    // text, while writing to it may only use m_strCaption.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_OleCtlText(exchange, IdControl, DISPID_CAPTION, m_strCaption);
        DDX_OleCtlTextRO(exchange, IdControl, DISPID_CAPTION, m_strReadBack);
    }
};

/// The hosted control is registered and the module hosts controls.
struct ControlDialogs : CNonCopyable {
    ControlDialogs() { YexEnableControlContainer(); }

    // Get() points into an aligned copy that the block itself holds, so both blocks have to
    // outlive this call. Temporaries in the caller's expression do.
    BOOL Create(const Block& dialogTemplate, const Block& init)
    {
        return dialog.CreateIndirect(static_cast<const DLGTEMPLATE*>(dialogTemplate.Get()), nullptr,
                                     init.Get());
    }

    // The container is used unchecked, so call this only after Create has succeeded. The site
    // itself may be missing, which callers check where it matters.
    COleControlSite* Site() { return dialog.GetControlContainer()->FindItem(IdControl); }

    // Members are destroyed in reverse order, so the dialog goes before the registration and the
    // ApplicationOle object that it relies on.
    ApplicationOle ole;
    RegisteredControl registered;
    std::wstring controlClass = ControlClassText();
    CControlDialog dialog;
};

} // namespace

TEST_CASE("the split takes the control items out of a template and lists them in order")
{
    // FourItems keeps only a pointer to this text, so the string has to live until BuildTemplate
    // has copied it into the block.
    const std::wstring controlClass = ControlClassText();
    for (const bool extended : {false, true}) {
        CAPTURE(extended);
        const Block source = BuildTemplate(FourItems(controlClass), extended);
        const auto* sourceTemplate = static_cast<const DLGTEMPLATE*>(source.Get());
        COccManager manager;
        YEX_CONTROL_DIALOG_INFO info;
        const DLGTEMPLATE* made = manager.PreCreateDialog(&info, sourceTemplate);
        REQUIRE(info.m_pNewTemplate);
        CHECK(made == info.m_pNewTemplate);
        // The list has one entry for each item of the source template, null for an ordinary item
        // and set for a control, then the end marker. The control is the third of four items,
        // hence index 2 and the marker at index 4.
        const BYTE* const* items = info.m_ppOleDlgItems;
        CHECK(items[0] == nullptr);
        CHECK(items[1] == nullptr);
        CHECK(items[2] != nullptr);
        CHECK(items[3] == nullptr);
        CHECK(items[4] == DialogItemsEnd);

        // The reduced template is the source without the control: the same header, then A, B
        // and D.
        const Block reduced =
            BuildTemplate({{nullptr, IdA}, {nullptr, IdB}, {nullptr, IdD}}, extended);
        // GlobalSize may report more than was asked for, so this is only a lower bound; it also
        // keeps the memcmp below inside the allocation.
        REQUIRE(GlobalSize(info.m_pNewTemplate) >= reduced.Size());
        CHECK(std::memcmp(info.m_pNewTemplate, reduced.Get(), reduced.Size()) == 0);
        manager.PostCreateDialog(&info);
        CHECK(info.m_pNewTemplate == nullptr);
        CHECK(info.m_ppOleDlgItems == nullptr);
    }

    const Block plain = BuildTemplate({{nullptr, IdA}, {nullptr, IdB}});
    const auto* plainTemplate = static_cast<const DLGTEMPLATE*>(plain.Get());
    COccManager manager;
    YEX_CONTROL_DIALOG_INFO info;
    // Without control items the source template itself comes back and nothing is allocated for a
    // new one. The item list still exists but holds only the end marker, not an entry for each
    // button.
    CHECK(manager.PreCreateDialog(&info, plainTemplate) == plainTemplate);
    CHECK(info.m_pNewTemplate == nullptr);
    CHECK(info.m_ppOleDlgItems[0] == DialogItemsEnd);
    manager.PostCreateDialog(&info);
}

TEST_CASE("a dialog creates its control between its items, loads its state and exchanges a text")
{
    ControlDialogs dialogs;
    // The first record belongs to button A and is no control record; the control has to get its
    // own state although another record comes before it.
    const Block init = BuildInitData(
        {{IdA, LB_ADDSTRING, {'x', 0}}, {IdControl, WM_YEX_CTL_LOADSTREAM, StateData({1, 2, 3})}});
    REQUIRE(dialogs.Create(BuildTemplate(FourItems(dialogs.controlClass)), init));
    COleControlSite* site = dialogs.Site();
    REQUIRE(site);
    CHostedControl* control = CHostedControl::s_pLast;
    CHECK(control->loadedBy == "memory");
    CHECK(control->loaded == Bytes{1, 2, 3});
    CHECK(site->m_nId == IdControl);

    HWND dialog = dialogs.dialog.m_hWnd;
    std::vector<HWND> order;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    // The control was taken out of the template, so its window has to be put back at its place in
    // the z-order, between B and D, and not at the end.
    CHECK(order == std::vector<HWND>{GetDlgItem(dialog, IdA), GetDlgItem(dialog, IdB), site->m_hWnd,
                                     GetDlgItem(dialog, IdD)});
    CHECK(control->freezes == std::vector<BOOL>{TRUE, FALSE});

    CHECK(control->m_caption == L"Caption");
    control->m_caption = L"Edited";
    CHECK(dialogs.dialog.UpdateData(TRUE));
    CHECK(dialogs.dialog.m_strCaption == L"Edited");
    CHECK(dialogs.dialog.m_strReadBack == L"Edited");
    dialogs.dialog.DestroyWindow();
}

TEST_CASE("a control in a dialog gets the dialog's font as its ambient font")
{
    ControlDialogs dialogs;
    // Larger and bolder than the system's dialog font, which a container falls back on.
    const TemplateFont large{14, L"Tahoma", FW_BOLD};
    const Block init = BuildInitData({{IdControl, WM_YEX_CTL_INITNEW, {}}});
    // The template has to be extended, since BuildTemplate leaves the weight out of a plain one
    // and the bold check below would have nothing to test.
    REQUIRE(dialogs.Create(BuildTemplate(FourItems(dialogs.controlClass), true, large), init));
    LOGFONTW dialogFont{};
    const auto dialogHandle = reinterpret_cast<HGDIOBJ>(dialogs.dialog.SendMessage(WM_GETFONT));
    REQUIRE(GetObjectW(dialogHandle, sizeof(dialogFont), &dialogFont));
    // The font object names the face that the system gave it, which may stand in for the one asked.
    const HDC screen = GetDC(dialogs.dialog.m_hWnd);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    const HGDIOBJ previous = SelectObject(screen, dialogHandle);
    wchar_t dialogFace[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, dialogFace);
    // The dialog's font has to be out of the DC before the DC is released.
    SelectObject(screen, previous);
    ReleaseDC(dialogs.dialog.m_hWnd, screen);

    CInterfacePtr<IFontDisp> ambient(CHostedControl::s_pLast->AmbientFont());
    CInterfacePtr<IFont> font;
    REQUIRE(font.QueryFrom(ambient.Get(), IID_IFont) == S_OK);
    BSTR name = nullptr;
    REQUIRE(font->get_Name(&name) == S_OK);
    CHECK(std::wstring(name) == dialogFace);
    SysFreeString(name);
    CY size{};
    REQUIRE(font->get_Size(&size) == S_OK);
    // Points in units of 1/10000, from the dialog font's height in pixels.
    constexpr LONGLONG UnitsPerInch = 720000;
    // The height is negative when it means character height, hence the abs. At 96 pixels per inch
    // a height of -19 gives 19 * 720000 / 96 = 142500, or 14.25 points, well above the 120000 of
    // twelve points.
    CHECK(size.int64 == std::abs(dialogFont.lfHeight) * UnitsPerInch / pixelsPerInch);
    // The dialog did get the large font.
    constexpr LONGLONG TwelvePoints = 12 * UnitsPerInch / 72;
    CHECK(size.int64 > TwelvePoints);
    BOOL bold = FALSE;
    REQUIRE(font->get_Bold(&bold) == S_OK);
    CHECK(bold);
    dialogs.dialog.DestroyWindow();
}

TEST_CASE("dialog control records: starting new, help ids of extended templates, and too many")
{
    SUBCASE("a control record without state starts the control new")
    {
        ControlDialogs dialogs;
        const Block init = BuildInitData({{IdControl, WM_YEX_CTL_INITNEW, {}}});
        REQUIRE(dialogs.Create(BuildTemplate(FourItems(dialogs.controlClass), true), init));
        CHECK(CHostedControl::s_pLast->loadedBy == "new");
        // The help id 700 + 1003 = 1703 stands in the item that was cut from the template, so it
        // has to be carried over to the control's window.
        CHECK(GetWindowContextHelpId(dialogs.Site()->m_hWnd) == ExtendedHelpBase + IdControl);
        dialogs.dialog.DestroyWindow();
    }
    SUBCASE("a control record more than the template's control items fails the dialog")
    {
        ControlDialogs dialogs;
        // The second record has the id of button D, which is no control, so two control records
        // meet a template with one control item.
        const Block init = BuildInitData({{IdControl, WM_YEX_CTL_LOADSTREAM, StateData({})},
                                          {IdControl + 1, WM_YEX_CTL_LOADSTREAM, StateData({})}});
        CHECK_FALSE(dialogs.Create(BuildTemplate(FourItems(dialogs.controlClass)), init));
        CHECK(dialogs.dialog.m_hWnd == nullptr);
    }
    SUBCASE("a control class that names no class fails the dialog")
    {
        ControlDialogs dialogs;
        // The text has the form of a CLSID, so it is the class that cannot be found and not the
        // text that cannot be read.
        const std::wstring unknown = L"{00000000-1111-2222-3333-444444444444}";
        const Block init = BuildInitData({{IdControl, WM_YEX_CTL_INITNEW, {}}});
        CHECK_FALSE(dialogs.Create(BuildTemplate({{unknown.c_str(), IdControl}}), init));
    }
}

TEST_CASE("a bound control record keeps its bindings, and a source id of no control is skipped")
{
    ControlDialogs dialogs;
    // No item of the template has this id, so the sources that name it cannot be resolved.
    constexpr WORD NoSuchSource = 99;
    const Block init = BuildInitData(
        {{IdControl, WM_YEX_CTL_LOADSTREAM_BOUND,
          BoundData(NoSuchSource, DISPID_CAPTION, "Name", {{10, NoSuchSource}, {11, 0}}, {4})}});
    REQUIRE(dialogs.Create(BuildTemplate(FourItems(dialogs.controlClass)), init));
    COleControlSite* site = dialogs.Site();
    REQUIRE(site);
    CHECK(CHostedControl::s_pLast->loaded == Bytes{4});
    CHECK(site->m_strDataField == L"Name");
    CHECK(site->m_defaultDispid == DISPID_CAPTION);
    CHECK(site->m_defaultType == VT_BSTR);
    CHECK(site->m_nDefaultSourceId == 0);
    CHECK(site->m_pDefaultSource == nullptr);
    std::vector<DISPID> bound;
    // The bindings come out in the reverse of their order in the record: 10 and 11 were written,
    // 11 and 10 are found. Both stay in the list without a source site, one for the unknown source
    // 99 and one for source 0.
    for (YEX_BOUND_PROPERTY* binding = site->m_pBindings; binding; binding = binding->GetNext()) {
        bound.push_back(binding->m_dispid);
        CHECK(binding->m_pClientSite == site);
        CHECK(binding->m_pDSCSite == nullptr);
    }
    CHECK(bound == std::vector<DISPID>{11, 10});
    dialogs.dialog.DestroyWindow();
}

TEST_CASE("altered data of a bound control record creates the control or fails the dialog")
{
    ControlDialogs dialogs;
    // Unlike the test above, the sources here are ids of real items, so that altered copies start
    // from data whose references exist.
    const Bytes valid =
        BoundData(IdA, DISPID_CAPTION, "Name", {{10, IdB}, {11, 0}}, {1, 2, 3, 4, 5, 6});
    const Block dialogTemplate = BuildTemplate(FourItems(dialogs.controlClass));
    int created = 0;
    int refused = 0;
    Test::LoadMutations(valid, 300, [&](const Bytes& data) {
        // Each altered copy gets a dialog of its own, so that nothing left by one attempt can
        // affect the next; the fixture's own dialog is not used.
        CControlDialog dialog;
        const Block init = BuildInitData({{IdControl, WM_YEX_CTL_LOADSTREAM_BOUND, data}});
        if (dialog.CreateIndirect(static_cast<const DLGTEMPLATE*>(dialogTemplate.Get()), nullptr,
                                  init.Get())) {
            ++created;
            CHECK(dialog.GetControlContainer()->FindItem(IdControl) != nullptr);
            dialog.DestroyWindow();
        } else {
            ++refused;
        }
    });
    // Both outcomes have to occur, or the alterations would have exercised just one of the two
    // branches.
    CHECK(created > 0);
    CHECK(refused > 0);
}
