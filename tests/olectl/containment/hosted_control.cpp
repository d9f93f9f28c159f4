/*
 * Implements the control that the tests host, the class object that makes it, and the host window.
 * Creation goes through the static factory once a RegisteredControl exists, and the constructor
 * publishes the new object in s_pLast for the tests. The container then loads or starts the
 * control through one of three persistence parts, which note the way taken and mark it
 * initialized. Property setters store the value and append it to writes, while the host window
 * records control events routed to it.
 */
#include "hosted_control.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/ole/holders.h>

using namespace Ryk;

namespace Test {

YEX_EVENT_MAP(CHostedControl, Event::Click())

YEX_MESSAGE_MAP(CHostedControl, On::Paint<&CHostedControl::OnPaintControl>())

YEX_DISPATCH_MAP(
    CHostedControl,
    Dispatch::Property<&CHostedControl::GetCaptionProperty, &CHostedControl::SetCaptionProperty>(
        L"Caption", DISPID_CAPTION),
    Dispatch::Property<&CHostedControl::GetEnabledProperty, &CHostedControl::SetEnabledProperty>(
        L"Enabled", DISPID_ENABLED),
    Dispatch::Property<&CHostedControl::GetBorderProperty, &CHostedControl::SetBorderProperty>(
        L"BorderStyle", DISPID_BORDERSTYLE),
    Dispatch::Property<&CHostedControl::GetValueProperty, &CHostedControl::SetValueProperty>(
        L"Value", DISPID_VALUE))

CHostedControl::CHostedControl() : m_dwMiscStatus(s_dwNextMiscStatus)
{
    InitializeIIDs(&IID_DHostedControl, &IID_DHostedControlEvents);
    ++s_nLive;
    s_pLast = this;
}

CHostedControl::~CHostedControl()
{
    --s_nLive;
    // Clears the pointer just when the newest control goes. With A made and then B, destroying A
    // leaves it at B, and destroying B sets it to null, not back to A.
    if (s_pLast == this)
        s_pLast = nullptr;
}

HRESULT CHostedControl::GetClassID(CLSID* classId)
{
    *classId = CLSID_HostedControl;
    return S_OK;
}

// The three persistence interfaces are answered before the base class is asked, so loading runs
// through the recording parts below. The parts are members and live exactly as long as the
// control.
IUnknown* CHostedControl::GetInterfaceOverride(REFIID iid)
{
    if (IsEqualIID(iid, IID_IPersistStreamInit))
        return &m_xStreamState;
    if (IsEqualIID(iid, IID_IPersistMemory))
        return &m_xMemoryState;
    if (IsEqualIID(iid, IID_IPersistStorage))
        return &m_xStorageState;
    return COleControl::GetInterfaceOverride(iid);
}

void CHostedControl::OnDraw(CDC* dc, const RECT& bounds, const RECT& /*invalid*/)
{
    HDC handle = dc->GetSafeHdc();
    HBRUSH face = CreateSolidBrush(RGB(0x30, 0x80, 0xC0));
    FillRect(handle, &bounds, face);
    DeleteObject(face);
    // DrawTextW takes a rectangle it may change, so it gets a copy of the constant bounds.
    RECT text = bounds;
    SetBkMode(handle, TRANSPARENT);
    SetTextColor(handle, RGB(0xFF, 0xFF, 0xFF));
    DrawTextW(handle, m_caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CHostedControl::OnPaintControl()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    OnDraw(&dc, client, client);
}

BSTR CHostedControl::GetCaptionProperty()
{
    return YexMakeBstr(m_caption.c_str()).Detach();
}

void CHostedControl::SetCaptionProperty(const wchar_t* caption)
{
    // A null caption is kept and recorded as an empty string.
    m_caption = caption ? caption : L"";
    writes.emplace_back(DISPID_CAPTION, m_caption);
    // The caption can be written while there is no window, and then there is nothing to repaint.
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CHostedControl::GetEnabledProperty()
{
    return m_bEnabledProperty;
}

void CHostedControl::SetEnabledProperty(BOOL enabled)
{
    m_bEnabledProperty = enabled;
    // The record is reduced to 0 or 1 while the member keeps the value as passed: -1 is stored as
    // -1 but recorded as "1".
    writes.emplace_back(DISPID_ENABLED, std::to_wstring(enabled != FALSE));
}

short CHostedControl::GetBorderProperty()
{
    return m_nBorder;
}

void CHostedControl::SetBorderProperty(short border)
{
    m_nBorder = border;
    writes.emplace_back(DISPID_BORDERSTYLE, std::to_wstring(border));
}

long CHostedControl::GetValueProperty()
{
    return m_nValue;
}

void CHostedControl::SetValueProperty(long value)
{
    m_nValue = value;
    writes.emplace_back(DISPID_VALUE, std::to_wstring(value));
}

STDMETHODIMP CHostedControl::XStreamState::GetClassID(CLSID* classId)
{
    return Owner().GetClassID(classId);
}

STDMETHODIMP CHostedControl::XStreamState::Load(IStream* stream)
{
    CHostedControl& control = Owner();
    control.loadedBy = "stream";
    control.MarkInitialized();
    BYTE buffer[64];
    ULONG read = 0;
    // Reads in blocks until a read yields no bytes. A stream of 100 bytes gives 64, then 36, then
    // 0. The count has to be tested because S_FALSE at the end also passes SUCCEEDED.
    while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &read)) && read > 0)
        control.loaded.insert(control.loaded.end(), buffer, buffer + read);
    return S_OK;
}

