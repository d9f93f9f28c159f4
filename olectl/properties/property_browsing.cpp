// What a property browser shows of the stock properties: display texts, pages and named choices.
#include <corvexwin/core/arrays.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/olectl/stock_pages.h>
#include <corvexwin/resource_ids.h>

#include "olectl/properties/properties_internal.h"

#include <objbase.h>

namespace Ryk {

namespace {

// Answers a property browser's questions about the stock properties. Each XPerPropertyBrowsing
// method calls the matching COleControl handler and turns its BOOL into an HRESULT, clearing or
// filling the caller's outputs on the way. Border style is the property with named choices: its
// cookies are these enum values, which are also the property values, so a cookie from
// GetPredefinedStrings can go back to GetPredefinedValue without a lookup. Strings and arrays
// handed out are in task memory, display texts are BSTRs, and the caller frees them.
enum BorderStyleChoice : DWORD { BorderNone = 0, BorderFixedSingle = 1 };

/// The name of a border style, as the browser lists it. FALSE when it cannot be loaded.
BOOL LoadBorderStyleName(DWORD style, CString& name)
{
    // Any style other than BorderNone gets the fixed-single name.
    return name.LoadString(style == BorderNone ? YEX_STR_BORDER_STYLE_NONE
                                               : YEX_STR_BORDER_STYLE_FIXED_SINGLE);
}

/// A copy in task memory; null when there is none to be had.
LPOLESTR TaskCopy(const CString& text)
{
    // The one extra character is the terminator: a text of 4 characters takes 5 * 2 = 10 bytes.
    const auto bytes = static_cast<SIZE_T>(text.GetLength() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
    if (copy)
        CopyMemory(copy, static_cast<const wchar_t*>(text), bytes);
    return copy;
}

// Only the first made strings are freed, since CoTaskMemAlloc does not clear the array and later
// elements hold garbage. CoTaskMemFree accepts null, so this also works when just one of the
// arrays was allocated. Both results end up empty, with a count of zero.
void FreeChoices(CALPOLESTR* strings, CADWORD* cookies, ULONG made)
{
    for (ULONG index = 0; index < made; ++index)
        CoTaskMemFree(strings->pElems[index]);
    CoTaskMemFree(strings->pElems);
    CoTaskMemFree(cookies->pElems);
    *strings = {};
    *cookies = {};
}

// Both arrays have the same length, and the cookie at an index belongs to the string at that
// index. On failure the caller gets nothing to free.
HRESULT CopyChoices(const CStringArray& names, const CDWordArray& values, CALPOLESTR* strings,
                    CADWORD* cookies)
{
    const auto count = static_cast<ULONG>(names.GetSize());
    strings->cElems = count;
    cookies->cElems = count;
    strings->pElems = static_cast<LPOLESTR*>(CoTaskMemAlloc(count * sizeof(LPOLESTR)));
    cookies->pElems = static_cast<DWORD*>(CoTaskMemAlloc(count * sizeof(DWORD)));
    if (!strings->pElems || !cookies->pElems) {
        FreeChoices(strings, cookies, 0);
        return E_OUTOFMEMORY;
    }
    for (ULONG index = 0; index < count; ++index) {
        strings->pElems[index] = TaskCopy(names.GetAt(static_cast<int>(index)));
        if (!strings->pElems[index]) {
            // The string at index failed, so exactly index strings exist: a failure at 1 frees
            // string 0 alone.
            FreeChoices(strings, cookies, index);
            return E_OUTOFMEMORY;
        }
        cookies->pElems[index] = values.GetAt(static_cast<int>(index));
    }
    return S_OK;
}

} // namespace

BOOL COleControl::OnGetDisplayString(DISPID id, CString& text)
{
    try {
        if (id == DISPID_FONT)
            return text.LoadString(YEX_STR_FONT_DISPLAY);
        // Any nonzero border style counts as fixed single, so LoadBorderStyleName sees just the
        // two listed choices.
        if (id == DISPID_BORDERSTYLE)
            return LoadBorderStyleName(m_sBorderStyle == 0 ? BorderNone : BorderFixedSingle, text);
    } catch (Cvx::CException* failure) {
        failure->Delete();
    }
    return FALSE;
}

// Writes page and optional only for a property that has a page; on FALSE both keep what the caller
// put there.
BOOL COleControl::OnMapPropertyToPage(DISPID id, CLSID* page, BOOL* optional)
{
    if (id == DISPID_FORECOLOR || id == DISPID_BACKCOLOR)
        *page = CLSID_YexColorPropPage;
    else if (id == DISPID_FONT)
        *page = CLSID_YexFontPropPage;
    else
        return FALSE;
    *optional = TRUE;
    return TRUE;
}

BOOL COleControl::OnGetPropertyChoices(DISPID id, CStringArray* strings, CDWordArray* cookies)
{
    if (id != DISPID_BORDERSTYLE)
        return FALSE;
    try {
        // Name and value are added in step, as CopyChoices pairs them by index.
        for (DWORD style : {BorderNone, BorderFixedSingle}) {
            CString name;
            LoadBorderStyleName(style, name);
            strings->Add(name);
            cookies->Add(style);
        }
        return TRUE;
    } catch (Cvx::CException* failure) {
        failure->Delete();
        // An exception can come between the two Add calls and leave the arrays with unequal
        // lengths, so both are emptied.
        strings->RemoveAll();
        cookies->RemoveAll();
        return FALSE;
    }
}

BOOL COleControl::OnGetChoiceValue(DISPID id, DWORD cookie, VARIANT* value)
{
    // Cookies other than 0 and 1 are refused before value is touched.
    if (id != DISPID_BORDERSTYLE || (cookie != BorderNone && cookie != BorderFixedSingle))
        return FALSE;
    VariantClear(value);
    V_VT(value) = VT_I4;
    V_I4(value) = static_cast<LONG>(cookie);
    return TRUE;
}

STDMETHODIMP COleControl::XPerPropertyBrowsing::GetDisplayString(DISPID id, BSTR* text)
{
    return ComMethod([&](COleControl& control) {
        CString shown;
        const BOOL handled = control.OnGetDisplayString(id, shown);
        // A caller may pass a null text just to learn whether the property has a display string;
        // then no BSTR is allocated.
        if (text)
            *text = handled ? shown.AllocBstr() : nullptr;
        return handled ? S_OK : S_FALSE;
    });
}

STDMETHODIMP COleControl::XPerPropertyBrowsing::MapPropertyToPage(DISPID id, CLSID* page)
{
    return ComMethod([&](COleControl& control) {
        CLSID found = CLSID_NULL;
        BOOL optional = FALSE;
        const BOOL handled = control.OnMapPropertyToPage(id, &found, &optional);
        if (page)
            *page = handled ? found : CLSID_NULL;
        if (!handled)
            return PERPROP_E_NOPAGEAVAILABLE;
        // The handler's optional flag picks the success code: S_OK when it is TRUE, S_FALSE when
        // the page is not optional.
        return optional ? S_OK : S_FALSE;
    });
}

STDMETHODIMP COleControl::XPerPropertyBrowsing::GetPredefinedStrings(DISPID id, CALPOLESTR* strings,
                                                                     CADWORD* cookies)
{
    return ComMethod([&](COleControl& control) -> HRESULT {
        // Past this check both outputs are emptied first, so a property without choices returns
        // S_FALSE with zero counts and null arrays.
        if (!strings || !cookies)
            return E_POINTER;
        *strings = {};
        *cookies = {};
        CStringArray names;
        CDWordArray values;
        if (!control.OnGetPropertyChoices(id, &names, &values))
            return S_FALSE;
        return CopyChoices(names, values, strings, cookies);
    });
}

STDMETHODIMP COleControl::XPerPropertyBrowsing::GetPredefinedValue(DISPID id, DWORD cookie,
                                                                   VARIANT* value)
{
    return ComMethod([&](COleControl& control) {
        return control.OnGetChoiceValue(id, cookie, value) ? S_OK : E_FAIL;
    });
}

} // namespace Ryk
