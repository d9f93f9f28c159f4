// HTML views: the browser control in a form view, its creation, layout and navigation.
#include <corvexwin/docview/html_view.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/safe_array_value.h>
#include <corvexwin/ole/variant_value.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/resource_ids.h>

#include <cwchar>

namespace Ryk {
namespace {

constexpr CLSID CLSID_Browser = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
constexpr DWORD BrowserStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD BrowserExStyle = WS_EX_CLIENTEDGE;
constexpr UINT MoveOnly = SWP_NOACTIVATE | SWP_NOZORDER;
/// The document's print command, in no command group.
constexpr DWORD PrintCommand = OLECMDID_PRINT;
/// A module path, as GetModuleFileNameW gives it.
constexpr DWORD ModulePathCharacters = MAX_PATH;

/// A BSTR for the length of a call; null text gives a null BSTR.
class CCallText {
public:
    explicit CCallText(const wchar_t* text) : m_text(text ? SysAllocString(text) : nullptr)
    {
        if (text && !m_text)
            YexThrowMemoryException();
    }
    CCallText(const CCallText&) = delete;
    CCallText& operator=(const CCallText&) = delete;
    ~CCallText() { SysFreeString(m_text); }

    BSTR Get() const noexcept { return m_text; }

private:
    BSTR m_text;
};

/// A variant for the length of a call, cleared at its end.
struct CCallVariant : VARIANT {
    CCallVariant() noexcept : VARIANT{} {}
    CCallVariant(const CCallVariant&) = delete;
    CCallVariant& operator=(const CCallVariant&) = delete;
    ~CCallVariant() { VariantClear(this); }

    void SetNumber(DWORD number) noexcept
    {
        V_VT(this) = VT_I4;
        V_I4(this) = static_cast<LONG>(number);
    }

    /// VT_BSTR; a null text stays VT_EMPTY.
    void SetText(const wchar_t* text)
    {
        if (!text)
            return;
        V_BSTR(this) = SysAllocString(text);
        if (!V_BSTR(this))
            YexThrowMemoryException();
        V_VT(this) = VT_BSTR;
    }
};

/// What a navigation passes besides its location, in the browser's variants.
struct CNavigationArguments {
    CNavigationArguments(DWORD flags, const wchar_t* targetFrame, const wchar_t* headers)
    {
        m_flags.SetNumber(flags);
        m_target.SetText(targetFrame);
        m_headers.SetText(headers);
    }

