// The browser's events, turned into the HTML view's virtual operations.
#include <corvexwin/docview/html_view.h>

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/safe_array_value.h>
#include <corvexwin/olectl/event_sink.h>
#include <corvexwin/resource_ids.h>

#include <cstring>

namespace Ryk {
namespace {

constexpr UINT BrowserId = YEX_WND_FIRST_PANE;

/// The browser's events.
namespace BrowserEvent {
inline constexpr DISPID StatusTextChange = 102;
inline constexpr DISPID DownloadComplete = 104;
inline constexpr DISPID CommandStateChange = 105;
inline constexpr DISPID DownloadBegin = 106;
inline constexpr DISPID ProgressChange = 108;
inline constexpr DISPID PropertyChange = 112;
inline constexpr DISPID TitleChange = 113;
inline constexpr DISPID BeforeNavigate2 = 250;
inline constexpr DISPID NewWindow2 = 251;
inline constexpr DISPID NavigateComplete2 = 252;
inline constexpr DISPID Quit = 253;
inline constexpr DISPID Visible = 254;
inline constexpr DISPID ToolBar = 255;
inline constexpr DISPID MenuBar = 256;
inline constexpr DISPID StatusBar = 257;
inline constexpr DISPID FullScreen = 258;
inline constexpr DISPID DocumentComplete = 259;
inline constexpr DISPID TheaterMode = 260;
} // namespace BrowserEvent

/// What a by-reference variant refers to; the variant itself otherwise.
const VARIANT* Referred(const VARIANT* value)
{
    while (value && V_VT(value) == (VT_VARIANT | VT_BYREF))
        value = V_VARIANTREF(value);
    return value;
}

CString TextOf(const VARIANT* value)
{
    CString text;
    value = Referred(value);
    if (!value)
        return text;
    if (V_VT(value) == VT_BSTR) {
        YexBstrToString(&text, V_BSTR(value));
    } else if (V_VT(value) == (VT_BSTR | VT_BYREF)) {
        YexBstrToString(&text, *V_BSTRREF(value));
    } else {
        VARIANT converted;
        VariantInit(&converted);
        if (SUCCEEDED(VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_BSTR)))
            YexBstrToString(&text, V_BSTR(&converted));
        VariantClear(&converted);
    }
    return text;
}

DWORD NumberOf(const VARIANT* value)
{
    value = Referred(value);
    if (!value)
        return 0;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_I4)))
        return 0;
    return static_cast<DWORD>(V_I4(&converted));
}

/// The bytes of the post data; none when it holds no array.
void PostBytesOf(VARIANT* value, CByteArray& bytes)
{
    auto* data = const_cast<VARIANT*>(Referred(value));
    if (!data || !(V_VT(data) & VT_ARRAY))
        return;
    V_VT(data) = VT_ARRAY | VT_UI1;
    COleSafeArrayValue copy(*data);
    const DWORD count = copy.GetVectorLength();
    void* start = nullptr;
    copy.AccessData(&start);
    bytes.SetSize(static_cast<int>(count));
    std::memcpy(bytes.GetData(), start, count);
    copy.UnaccessData();
}

} // namespace

YEX_EVENTSINK_MAP(
    CHtmlView,
    Sink::Event<&CHtmlView::SinkStatusTextChange>(BrowserId, BrowserEvent::StatusTextChange),
    Sink::Event<&CHtmlView::SinkProgressChange>(BrowserId, BrowserEvent::ProgressChange),
    Sink::Event<&CHtmlView::SinkCommandStateChange>(BrowserId, BrowserEvent::CommandStateChange),
    Sink::Event<&CHtmlView::SinkDownloadBegin>(BrowserId, BrowserEvent::DownloadBegin),
    Sink::Event<&CHtmlView::SinkDownloadComplete>(BrowserId, BrowserEvent::DownloadComplete),
    Sink::Event<&CHtmlView::SinkTitleChange>(BrowserId, BrowserEvent::TitleChange),
    Sink::Event<&CHtmlView::SinkNavigateComplete2>(BrowserId, BrowserEvent::NavigateComplete2),
    Sink::Event<&CHtmlView::SinkBeforeNavigate2>(BrowserId, BrowserEvent::BeforeNavigate2),
    Sink::Event<&CHtmlView::SinkPropertyChange>(BrowserId, BrowserEvent::PropertyChange),
    Sink::Event<&CHtmlView::SinkNewWindow2>(BrowserId, BrowserEvent::NewWindow2),
    Sink::Event<&CHtmlView::SinkDocumentComplete>(BrowserId, BrowserEvent::DocumentComplete),
    Sink::Event<&CHtmlView::SinkQuit>(BrowserId, BrowserEvent::Quit),
    Sink::Event<&CHtmlView::SinkVisible>(BrowserId, BrowserEvent::Visible),
    Sink::Event<&CHtmlView::SinkToolBar>(BrowserId, BrowserEvent::ToolBar),
    Sink::Event<&CHtmlView::SinkMenuBar>(BrowserId, BrowserEvent::MenuBar),
    Sink::Event<&CHtmlView::SinkStatusBar>(BrowserId, BrowserEvent::StatusBar),
    Sink::Event<&CHtmlView::SinkFullScreen>(BrowserId, BrowserEvent::FullScreen),
    Sink::Event<&CHtmlView::SinkTheaterMode>(BrowserId, BrowserEvent::TheaterMode))

void CHtmlView::OnNavigateComplete2(const CString& /*url*/) {}

void CHtmlView::OnBeforeNavigate2(const CString& /*url*/, DWORD /*flags*/,
                                  const CString& /*targetFrame*/, CByteArray& /*postData*/,
                                  const CString& /*headers*/, BOOL* /*cancel*/)
{}

