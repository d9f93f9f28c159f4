/*
 * Registers the ruler control, checks the keys that this makes and removes below
 * HKEY_CLASSES_ROOT, and drives a control created from them. The helpers at the top turn the class
 * and library ids into key paths and read values back. Tests of the DLL hold a RegisteredRuler for
 * as long as they need the registration, while the last two call the registration functions
 * directly with the test program's own module. The registry is real and shared by the tests, so
 * keys that a test makes by hand have to be removed before it ends.
 */
#include "ruler_ids.h"

#include <support/com_rules.h>
#include <support/com_servers.h>
#include <support/dispatch_calls.h>
#include <support/registry_entries.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/olectl/control_registration.h>

using namespace Ryk;
using namespace Test;

namespace {

std::wstring RulerKey(std::wstring_view below = {})
{
    return ClassKey(Ruler::ClassId, below);
}

// The part below must bring its own leading backslash: "\1.0\0\win32" gives the library's key
// followed by that path, and an empty part gives the library's key itself.
std::wstring LibraryKey(std::wstring_view below = {})
{
    return L"TypeLib\\" + GuidText(Ruler::LibraryId) + std::wstring(below);
}

// Answers "(none)" when the key or the value is missing, when the value is not a REG_SZ, and when
// it does not fit into the buffer. The buffer starts zeroed, so a shorter text stored without a
// terminator still ends properly.
std::wstring NamedValue(const std::wstring& key, const wchar_t* name)
{
    wchar_t value[512] = {};
    // The registry counts in bytes, so this is 1024 for the 512 characters.
    DWORD bytes = sizeof value;
    DWORD type = 0;
    COwnedRegistryKey opened;
    if (RegOpenKeyW(HKEY_CLASSES_ROOT, key.c_str(), opened.Receive()) != ERROR_SUCCESS ||
        RegQueryValueExW(opened.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(value),
                         &bytes) != ERROR_SUCCESS ||
        type != REG_SZ)
        return L"(none)";
    return value;
}

// The handle is closed on return; the tests need just the key's presence.
void CreateKey(const std::wstring& key)
{
    COwnedRegistryKey created;
    REQUIRE(RegCreateKeyW(HKEY_CLASSES_ROOT, key.c_str(), created.Receive()) == ERROR_SUCCESS);
}

// Ties the registration to a scope: the first test finds the keys inside the block that holds it
// and expects them gone after it.
struct RegisteredRuler : RegisteredServerDll {
    RegisteredRuler() : RegisteredServerDll(L"ruler_control.dll") {}
};

} // namespace

TEST_CASE("a control DLL registers its class as an insertable apartment control, and removes it")
{
    const ComApartment apartment;
    {
        const RegisteredRuler dll;
        CHECK(DefaultValue(Ruler::ProgId) == L"Ruler Control");
        CHECK(DefaultValue(std::wstring(Ruler::ProgId) + L"\\CLSID") == GuidText(Ruler::ClassId));
        CHECK(KeyExists(std::wstring(Ruler::ProgId) + L"\\Insertable"));
        CHECK(KeyExists(RulerKey(L"\\Insertable")));
        CHECK(KeyExists(RulerKey(L"\\Control")));
        CHECK(DefaultValue(RulerKey()) == L"Ruler Control");
        CHECK(DefaultValue(RulerKey(L"\\ProgID")) == Ruler::ProgId);
        CHECK(NamedValue(RulerKey(L"\\InprocServer32"), L"ThreadingModel") == L"Apartment");
        // The general status is 0, and the flags stand below "1", the content aspect. They are
        // stored as decimal text: 256 + 131072 gives "131328".
        CHECK(DefaultValue(RulerKey(L"\\MiscStatus")) == L"0");
        CHECK(DefaultValue(RulerKey(L"\\MiscStatus\\1")) ==
              std::to_wstring(OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST));
        CHECK(DefaultValue(RulerKey(L"\\TypeLib")) == GuidText(Ruler::LibraryId));
        CHECK(DefaultValue(RulerKey(L"\\Version")) == L"1.0");
        const auto server = DefaultValue(RulerKey(L"\\InprocServer32"));
        // Required because the toolbox check below dereferences it. That entry is the server's
        // path followed by a comma and the bitmap's resource number.
        REQUIRE(server);
        CHECK(DefaultValue(RulerKey(L"\\ToolboxBitmap32")) == *server + L", 1");
        CHECK(KeyExists(LibraryKey(L"\\1.0\\0\\win32")));
    }
    CHECK_FALSE(KeyExists(RulerKey()));
    CHECK_FALSE(KeyExists(Ruler::ProgId));
    CHECK_FALSE(KeyExists(LibraryKey()));
}

