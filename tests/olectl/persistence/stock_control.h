// Controls with stock properties, and the helpers that move their state through streams and
// storages.
#pragma once

#include <support/apartments.h>
#include <support/memory_streams.h>
#include <support/testing.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl.h>

#include <vector>

namespace Test {

inline constexpr IID IID_DCaptionControl = {
    0x7c3e1a41, 0x2d5f, 0x4a61, {0x9b, 0x0c, 0x3e, 0x55, 0x71, 0x8a, 0x20, 0x11}};
inline constexpr IID IID_DCaptionControlEvents = {
    0x7c3e1a42, 0x2d5f, 0x4a61, {0x9b, 0x0c, 0x3e, 0x55, 0x71, 0x8a, 0x20, 0x11}};
inline constexpr CLSID CLSID_CaptionControl = {
    0x7c3e1a40, 0x2d5f, 0x4a61, {0x9b, 0x0c, 0x3e, 0x55, 0x71, 0x8a, 0x20, 0x11}};

/// A control with the default property exchange and no stock properties of its own.
class CPlainControl : public Ryk::COleControl {
    YEX_RUNTIME_CLASS(CPlainControl, COleControl)

public:
    CPlainControl();

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = CLSID_CaptionControl;
        return S_OK;
    }
    UINT GetUserTypeNameID() override { return 0; }
    DWORD GetMiscStatus() override { return OLEMISC_ACTIVATEWHENVISIBLE; }

    IUnknown* Unknown() { return GetOuterUnknown(); }
    DWORD State() const { return m_nState; }

    template <class Interface>
    Ryk::CInterfacePtr<Interface> Ask(REFIID iid)
    {
        Ryk::CInterfacePtr<Interface> answer;
        answer.QueryFrom(Unknown(), iid);
        return answer;
    }
};

/// The stock Caption and Enabled.
class CCaptionControl : public CPlainControl {
    YEX_RUNTIME_CLASS(CCaptionControl, CPlainControl)
    YEX_HAS_DISPATCH

public:
    CCaptionControl() = default;
};

/// Every stock property.
class CStockControl : public CCaptionControl {
    YEX_RUNTIME_CLASS(CStockControl, CCaptionControl)
    YEX_HAS_DISPATCH

public:
    CStockControl() = default;

    void OnBackColorChanged() override { ++backColorChanges; }

    int backColorChanges = 0;
};

/// Only the stock BackColor.
class CColourControl : public CPlainControl {
    YEX_RUNTIME_CLASS(CColourControl, CPlainControl)
    YEX_HAS_DISPATCH

public:
    CColourControl() = default;
};

/// A new control, released at the end of the scope.
template <class Control>
class Owned : Ryk::CNonCopyable {
public:
    Owned() : control(new Control) {}
    ~Owned() { control->ReleaseSelf(); }

    Control* operator->() const { return control; }

    Control* control;
};

/// A property sink that records what it is told and refuses edits of the ids it is given.
class CPropertySink : public IPropertyNotifySink {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP OnChanged(DISPID id) override;
    STDMETHODIMP OnRequestEdit(DISPID id) override;

    std::vector<DISPID> changed;
    std::vector<DISPID> requested;
    std::vector<DISPID> refused;
    ULONG m_nReferences = 1;
};

/// Connects a sink to a control's property notifications for a scope.
class SinkConnection : Ryk::CNonCopyable {
public:
    SinkConnection(IUnknown* control, CPropertySink& sink);
    ~SinkConnection();

private:
    Ryk::CInterfacePtr<IConnectionPoint> m_point;
    DWORD m_dwCookie = 0;
};

/// The control's archive image through IPersistStreamInit.
Bytes SavedState(IUnknown* control);

} // namespace Test
