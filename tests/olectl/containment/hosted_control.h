// A control of ours for the container to host, the class object through which the container
// finds it, and a window that hosts controls and records what reaches it.
#pragma once

#include <support/apartments.h>
#include <support/control_classes.h>
#include <support/testing.h>

#include <corvexwin/olectl.h>

#include <string>
#include <utility>
#include <vector>

namespace Test {

inline constexpr IID IID_DHostedControl = {
    0x2d6b9e41, 0x3c1a, 0x4f07, {0x8e, 0x55, 0x1a, 0x90, 0x6c, 0x2b, 0x7d, 0x13}};
inline constexpr IID IID_DHostedControlEvents = {
    0x2d6b9e42, 0x3c1a, 0x4f07, {0x8e, 0x55, 0x1a, 0x90, 0x6c, 0x2b, 0x7d, 0x13}};
inline constexpr CLSID CLSID_HostedControl = {
    0x2d6b9e43, 0x3c1a, 0x4f07, {0x8e, 0x55, 0x1a, 0x90, 0x6c, 0x2b, 0x7d, 0x13}};

/// Keeps its caption, enabled state, border and value as plain properties and records each
/// write; its state is loaded through a stream or memory of its own.
class CHostedControl : public Ryk::COleControl {
    YEX_RUNTIME_CLASS(CHostedControl, COleControl)
    YEX_HAS_EVENTS
    YEX_HAS_DISPATCH
    YEX_HANDLES_MESSAGES

public:
    CHostedControl();
    ~CHostedControl() override;

    /// The controls that exist, and the one made last.
    static inline int s_nLive = 0;
    static inline CHostedControl* s_pLast = nullptr;
    /// What the next control gives as its status.
    static inline DWORD s_dwNextMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE;

    HRESULT GetClassID(CLSID* classId) override;
    UINT GetUserTypeNameID() override { return 0; }
    DWORD GetMiscStatus() override { return m_dwMiscStatus; }
    IUnknown* GetInterfaceOverride(REFIID iid) override;
    void OnDraw(Ryk::CDC* dc, const RECT& bounds, const RECT& invalid) override;
    void OnPaintControl();
    void OnAmbientPropertyChange(DISPID id) override { ambientChanges.push_back(id); }
    void OnFreezeEvents(BOOL freeze) override { freezes.push_back(freeze); }

    BSTR GetCaptionProperty();
    void SetCaptionProperty(const wchar_t* caption);
    BOOL GetEnabledProperty();
    void SetEnabledProperty(BOOL enabled);
    short GetBorderProperty();
    void SetBorderProperty(short border);
    long GetValueProperty();
    void SetValueProperty(long value);

    IUnknown* Unknown() { return GetOuterUnknown(); }
    /// What loading or starting afresh makes of a control: it takes calls from then on.
    void MarkInitialized() { m_nState |= Ryk::ControlState::Initialized; }

    DWORD m_dwMiscStatus;
    std::wstring m_caption;
    BOOL m_bEnabledProperty = TRUE;
    short m_nBorder = 0;
    long m_nValue = 0;
    /// Each property written: its id and the value as text.
    std::vector<std::pair<DISPID, std::wstring>> writes;
    std::vector<DISPID> ambientChanges;
    std::vector<BOOL> freezes;
    /// "new", "stream", "memory", "new storage" or "storage", with the bytes loaded (from the
    /// storage's stream "Contents").
    std::string loadedBy;
    Test::Bytes loaded;

    struct XStreamState : Ryk::CInterfacePart<CHostedControl, IPersistStreamInit> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetClassID(CLSID* classId) override;
        STDMETHODIMP IsDirty() override { return S_FALSE; }
        STDMETHODIMP Load(IStream* stream) override;
        STDMETHODIMP Save(IStream*, BOOL) override { return E_NOTIMPL; }
        STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
        STDMETHODIMP InitNew() override;
    } m_xStreamState{this};