TEST_CASE("a control made by its ProgID refuses automation until it is initialised")
{
    const ComApartment apartment;
    const RegisteredRuler dll;
    CLSID classId{};
    REQUIRE(CLSIDFromProgID(Ruler::ProgId, &classId) == S_OK);
    CInterfacePtr<IUnknown> control;
    REQUIRE(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             control.ReceiveVoid()) == S_OK);
    CInterfacePtr<IDispatch> dispatch;
    dispatch.QueryFrom(control.Get(), IID_IDispatch);
    REQUIRE(dispatch);

    // The value 1 is valid, and the same call succeeds further down, so this refusal can come only
    // from the missing InitNew.
    CHECK(Put(dispatch.Get(), DISPID_BORDERSTYLE, {COleVariantValue(short{1})}).result ==
          E_UNEXPECTED);

    CInterfacePtr<IPersistStreamInit> persist;
    persist.QueryFrom(control.Get(), IID_IPersistStreamInit);
    REQUIRE(persist);
    REQUIRE(persist->InitNew() == S_OK);
    // A value out of range has to give the standard control error: 0x800A0000 plus 380, which is
    // 0x17C.
    const Outcome invalid = Put(dispatch.Get(), DISPID_BORDERSTYLE, {COleVariantValue(short{2})});
    CHECK(static_cast<DWORD>(invalid.result) == 0x800A017C);
    CHECK(Text(invalid.info.bstrDescription) == L"Invalid property value");
    CHECK(Put(dispatch.Get(), DISPID_BORDERSTYLE, {COleVariantValue(short{1})}).result == S_OK);

    CheckComRules(
        control.Get(),
        {{IID_IOleObject, IID_IDispatch, IID_IPersistStreamInit, IID_IPersistStorage,
          IID_IPersistMemory, IID_IPersistPropertyBag, IID_IDataObject, IID_IViewObject2,
          IID_IOleControl, IID_IConnectionPointContainer, IID_IPerPropertyBrowsing,
          IID_ISpecifyPropertyPages, IID_IProvideClassInfo, IID_IQuickActivate, Ruler::DispatchId},
         {IID_IPointerInactive, IID_IClassFactory}});
}

TEST_CASE("the type library is registered only from a file of the expected id")
{
    const ComApartment apartment;
    const RegisteredRuler dll;
    // GetModuleHandleW adds no reference, so the handle is good only while the DLL stays loaded.
    const HINSTANCE ruler = GetModuleHandleW(L"ruler_control.dll");
    REQUIRE(ruler);
    // The class id stands in as a wrong library id. The right id succeeds on the next line
    // although the library is registered already, so registering twice is allowed.
    CHECK_FALSE(YexRegisterTypeLib(ruler, Ruler::ClassId));
    CHECK(YexRegisterTypeLib(ruler, Ruler::LibraryId));
    CHECK_FALSE(YexRegisterTypeLib(ruler, Ruler::LibraryId, L"no such file.tlb"));
}

TEST_CASE("unregistering keeps what a 16-bit registration needs")
{
    const ComApartment apartment;
    const RegisteredRuler dll;
    // The bare key is enough to pass for a 16-bit registration; it needs no value.
    CreateKey(LibraryKey(L"\\1.0\\0\\win16"));
    CHECK(YexUnregisterTypeLib(Ruler::LibraryId, Ruler::MajorVersion, Ruler::MinorVersion));
    CHECK(KeyExists(LibraryKey(L"\\1.0\\0\\win16")));
    CHECK_FALSE(KeyExists(LibraryKey(L"\\1.0\\0\\win32")));

    CreateKey(RulerKey(L"\\InprocServer"));
    CHECK(YexUnregisterClass(Ruler::ClassId, Ruler::ProgId));
    CHECK_FALSE(KeyExists(RulerKey(L"\\InprocServer32")));
    CHECK_FALSE(KeyExists(RulerKey(L"\\ToolboxBitmap32")));
    CHECK(KeyExists(RulerKey(L"\\InprocServer")));
    CHECK(KeyExists(Ruler::ProgId));

    // The hand-made keys go before dll leaves its scope, since unregistering would otherwise keep
    // the class and the library because of them.
    RegDeleteKeyW(HKEY_CLASSES_ROOT, RulerKey(L"\\InprocServer").c_str());
    YexDeleteRegKeyTree(HKEY_CLASSES_ROOT, LibraryKey().c_str());
}

TEST_CASE("without a ProgID, or with an empty one, only the class's own keys go")
{
    constexpr const wchar_t* looseProgId = L"CorvexTests.Loose";
    // The cast gives both entries one type, without which the braced list could not be deduced.
    for (const wchar_t* given : {static_cast<const wchar_t*>(nullptr), L""}) {
        // No flags are passed, so no Insertable key may appear.
        REQUIRE(YexRegisterControlClass(GetModuleHandleW(nullptr), Ruler::ClassId, looseProgId,
                                        Ruler::TypeNameId, Ruler::BitmapId, 0, 0, Ruler::LibraryId,
                                        1, 0));
        CHECK_FALSE(KeyExists(RulerKey(L"\\Insertable")));
        CHECK(DefaultValue(RulerKey()) == GuidText(Ruler::ClassId));
        CHECK(YexUnregisterClass(Ruler::ClassId, given));
        CHECK_FALSE(KeyExists(RulerKey()));
        // The ProgID's key must stay, since the call was not told its name. The check of CLSID
        // covers the empty name: a path built from it could reach the root's own CLSID key.
        CHECK(KeyExists(looseProgId));
        CHECK(KeyExists(L"CLSID"));
        // Removed here so that the second round starts without it.
        YexDeleteRegKeyTree(HKEY_CLASSES_ROOT, looseProgId);
    }
}

TEST_CASE("a control class is not registered without a ProgID")
{
    // Remembered because an empty ProgID would turn its subkeys "CLSID" and "Insertable" into keys
    // of the root itself. Neither may be written.
    const auto classesValue = DefaultValue(L"CLSID");
    for (const wchar_t* given : {static_cast<const wchar_t*>(nullptr), L""}) {
        CHECK_FALSE(YexRegisterControlClass(
            GetModuleHandleW(nullptr), Ruler::ClassId, given, Ruler::TypeNameId, Ruler::BitmapId,
            ControlRegistration::Insertable, 0, Ruler::LibraryId, 1, 0));
        CHECK_FALSE(KeyExists(RulerKey()));
        CHECK_FALSE(KeyExists(L"Insertable"));
        CHECK(DefaultValue(L"CLSID") == classesValue);
    }
}
