// An automation object with a caption and a few more properties, described by a type library,
// as the controls that property pages edit.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/ole/connection_points.h>
#include <corvexwin/ole/dispatch_map.h>

#include <ocidl.h>
#include <vector>

namespace Test {

/// The dispatch ids of the type library.
enum CaptionedId : DISPID {
    CaptionId = 1,
    CountId,
    EnabledId,
    BackColorId,
    ForeColorId,
    LimitId,
    FontId,
    PictureId,
    AlignmentId,
};

/// The highest Limit that the object takes.
inline constexpr long LargestLimit = 100;

class CCaptioned : public Ryk::CCmdTarget {
    YEX_RUNTIME_CLASS(CCaptioned, CCmdTarget)
    YEX_HAS_INTERFACES
    YEX_HAS_DISPATCH
    YEX_HAS_CONNECTIONS

public:
    explicit CCaptioned(const wchar_t* caption);
    ~CCaptioned() override;

    BOOL GetDispatchIid(IID* iid) override;
    UINT GetTypeInfoCount() override { return 1; }
    Ryk::CTypeLibCache* GetTypeLibCache() override;
    HRESULT GetTypeLib(LCID locale, ITypeLib** library) override;
    /// Lives on the test's stack.
    void OnLastRelease() override {}

    IDispatch* Dispatch() { return GetIDispatch(FALSE); }
    /// Tells the advised pages that a property changed.
    void ReportChange(DISPID member);

    long GetLimit() { return m_nLimit; }
    void SetLimit(long limit);
    void OnCaptionChanged() { m_puts.push_back(CaptionId); }
    void OnCountChanged() { m_puts.push_back(CountId); }
    void OnEnabledChanged() { m_puts.push_back(EnabledId); }
    void OnBackColorChanged() { m_puts.push_back(BackColorId); }
    void OnFontChanged() { m_puts.push_back(FontId); }
    /// Refuses a picture with an automation error when `m_bRefusePicture` is set.
    void OnPictureChanged();
    void OnAlignmentChanged() { m_puts.push_back(AlignmentId); }

    Ryk::CString m_strCaption;
    long m_nCount = 0;
    BOOL m_bEnabled = TRUE;
    long m_nBackColor = 0;
    long m_nForeColor = 0;
    long m_nLimit = 0;
    short m_nAlignment = 0;
    /// Owned references, or null.
    IDispatch* m_pFont = nullptr;
    IDispatch* m_pPicture = nullptr;
    bool m_bRefusePicture = false;
    /// The properties that were written, in order.
    std::vector<DISPID> m_puts;

    struct XNotify : Ryk::CConnectionPoint {
        using CConnectionPoint::CConnectionPoint;
        REFIID GetInterfaceId() override { return IID_IPropertyNotifySink; }
    } m_xNotify{this};
};

} // namespace Test
