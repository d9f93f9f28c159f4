// The browser's properties and commands, as an HTML view offers them.
#include <corvexwin/docview/html_view.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/param_types.h>
#include <corvexwin/ole/variant_value.h>

namespace Ryk {
namespace {

/// The browser's GetProperty method in its dispatch interface.
constexpr DISPID GetPropertyMethod = 303;

void Check(HRESULT result)
{
    if (FAILED(result))
        YexThrowOleException(result);
}

CString TextOf(BSTR text)
{
    CString value;
    YexBstrToString(&value, text);
    SysFreeString(text);
    return value;
}

BOOL BoolOf(VARIANT_BOOL value)
{
    return static_cast<WORD>(value) != 0;
}

template <class Getter>
CString GetText(IWebBrowser2* browser, Getter getter)
{
    BSTR text = nullptr;
    Check((browser->*getter)(&text));
    return TextOf(text);
}

template <class Getter>
BOOL GetFlag(IWebBrowser2* browser, Getter getter)
{
    VARIANT_BOOL value = VARIANT_FALSE;
    Check((browser->*getter)(&value));
    return BoolOf(value);
}

template <class Getter>
long GetNumber(IWebBrowser2* browser, Getter getter)
{
    long value = 0;
    Check((browser->*getter)(&value));
    return value;
}

template <class Getter>
IDispatch* GetObject(IWebBrowser2* browser, Getter getter)
{
    IDispatch* value = nullptr;
    Check((browser->*getter)(&value));
    return value;
}

} // namespace

// clang-format off
CString CHtmlView::GetType() const { return GetText(Browser(), &IWebBrowser2::get_Type); }
long CHtmlView::GetLeft() const { return GetNumber(Browser(), &IWebBrowser2::get_Left); }
long CHtmlView::GetTop() const { return GetNumber(Browser(), &IWebBrowser2::get_Top); }
long CHtmlView::GetHeight() const { return GetNumber(Browser(), &IWebBrowser2::get_Height); }
BOOL CHtmlView::GetVisible() const { return GetFlag(Browser(), &IWebBrowser2::get_Visible); }
CString CHtmlView::GetLocationName() const { return GetText(Browser(), &IWebBrowser2::get_LocationName); }
CString CHtmlView::GetLocationURL() const { return GetText(Browser(), &IWebBrowser2::get_LocationURL); }
BOOL CHtmlView::GetBusy() const { return GetFlag(Browser(), &IWebBrowser2::get_Busy); }
BOOL CHtmlView::GetOffline() const { return GetFlag(Browser(), &IWebBrowser2::get_Offline); }
BOOL CHtmlView::GetSilent() const { return GetFlag(Browser(), &IWebBrowser2::get_Silent); }
IDispatch* CHtmlView::GetApplication() const { return GetObject(Browser(), &IWebBrowser2::get_Application); }
IDispatch* CHtmlView::GetParentBrowser() const { return GetObject(Browser(), &IWebBrowser2::get_Parent); }
IDispatch* CHtmlView::GetContainer() const { return GetObject(Browser(), &IWebBrowser2::get_Container); }
IDispatch* CHtmlView::GetHtmlDocument() const { return GetObject(Browser(), &IWebBrowser2::get_Document); }
BOOL CHtmlView::GetTopLevelContainer() const { return GetFlag(Browser(), &IWebBrowser2::get_TopLevelContainer); }
BOOL CHtmlView::GetMenuBar() const { return GetFlag(Browser(), &IWebBrowser2::get_MenuBar); }
BOOL CHtmlView::GetFullScreen() const { return GetFlag(Browser(), &IWebBrowser2::get_FullScreen); }
BOOL CHtmlView::GetStatusBar() const { return GetFlag(Browser(), &IWebBrowser2::get_StatusBar); }
BOOL CHtmlView::GetRegisterAsBrowser() const { return GetFlag(Browser(), &IWebBrowser2::get_RegisterAsBrowser); }
BOOL CHtmlView::GetRegisterAsDropTarget() const { return GetFlag(Browser(), &IWebBrowser2::get_RegisterAsDropTarget); }
BOOL CHtmlView::GetTheaterMode() const { return GetFlag(Browser(), &IWebBrowser2::get_TheaterMode); }
BOOL CHtmlView::GetAddressBar() const { return GetFlag(Browser(), &IWebBrowser2::get_AddressBar); }
CString CHtmlView::GetFullName() const { return GetText(Browser(), &IWebBrowser2::get_FullName); }
// clang-format on

BOOL CHtmlView::GetToolBar() const
{
    int shown = 0;
    Check(Browser()->get_ToolBar(&shown));
    return shown != 0;
}

READYSTATE CHtmlView::GetReadyState() const
{
    READYSTATE state = READYSTATE_UNINITIALIZED;
    Check(Browser()->get_ReadyState(&state));
    return state;
}

OLECMDF CHtmlView::QueryStatusWB(OLECMDID command) const
{
    OLECMDF status = OLECMDF{};
    Check(Browser()->QueryStatusWB(command, &status));
    return status;
}

void CHtmlView::ExecWB(OLECMDID command, OLECMDEXECOPT options, VARIANT* in, VARIANT* out)
{
    Check(Browser()->ExecWB(command, options, in, out));
}

void CHtmlView::PutProperty(const wchar_t* name, const VARIANT& value)
{
    BSTR property = SysAllocString(name);
    if (!property)
        YexThrowMemoryException();
    const HRESULT result = Browser()->PutProperty(property, value);
    SysFreeString(property);
    Check(result);
}

BOOL CHtmlView::GetProperty(const wchar_t* name, CString& value)
{
    BSTR property = SysAllocString(name);
    if (!property)
        YexThrowMemoryException();
    VARIANT answer;
    V_VT(&answer) = VT_BSTR;
    V_BSTR(&answer) = nullptr;
    HRESULT result = Browser()->GetProperty(property, &answer);
    SysFreeString(property);
    // A property may hold any value; only one that reads as text is given back.
    if (SUCCEEDED(result) && V_VT(&answer) != VT_BSTR)
        result = VariantChangeType(&answer, &answer, 0, VT_BSTR);
    if (SUCCEEDED(result))
        YexBstrToString(&value, V_BSTR(&answer));
    VariantClear(&answer);
    return SUCCEEDED(result);
}

COleVariantValue CHtmlView::GetProperty(const wchar_t* name)
{
    COleVariantValue value;
    m_wndBrowser.InvokeHelper(GetPropertyMethod, DISPATCH_METHOD, VT_VARIANT, &value,
                              YexParamTypes<VT_BSTR>, name);
    return value;
}

} // namespace Ryk
