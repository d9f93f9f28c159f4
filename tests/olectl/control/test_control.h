// A control class for the tests, with the stock mouse events, and what a test needs to embed it.
#pragma once

#include "test_site.h"

#include <support/com_rules.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl.h>

namespace Test {

inline constexpr IID IID_DTestControl = {
    0x5a0c3f21, 0x7b4e, 0x4c19, {0x9d, 0x2a, 0x61, 0x0e, 0x3b, 0x8f, 0x44, 0xc1}};
inline constexpr IID IID_DTestControlEvents = {
    0x5a0c3f22, 0x7b4e, 0x4c19, {0x9d, 0x2a, 0x61, 0x0e, 0x3b, 0x8f, 0x44, 0xc1}};
inline constexpr CLSID CLSID_TestControl = {
    0x5a0c3f23, 0x7b4e, 0x4c19, {0x9d, 0x2a, 0x61, 0x0e, 0x3b, 0x8f, 0x44, 0xc1}};

/// Records what the control is told; declares no events.
class CControlUnderTest : public Ryk::COleControl {
    YEX_RUNTIME_CLASS(CControlUnderTest, COleControl)

public:
    explicit CControlUnderTest(DWORD flags = Ryk::ControlFlag::Default) : m_dwFlags(flags)
    {
        InitializeIIDs(&IID_DTestControl, &IID_DTestControlEvents);
    }

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = CLSID_TestControl;
        return S_OK;
    }
    UINT GetUserTypeNameID() override { return 0; }
    DWORD GetMiscStatus() override { return OLEMISC_ACTIVATEWHENVISIBLE; }
    DWORD GetControlFlags() override { return m_dwFlags; }
    void OnFreezeEvents(BOOL freeze) override { freezes.push_back(freeze); }
    void OnKeyDownEvent(USHORT key, USHORT) override { keysSeen.push_back(key); }
    void OnKeyPressEvent(USHORT character) override { charactersSeen.push_back(character); }

    void OnDraw(Ryk::CDC*, const RECT& bounds, const RECT&) override { drawn.push_back(bounds); }
    HRESULT OnHide() override
    {
        ++hides;
        return COleControl::OnHide();
    }
    HMENU OnGetInPlaceMenu() override { return m_hInPlaceMenu; }
    void SetLook(short borderStyle, short appearance)
    {
        m_sBorderStyle = borderStyle;
        m_sAppearance = appearance;
    }

    IUnknown* Unknown() { return GetOuterUnknown(); }
    DWORD State() const { return m_nState; }
    const POINT& ReflectorOffset() const { return m_ptOffset; }

    template <class Interface>
    Ryk::CInterfacePtr<Interface> Ask(REFIID iid)
    {
        Ryk::CInterfacePtr<Interface> answer;
        answer.QueryFrom(Unknown(), iid);
        return answer;
    }

    DWORD m_dwFlags;
    std::vector<BOOL> freezes;
    std::vector<USHORT> keysSeen;
    std::vector<USHORT> charactersSeen;
    std::vector<RECT> drawn;
    int hides = 0;
    HMENU m_hInPlaceMenu = nullptr;
};

/// With the stock mouse events and KeyDown.
class CTestControl : public CControlUnderTest {
    YEX_RUNTIME_CLASS(CTestControl, CControlUnderTest)
    YEX_HAS_EVENTS

public:
    using CControlUnderTest::CControlUnderTest;
};

/// A control in a site, with a sink on its events; it lets go of everything at its end.
class CEmbedded : Ryk::CNonCopyable {
public:
    /// With no control given, a CTestControl with the flags.
    explicit CEmbedded(DWORD flags = Ryk::ControlFlag::Default, CTestSite* site = nullptr,
                       CControlUnderTest* made = nullptr);
    ~CEmbedded();

    /// DoVerb with the site's position.
    HRESULT DoVerb(LONG verb);
    /// The control's window, as IOleInPlaceObject gives it; null when it has none.
    HWND Window();

    /// Connects another sink to the events; FALSE when that fails.
    DWORD Connect(IUnknown* other);
    void Disconnect(DWORD cookie);

    CTestSite ownSite;
    CTestSite& site;
    CEventSink sink;
    CControlUnderTest* control;
    Ryk::CInterfacePtr<IOleObject> object;

private:
    Ryk::CInterfacePtr<IConnectionPoint> m_point;
    DWORD m_dwCookie = 0;
};

} // namespace Test
