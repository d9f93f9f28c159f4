// HTML views: form views whose whole client area is the system's web-browser control.
// The view offers the control's navigation, its properties, and its events as virtual
// operations.
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/string.h>
#include <corvexwin/docview/form_view.h>

#include <exdisp.h>
#include <shtypes.h>

namespace Ryk {

class COleVariantValue;

/// The browser control in child window YEX_WND_FIRST_PANE. Property and navigation calls need
/// the browser: without one they raise the OLE exception E_UNEXPECTED.
class YEX_API CHtmlView : public CFormView {
    YEX_EXPORTED_CLASS(CHtmlView, CFormView)
    YEX_HANDLES_MESSAGES
    YEX_DETAIL_DECLARE_MAP(::Ryk::YEX_EVENTSINK_MAP_ENTRY, EventSinkMap)

public:
    CHtmlView();
    /// Releases the browser.
    ~CHtmlView() override;

    /// Makes the view's window and the browser in it; FALSE, with no window, when the browser
    /// cannot be made or offers no IWebBrowser2.
    BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, YEX_CREATE_CONTEXT* context = nullptr) override;
    /// Draws nothing: the browser paints itself.
    void OnDraw(CDC* dc) override;

    // Navigation. Post data of length 0 is sent up to its first zero character.

    void Navigate(const wchar_t* url, DWORD flags = 0, const wchar_t* targetFrame = nullptr,
                  const wchar_t* headers = nullptr, const void* postData = nullptr,
                  DWORD postDataLength = 0);
    /// A shell item.
    void Navigate2(LPCITEMIDLIST item, DWORD flags = 0, const wchar_t* targetFrame = nullptr);
    void Navigate2(const wchar_t* url, DWORD flags = 0, const wchar_t* targetFrame = nullptr,
                   const wchar_t* headers = nullptr, const void* postData = nullptr,
                   DWORD postDataLength = 0);
    void Navigate2(const wchar_t* url, DWORD flags, const CByteArray& postData,
                   const wchar_t* targetFrame = nullptr, const wchar_t* headers = nullptr);
    /// Goes to "res://<module>/<name>" of the module that holds the current resources; FALSE
    /// when the module's path cannot be read.
    BOOL LoadFromResource(const wchar_t* resourceName);
    BOOL LoadFromResource(UINT resourceId);

    // The browser's properties.

    CString GetType() const;
    long GetLeft() const;
    long GetTop() const;
    long GetHeight() const;
    BOOL GetToolBar() const;
    BOOL GetVisible() const;
    CString GetLocationName() const;
    CString GetLocationURL() const;
    BOOL GetBusy() const;
    READYSTATE GetReadyState() const;
    BOOL GetOffline() const;
    BOOL GetSilent() const;
    /// The interfaces have a reference for the caller, and may be null.
    IDispatch* GetApplication() const;
    IDispatch* GetParentBrowser() const;
    IDispatch* GetContainer() const;
    IDispatch* GetHtmlDocument() const;
    BOOL GetTopLevelContainer() const;
    BOOL GetMenuBar() const;
    BOOL GetFullScreen() const;
    BOOL GetStatusBar() const;
    BOOL GetRegisterAsBrowser() const;
    BOOL GetRegisterAsDropTarget() const;
    BOOL GetTheaterMode() const;
    BOOL GetAddressBar() const;
    CString GetFullName() const;
    OLECMDF QueryStatusWB(OLECMDID command) const;
    void ExecWB(OLECMDID command, OLECMDEXECOPT options, VARIANT* in, VARIANT* out);
    void PutProperty(const wchar_t* name, const VARIANT& value);
    /// FALSE when the browser has no such property or its value is no text.
    BOOL GetProperty(const wchar_t* name, CString& value);
    /// Through the browser's dispatch.
    COleVariantValue GetProperty(const wchar_t* name);

    // The browser's events. The base operations do nothing, except where said.

    virtual void OnNavigateComplete2(const CString& url);
    /// Setting *cancel to TRUE cancels the navigation.
    virtual void OnBeforeNavigate2(const CString& url, DWORD flags, const CString& targetFrame,
                                   CByteArray& postData, const CString& headers, BOOL* cancel);
    /// Shows the text in the parent frame's status bar.
    virtual void OnStatusTextChange(const CString& text);
    virtual void OnProgressChange(long progress, long maximum);
    virtual void OnCommandStateChange(long command, BOOL enabled);
    virtual void OnDownloadBegin();
    virtual void OnDownloadComplete();
    virtual void OnTitleChange(const CString& title);
    virtual void OnPropertyChange(const CString& name);
    /// Setting *cancel to TRUE refuses the new window.
    virtual void OnNewWindow2(IDispatch** dispatch, BOOL* cancel);
    virtual void OnDocumentComplete(const CString& url);
    virtual void OnQuit();
    virtual void OnVisible(BOOL visible);
    virtual void OnToolBar(BOOL shown);
    virtual void OnMenuBar(BOOL shown);
    virtual void OnStatusBar(BOOL shown);
    virtual void OnFullScreen(BOOL fullScreen);
    virtual void OnTheaterMode(BOOL theaterMode);

    // The event converters, which the event-sink map calls.

    virtual void NavigateComplete2(IDispatch* dispatch, VARIANT* url);
    virtual void BeforeNavigate2(IDispatch* dispatch, VARIANT* url, VARIANT* flags,
                                 VARIANT* targetFrame, VARIANT* postData, VARIANT* headers,
                                 VARIANT_BOOL* cancel);
    virtual void DocumentComplete(IDispatch* dispatch, VARIANT* url);

    // Handlers of the view's map.

    void OnSize(UINT type, int width, int height);
    void OnDestroy();
    void OnFilePrint();

    CWnd m_wndBrowser;
    /// One reference, owned; null without a browser.
    IWebBrowser2* m_pBrowserApp = nullptr;

private:
    // What the event-sink map calls: each passes the event on to its virtual operation. A
    // by-reference boolean of an event is a VARIANT_BOOL, whatever the parameter's type says.

    BOOL SinkStatusTextChange(const wchar_t* text);
    BOOL SinkProgressChange(long progress, long maximum);
    BOOL SinkCommandStateChange(long command, BOOL enabled);
    BOOL SinkDownloadBegin();
    BOOL SinkDownloadComplete();
    BOOL SinkTitleChange(const wchar_t* title);
    BOOL SinkNavigateComplete2(IDispatch* dispatch, VARIANT* url);
    BOOL SinkBeforeNavigate2(IDispatch* dispatch, VARIANT* url, VARIANT* flags,
                             VARIANT* targetFrame, VARIANT* postData, VARIANT* headers,
                             BOOL* cancel);
    BOOL SinkPropertyChange(const wchar_t* name);
    BOOL SinkNewWindow2(IDispatch** dispatch, BOOL* cancel);
    BOOL SinkDocumentComplete(IDispatch* dispatch, VARIANT* url);
    BOOL SinkQuit();
    BOOL SinkVisible(BOOL visible);
    BOOL SinkToolBar(BOOL shown);
    BOOL SinkMenuBar(BOOL shown);
    BOOL SinkStatusBar(BOOL shown);
    BOOL SinkFullScreen(BOOL fullScreen);
    BOOL SinkTheaterMode(BOOL theaterMode);

    /// The browser, or the OLE exception E_UNEXPECTED.
    IWebBrowser2* Browser() const;
    void ReleaseBrowser();
};

} // namespace Ryk
