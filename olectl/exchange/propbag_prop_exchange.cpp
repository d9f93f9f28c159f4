// The property exchange through a container's property bag.
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/olectl/blob_property.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/prop_exchange.h>

#include "exchange_values.h"

namespace Ryk {

using namespace PropExchange;

namespace {

/// The type in which a value travels in a bag: texts always as BSTRs.
VARTYPE BagType(VARTYPE type) noexcept
{
    return type == VT_LPSTR ? static_cast<VARTYPE>(VT_BSTR) : type;
}

// The value must point to the C++ type that belongs to the type code, such as short for VT_I2 or
// CString for both text types. The variant must already hold BagType(type), which LoadSimpleValue
// sees to, because the field is taken without a check.
BOOL StoreVariant(VARTYPE type, const VARIANT& variant, void* value)
{
    switch (type) {
    case VT_I2:
        *static_cast<short*>(value) = variant.iVal;
        return TRUE;
    case VT_I4:
        *static_cast<LONG*>(value) = variant.lVal;
        return TRUE;
    case VT_R4:
        *static_cast<float*>(value) = variant.fltVal;
        return TRUE;
    case VT_R8:
        *static_cast<double*>(value) = variant.dblVal;
        return TRUE;
    case VT_CY:
        *static_cast<CY*>(value) = variant.cyVal;
        return TRUE;
    case VT_BSTR:
    case VT_LPSTR:
        YexBstrToString(static_cast<CString*>(value), variant.bstrVal);
        return TRUE;
    case VT_BOOL:
        *static_cast<BOOL*>(value) = variant.boolVal;
        return TRUE;
    case VT_UI1:
        *static_cast<BYTE*>(value) = variant.bVal;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL FillVariant(VARTYPE type, const void* value, VARIANT& variant)
{
    // Set from BagType, so a VT_LPSTR value is labelled VT_BSTR, matching the BSTR that is stored
    // for it.
    variant.vt = BagType(type);
    switch (type) {
    case VT_I2:
        variant.iVal = *static_cast<const short*>(value);
        return TRUE;
    case VT_I4:
        variant.lVal = *static_cast<const LONG*>(value);
        return TRUE;
    case VT_R4:
        variant.fltVal = *static_cast<const float*>(value);
        return TRUE;
    case VT_R8:
        variant.dblVal = *static_cast<const double*>(value);
        return TRUE;
    case VT_CY:
        variant.cyVal = *static_cast<const CY*>(value);
        return TRUE;
    case VT_BSTR:
    case VT_LPSTR:
        // The variant receives a newly allocated BSTR, separate from the CString.
        variant.bstrVal = static_cast<const CString*>(value)->AllocBstr();
        return TRUE;
    case VT_BOOL:
        // Any nonzero BOOL becomes VARIANT_TRUE, which is -1. Plain narrowing to 16 bits would
        // turn a value such as 0x10000 into false.
        variant.boolVal = *static_cast<const BOOL*>(value) ? VARIANT_TRUE : VARIANT_FALSE;
        return TRUE;
    case VT_UI1:
        variant.bVal = *static_cast<const BYTE*>(value);
        return TRUE;
    default:
        // Takes back the type set above, so that the variant does not claim a field that was never
        // filled.
        variant.vt = VT_EMPTY;
        return FALSE;
    }
}

} // namespace

CPropbagPropExchange::CPropbagPropExchange(IPropertyBag* bag, IErrorLog* errorLog, BOOL loading,
                                           BOOL saveAll)
    : CPropExchange(loading, FALSE, 0),
      m_lpPropBag(bag),
      m_lpErrorLog(errorLog),
      m_bSaveAllProperties(saveAll)
{
    // The exchange holds its own references to the bag and the log until it is destroyed. Both may
    // be null; without a bag every exchange returns FALSE.
    if (m_lpPropBag)
        m_lpPropBag->AddRef();
    if (m_lpErrorLog)
        m_lpErrorLog->AddRef();
}

CPropbagPropExchange::~CPropbagPropExchange()
{
    YexReleaseAndNull(m_lpPropBag);
    YexReleaseAndNull(m_lpErrorLog);
}

// The direction is fixed by the loading flag given at construction; the same call either fills the
// value or writes it.
BOOL CPropbagPropExchange::ExchangeSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                                               const void* defaultValue)
{
    if (!m_lpPropBag)
        return FALSE;
    return m_bLoading ? LoadSimpleValue(name, type, value, defaultValue)
                      : SaveSimpleValue(name, type, value, defaultValue);
}

BOOL CPropbagPropExchange::LoadSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                                           const void* defaultValue)
{
    CVariantHolder variant;
    // The type set before the call tells the bag what is wanted. If a bag still answers VT_I4 with
    // the text "12", VariantChangeType turns it into the number 12.
    variant.vt = BagType(type);
    // A failed read is no error in itself: a property that was left out when saving is restored
    // from the default here.
    if (FAILED(m_lpPropBag->Read(name, &variant, m_lpErrorLog)))
        return CopyDefault(type, value, defaultValue);
    // A bag may answer in a type of its own choosing.
    if (variant.vt != BagType(type) &&
        FAILED(VariantChangeType(&variant, &variant, 0, BagType(type))))
        return CopyDefault(type, value, defaultValue);
    return StoreVariant(type, variant, value);
}

BOOL CPropbagPropExchange::SaveSimpleValue(const wchar_t* name, VARTYPE type, const void* value,
                                           const void* defaultValue)
{
    // A value equal to its default is left out and counts as saved. Loading then depends on being
    // given the same default.
    if (!m_bSaveAllProperties && EqualsDefault(type, value, defaultValue))
        return TRUE;
    CVariantHolder variant;
    if (!FillVariant(type, value, variant))
        return FALSE;
    // Here a failure of the bag is passed on, unlike in loading, where the default takes its
    // place.
    return SUCCEEDED(m_lpPropBag->Write(name, &variant));
}

// The object must not be null. The callers that save a font or an object return early when there
// is none, and the blob caller passes a new wrapper.
BOOL CPropbagPropExchange::WriteUnknown(const wchar_t* name, IUnknown* object)
{
    CVariantHolder variant;
    variant.vt = VT_UNKNOWN;
    variant.punkVal = object;
    // The variant needs a reference of its own, as clearing a VT_UNKNOWN variant releases the
    // pointer; the caller's reference stays untouched.
    object->AddRef();
    return SUCCEEDED(m_lpPropBag->Write(name, &variant));
}

// Null stands for a failed read, an answer of another type or an empty pointer, so callers treat
// these alike and turn to their default.
IUnknown* CPropbagPropExchange::ReadUnknown(const wchar_t* name)
{
    CVariantHolder variant;
    variant.vt = VT_UNKNOWN;
    if (FAILED(m_lpPropBag->Read(name, &variant, m_lpErrorLog)) || variant.vt != VT_UNKNOWN)
        return nullptr;
    // Takes the pointer out of the variant, so its reference passes to the caller, who must
    // release it.
    return std::exchange(variant.punkVal, nullptr);
}

BOOL CPropbagPropExchange::ExchangeBlobValue(const wchar_t* name, HGLOBAL* blob,
                                             HGLOBAL defaultBlob)
{
    if (!m_lpPropBag)
        return FALSE;
    if (!m_bLoading) {
        // The blob stays the member's: the object only lends it to the bag.
        CInterfacePtr<CBlobProperty> wrapper;
        wrapper.Attach(new CBlobProperty(*blob));
        // Blobs are written whatever their default: neither m_bSaveAllProperties nor defaultBlob
        // plays a part in saving.
        return WriteUnknown(name, wrapper.Get());
    }
    // The old blob is gone before the bag is asked; both ways out below assign a new handle.
    FreeBlob(*blob);
    CInterfacePtr<CBlobProperty> loader;
    loader.Attach(new CBlobProperty());
    CVariantHolder variant;
    variant.vt = VT_UNKNOWN;
    // The variant gets a second reference, so loader stays valid after the call even if the bag
    // replaces or releases what the variant holds.
    variant.punkVal = loader.NewReference();
    // The bag loads into the object that it is offered.
    if (SUCCEEDED(m_lpPropBag->Read(name, &variant, m_lpErrorLog)) && loader->GetBlob()) {
        *blob = loader->GetBlob();
        return TRUE;
    }
    *blob = CopyBlob(defaultBlob);
    // FALSE means that neither the bag nor the default supplied a blob.
    return *blob != nullptr;
}

BOOL CPropbagPropExchange::ExchangeFontValue(const wchar_t* name, CFontHolder& font,
                                             const FONTDESC* defaultDescription,
                                             IFontDisp* defaultDispatch)
{
    if (!m_lpPropBag)
        return FALSE;
    if (!m_bLoading) {
        // Having no font, or one equal to the default while not all properties are saved, writes
        // nothing and is still a success.
        if (!font.m_pFont ||
            (!m_bSaveAllProperties && font.IsSameFont(defaultDescription, defaultDispatch)))
            return TRUE;
        return WriteUnknown(name, font.m_pFont);
    }
    CInterfacePtr<IUnknown> read;
    read.Attach(ReadUnknown(name));
    // What the bag returned counts only if it supports IFont. Otherwise, and when nothing was
    // read, the font is built from the default.
    if (const auto loaded = YexQuery<IFont>(read.Get())) {
        // SetFont is handed a reference of its own, because loaded gives up its reference at the
        // end of the block.
        font.SetFont(loaded.NewReference());
        return TRUE;
    }
    font.InitializeFont(defaultDescription, defaultDispatch);
    // The font is usable at this point; FALSE tells the caller that it came from the default and
    // not from the bag.
    return FALSE;
}

BOOL CPropbagPropExchange::ExchangeObjectValue(const wchar_t* name, IUnknown** object, REFIID iid,
                                               IUnknown* defaultObject)
{
    if (!m_lpPropBag)
        return FALSE;
    if (!m_bLoading) {
        // A null object is not written. When loading, the missing entry leads to the default
        // object, or to null if there is none.
        if (!*object || (!m_bSaveAllProperties && IsSameObject(*object, defaultObject)))
            return TRUE;
        return WriteUnknown(name, *object);
    }
    // The caller's old object is released before reading, so it is lost even when nothing can be
    // loaded.
    YexReleaseAndNull(*object);
    CInterfacePtr<IUnknown> read;
    read.Attach(ReadUnknown(name));
    *object = QueryOrNull(read.Get(), iid);
    if (*object)
        return TRUE;
    // With neither a loaded object nor a default, null is a valid result and counts as success.
    if (!defaultObject)
        return TRUE;
    *object = QueryOrNull(defaultObject, iid);
    // Fails only when a default was given that does not provide the requested interface.
    return *object != nullptr;
}

} // namespace Ryk
