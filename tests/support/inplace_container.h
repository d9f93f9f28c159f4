// A container of plain windows and COM objects that notes every call an object in place makes
// of it. Its windows have no objects of the library, so the server's wrappers displace nothing.
#pragma once

#include <corvex/geometry.h>

#include <oleidl.h>

#include <string>
#include <vector>

namespace Test {

/// The container's frame window and its site for the object, in one stand-in.
class CStandInContainer {
public:
    CStandInContainer()
    {
        m_hFrame = CreateWindowExW(0, L"STATIC", L"Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                   40, 520, 400, nullptr, nullptr, nullptr, nullptr);
        m_hDocument = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 10,
                                      10, 480, 330, m_hFrame, nullptr, nullptr, nullptr);
        m_hMenu = CreateMenu();
        m_hFilePopup = CreatePopupMenu();
        AppendMenuW(m_hFilePopup, MF_STRING, 1, L"Container file command");
        AppendMenuW(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hFilePopup), L"&File");
        ::SetMenu(m_hFrame, m_hMenu);
    }
    ~CStandInContainer()
    {
        DestroyWindow(m_hFrame);
        DestroyMenu(m_hMenu);
    }

    struct XSite : IOleClientSite, IOleInPlaceSite {
        CStandInContainer& container;
        explicit XSite(CStandInContainer& owner) : container(owner) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override
        {
            if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
                *object = static_cast<IOleClientSite*>(this);
            else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
                *object = static_cast<IOleInPlaceSite*>(this);
            else
                *object = nullptr;
            return *object ? S_OK : E_NOINTERFACE;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return 2; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        STDMETHODIMP SaveObject() override { return Note("SaveObject"); }
        STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override
        {
            *moniker = nullptr;
            return E_NOTIMPL;
        }
        STDMETHODIMP GetContainer(IOleContainer** container) override
        {
            *container = nullptr;
            return E_NOINTERFACE;
        }
        STDMETHODIMP ShowObject() override { return Note("ShowObject"); }
        STDMETHODIMP OnShowWindow(BOOL) override { return Note("OnShowWindow"); }
        STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
        STDMETHODIMP GetWindow(HWND* window) override
        {
            *window = container.m_hDocument;
            return S_OK;
        }
        STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
        STDMETHODIMP CanInPlaceActivate() override { return Note("CanInPlaceActivate"); }
        STDMETHODIMP OnInPlaceActivate() override { return Note("OnInPlaceActivate"); }
        STDMETHODIMP OnUIActivate() override { return Note("OnUIActivate"); }
        STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                      RECT* position, RECT* clip,
                                      OLEINPLACEFRAMEINFO* info) override
        {
            Note("GetWindowContext");
            *frame = &container.m_xFrame;
            *document = nullptr;
            *position = container.m_position;
            GetClientRect(container.m_hDocument, clip);
            info->fMDIApp = FALSE;
            info->hwndFrame = container.m_hFrame;
            info->haccel = nullptr;
            info->cAccelEntries = 0;
            return S_OK;
        }
        STDMETHODIMP Scroll(SIZE) override { return S_OK; }
        STDMETHODIMP OnUIDeactivate(BOOL) override
        {
            // The container's own menu comes back with the container's UI.
            ::SetMenu(container.m_hFrame, container.m_hMenu);
            return Note("OnUIDeactivate");
        }
        STDMETHODIMP OnInPlaceDeactivate() override { return Note("OnInPlaceDeactivate"); }
        STDMETHODIMP DiscardUndoState() override { return S_OK; }
        STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
        STDMETHODIMP OnPosRectChange(const RECT* position) override
        {
            container.m_requested.push_back(*position);
            return Note("OnPosRectChange");
        }
        HRESULT Note(const char* call)
        {
            container.m_calls.push_back(call);
            return S_OK;
        }
    } m_xSite{*this};

    struct XFrame : IOleInPlaceFrame {
        CStandInContainer& container;
        explicit XFrame(CStandInContainer& owner) : container(owner) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override
        {
            const bool known = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleWindow) ||
                               IsEqualIID(iid, IID_IOleInPlaceUIWindow) ||
                               IsEqualIID(iid, IID_IOleInPlaceFrame);
            *object = known ? this : nullptr;
            return known ? S_OK : E_NOINTERFACE;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return 2; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        STDMETHODIMP GetWindow(HWND* window) override
        {
            *window = container.m_hFrame;
            return S_OK;
        }
        STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
        STDMETHODIMP GetBorder(RECT* border) override
        {
            GetClientRect(container.m_hFrame, border);
            return S_OK;
        }
        STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
        STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return Note("SetBorderSpace"); }
        STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override
        {
            return Note(object ? "SetActiveObject" : "SetActiveObject null");
        }
        STDMETHODIMP InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override
        {
            Note("InsertMenus");
            if (container.m_bRefuseMenus)
                return E_FAIL;
            InsertMenuW(shared, 0, MF_BYPOSITION | MF_POPUP,
                        reinterpret_cast<UINT_PTR>(container.m_hFilePopup), L"&File");
            widths->width[0] = 1;
            return S_OK;
        }
        STDMETHODIMP SetMenu(HMENU shared, HOLEMENU, HWND) override
        {
            ::SetMenu(container.m_hFrame, shared ? shared : container.m_hMenu);
            return Note(shared ? "SetMenu" : "SetMenu null");
        }
        STDMETHODIMP RemoveMenus(HMENU shared) override
        {
            RemoveMenu(shared, 0, MF_BYPOSITION);
            return Note("RemoveMenus");
        }
        STDMETHODIMP SetStatusText(LPCOLESTR text) override
        {
            container.m_statusTexts.push_back(text ? text : L"(null)");
            return S_OK;
        }
        STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
        STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }
        HRESULT Note(const char* call)
        {
            container.m_calls.push_back(call);
            return S_OK;
        }
    } m_xFrame{*this};

    HWND m_hFrame;
    HWND m_hDocument;
    HMENU m_hMenu;
    HMENU m_hFilePopup;
    Cvx::CRect m_position{30, 30, 330, 230};
    std::vector<std::string> m_calls;
    std::vector<Cvx::CRect> m_requested;
    std::vector<std::wstring> m_statusTexts;
    bool m_bRefuseMenus = false;
};

/// A server's in-place menu: one popup of the name, holding one command.
inline HMENU InPlaceServerMenu(const wchar_t* popup, UINT command)
{
    HMENU menu = CreateMenu();
    HMENU commands = CreatePopupMenu();
    AppendMenuW(commands, MF_STRING, command, L"Server command");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(commands), popup);
    return menu;
}

} // namespace Test
