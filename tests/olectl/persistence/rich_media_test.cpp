// A control whose properties include a font, a picture and a blob, through the property-set
// medium and through a container's property bag.
#include "stock_control.h"

#include <olectl/exchange/memory_bag.h>
#include <support/dispatch_calls.h>

#include <corvexwin/ole/object_factory.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/picture_holder.h>
#include <corvexwin/olectl/prop_set.h>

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
        // The control owns the handle, whether Fill allocated it or a load put it there, because
        // the blob exchange leaves it with the control.
        if (m_hBlob)
            GlobalFree(m_hBlob);
    }

    // The same calls save and load, depending on the exchange. The names are the keys under which
    // a property set or bag finds the values, so changing one makes states saved earlier lose that
    // property.
    void DoPropExchange(CPropExchange* exchange) override
    {
        COleControl::DoPropExchange(exchange);
        PEX_Font(exchange, L"LabelFont", m_labelFont);
        PEX_Picture(exchange, L"Face", m_face);
        PEX_Blob(exchange, L"Marks", m_hBlob);
    }

    // Meant for a control without a blob, since m_hBlob is assigned without regard to an earlier
    // handle.
    void Fill()
    {
        // The size is a CY, which counts ten-thousandths: 180000 is 18 points.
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
        // The block has the layout that PEX_Blob expects, a DWORD count and then the data: 4 + 5 =
        // 9 bytes here. The count leaves out its own four bytes.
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

    // The name comes from the saved control's font and not from the request, so the check also
    // holds where the system substitutes another face.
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
        // The count read from the block sets the length compared, so a wrong count fails as surely
        // as wrong data.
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
    OleApartment ole;
    Owned<CRichControl> control;
    control->Fill();
    control->SetText(L"rich");
    // Storage is the only medium offered.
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
    OleApartment ole;
    Owned<CRichControl> control;
    control->Fill();
    control->SetText(L"bagged");
    CMemoryBag bag;
    CInterfacePtr<IPersistPropertyBag> saver;
    saver.QueryFrom(control->Unknown(), IID_IPersistPropertyBag);
    REQUIRE(saver);
    // The first TRUE asks the control to clear its modified flag, which the next check relies on;
    // the second asks for all properties, including those at their defaults.
    REQUIRE(saver->Save(&bag, TRUE, TRUE) == S_OK);
    CHECK_FALSE(control->IsModified());

    Owned<CRichControl> loaded;
    CInterfacePtr<IPersistPropertyBag> loader;
    loader.QueryFrom(loaded->Unknown(), IID_IPersistPropertyBag);
    REQUIRE(loader->Load(&bag, nullptr) == S_OK);
    loaded->CheckFilled(control->FontName());
    CHECK(loaded->InternalGetText() == L"bagged");
    CHECK(loaded->CanInvoke(DISPID_UNKNOWN));
    // Unlike a load from a property-set medium, a load from a bag does not set this bit.
    CHECK_FALSE(loaded->IsLoadedSinceSiteSet());
    CHECK_FALSE(loaded->IsModified());
}

namespace {

constexpr CLSID CLSID_NestedControl = {
    0x7c3e1a43, 0x2d5f, 0x4a61, {0x9b, 0x0c, 0x3e, 0x55, 0x71, 0x8a, 0x20, 0x11}};

/// A caption control that COM makes again by its class id.
class CNestedControl : public CCaptionControl {
    // The class must be creatable because the factory in RegisteredNestedControl makes the loaded
    // control from its runtime class.
    YEX_CREATABLE_CLASS(CNestedControl, CCaptionControl)

public:
    CNestedControl() = default;

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = CLSID_NestedControl;
        return S_OK;
    }
};

/// A control that holds another control as a property.
class CHolderControl : public CCaptionControl {
    YEX_RUNTIME_CLASS(CHolderControl, CCaptionControl)

public:
    CHolderControl() = default;
    ~CHolderControl() override
    {
        // The holder owns one reference, whether a test assigned the pointer or PEX_Object filled
        // it during a load.
        if (m_pInner)
            m_pInner->Release();
    }

    void DoPropExchange(CPropExchange* exchange) override
    {
        COleControl::DoPropExchange(exchange);
        PEX_Object(exchange, L"Inner", m_pInner, IID_IUnknown);
    }