void CHtmlView::OnStatusTextChange(const CString& text)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_YEX_SETMESSAGESTRING, 0,
                           reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(text)));
}

void CHtmlView::OnProgressChange(long /*progress*/, long /*maximum*/) {}
void CHtmlView::OnCommandStateChange(long /*command*/, BOOL /*enabled*/) {}
void CHtmlView::OnDownloadBegin() {}
void CHtmlView::OnDownloadComplete() {}
void CHtmlView::OnTitleChange(const CString& /*title*/) {}
void CHtmlView::OnPropertyChange(const CString& /*name*/) {}
void CHtmlView::OnNewWindow2(IDispatch** /*dispatch*/, BOOL* /*cancel*/) {}
void CHtmlView::OnDocumentComplete(const CString& /*url*/) {}
void CHtmlView::OnQuit() {}
void CHtmlView::OnVisible(BOOL /*visible*/) {}
void CHtmlView::OnToolBar(BOOL /*shown*/) {}
void CHtmlView::OnMenuBar(BOOL /*shown*/) {}
void CHtmlView::OnStatusBar(BOOL /*shown*/) {}
void CHtmlView::OnFullScreen(BOOL /*fullScreen*/) {}
void CHtmlView::OnTheaterMode(BOOL /*theaterMode*/) {}

void CHtmlView::NavigateComplete2(IDispatch* /*dispatch*/, VARIANT* url)
{
    OnNavigateComplete2(TextOf(url));
}

void CHtmlView::BeforeNavigate2(IDispatch* /*dispatch*/, VARIANT* url, VARIANT* flags,
                                VARIANT* targetFrame, VARIANT* postData, VARIANT* headers,
                                VARIANT_BOOL* cancel)
{
    CByteArray bytes;
    PostBytesOf(postData, bytes);
    BOOL cancelled = cancel && *cancel != VARIANT_FALSE;
    OnBeforeNavigate2(TextOf(url), NumberOf(flags), TextOf(targetFrame), bytes, TextOf(headers),
                      &cancelled);
    if (cancel)
        *cancel = cancelled ? VARIANT_TRUE : VARIANT_FALSE;
}

void CHtmlView::DocumentComplete(IDispatch* /*dispatch*/, VARIANT* url)
{
    OnDocumentComplete(TextOf(url));
}

// The sink members pass each event on and report it handled.

BOOL CHtmlView::SinkStatusTextChange(const wchar_t* text)
{
    OnStatusTextChange(text ? text : L"");
    return TRUE;
}

BOOL CHtmlView::SinkProgressChange(long progress, long maximum)
{
    OnProgressChange(progress, maximum);
    return TRUE;
}

BOOL CHtmlView::SinkCommandStateChange(long command, BOOL enabled)
{
    OnCommandStateChange(command, enabled);
    return TRUE;
}

BOOL CHtmlView::SinkDownloadBegin()
{
    OnDownloadBegin();
    return TRUE;
}

BOOL CHtmlView::SinkDownloadComplete()
{
    OnDownloadComplete();
    return TRUE;
}

BOOL CHtmlView::SinkTitleChange(const wchar_t* title)
{
    OnTitleChange(title ? title : L"");
    return TRUE;
}

BOOL CHtmlView::SinkNavigateComplete2(IDispatch* dispatch, VARIANT* url)
{
    NavigateComplete2(dispatch, url);
    return TRUE;
}

BOOL CHtmlView::SinkBeforeNavigate2(IDispatch* dispatch, VARIANT* url, VARIANT* flags,
                                    VARIANT* targetFrame, VARIANT* postData, VARIANT* headers,
                                    BOOL* cancel)
{
    BeforeNavigate2(dispatch, url, flags, targetFrame, postData, headers,
                    reinterpret_cast<VARIANT_BOOL*>(cancel));
    return TRUE;
}

BOOL CHtmlView::SinkPropertyChange(const wchar_t* name)
{
    OnPropertyChange(name ? name : L"");
    return TRUE;
}

BOOL CHtmlView::SinkNewWindow2(IDispatch** dispatch, BOOL* cancel)
{
    auto* flag = reinterpret_cast<VARIANT_BOOL*>(cancel);
    BOOL cancelled = flag && *flag != VARIANT_FALSE;
    OnNewWindow2(dispatch, &cancelled);
    if (flag)
        *flag = cancelled ? VARIANT_TRUE : VARIANT_FALSE;
    return TRUE;
}

BOOL CHtmlView::SinkDocumentComplete(IDispatch* dispatch, VARIANT* url)
{
    DocumentComplete(dispatch, url);
    return TRUE;
}

BOOL CHtmlView::SinkQuit()
{
    OnQuit();
    return TRUE;
}

// clang-format off
BOOL CHtmlView::SinkVisible(BOOL visible) { OnVisible(visible); return TRUE; }
BOOL CHtmlView::SinkToolBar(BOOL shown) { OnToolBar(shown); return TRUE; }
BOOL CHtmlView::SinkMenuBar(BOOL shown) { OnMenuBar(shown); return TRUE; }
BOOL CHtmlView::SinkStatusBar(BOOL shown) { OnStatusBar(shown); return TRUE; }
BOOL CHtmlView::SinkFullScreen(BOOL fullScreen) { OnFullScreen(fullScreen); return TRUE; }
BOOL CHtmlView::SinkTheaterMode(BOOL theaterMode) { OnTheaterMode(theaterMode); return TRUE; }
// clang-format on

} // namespace Ryk
