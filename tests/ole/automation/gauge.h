// An automation object for the tests and the servers of this folder: a gauge whose methods take and
// give every automation type that a member can have, above a meter whose map comes second.
#pragma once

#include <corvexwin/ole/dispatch_map.h>
#include <corvexwin/ole/variant_value.h>

#include <objbase.h>

namespace Gauges {

// {6A2F8C31-94B7-4E0D-A1C5-3D7E9B0F2A61} and the ids that follow it in the last digit.
inline constexpr CLSID GaugeServerId = {
    0x6a2f8c31, 0x94b7, 0x4e0d, {0xa1, 0xc5, 0x3d, 0x7e, 0x9b, 0x0f, 0x2a, 0x61}};
inline constexpr CLSID GaugeDllId = {
    0x6a2f8c31, 0x94b7, 0x4e0d, {0xa1, 0xc5, 0x3d, 0x7e, 0x9b, 0x0f, 0x2a, 0x62}};

inline constexpr const wchar_t* GaugeServerProgId = L"Corvex.TestGauge";
inline constexpr const wchar_t* GaugeDllProgId = L"Corvex.TestGaugeDll";

/// The implicit ids of the gauge's own members, in the order of its map.
enum GaugeId : DISPID {
    Halve = 1,
    Scale,
    Shift,
    Greet,
    Echo,
    Limit,
    Secret,
    Label,
    Value,
    Sign,
    Fail,
    Check,
    Wants,
    Later,
    Bump,
    Count,
    Raise,
    Dial,
    Weight,
};
inline constexpr DISPID TicksId = 50;
/// The meter's members, one map below.
inline constexpr DISPID ReadingId = 0x10001;
inline constexpr DISPID OffsetId = 0x10002;

inline constexpr int LimitCount = 3;

class CMeter : public Ryk::CCmdTarget {
    YEX_CREATABLE_CLASS(CMeter, CCmdTarget)
    YEX_HAS_DISPATCH

public:
    CMeter() { EnableAutomation(); }

    virtual long Reading() { return 1; }

    /// Adds 1000 when the second argument was left out.
    long Offset(long value, VARIANT* optional)
    {
        m_optionalType = V_VT(optional);
        m_optionalError = V_VT(optional) == VT_ERROR ? V_ERROR(optional) : S_OK;
        return value + (m_optionalError == DISP_E_PARAMNOTFOUND ? 1000 : 0);
    }

    VARTYPE m_optionalType = VT_EMPTY;
    SCODE m_optionalError = S_OK;
};

class CGauge : public CMeter {
    YEX_CREATABLE_CLASS(CGauge, CMeter)
    YEX_HAS_DISPATCH

public:
    long Reading() override { return 2; }

    float Halve(float value) { return value / 2; }
    double Scale(double value, long factor) { return value * factor; }
    CY Shift(CY amount, short units)
    {
        amount.int64 += units * CurrencyUnit;
        return amount;
    }
    BSTR Greet(const wchar_t* name)
    {
        Ryk::CString text(L"Hello, ");
        text += name;
        return text.AllocBstr();
    }
    /// The value back, with strings doubled.
    Ryk::COleVariantValue Echo(const VARIANT& value)
    {
        Ryk::COleVariantValue copy(value);
        if (V_VT(&copy) == VT_BSTR) {
            const Ryk::CString text(V_BSTR(&copy));
            copy = text + text;
        }
        return copy;
    }

    BSTR GetLimit(long index) { return m_limits[Clamp(index)].AllocBstr(); }
    void SetLimit(long index, BSTR value) { m_limits[Clamp(index)] = value; }

    void SetSecret(long secret) { m_nSecret = secret; }
    void OnLabelChanged() { ++m_nLabelChanges; }

    void Fail(const wchar_t* description) { Ryk::YexThrowOleDispatchException(0, description); }
    BOOL Check(long value) { return value; }
    /// Whether the client wants the result, asked twice.
    long Wants()
    {
        m_bFirstAnswer = IsResultExpected();
        m_bSecondAnswer = IsResultExpected();
        return 0;
    }
    double Later(double date, double days) { return date + days; }
    BYTE Bump(BYTE value) { return static_cast<BYTE>(value + 1); }
    long Count(long* counter) { return ++*counter; }
    /// Throws the framework's own kind of exception.
    void Raise() { throw new Ryk::COleDispatchException(L"Raised by the gauge.", 0, RaisedCode); }

    static constexpr WORD RaisedCode = 77;
    static constexpr LONGLONG CurrencyUnit = 10'000;

    Ryk::CString m_limits[LimitCount];
    long m_nSecret = 0;
    Ryk::CString m_strLabel;
    int m_nLabelChanges = 0;
    Ryk::COleVariantValue m_value;
    char m_cSign = 0;
    long m_nTicks = 0;
    IDispatch* m_pDial = nullptr;
    short m_nWeight = 0;
    BOOL m_bFirstAnswer = FALSE;
    BOOL m_bSecondAnswer = FALSE;

    ~CGauge() override
    {
        if (m_pDial)
            m_pDial->Release();
    }

private:
    static int Clamp(long index) { return index < 0 || index >= LimitCount ? 0 : index; }
};

} // namespace Gauges
