// A stand-in for the system's browser control, which has no HTML engine here: a control of ours,
// registered under the browser's class id, that answers IWebBrowser2 and records the calls.
#pragma once

#include "hosted_control.h"

#include <exdisp.h>

#include <map>

namespace Test {

inline constexpr CLSID CLSID_BrowserControl = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// The constructor passes the address of this id on, which works because an inline variable has
// static storage and is one object for the whole program.
inline constexpr IID DIID_BrowserEvents = {
    0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

// The control side comes from CHostedControl; this class adds the browser interface as a member
// part. The part lives inside the control, so its pointer is good only as long as the control is.
class CBrowserStandIn : public CHostedControl {
    YEX_RUNTIME_CLASS(CBrowserStandIn, CHostedControl)

public:
    static inline CBrowserStandIn* s_pLastBrowser = nullptr;

    CBrowserStandIn();
    ~CBrowserStandIn() override;

    // Answers with the system browser's id, the same one that RegisteredBrowser registers the
    // class under.
    HRESULT GetClassID(CLSID* classId) override;
    // Gives out m_xBrowser for the browser interfaces and leaves other ids to the base class.
    IUnknown* GetInterfaceOverride(REFIID iid) override;

    /// Each navigation: its URL and its post data's length, -1 for none.
    std::vector<std::pair<std::wstring, long>> navigations;
    // Keyed by the exact name, with case counting. Putting a name again replaces its value.
    std::map<std::wstring, Ryk::COleVariantValue> properties;

    // IWebBrowser2 is abstract, so the part has to override its whole list of methods before it
    // can be created. The few that the tests rely on are defined in the source file. The others
    // return E_NOTIMPL and leave their output arguments unwritten, so a caller must check the
    // result before reading them. The part is given its control at construction, which is how
    // Owner() leads to the recorded data.
    struct XBrowser : Ryk::CInterfacePart<CBrowserStandIn, IWebBrowser2> {
        using CInterfacePart::CInterfacePart;

        // The IDispatch methods have no type information behind them, so the interface works
        // through direct calls and not through late binding.
        STDMETHODIMP GetTypeInfoCount(UINT* /*count*/) override { return E_NOTIMPL; }
        STDMETHODIMP GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** /*info*/) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP GetIDsOfNames(REFIID /*iid*/, LPOLESTR* /*names*/, UINT /*count*/,
                                   LCID /*locale*/, DISPID* /*ids*/) override
        {
            return E_NOTIMPL;
        }
        // Refuses calls made by member id. Events are no concern of this method: they run the
        // other way, from the browser to the sink of its host.
        STDMETHODIMP Invoke(DISPID /*member*/, REFIID /*iid*/, LCID /*locale*/, WORD /*flags*/,
                            DISPPARAMS* /*parameters*/, VARIANT* /*result*/,
                            EXCEPINFO* /*exception*/, UINT* /*argumentError*/) override
        {
            return E_NOTIMPL;
        }
        // Keeps the URL and the length of the post data; flags, target frame and headers are
        // dropped.
        STDMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData,
                              VARIANT* headers) override;
        // Adds to the same list as Navigate, so a test need not know which of the two the view
        // called.
        STDMETHODIMP Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrame,
                               VARIANT* postData, VARIANT* headers) override;
        // Succeeds with a null document, which is how a host sees a browser that has loaded
        // nothing.
        STDMETHODIMP get_Document(IDispatch** document) override;
        // Gives the URL of the latest recorded navigation, or an empty string before the first.
        STDMETHODIMP get_LocationURL(BSTR* url) override;
        STDMETHODIMP PutProperty(BSTR name, VARIANT value) override;
        // Finds what PutProperty stored and fails with E_INVALIDARG for an unknown name.
        STDMETHODIMP GetProperty(BSTR name, VARIANT* value) override;

