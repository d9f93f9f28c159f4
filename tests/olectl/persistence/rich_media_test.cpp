// A control whose properties include a font, a picture and a blob, through the property-set
// medium and through a container's property bag.
#include "stock_control.h"

#include <olectl/exchange/memory_bag.h>

#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/picture_holder.h>

#include <cstring>

using namespace Ryk;
using namespace Test;

namespace {

constexpr GUID ControlPropertiesFormat = {
    0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
const Bytes BlobBytes = Hex("01 02 03 04 05");

/// The stock Caption, and its own font, picture and blob.
class CRichControl : public CCaptionControl {
    YEX_RUNTIME_CLASS(CRichControl, CCaptionControl)

public:
    CRichControl() = default;
    ~CRichControl() override
    {
        if (m_hBlob)
            GlobalFree(m_hBlob);
    }

    void DoPropExchange(CPropExchange* exchange) override
    {
        COleControl::DoPropExchange(exchange);
        PEX_Font(exchange, L"LabelFont", m_labelFont);
        PEX_Picture(exchange, L"Face", m_face);
        PEX_Blob(exchange, L"Marks", m_hBlob);
    }

    void Fill()
    {
        FONTDESC description{sizeof(FONTDESC),
                             const_cast<LPOLESTR>(L"Courier New"),
                             {{180000, 0}},
                             FW_BOLD,
                             ANSI_CHARSET,
                             TRUE,
                             FALSE,
                             FALSE};
        REQUIRE(SUCCEEDED(m_labelFont.InitializeFont(&description)));
        REQUIRE(m_face.MakeFromIcon(LoadIconW(nullptr, IDI_APPLICATION)));
        m_hBlob = GlobalAlloc(GMEM_MOVEABLE, BlobBytes.size() + 4);
        auto* memory = static_cast<BYTE*>(GlobalLock(m_hBlob));
        const auto count = static_cast<DWORD>(BlobBytes.size());
        std::memcpy(memory, &count, 4);
        std::memcpy(memory + 4, BlobBytes.data(), BlobBytes.size());
        GlobalUnlock(m_hBlob);
    }

    /// The face that the system gave the font, which may stand in for the one asked for.
    std::wstring FontName()
    {
        REQUIRE(m_labelFont.m_pFont);
        BSTR name = nullptr;
        REQUIRE(m_labelFont.m_pFont->get_Name(&name) == S_OK);
        std::wstring copy(name);
        SysFreeString(name);
        return copy;
    }

    void CheckFilled(const std::wstring& fontName)
    {
        CHECK(FontName() == fontName);
        BOOL bold = FALSE;
        m_labelFont.m_pFont->get_Bold(&bold);
        CHECK(bold);
        CY size{};
        m_labelFont.m_pFont->get_Size(&size);
        CHECK(size.int64 == 180000);
        CHECK(m_face.GetPictureType() == PICTYPE_ICON);
        REQUIRE(m_hBlob);
        const auto* memory = static_cast<const BYTE*>(GlobalLock(m_hBlob));
        DWORD count = 0;
        std::memcpy(&count, memory, 4);
        CHECK(Bytes(memory + 4, memory + 4 + count) == BlobBytes);
        GlobalUnlock(m_hBlob);
    }

    CFontHolder m_labelFont{nullptr};
    CControlPicture m_face;
    HGLOBAL m_hBlob = nullptr;
};

} // namespace

TEST_CASE("a font, a picture and a blob survive the property-set medium")
{
    OleScope ole;
    Owned<CRichControl> control;
    control->Fill();
    control->SetText(L"rich");
    FORMATETC request{YexGetPropsetClipFormat(FALSE), nullptr, DVASPECT_CONTENT, -1,
                      TYMED_ISTORAGE};
    STGMEDIUM medium{};
    REQUIRE(control->SavePropsetToMedium(&request, &medium, ControlPropertiesFormat));

    Owned<CRichControl> loaded;
    CHECK(loaded->LoadPropsetFromMedium(&medium, ControlPropertiesFormat));
    loaded->CheckFilled(control->FontName());
    CHECK(loaded->InternalGetText() == L"rich");
    ReleaseStgMedium(&medium);
}

TEST_CASE("a font, a picture and a blob survive a property bag, which leaves the loaded bit")
{
    OleScope ole;
    Owned<CRichControl> control;
    control->Fill();
    control->SetText(L"bagged");
    CMemoryBag bag;
    CInterfacePtr<IPersistPropertyBag> saver;
    saver.QueryFrom(control->Unknown(), IID_IPersistPropertyBag);
    REQUIRE(saver);
    REQUIRE(saver->Save(&bag, TRUE, TRUE) == S_OK);
    CHECK_FALSE(control->IsModified());

    Owned<CRichControl> loaded;
    CInterfacePtr<IPersistPropertyBag> loader;
    loader.QueryFrom(loaded->Unknown(), IID_IPersistPropertyBag);
    REQUIRE(loader->Load(&bag, nullptr) == S_OK);
    loaded->CheckFilled(control->FontName());
    CHECK(loaded->InternalGetText() == L"bagged");
    CHECK(loaded->CanInvoke(DISPID_UNKNOWN));
    CHECK_FALSE(loaded->IsLoadedSinceSiteSet());
    CHECK_FALSE(loaded->IsModified());
}
