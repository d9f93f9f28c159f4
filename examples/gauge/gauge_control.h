// A gauge: a bar that shows a value from 0 to 100 in the stock colours, with the value written
// over it in the stock font.
#pragma once

#include <corvexwin/olectl.h>

namespace Gauge {

class CGauge : public Ryk::COleControl {
    YEX_CREATABLE_CLASS(CGauge, COleControl)
    YEX_HAS_DISPATCH
    YEX_HAS_EVENTS

public:
    CGauge();

    long GetValue();
    /// A value above the top fires Overflow and fills the gauge; one below the bottom is refused.
    void SetValue(long value);

    void DoPropExchange(Ryk::CPropExchange* exchange) override;
    void OnDraw(Ryk::CDC* dc, const RECT& bounds, const RECT& invalid) override;
    HRESULT GetClassID(CLSID* classId) override;
    UINT GetUserTypeNameID() override;
    DWORD GetMiscStatus() override;
    const CLSID* GetPropPageIDs(ULONG* count) override;

    UINT GetTypeInfoCount() override { return 1; }
    Ryk::CTypeLibCache* GetTypeLibCache() override;
    HRESULT GetTypeLib(LCID locale, ITypeLib** library) override;

    static constexpr DWORD MiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST |
                                        OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
                                        OLEMISC_RECOMPOSEONRESIZE;

private:
    static constexpr long DefaultValue = 50;

    /// Raises the error of a value below the bottom.
    void RefuseBelowBottom(long value);
    /// Checks the value that was just loaded; one that is refused gives way to `kept`.
    void TakeLoadedValue(long kept);
    void FireOverflow(long asked);

    long m_nValue = DefaultValue;
};

} // namespace Gauge
