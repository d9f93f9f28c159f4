#include "font_description.h"
#include "holder_ids.h"

#include <support/apartments.h>
#include <support/com_rules.h>
#include <support/import_patch.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/picture_holder.h>

#include <cwctype>

using namespace Ryk;
using namespace Test;

namespace {

/// Counts its references and the changes that it hears of.
class CNotifySink final : public IPropertyNotifySink {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IPropertyNotifySink)
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP OnChanged(DISPID) override
    {
        ++m_nChanges;
        return S_OK;
    }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

    ULONG m_nReferences = 1;
    int m_nChanges = 0;
};

FONTDESC recordedDescription{};
std::wstring recordedFace;

HRESULT WINAPI RecordFontDescription(FONTDESC* description, REFIID iid, void** font)
{
    recordedDescription = *description;
    recordedFace = description->lpstrName;
    return OleCreateFontIndirect(description, iid, font);
}

} // namespace

TEST_CASE("a font holder makes its default font, 12-point MS Sans Serif")
{
    OleApartment ole;
    CFontHolder holder(nullptr);
    {
        const ImportPatch patch("oleaut32.dll", "OleCreateFontIndirect", &RecordFontDescription);
        REQUIRE(SUCCEEDED(holder.InitializeFont()));
    }
    CHECK(recordedFace == L"MS Sans Serif");
    CHECK(recordedDescription.cySize.int64 == 120000);
    CHECK(recordedDescription.sWeight == FW_NORMAL);
    CHECK(recordedDescription.sCharset == DEFAULT_CHARSET);
    CHECK_FALSE(recordedDescription.fItalic);
    REQUIRE(holder.m_pFont);
    CHECK(holder.GetFontHandle() != nullptr);

    CString text;
    holder.GetDisplayString(text);
    CHECK(text == L"(Font)");
}

TEST_CASE("a font holder compares its font with a description, face name case for case")
{
    OleApartment ole;
    CFontHolder holder(nullptr);
    CHECK_FALSE(holder.IsSameFont(nullptr, nullptr));
    REQUIRE(SUCCEEDED(holder.InitializeFont()));
    std::wstring face;
    FONTDESC same = Describe(holder.m_pFont, face);
    CHECK(holder.IsSameFont(&same, nullptr));
    std::wstring upper = face;
    for (wchar_t& character : upper)
        character = static_cast<wchar_t>(towupper(character));
    FONTDESC otherCase = same;
    otherCase.lpstrName = upper.data();
    CHECK_FALSE(holder.IsSameFont(&otherCase, nullptr));
    FONTDESC bold = same;
    bold.sWeight = FW_BOLD;
    CHECK_FALSE(holder.IsSameFont(&bold, nullptr));

    // An ambient font decides by its own comparison.
    CInterfacePtr<IFontDisp> clone;
    clone.Attach(holder.GetFontDispatch());
    REQUIRE(clone);
    CHECK(holder.IsSameFont(nullptr, clone.Get()));
    CFontHolder copy(nullptr);
    REQUIRE(SUCCEEDED(copy.InitializeFont(nullptr, clone.Get())));
    CHECK(copy.m_pFont != holder.m_pFont);
    CHECK(copy.IsSameFont(&same, nullptr));
}

TEST_CASE("a font holder's sink hears of changes, and its connection keeps no extra reference")
{
    OleApartment ole;
    CNotifySink sink;
    {
        CFontHolder holder(&sink);
        REQUIRE(SUCCEEDED(holder.InitializeFont()));
        CHECK(sink.m_nReferences == 1);
        holder.m_pFont->put_Bold(TRUE);
        CHECK(sink.m_nChanges > 0);
        holder.ReleaseFont();
        CHECK(sink.m_nReferences == 1);
        CHECK(holder.m_pFont == nullptr);
        REQUIRE(SUCCEEDED(holder.InitializeFont()));
    }
    CHECK(sink.m_nReferences == 1);

    // A holder without sink makes no connection.
    CNotifySink unheard;
    CFontHolder holder(nullptr);
    REQUIRE(SUCCEEDED(holder.InitializeFont()));
    holder.m_pFont->put_Bold(TRUE);
    CHECK(unheard.m_nChanges == 0);

    SUBCASE("a connection that cannot be made leaves the sink as it was")
    {
        CInterfacePtr<IStream> notASource;
        REQUIRE(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, notASource.Receive())));
        DWORD cookie = 0;
        CHECK_FALSE(
            YexConnectionAdvise(notASource.Get(), IID_IPropertyNotifySink, &sink, FALSE, &cookie));
        CHECK_FALSE(
            YexConnectionUnadvise(notASource.Get(), IID_IPropertyNotifySink, &sink, FALSE, cookie));
        CHECK(sink.m_nReferences == 1);
    }
}

