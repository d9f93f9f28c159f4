// Editing a control open, in a frame window of its own, and hiding it again.
#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// The frame is first given this size, so that its borders can be measured.
constexpr int MeasuringSize = 100;
constexpr DWORD ControlFrameStyle = WS_CAPTION | WS_SYSMENU;

} // namespace

HRESULT COleControl::OnOpen(BOOL tryInPlace, MSG* message)
{
    if (!(m_nState & ControlState::Open)) {
        if (tryInPlace && SUCCEEDED(OnActivateInPlace(tryInPlace, message)))
            return S_OK;
        if (m_nState & ControlState::InPlaceActive)
            m_xOleInPlaceObject.InPlaceDeactivate();
        m_nState |= ControlState::Open;
        if (!m_pControlFrame && FAILED(CreateOpenFrame()))
            return E_FAIL;
    }
    m_pControlFrame->ShowWindow(SW_SHOW);
    ::SetActiveWindow(m_pControlFrame->m_hWnd);
    SendAdvise(ControlAdvise::ShowWindow);
    return S_OK;
}

HRESULT COleControl::CreateOpenFrame()
{
    m_pControlFrame = CreateFrameWindow();
    if (!m_pControlFrame) {
        m_nState &= ~ControlState::Open;
        return E_FAIL;
    }
    int cx = 0;
    int cy = 0;
    GetControlSize(&cx, &cy);
    ResizeOpenControl(cx, cy);
    RECT client{};
    ::GetClientRect(m_pControlFrame->m_hWnd, &client);
    return CreateControlWindow(m_pControlFrame->m_hWnd, &client, &client) ? S_OK : E_FAIL;
}

CControlFrameWnd* COleControl::CreateFrameWindow()
{
    auto* frame = new CControlFrameWnd(this);
    // A frame whose window cannot be made has deleted itself.
    return frame->Create(UserTypeName()) ? frame : nullptr;
}

void COleControl::ResizeOpenControl(int cx, int cy)
{
    if (!m_pControlFrame)
        return;
    m_pControlFrame->SetWindowPos(nullptr, 0, 0, MeasuringSize, MeasuringSize, ResizeOnlyFlags);
    RECT client{};
    RECT window{};
    ::GetClientRect(m_pControlFrame->m_hWnd, &client);
    ::GetWindowRect(m_pControlFrame->m_hWnd, &window);
    const int width = cx + (window.right - window.left) - (client.right - client.left);
    const int height = cy + (window.bottom - window.top) - (client.bottom - client.top);
    m_pControlFrame->SetWindowPos(nullptr, 0, 0, width, height, ResizeOnlyFlags);
}

void COleControl::OnFrameClose()
{
    if (CWnd* outer = GetOuterWindow(); outer && outer->m_hWnd) {
        ::SetWindowPos(outer->m_hWnd, nullptr, 0, 0, 0, 0, HideInPlaceFlags);
        ::SetParent(outer->m_hWnd, nullptr);
    }
    m_nState &= ~ControlState::Open;
    m_pControlFrame = nullptr;
    m_xOleObject.Close(OLECLOSE_SAVEIFDIRTY);
    SendAdvise(ControlAdvise::HideWindow);
    SendAdvise(ControlAdvise::Closed);
}

HRESULT COleControl::OnHide()
{
    CWnd* shown = (m_nState & ControlState::Open) ? m_pControlFrame : GetOuterWindow();
    if (shown && shown->m_hWnd)
        shown->ShowWindow(SW_HIDE);
    m_pInPlaceFrame.Release();
    m_pInPlaceDoc.Release();
    if (m_nState & ControlState::Open)
        SendAdvise(ControlAdvise::HideWindow);
    return S_OK;
}

// The frame.

YEX_DEFINE_CLASS(CControlFrameWnd)

YEX_MESSAGE_MAP(CControlFrameWnd, On::Close<&CControlFrameWnd::OnClose>(),
                On::Activate<&CControlFrameWnd::OnActivate>())

BOOL CControlFrameWnd::Create(const wchar_t* title)
{
    return CreateEx(0, nullptr, title, ControlFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
}

void CControlFrameWnd::PostNcDestroy()
{
    delete this;
}

void CControlFrameWnd::OnClose()
{
    m_pControl->OnFrameClose();
    DestroyWindow();
}

void CControlFrameWnd::OnActivate(UINT state, CWnd* /*other*/, BOOL /*minimized*/)
{
    Default();
    // Taking the focus while the frame loses the activation would take the activation back.
    if (state != WA_INACTIVE)
        m_pControl->SetFocus();
}

} // namespace Ryk
