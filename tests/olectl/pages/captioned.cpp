#include "captioned.h"

#include <corvexwin/core/type_lib_cache.h>
#include <corvexwin/ole/dispatch_exception.h>

namespace Test {

namespace {

constexpr IID DIID_DCaptioned = {
    0x3c5e2a10, 0x7d41, 0x4b8e, {0x9f, 0x62, 0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x51}};

} // namespace

YEX_INTERFACE_MAP(CCaptioned,
                  Answer::With<&CCaptioned::m_pConnPtContainer>(IID_IConnectionPointContainer))

YEX_CONNECTION_MAP(CCaptioned, Connect::Point<&CCaptioned::m_xNotify>(IID_IPropertyNotifySink))

YEX_DISPATCH_MAP(
    CCaptioned,
    Dispatch::Variable<&CCaptioned::m_strCaption, &CCaptioned::OnCaptionChanged>(L"Caption",
                                                                                 CaptionId),
    Dispatch::Variable<&CCaptioned::m_nCount, &CCaptioned::OnCountChanged>(L"Count", CountId),
    Dispatch::Variable<&CCaptioned::m_bEnabled, &CCaptioned::OnEnabledChanged, VT_BOOL>(L"Enabled",
                                                                                        EnabledId),
    Dispatch::Variable<&CCaptioned::m_nBackColor, &CCaptioned::OnBackColorChanged>(L"BackColor",
                                                                                   BackColorId),
    Dispatch::Variable<&CCaptioned::m_nForeColor>(L"ForeColor", ForeColorId),
    Dispatch::Property<&CCaptioned::GetLimit, &CCaptioned::SetLimit>(L"Limit", LimitId),
    Dispatch::Variable<&CCaptioned::m_pFont, &CCaptioned::OnFontChanged>(L"Font", FontId),
    Dispatch::Variable<&CCaptioned::m_pPicture, &CCaptioned::OnPictureChanged>(L"Picture",
                                                                               PictureId),
    Dispatch::Variable<&CCaptioned::m_nAlignment, &CCaptioned::OnAlignmentChanged>(L"Alignment",
                                                                                   AlignmentId))

CCaptioned::CCaptioned(const wchar_t* caption) : m_strCaption(caption)
{
    EnableAutomation();
    EnableConnections();
    YexLockTypeLibCache(this);
}

CCaptioned::~CCaptioned()
{
    if (m_pFont)
        m_pFont->Release();
    if (m_pPicture)
        m_pPicture->Release();
}

BOOL CCaptioned::GetDispatchIid(IID* iid)
{
    *iid = DIID_DCaptioned;
    return TRUE;
}

Ryk::CTypeLibCache* CCaptioned::GetTypeLibCache()
{
    return Ryk::YexGetTypeLibCache(&DIID_DCaptioned);
}

HRESULT CCaptioned::GetTypeLib(LCID, ITypeLib** library)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* name = wcsrchr(path, L'\\');
    wcscpy(name ? name + 1 : path, L"captioned.tlb");
    return LoadTypeLib(path, library);
}

void CCaptioned::OnPictureChanged()
{
    if (m_bRefusePicture)
        Ryk::YexThrowOleDispatchException(0, L"No pictures here.");
    m_puts.push_back(PictureId);
}

void CCaptioned::SetLimit(long limit)
{
    if (limit > LargestLimit)
        Ryk::YexThrowOleDispatchException(0, L"The limit is too high.");
    m_nLimit = limit;
    m_puts.push_back(LimitId);
}

void CCaptioned::ReportChange(DISPID member)
{
    for (Ryk::YEX_POSITION position = m_xNotify.GetStartPosition(); position;) {
        auto* sink = static_cast<IPropertyNotifySink*>(m_xNotify.GetNextConnection(position));
        sink->OnChanged(member);
    }
}

} // namespace Test
