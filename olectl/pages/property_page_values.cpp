// Reading and writing one property by name on every object of a page.
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/olectl/property_page.h>

#include "page_members.h"

namespace Ryk {

namespace {

/// The values that a page shows when its objects disagree.
constexpr int IndeterminateCheck = 2;
constexpr int NoRadioButton = -1;

/// What the automation client reads for a type.
template <class Value>
struct ReadForm {
    using Type = Value;
};
template <>
struct ReadForm<UINT> {
    using Type = LONG;
};
template <>
struct ReadForm<int> {
    using Type = LONG;
};
template <>
struct ReadForm<DWORD> {
    using Type = LONG;
};

} // namespace

template <class Read, class Value, class Convert>
BOOL COlePropertyPage::GetValue(const wchar_t* name, VARTYPE type, Value& value, Value disagreement,
                                Convert convert)
{
    bool first = true;
    const auto take = [&](IDispatch* object, DISPID member) {
        Read read{};
        COleDispatchClient(object, FALSE).GetProperty(member, type, &read);
        const Value got = convert(read);
        if (first)
            value = got;
        else if (!(value == got))
            value = disagreement;
        first = false;
    };
    return PageMembers::ForEachWith(m_ppDisp.get(), m_nObjects, name, take);
}

template <class Value>
BOOL COlePropertyPage::GetValue(const wchar_t* name, Value& value, VARTYPE type, Value disagreement)
{
    using Read = typename ReadForm<Value>::Type;
    return GetValue<Read>(name, type, value, disagreement,
                          [](const Read& read) { return static_cast<Value>(read); });
}

template <class Value>
BOOL COlePropertyPage::SetValue(const wchar_t* name, VARTYPE type, Value value)
{
    const auto write = [&](IDispatch* object, DISPID member) {
        COleDispatchClient(object, FALSE).SetProperty(member, type, value);
    };
    return PageMembers::ForEachWith(m_ppDisp.get(), m_nObjects, name, write);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, BYTE& value)
{
    return GetValue<BYTE>(name, value, VT_UI1, 0);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, short& value)
{
    return GetValue<short>(name, value, VT_I2, 0);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, int& value)
{
    return GetValue<int>(name, value, VT_I4, 0);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, UINT& value)
{
    return GetValue<UINT>(name, value, VT_I4, 0);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, long& value)
{
    return GetValue<long>(name, value, VT_I4, 0);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, DWORD& value)
{
    return GetValue<DWORD>(name, value, VT_I4, 0);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, float& value)
{
    return GetValue<float>(name, value, VT_R4, 0);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, double& value)
{
    return GetValue<double>(name, value, VT_R8, 0);
}

BOOL COlePropertyPage::GetPropertyValue(const wchar_t* name, CString& value)
{
    return GetValue<CString>(name, value, VT_BSTR, CString());
}

BOOL COlePropertyPage::GetPropertyCheckState(const wchar_t* name, int& state)
{
    return GetValue<BOOL>(name, VT_BOOL, state, IndeterminateCheck,
                          [](BOOL flag) { return flag ? BST_CHECKED : BST_UNCHECKED; });
}

BOOL COlePropertyPage::GetPropertyRadioIndex(const wchar_t* name, int& index)
{
    return GetValue<short>(name, VT_I2, index, NoRadioButton,
                           [](short read) { return static_cast<int>(read); });
}

BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, BYTE value)
{
    return SetValue<int>(name, VT_UI1, value);
}

BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, short value)
{
    return SetValue<int>(name, VT_I2, value);
}

// The 32-bit integers share one form on the wire.
BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, int value)
{
    return SetValue<LONG>(name, VT_I4, static_cast<LONG>(value));
}

BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, UINT value)
{
    return SetValue<LONG>(name, VT_I4, static_cast<LONG>(value));
}

BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, long value)
{
    return SetValue<LONG>(name, VT_I4, value);
}

BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, DWORD value)
{
    return SetValue<LONG>(name, VT_I4, static_cast<LONG>(value));
}

BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, float value)
{
    return SetValue<double>(name, VT_R4, value);
}

BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, double value)
{
    return SetValue<double>(name, VT_R8, value);
}

BOOL COlePropertyPage::SetPropertyValue(const wchar_t* name, const CString& value)
{
    return SetValue<const wchar_t*>(name, VT_BSTR, static_cast<const wchar_t*>(value));
}

BOOL COlePropertyPage::SetPropertyCheckState(const wchar_t* name, int state)
{
    return SetValue<BOOL>(name, VT_BOOL, state == BST_CHECKED);
}

BOOL COlePropertyPage::SetPropertyRadioIndex(const wchar_t* name, int index)
{
    return SetValue<int>(name, VT_I2, index);
}

} // namespace Ryk