STDMETHODIMP CHostedControl::XStreamState::InitNew()
{
    Owner().loadedBy = "new";
    Owner().MarkInitialized();
    return S_OK;
}

STDMETHODIMP CHostedControl::XMemoryState::GetClassID(CLSID* classId)
{
    return Owner().GetClassID(classId);
}

STDMETHODIMP CHostedControl::XMemoryState::Load(void* memory, ULONG bytes)
{
    CHostedControl& control = Owner();
    control.loadedBy = "memory";
    control.MarkInitialized();
    const auto* start = static_cast<const BYTE*>(memory);
    // Replaces what was loaded before, whereas the stream and storage parts append to it.
    control.loaded.assign(start, start + bytes);
    return S_OK;
}

STDMETHODIMP CHostedControl::XMemoryState::InitNew()
{
    Owner().loadedBy = "new";
    Owner().MarkInitialized();
    return S_OK;
}

STDMETHODIMP CHostedControl::XStorageState::GetClassID(CLSID* classId)
{
    return Owner().GetClassID(classId);
}

STDMETHODIMP CHostedControl::XStorageState::InitNew(IStorage* storage)
{
    // Tells a start with a storage from one with a null pointer, so a test can see that the
    // container really supplied one.
    Owner().loadedBy = storage ? "new storage" : "no storage";
    Owner().MarkInitialized();
    return S_OK;
}

STDMETHODIMP CHostedControl::XStorageState::Load(IStorage* storage)
{
    CHostedControl& control = Owner();
    control.loadedBy = "storage";
    control.MarkInitialized();
    CInterfacePtr<IStream> contents;
    // Compound file streams must be opened for exclusive sharing, so this fails while another
    // pointer to "Contents" is open.
    const HRESULT opened = storage->OpenStream(
        L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, contents.Receive());
    if (FAILED(opened))
        return opened;
    BYTE buffer[64];
    ULONG read = 0;
    while (SUCCEEDED(contents->Read(buffer, sizeof(buffer), &read)) && read > 0)
        control.loaded.insert(control.loaded.end(), buffer, buffer + read);
    return S_OK;
}

namespace {

// Has static lifetime, so its address stays valid for each registration that a test makes and
// drops.
CControlFactory<CHostedControl> factory;

} // namespace

RegisteredControl::RegisteredControl() : RegisteredClass(CLSID_HostedControl, &factory) {}

CHostWindow::CHostWindow()
{
    REQUIRE(CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 400, 300,
                     nullptr, nullptr));
}

CHostWindow::~CHostWindow()
{
    // A test may have destroyed the window already. Doing it here, not in the base class, means
    // the overrides and the recording vectors still exist while the last messages arrive.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CHostWindow::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* info)
{
    // Code -2 marks a control event, for which extra points to a YEX_CONTROL_EVENT. Other codes
    // may carry something else there, so they go to the base class before the cast.
    if (code != -2)
        return CWnd::RouteCommand(id, code, extra, info);
    auto* event = static_cast<YEX_CONTROL_EVENT*>(extra);
    events.push_back({id, event->m_nKind, event->m_dispid});
    // Reasons are kept for this kind alone, so notifyReasons can be shorter than events and its
    // indexes need not match.
    if (event->m_nKind == ControlEventKind::DataSourceNotification)
        notifyReasons.push_back(event->m_nNotifyReason);
    event->m_hResult = answer;
    return TRUE;
}

LRESULT CHostWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counts the request and lets it go on to the base class, so the reply is unchanged.
    if (message == WM_CTLCOLORSTATIC)
        ++colourRequests;
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(&client);
        // The system owns this brush, so it is not deleted. Returning TRUE then tells Windows that
        // the background is done.
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace Test
