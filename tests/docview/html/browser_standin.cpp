/*
 * Records what a host asks of its browser: navigations go into a list and properties into a map,
 * and the read calls answer from these two. The constructor publishes the newest object in
 * s_pLastBrowser, so a test can find the browser that was made for it by class id. Calls arrive at
 * the XBrowser part, which reaches the stored data through Owner().
 */
#include "browser_standin.h"

using namespace Ryk;

namespace Test {

CBrowserStandIn::CBrowserStandIn()
{
    InitializeIIDs(&IID_IWebBrowser2, &DIID_BrowserEvents);
    s_pLastBrowser = this;
}

CBrowserStandIn::~CBrowserStandIn()
{
    if (s_pLastBrowser == this)
        s_pLastBrowser = nullptr;
}

HRESULT CBrowserStandIn::GetClassID(CLSID* classId)
{
    *classId = CLSID_BrowserControl;
    return S_OK;
}

IUnknown* CBrowserStandIn::GetInterfaceOverride(REFIID iid)
{
    // IWebBrowser2 derives from IWebBrowserApp, and that from IWebBrowser, so one part can serve
    // the three ids.
    if (IsEqualIID(iid, IID_IWebBrowser2) || IsEqualIID(iid, IID_IWebBrowserApp) ||
        IsEqualIID(iid, IID_IWebBrowser))
        return &m_xBrowser;
    return CHostedControl::GetInterfaceOverride(iid);
}

namespace {

// The upper bound is inclusive and the array is taken to start at 0: three bytes have the bound 2
// and give 3. An empty array gives 0, which keeps it apart from -1 for no array.
long PostLength(const VARIANT* postData)
{
    if (!postData || !(V_VT(postData) & VT_ARRAY))
        return -1;
    long upper = -1;
    SafeArrayGetUBound(V_ARRAY(postData), 1, &upper);
    return upper + 1;
}

} // namespace

STDMETHODIMP CBrowserStandIn::XBrowser::Navigate(BSTR url, VARIANT* /*flags*/,
                                                 VARIANT* /*targetFrame*/, VARIANT* postData,
                                                 VARIANT* /*headers*/)
{
    // A null BSTR stands for an empty string, but std::wstring cannot be built from a null
    // pointer.
    Owner().navigations.emplace_back(url ? url : L"", PostLength(postData));
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::XBrowser::Navigate2(VARIANT* url, VARIANT* /*flags*/,
                                                  VARIANT* /*targetFrame*/, VARIANT* postData,
                                                  VARIANT* /*headers*/)
{
    // A target that is not a string is recorded under a marker, so the number of navigations still
    // holds.
    const std::wstring text = V_VT(url) == VT_BSTR ? V_BSTR(url) : L"(item)";
    Owner().navigations.emplace_back(text, PostLength(postData));
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::XBrowser::get_Document(IDispatch** document)
{
    // Nothing is loaded without an engine.
    *document = nullptr;
    // S_FALSE counts as success, so a caller has to look at the pointer as well.
    return S_FALSE;
}

STDMETHODIMP CBrowserStandIn::XBrowser::get_LocationURL(BSTR* url)
{
    // The last URL asked for counts as the location at once. The caller frees the string.
    const auto& navigations = Owner().navigations;
    *url = SysAllocString(navigations.empty() ? L"" : navigations.back().first.c_str());
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::XBrowser::PutProperty(BSTR name, VARIANT value)
{
    Owner().properties[name] = value;
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::XBrowser::GetProperty(BSTR name, VARIANT* value)
{
    const auto found = Owner().properties.find(name);
    if (found == Owner().properties.end())
        return E_INVALIDARG;
    // VariantCopy clears the target first, so the caller must pass an initialised VARIANT, and it
    // owns the copy afterwards.
    return VariantCopy(value, &found->second);
}

namespace {

CControlFactory<CBrowserStandIn> factory;

} // namespace

RegisteredBrowser::RegisteredBrowser() : RegisteredClass(CLSID_BrowserControl, &factory) {}

} // namespace Test