        // What a browser without an engine cannot do.
        STDMETHODIMP GoBack() override { return E_NOTIMPL; }
        // The recorded navigations are no history to step through: going back or forward fails
        // even after several of them.
        STDMETHODIMP GoForward() override { return E_NOTIMPL; }
        STDMETHODIMP GoHome() override { return E_NOTIMPL; }
        STDMETHODIMP GoSearch() override { return E_NOTIMPL; }
        // Refreshing adds nothing to the recorded navigations.
        STDMETHODIMP Refresh() override { return E_NOTIMPL; }
        STDMETHODIMP Refresh2(VARIANT* /*Level*/) override { return E_NOTIMPL; }
        STDMETHODIMP Stop() override { return E_NOTIMPL; }
        STDMETHODIMP get_Application(IDispatch** /*ppDisp*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Parent(IDispatch** /*ppDisp*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Container(IDispatch** /*ppDisp*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL* /*pBool*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Type(BSTR* /*Type*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Left(LONG* /*pl*/) override { return E_NOTIMPL; }
        // Position and size are not stored here, so setting one fails just as reading it does.
        STDMETHODIMP put_Left(LONG /*Left*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Top(LONG* /*pl*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_Top(LONG /*Top*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Width(LONG* /*pl*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_Width(LONG /*Width*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Height(LONG* /*pl*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_Height(LONG /*Height*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_LocationName(BSTR* /*LocationName*/) override { return E_NOTIMPL; }
        // Fails instead of answering VARIANT_FALSE, so a loop that waits for the browser to become
        // idle must also stop on an error.
        STDMETHODIMP get_Busy(VARIANT_BOOL* /*pBool*/) override { return E_NOTIMPL; }
        STDMETHODIMP Quit() override { return E_NOTIMPL; }
        STDMETHODIMP ClientToWindow(int* /*pcx*/, int* /*pcy*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Name(BSTR* /*Name*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_HWND(SHANDLE_PTR* /*pHWND*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_FullName(BSTR* /*FullName*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Path(BSTR* /*Path*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Visible(VARIANT_BOOL* /*pBool*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_Visible(VARIANT_BOOL /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_StatusBar(VARIANT_BOOL* /*pBool*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_StatusBar(VARIANT_BOOL /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_StatusText(BSTR* /*StatusText*/) override { return E_NOTIMPL; }
        // Status text is not kept here. The tests deliver it as an event to the view's sink
        // instead.
        STDMETHODIMP put_StatusText(BSTR /*StatusText*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_ToolBar(int* /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_ToolBar(int /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_MenuBar(VARIANT_BOOL* /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_MenuBar(VARIANT_BOOL /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_FullScreen(VARIANT_BOOL* /*pbFullScreen*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_FullScreen(VARIANT_BOOL /*bFullScreen*/) override { return E_NOTIMPL; }
        // Reports no command as supported, and ExecWB below runs none.
        STDMETHODIMP QueryStatusWB(OLECMDID /*cmdID*/, OLECMDF* /*pcmdf*/) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP ExecWB(OLECMDID /*cmdID*/, OLECMDEXECOPT /*cmdexecopt*/, VARIANT* /*pvaIn*/,
                            VARIANT* /*pvaOut*/) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP ShowBrowserBar(VARIANT* /*pvaClsid*/, VARIANT* /*pvarShow*/,
                                    VARIANT* /*pvarSize*/) override
        {
            return E_NOTIMPL;
        }
        // No state is reported, as there is no loading to follow: a navigation is finished once it
        // is recorded.
        STDMETHODIMP get_ReadyState(READYSTATE* /*plReadyState*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Offline(VARIANT_BOOL* /*pbOffline*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_Offline(VARIANT_BOOL /*bOffline*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Silent(VARIANT_BOOL* /*pbSilent*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_Silent(VARIANT_BOOL /*bSilent*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_RegisterAsBrowser(VARIANT_BOOL* /*pbRegister*/) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL /*bRegister*/) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP get_RegisterAsDropTarget(VARIANT_BOOL* /*pbRegister*/) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL /*bRegister*/) override
        {
            return E_NOTIMPL;
        }
        STDMETHODIMP get_TheaterMode(VARIANT_BOOL* /*pbRegister*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_TheaterMode(VARIANT_BOOL /*bRegister*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_AddressBar(VARIANT_BOOL* /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_AddressBar(VARIANT_BOOL /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP get_Resizable(VARIANT_BOOL* /*Value*/) override { return E_NOTIMPL; }
        STDMETHODIMP put_Resizable(VARIANT_BOOL /*Value*/) override { return E_NOTIMPL; }
    } m_xBrowser{this};
};

/// The stand-in's class object, for a scope.
struct RegisteredBrowser : RegisteredClass {
    // Defined in the source file, because the class factory it passes on is private to that file.
    RegisteredBrowser();
};

} // namespace Test