    CCallVariant m_flags;
    CCallVariant m_target;
    CCallVariant m_headers;
    /// VT_EMPTY until the navigation gives post data.
    CCallVariant m_post;
};

/// Without a length, post data goes up to its first zero character.
DWORD PostDataBytes(const void* postData, DWORD length)
{
    if (length != 0 || !postData)
        return length;
    return static_cast<DWORD>(std::wcslen(static_cast<const wchar_t*>(postData)));
}

void SetPostData(CCallVariant& variant, const void* postData, DWORD length)
{
    if (!postData)
        return;
    COleSafeArrayValue bytes;
    bytes.CreateVector(VT_UI1, PostDataBytes(postData, length), postData);
    static_cast<VARIANT&>(variant) = bytes.Detach();
}

/// The path of the module that holds the current resources; FALSE when it cannot be read.
bool ResourceModulePath(CString& path)
{
    wchar_t module[ModulePathCharacters] = {};
    if (!GetModuleFileNameW(YexGetModuleState()->m_hResources, module, ModulePathCharacters))
        return false;
    path = module;
    return true;
}

} // namespace

YEX_DEFINE_CREATABLE_CLASS(CHtmlView)

YEX_MESSAGE_MAP(CHtmlView, On::Size<&CHtmlView::OnSize>(), On::Paint<&CWnd::OnPaint>(),
                On::Destroy<&CHtmlView::OnDestroy>(),
                On::Command<&CHtmlView::OnFilePrint>(YEX_CMD_FILE_PRINT))

CHtmlView::CHtmlView() : CFormView(static_cast<const wchar_t*>(nullptr)) {}

CHtmlView::~CHtmlView()
{
    ReleaseBrowser();
}

void CHtmlView::ReleaseBrowser()
{
    if (m_pBrowserApp) {
        m_pBrowserApp->Release();
        m_pBrowserApp = nullptr;
    }
}

IWebBrowser2* CHtmlView::Browser() const
{
    if (!m_pBrowserApp)
        YexThrowOleException(E_UNEXPECTED);
    return m_pBrowserApp;
}

BOOL CHtmlView::Create(const wchar_t* className, const wchar_t* windowName, DWORD style,
                       const RECT& rect, CWnd* parent, UINT id, YEX_CREATE_CONTEXT* context)
{
    m_pCreateContext = context;
    if (!CWnd::Create(className, windowName, style, rect, parent, id, context))
        return FALSE;
    m_pCreateContext = nullptr;

    YexEnableControlContainer();
    RECT client = {};
    GetClientRect(&client);
    if (m_wndBrowser.CreateControl(CLSID_Browser, windowName, BrowserStyle, client, this,
                                   YEX_WND_FIRST_PANE, nullptr, FALSE)) {
        COleControlSite* site = m_wndBrowser.GetControlSite();
        IUnknown* object = site ? site->m_pObject : nullptr;
        if (object && SUCCEEDED(object->QueryInterface(IID_IWebBrowser2,
                                                       reinterpret_cast<void**>(&m_pBrowserApp))))
            return TRUE;
        m_pBrowserApp = nullptr;
        m_wndBrowser.DestroyWindow();
    }
    DestroyWindow();
    return FALSE;
}

void CHtmlView::OnDraw(CDC* /*dc*/) {}

void CHtmlView::OnSize(UINT type, int width, int height)
{
    CFormView::OnSize(type, width, height);
    if (!::IsWindow(m_wndBrowser.m_hWnd))
        return;
    RECT area = {};
    GetClientRect(&area);
    ::AdjustWindowRectEx(&area, BrowserStyle, FALSE, BrowserExStyle);
    m_wndBrowser.SetWindowPos(nullptr, area.left, area.top, area.right - area.left,
                              area.bottom - area.top, MoveOnly);
}

void CHtmlView::OnDestroy()
{
    ReleaseBrowser();
    CFormView::OnDestroy();
}

void CHtmlView::OnFilePrint()
{
    if (!m_pBrowserApp)
        return;
    CInterfacePtr<IDispatch> document;
    if (FAILED(m_pBrowserApp->get_Document(document.Receive())) || document.IsEmpty())
        return;
    CInterfacePtr<IOleCommandTarget> commands;
    if (SUCCEEDED(commands.QueryFrom(document.Get(), IID_IOleCommandTarget)))
        commands->Exec(nullptr, PrintCommand, 0, nullptr, nullptr);
}

void CHtmlView::Navigate(const wchar_t* url, DWORD flags, const wchar_t* targetFrame,
                         const wchar_t* headers, const void* postData, DWORD postDataLength)
{
    const CCallText address(url);
    CNavigationArguments arguments(flags, targetFrame, headers);
    SetPostData(arguments.m_post, postData, postDataLength);
    Browser()->Navigate(address.Get(), &arguments.m_flags, &arguments.m_target, &arguments.m_post,
                        &arguments.m_headers);
}

void CHtmlView::Navigate2(LPCITEMIDLIST item, DWORD flags, const wchar_t* targetFrame)
{
    COleVariantValue location(item);
    CCallVariant flagsValue;
    flagsValue.SetNumber(flags);
    CCallVariant target;
    target.SetText(targetFrame);
    CCallVariant none;
    Browser()->Navigate2(&location, &flagsValue, &target, &none, &none);
}

void CHtmlView::Navigate2(const wchar_t* url, DWORD flags, const wchar_t* targetFrame,
                          const wchar_t* headers, const void* postData, DWORD postDataLength)
{
    CCallVariant location;
    location.SetText(url ? url : L"");
    CNavigationArguments arguments(flags, targetFrame, headers);
    SetPostData(arguments.m_post, postData, postDataLength);
    Browser()->Navigate2(&location, &arguments.m_flags, &arguments.m_target, &arguments.m_post,
                         &arguments.m_headers);
}

void CHtmlView::Navigate2(const wchar_t* url, DWORD flags, const CByteArray& postData,
                          const wchar_t* targetFrame, const wchar_t* headers)
{
    CCallVariant location;
    location.SetText(url ? url : L"");
    CNavigationArguments arguments(flags, targetFrame, headers);
    const auto bytes = static_cast<DWORD>(postData.GetSize());
    YexPrepareByteArray(arguments.m_post, bytes);
    YexCopyBytesToSafeArray(V_ARRAY(&arguments.m_post), postData.GetData(), bytes);
    Browser()->Navigate2(&location, &arguments.m_flags, &arguments.m_target, &arguments.m_post,
                         &arguments.m_headers);
}

BOOL CHtmlView::LoadFromResource(const wchar_t* resourceName)
{
    CString module;
    if (!ResourceModulePath(module))
        return FALSE;
    CString url;
    url.Format(L"res://%s/%s", static_cast<const wchar_t*>(module), resourceName);
    Navigate(url, 0, nullptr, nullptr, nullptr, 0);
    return TRUE;
}

BOOL CHtmlView::LoadFromResource(UINT resourceId)
{
    CString module;
    if (!ResourceModulePath(module))
        return FALSE;
    CString url;
    url.Format(L"res://%s/%d", static_cast<const wchar_t*>(module), static_cast<int>(resourceId));
    Navigate(url, 0, nullptr, nullptr, nullptr, 0);
    return TRUE;
}

} // namespace Ryk
