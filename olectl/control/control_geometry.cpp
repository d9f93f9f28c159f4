// A control's extent, its place in the container, and the invalidation of its picture.
#include <corvexwin/framework/sys_data.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

LONG YexPixelsToHimetricX(int pixels)
{
    return MulDiv(HimetricPerInch, pixels, YexSystemData.m_nPixelsPerInchX);
}

LONG YexPixelsToHimetricY(int pixels)
{
    return MulDiv(HimetricPerInch, pixels, YexSystemData.m_nPixelsPerInchY);
}

int YexHimetricToPixelsX(LONG himetric)
{
    return MulDiv(YexSystemData.m_nPixelsPerInchX, himetric, HimetricPerInch);
}

int YexHimetricToPixelsY(LONG himetric)
{
    return MulDiv(YexSystemData.m_nPixelsPerInchY, himetric, HimetricPerInch);
}

void COleControl::SetInitialSize(int cx, int cy)
{
    m_sizeExtent.cx = YexPixelsToHimetricX(cx);
    m_sizeExtent.cy = YexPixelsToHimetricY(cy);
}

void COleControl::GetControlSize(int* cx, int* cy)
{
    *cx = YexHimetricToPixelsX(m_sizeExtent.cx);
    *cy = YexHimetricToPixelsY(m_sizeExtent.cy);
}

BOOL COleControl::SetControlSize(int cx, int cy)
{
    SIZEL extent{YexPixelsToHimetricX(cx), YexPixelsToHimetricY(cy)};
    return SUCCEEDED(m_xOleObject.SetExtent(DVASPECT_CONTENT, &extent));
}

BOOL COleControl::OnSetExtent(const SIZEL* himetric)
{
    if (m_nState & ControlState::InExtentChange)
        return FALSE;
    m_nState |= ControlState::InExtentChange | ControlState::Modified;
    m_sizeExtent = *himetric;
    InvalidateControl(nullptr, TRUE);

    int cx = 0;
    int cy = 0;
    GetControlSize(&cx, &cy);
    RECT position{m_rcPos.left, m_rcPos.top, m_rcPos.left + cx, m_rcPos.top + cy};
    if ((m_nState & ControlState::InPlaceActive) && m_pInPlaceSite) {
        m_pInPlaceSite->OnPosRectChange(&position);
    } else if (m_nState & ControlState::Open) {
        if (m_hWnd)
            ::SetWindowPos(GetOuterWindow()->m_hWnd, nullptr, 0, 0, cx, cy, ResizeOnlyFlags);
        ResizeOpenControl(cx, cy);
    } else {
        m_rcPos = position;
        if (m_hWnd)
            ::SetWindowPos(GetOuterWindow()->m_hWnd, nullptr, 0, 0, cx, cy, ResizeOnlyFlags);
    }
    m_nState &= ~ControlState::InExtentChange;
    return TRUE;
}

BOOL COleControl::GetRectInContainer(RECT* rect)
{
    if (!(m_nState & ControlState::InPlaceActive))
        return FALSE;
    *rect = m_rcPos;
    return TRUE;
}

BOOL COleControl::SetRectInContainer(const RECT* rect)
{
    if ((m_nState & ControlState::InPlaceActive) && m_pInPlaceSite) {
        m_pInPlaceSite->OnPosRectChange(rect);
        return TRUE;
    }
    if (m_nState & ControlState::Open) {
        ResizeOpenControl(rect->right - rect->left, rect->bottom - rect->top);
        return TRUE;
    }
    return FALSE;
}

void COleControl::InvalidateControl(const RECT* rect, BOOL erase)
{
    if (IsWindowless()) {
        RECT moved{};
        if (rect) {
            POINT origin{rect->left, rect->top};
            ClientToParent(&m_rcPos, &origin);
            moved = {origin.x, origin.y, origin.x + rect->right - rect->left,
                     origin.y + rect->bottom - rect->top};
        }
        WindowlessSite()->InvalidateRect(rect ? &moved : nullptr, erase);
    } else if (m_nState & (ControlState::InPlaceActive | ControlState::Open)) {
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, rect, erase);
    } else {
        SendAdvise(ControlAdvise::ViewChanged);
    }
    if ((m_nState & ControlState::Modified) && m_pDataAdviseHolder)
        m_pDataAdviseHolder->SendOnDataChange(&m_xDataObject, 0, 0);
}

void COleControl::Refresh()
{
    InvalidateControl(nullptr, TRUE);
    if (m_hWnd)
        ::UpdateWindow(m_hWnd);
}

} // namespace Ryk
