// The root of the property exchanges, the exchange functions, and the two exchanges without a
// medium: reset and the asynchronous pass.
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/picture_holder.h>
#include <corvexwin/olectl/prop_exchange.h>

#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/stream_file.h>

#include "exchange_values.h"

namespace Ryk {

using namespace PropExchange;

namespace {

// Routes typed property calls to whichever exchange is in use. The PEX functions reduce each C++
// type to a VARTYPE and untyped pointers, or to a blob, font or object call, and the virtual
// methods of the exchange do the work. In the asynchronous pass the PEX functions report success
// without touching the value. Two exchanges are complete here: reset acts as a load in which every
// value comes from its default, and the asynchronous one carries nothing but a version.
// ExchangeVersionValue should run before the properties when their handling depends on the
// version.
constexpr wchar_t VersionName[] = L"_Version";

/// Every exchange function does nothing in the asynchronous pass.
BOOL ExchangeSimple(CPropExchange* exchange, const wchar_t* name, VARTYPE type, void* value,
                    const void* defaultValue)
{
    if (exchange->IsAsynchronous())
        return TRUE;
    return exchange->ExchangeSimpleValue(name, type, value, defaultValue);
}

/// The picture travels as the object that the holder keeps.
BOOL ExchangePicture(CPropExchange* exchange, const wchar_t* name, CControlPicture& picture,
                     IUnknown* defaultPicture)
{
    if (exchange->IsAsynchronous())
        return TRUE;
    return exchange->ExchangeObjectValue(name,
                                         reinterpret_cast<IUnknown**>(picture.GetPictureAddress()),
                                         IID_IPicture, defaultPicture);
}

} // namespace

// Loading fills m_dwVersion from the medium and hands it to the caller; saving picks the version
// to write. With a loaded version of 0x10000 and a default of 0x20000, saving writes 0x20000 if
// `convert` is set and 0x10000 if not.
BOOL CPropExchange::ExchangeVersionValue(DWORD& versionLoaded, DWORD defaultVersion, BOOL convert)
{
    if (m_bLoading) {
        if (m_bAsync) {
            // The asynchronous pass has no medium to read, so the version given at construction is
            // repeated.
            versionLoaded = m_dwVersion;
            return TRUE;
        }
        const BOOL exchanged =
            ExchangeSimpleValue(VersionName, VT_I4, &m_dwVersion, &defaultVersion);
        versionLoaded = m_dwVersion;
        return exchanged;
    }
    m_dwVersion = convert ? defaultVersion : versionLoaded;
    // Saved without a default, so that the version is always written.
    return m_bAsync || ExchangeSimpleValue(VersionName, VT_I4, &m_dwVersion, nullptr);
}

// Without a default a null pointer goes down. CopyDefault then returns FALSE and leaves the value
// alone, and EqualsDefault finds no match.
BOOL PEX_Short(CPropExchange* exchange, const wchar_t* name, short& value)
{
    return ExchangeSimple(exchange, name, VT_I2, &value, nullptr);
}

BOOL PEX_Short(CPropExchange* exchange, const wchar_t* name, short& value, short defaultValue)
{
    // The address of the by-value parameter is good only during this call, so an exchange must not
    // keep it.
    return ExchangeSimple(exchange, name, VT_I2, &value, &defaultValue);
}

BOOL PEX_Short(CPropExchange* exchange, const wchar_t* name, USHORT& value)
{
    // Signed and unsigned variables share VT_I2, as the exchange moves the two bytes without
    // regard to sign.
    return ExchangeSimple(exchange, name, VT_I2, &value, nullptr);
}

BOOL PEX_Short(CPropExchange* exchange, const wchar_t* name, USHORT& value, USHORT defaultValue)
{
    return ExchangeSimple(exchange, name, VT_I2, &value, &defaultValue);
}

BOOL PEX_Long(CPropExchange* exchange, const wchar_t* name, long& value)
{
    return ExchangeSimple(exchange, name, VT_I4, &value, nullptr);
}

BOOL PEX_Long(CPropExchange* exchange, const wchar_t* name, long& value, long defaultValue)
{
    return ExchangeSimple(exchange, name, VT_I4, &value, &defaultValue);
}

BOOL PEX_Long(CPropExchange* exchange, const wchar_t* name, unsigned long& value)
{
    return ExchangeSimple(exchange, name, VT_I4, &value, nullptr);
}

BOOL PEX_Long(CPropExchange* exchange, const wchar_t* name, unsigned long& value,
              unsigned long defaultValue)
{
    return ExchangeSimple(exchange, name, VT_I4, &value, &defaultValue);
}

BOOL PEX_Bool(CPropExchange* exchange, const wchar_t* name, BOOL& value)
{
    // The address is that of a four-byte BOOL, the size that SimpleValueSize gives for VT_BOOL.
    return ExchangeSimple(exchange, name, VT_BOOL, &value, nullptr);
}

BOOL PEX_Bool(CPropExchange* exchange, const wchar_t* name, BOOL& value, BOOL defaultValue)
{
    return ExchangeSimple(exchange, name, VT_BOOL, &value, &defaultValue);
}

BOOL PEX_Float(CPropExchange* exchange, const wchar_t* name, float& value)
{
    return ExchangeSimple(exchange, name, VT_R4, &value, nullptr);
}

BOOL PEX_Float(CPropExchange* exchange, const wchar_t* name, float& value, float defaultValue)
{
    return ExchangeSimple(exchange, name, VT_R4, &value, &defaultValue);
}

BOOL PEX_Double(CPropExchange* exchange, const wchar_t* name, double& value)
{
    return ExchangeSimple(exchange, name, VT_R8, &value, nullptr);
}

BOOL PEX_Double(CPropExchange* exchange, const wchar_t* name, double& value, double defaultValue)
{
    return ExchangeSimple(exchange, name, VT_R8, &value, &defaultValue);
}

BOOL PEX_Currency(CPropExchange* exchange, const wchar_t* name, CY& value)
{
    return ExchangeSimple(exchange, name, VT_CY, &value, nullptr);
}

BOOL PEX_Currency(CPropExchange* exchange, const wchar_t* name, CY& value, CY defaultValue)
{
    return ExchangeSimple(exchange, name, VT_CY, &value, &defaultValue);
}

BOOL PEX_String(CPropExchange* exchange, const wchar_t* name, CString& value)
{
    return ExchangeSimple(exchange, name, VT_BSTR, &value, nullptr);
}

BOOL PEX_String(CPropExchange* exchange, const wchar_t* name, CString& value,
                const CString& defaultValue)
{
    // VT_BSTR tells the exchange that the default is a CString object, so its address is passed.
    return ExchangeSimple(exchange, name, VT_BSTR, &value, &defaultValue);
}

BOOL PEX_String(CPropExchange* exchange, const wchar_t* name, CString& value,
                const wchar_t* defaultValue)
{
    // VT_LPSTR tells the exchange that the default is bare text, so the pointer itself is passed
    // and not its address. A null text therefore counts as no default.
    return ExchangeSimple(exchange, name, VT_LPSTR, &value, defaultValue);
}

BOOL PEX_Blob(CPropExchange* exchange, const wchar_t* name, HGLOBAL& blob, HGLOBAL defaultBlob)
{
    if (exchange->IsAsynchronous())
        return TRUE;
    return exchange->ExchangeBlobValue(name, &blob, defaultBlob);
}

BOOL PEX_Font(CPropExchange* exchange, const wchar_t* name, CFontHolder& font,
              const FONTDESC* defaultDescription, IFontDisp* defaultDispatch)
{
    if (exchange->IsAsynchronous())
        return TRUE;
    return exchange->ExchangeFontValue(name, font, defaultDescription, defaultDispatch);
}

BOOL PEX_Object(CPropExchange* exchange, const wchar_t* name, IUnknown*& object, REFIID iid,
                IUnknown* defaultObject)
{
    if (exchange->IsAsynchronous())
        return TRUE;
    return exchange->ExchangeObjectValue(name, &object, iid, defaultObject);
}

BOOL PEX_Picture(CPropExchange* exchange, const wchar_t* name, CControlPicture& picture)
{
    return ExchangePicture(exchange, name, picture, nullptr);
}

BOOL PEX_Picture(CPropExchange* exchange, const wchar_t* name, CControlPicture& picture,
                 CControlPicture& defaultPicture)
{
    // The default is passed as the plain picture object, which the reset exchange queries for
    // IID_IPicture.
    return ExchangePicture(exchange, name, picture, defaultPicture.GetPicture());
}

// Exchanges a font as six separate values instead of one object. Loading changes an attribute only
// where its value was exchanged, so a medium that holds just FontSize alters the size and nothing
// else. The reset exchange has no default to copy here and leaves the font as it is.
BOOL PEX_OldFontConvert(CPropExchange* exchange, CFontHolder& font)
{
    IFont* held = font.m_pFont;
    // A holder without a font has nothing to read attributes from or to put them into, and that
    // counts as success.
    if (exchange->IsAsynchronous() || !held)
        return TRUE;
    // The font's own attributes stand in the values, so that saving writes them as they are.
    CString name;
    BSTR heldName = nullptr;
    if (SUCCEEDED(held->get_Name(&heldName)))
        name = heldName;
    // Freeing null is allowed, so a failed get_Name needs no separate path.
    SysFreeString(heldName);
    CY size{};
    BOOL bold = FALSE;
    BOOL italic = FALSE;
    BOOL underline = FALSE;
    BOOL strikethrough = FALSE;
    // The variables start at zero or FALSE, which is what stands if a getter fails without setting
    // its result.
    held->get_Size(&size);
    held->get_Bold(&bold);
    held->get_Italic(&italic);
    held->get_Underline(&underline);
    held->get_Strikethrough(&strikethrough);
    // ExchangeSimpleValue is called directly because the asynchronous pass was already ruled out
    // above. When saving succeeds, the put calls merely hand the font its own values again.
    if (exchange->ExchangeSimpleValue(L"FontName", VT_BSTR, &name, nullptr)) {
        CBstrHolder text(name.AllocBstr());
        held->put_Name(text.Get());
    }
    if (exchange->ExchangeSimpleValue(L"FontSize", VT_CY, &size, nullptr))
        held->put_Size(size);
    if (exchange->ExchangeSimpleValue(L"FontBold", VT_BOOL, &bold, nullptr))
        held->put_Bold(bold);
    if (exchange->ExchangeSimpleValue(L"FontItalic", VT_BOOL, &italic, nullptr))
        held->put_Italic(italic);
    if (exchange->ExchangeSimpleValue(L"FontUnderline", VT_BOOL, &underline, nullptr))
        held->put_Underline(underline);
    if (exchange->ExchangeSimpleValue(L"FontStrikethru", VT_BOOL, &strikethrough, nullptr))
        held->put_Strikethrough(strikethrough);
    // Missing values are not an error, so the result says nothing about how many attributes were
    // exchanged.
    return TRUE;
}

// Loading and not asynchronous, so the PEX functions pass their calls on. The version of 0 is a
// placeholder: the base ExchangeVersionValue replaces it with the caller's default.
CResetPropExchange::CResetPropExchange() noexcept : CPropExchange(TRUE, FALSE, 0) {}

BOOL CResetPropExchange::ExchangeSimpleValue(const wchar_t* /*name*/, VARTYPE type, void* value,
                                             const void* defaultValue)
{
    // A property without a default keeps its current value and yields FALSE.
    return CopyDefault(type, value, defaultValue);
}

BOOL CResetPropExchange::ExchangeBlobValue(const wchar_t* /*name*/, HGLOBAL* blob,
                                           HGLOBAL defaultBlob)
{
    // FreeBlob also nulls the handle, so if CopyBlob raises an exception the property is left
    // empty and not with a freed block. The default must be a different block from the property's
    // own.
    FreeBlob(*blob);
    *blob = CopyBlob(defaultBlob);
    // A null or empty default leaves a null blob, which is a valid reset.
    return TRUE;
}

BOOL CResetPropExchange::ExchangeFontValue(const wchar_t* /*name*/, CFontHolder& font,
                                           const FONTDESC* defaultDescription,
                                           IFontDisp* defaultDispatch)
{
    font.InitializeFont(defaultDescription, defaultDispatch);
    return TRUE;
}

BOOL CResetPropExchange::ExchangeObjectValue(const wchar_t* /*name*/, IUnknown** object, REFIID iid,
                                             IUnknown* defaultObject)
{
    // The old object is released first, so the property ends up null whenever no new object takes
    // its place.
    YexReleaseAndNull(*object);
    if (!defaultObject)
        return TRUE;
    *object = QueryOrNull(defaultObject, iid);
    // FALSE means that the default object does not offer the wanted interface. Otherwise the
    // property now holds the reference that QueryOrNull obtained.
    return *object != nullptr;
}

// Loading and asynchronous; `version` is what ExchangeVersionValue later reports, as nothing is
// read.
CAsyncPropExchange::CAsyncPropExchange(DWORD version) noexcept : CPropExchange(TRUE, TRUE, version)
{}

BOOL CAsyncPropExchange::ExchangeVersionValue(DWORD& versionLoaded, DWORD /*defaultVersion*/,
                                              BOOL /*convert*/)
{
    versionLoaded = m_dwVersion;
    return TRUE;
}

BOOL CAsyncPropExchange::ExchangeSimpleValue(const wchar_t*, VARTYPE, void*, const void*)
{
    // The PEX functions return before they get here. A direct call learns from FALSE that no value
    // was exchanged, so it should not use the variable as a loaded one.
    return FALSE;
}

BOOL CAsyncPropExchange::ExchangeBlobValue(const wchar_t*, HGLOBAL*, HGLOBAL)
{
    return FALSE;
}

BOOL CAsyncPropExchange::ExchangeFontValue(const wchar_t*, CFontHolder&, const FONTDESC*,
                                           IFontDisp*)
{
    return FALSE;
}

BOOL CAsyncPropExchange::ExchangeObjectValue(const wchar_t*, IUnknown**, REFIID, IUnknown*)
{
    return FALSE;
}

} // namespace Ryk