    struct XMemoryState : Ryk::CInterfacePart<CHostedControl, IPersistMemory> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetClassID(CLSID* classId) override;
        STDMETHODIMP IsDirty() override { return S_FALSE; }
        STDMETHODIMP Load(void* memory, ULONG bytes) override;
        STDMETHODIMP Save(void*, BOOL, ULONG) override { return E_NOTIMPL; }
        STDMETHODIMP GetSizeMax(ULONG*) override { return E_NOTIMPL; }
        STDMETHODIMP InitNew() override;
    } m_xMemoryState{this};

    struct XStorageState : Ryk::CInterfacePart<CHostedControl, IPersistStorage> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetClassID(CLSID* classId) override;
        STDMETHODIMP IsDirty() override { return S_FALSE; }
        STDMETHODIMP InitNew(IStorage* storage) override;
        STDMETHODIMP Load(IStorage* storage) override;
        STDMETHODIMP Save(IStorage*, BOOL) override { return E_NOTIMPL; }
        STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
        STDMETHODIMP HandsOffStorage() override { return S_OK; }
    } m_xStorageState{this};

    using COleControl::FireClick;
};

/// Offers the hosted control's class object to the process's COM for as long as it lives.
struct RegisteredControl : RegisteredClass {
    RegisteredControl();

    /// The locks that the class object holds.
    static inline LONG& s_nServerLocks = CControlFactory<CHostedControl>::s_nServerLocks;
};

struct RoutedEvent {
    UINT id;
    UINT kind;
    DISPID dispid;
    bool operator==(const RoutedEvent&) const = default;
};

/// A visible top-level window that records the control events routed to it and the colour
/// requests that reach it.
class CHostWindow : public Ryk::CWnd {
public:
    CHostWindow();
    ~CHostWindow() override;

    BOOL RouteCommand(UINT id, int code, void* extra, Ryk::YEX_CMDHANDLERINFO* info) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<RoutedEvent> events;
    /// The reasons of the data-source notifications among them.
    std::vector<DWORD> notifyReasons;
    /// What each routed event gets as its result.
    HRESULT answer = S_OK;
    int colourRequests = 0;
};

inline constexpr UINT ControlId = 101;
inline constexpr RECT ControlRect = {10, 20, 110, 70};
inline constexpr DWORD Shown = WS_CHILD | WS_VISIBLE;

/// A host with one hosted control, made through the window object `control`.
struct Hosting : Ryk::CNonCopyable {
    explicit Hosting(DWORD style = Shown, const wchar_t* name = L"Hello",
                     Ryk::CFile* state = nullptr, BOOL storage = FALSE)
    {
        Ryk::YexEnableControlContainer();
        REQUIRE(control.CreateControl(CLSID_HostedControl, name, style, ControlRect, &host,
                                      ControlId, state, storage));
        made = CHostedControl::s_pLast;
        REQUIRE(made);
        site = control.GetControlSite();
        REQUIRE(site);
    }

    Ryk::COleControlContainer& Container() { return *host.GetControlContainer(); }

    ApplicationOle ole;
    RegisteredControl registered;
    CHostWindow host;
    Ryk::CWnd control;
    CHostedControl* made = nullptr;
    Ryk::COleControlSite* site = nullptr;
};

/// Through the site's ambient dispatch, as a control asks.
inline HRESULT AskAmbient(Ryk::COleControlSite* site, DISPID member, VARIANT* answer)
{
    Ryk::CInterfacePtr<IDispatch> ambients;
    REQUIRE(site->m_xOleClientSite.QueryInterface(IID_IDispatch, ambients.ReceiveVoid()) == S_OK);
    DISPPARAMS none{};
    return ambients->Invoke(member, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, answer, nullptr,
                            nullptr);
}

inline std::wstring Text(const VARIANT& value)
{
    return V_VT(&value) == VT_BSTR && V_BSTR(&value) ? V_BSTR(&value) : L"(no text)";
}

} // namespace Test