    /// One reference, or null.
    IUnknown* m_pInner = nullptr;
};

/// The class object of the nested control, offered to COM in this process for a scope.
class RegisteredNestedControl : CNonCopyable {
public:
    // QuerySelf returns a counted reference, so Attach takes it over without adding another. COM
    // must already be initialised on the thread, and the object must go before COM is shut down.
    RegisteredNestedControl()
    {
        void* classObject = nullptr;
        REQUIRE(m_factory.QuerySelf(IID_IClassFactory, &classObject) == S_OK);
        m_classObject.Attach(static_cast<IUnknown*>(classObject));
        REQUIRE(CoRegisterClassObject(CLSID_NestedControl, m_classObject.Get(),
                                      CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                      &m_dwCookie) == S_OK);
    }
    // The class is revoked before any member is destroyed. The members then go in reverse order,
    // so m_classObject drops its reference while m_factory still exists.
    ~RegisteredNestedControl() { CoRevokeClassObject(m_dwCookie); }

private:
    COleObjectFactory m_factory{CLSID_NestedControl, CNestedControl::GetThisClass(), FALSE,
                                nullptr};
    CInterfacePtr<IUnknown> m_classObject;
    DWORD m_dwCookie = 0;
};

// A loaded inner control is known only as IUnknown, so its caption is read through IDispatch, as a
// container would read it.
std::wstring CaptionOf(IUnknown* control)
{
    const auto dispatch = YexQuery<IDispatch>(control);
    REQUIRE(dispatch);
    const Outcome read = Call(dispatch.Get(), DISPID_CAPTION, DISPATCH_PROPERTYGET, {});
    REQUIRE(read.result == S_OK);
    REQUIRE(V_VT(&read.value) == VT_BSTR);
    return Text(V_BSTR(&read.value));
}

} // namespace

TEST_CASE("a control held by another travels in the property set as a set of its own")
{
    OleApartment ole;
    // Declared after the apartment, so that it is revoked before the apartment ends.
    const RegisteredNestedControl registered;
    Owned<CHolderControl> holder;
    auto* inner = new CNestedControl;
    inner->SetText(L"inside");
    // The reference that the new control starts with passes to the holder, whose destructor
    // releases it.
    holder->m_pInner = inner->Unknown();
    FORMATETC request{YexGetPropsetClipFormat(FALSE), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    STGMEDIUM medium{};
    REQUIRE(holder->SavePropsetToMedium(&request, &medium, ControlPropertiesFormat));

    CPropSet set;
    // The set is parsed from a copy of the bytes, and stays in memory for the subcase to alter.
    REQUIRE(set.ReadFromStream(StreamOf(StreamBytes(medium.pstm)).Get()));
    CPropSetSection* section = set.GetSection(ControlPropertiesFormat);
    REQUIRE(section);
    DWORD id = 0;
    REQUIRE(section->GetID(L"Inner", &id));
    // The inner control is stored as one property of a blob type of its own, which is how a load
    // tells it from other blobs.
    CHECK(section->GetProperty(id)->GetType() == YexPropSetBlobType);

    LARGE_INTEGER start{};
    medium.pstm->Seek(start, STREAM_SEEK_SET, nullptr);
    Owned<CHolderControl> loaded;
    CHECK(loaded->LoadPropsetFromMedium(&medium, ControlPropertiesFormat));
    REQUIRE(loaded->m_pInner);
    CHECK(CaptionOf(loaded->m_pInner) == L"inside");
    ReleaseStgMedium(&medium);

    SUBCASE("the same bytes as a blob of another type hold no object")
    {
        // Only the type tag changes and the bytes stay as they were, so the missing object below
        // can only come from the type.
        section->GetProperty(id)->SetType(VT_BLOB_OBJECT);
        STGMEDIUM other{};
        other.tymed = TYMED_ISTREAM;
        const auto stream = NewStream();
        REQUIRE(set.WriteToStream(stream.Get()));
        // Writing leaves the position at the end of the set, where a load would find nothing.
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        other.pstm = stream.Get();
        Owned<CHolderControl> unloaded;
        // The result is not checked; what counts is that no object was made.
        unloaded->LoadPropsetFromMedium(&other, ControlPropertiesFormat);
        CHECK(unloaded->m_pInner == nullptr);
    }
}