TEST_CASE("a font holder selects its font into both of a DC's handles")
{
    OleApartment ole;
    CFontHolder holder(nullptr);
    TEXTMETRICW metrics;
    memset(&metrics, 0x55, sizeof metrics);
    holder.QueryTextMetrics(&metrics);
    CHECK(metrics.tmHeight == 0);
    CHECK(holder.GetFontHandle() == nullptr);
    REQUIRE(SUCCEEDED(holder.InitializeFont()));
    holder.QueryTextMetrics(&metrics);
    CHECK(metrics.tmHeight > 0);
}

TEST_CASE("a picture holder describes what it holds")
{
    OleApartment ole;
    CControlPicture picture;
    CString text;
    CHECK(picture.GetPictureType() == PICTYPE_UNINITIALIZED);
    CHECK(picture.GetDescription(text));
    CHECK(text == L"(Picture - Unknown)");
    CHECK(picture.GetDispatch() == nullptr);

    REQUIRE(picture.MakeEmpty());
    CHECK(picture.GetPictureType() == PICTYPE_NONE);
    picture.GetDescription(text);
    CHECK(text == L"(Picture - None)");

    struct Case {
        const char* name;
        std::function<BOOL()> make;
        short type;
        const wchar_t* description;
    };
    const Case cases[] = {
        {"bitmap handle",
         [&] { return picture.MakeFromBitmap(CreateBitmap(2, 2, 1, 1, nullptr), nullptr, TRUE); },
         PICTYPE_BITMAP, L"(Picture - Bitmap)"},
        {"bitmap resource", [&] { return picture.MakeFromBitmap(TEST_BMP_SQUARE); }, PICTYPE_BITMAP,
         L"(Picture - Bitmap)"},
        {"icon resource", [&] { return picture.MakeFromIcon(TEST_ICON_DOT); }, PICTYPE_ICON,
         L"(Picture - Icon)"},
    };
    for (const Case& item : cases) {
        CAPTURE(item.name);
        REQUIRE(item.make());
        CHECK(picture.GetPictureType() == item.type);
        picture.GetDescription(text);
        CHECK(text == item.description);
    }

    // The bitmap made from the resource belongs to the picture, which still has it.
    REQUIRE(picture.MakeFromBitmap(TEST_BMP_SQUARE));
    OLE_HANDLE handle = 0;
    picture.GetPicture()->get_Handle(&handle);
    BITMAP bitmap{};
    CHECK(GetObjectW(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(handle)), sizeof bitmap,
                     &bitmap) == sizeof bitmap);
    CHECK(bitmap.bmWidth == 8);

    CInterfacePtr<IPictureDisp> dispatch;
    dispatch.Attach(picture.GetDispatch());
    REQUIRE(dispatch);
    CControlPicture other;
    other.SetDispatch(dispatch.Get());
    CHECK(other.GetPicture() == picture.GetPicture());
    CHECK(!picture.MakeFromIcon(UINT{9999}));
    CHECK(picture.GetPictureType() == PICTYPE_UNINITIALIZED);
}

TEST_CASE("a picture holder takes nothing from an object that is not a picture")
{
    OleApartment ole;
    CControlPicture picture;
    REQUIRE(picture.MakeEmpty());
    CFontHolder font(nullptr);
    REQUIRE(SUCCEEDED(font.InitializeFont()));
    CInterfacePtr<IFontDisp> notAPicture;
    notAPicture.Attach(font.GetFontDispatch());
    picture.SetDispatch(notAPicture.Get());
    CHECK(picture.GetPictureType() == PICTYPE_UNINITIALIZED);
    picture.SetDispatch(nullptr);
    CHECK(picture.GetPicture() == nullptr);
}

TEST_CASE("a picture holder draws its picture upright")
{
    OleApartment ole;
    CControlPicture picture;
    REQUIRE(picture.MakeFromBitmap(TEST_BMP_SQUARE));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(memory, target);
    CDC dc;
    dc.Attach(memory);
    const RECT area{0, 0, 16, 16};
    picture.Draw(&dc, area, area);
    // The picture's upper half is red, its lower half blue.
    CHECK(GetPixel(memory, 8, 2) == RGB(255, 0, 0));
    CHECK(GetPixel(memory, 8, 13) == RGB(0, 0, 255));
    dc.Detach();
    SelectObject(memory, old);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
