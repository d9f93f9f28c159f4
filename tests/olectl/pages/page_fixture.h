// A frame's side of a property page: a site that records what the page tells it, and a window
// for the page to live in.
#pragma once

#include <support/apartments.h>

#include <corvexwin/core/interface_ptr.h>

#include <ocidl.h>
#include <vector>

namespace Test {

class CPageSite final : public IPropertyPageSite {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IPropertyPageSite)
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP OnStatusChange(DWORD flags) override
    {
        m_statuses.push_back(flags);
        return S_OK;
    }
    STDMETHODIMP GetLocaleID(LCID* locale) override
    {
        *locale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
        return S_OK;
    }
    STDMETHODIMP GetPageContainer(IUnknown** container) override
    {
        *container = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP TranslateAccelerator(MSG* message) override
    {
        m_offeredKeys.push_back(static_cast<UINT>(message->wParam));
        return S_FALSE;
    }

    std::vector<DWORD> m_statuses;
    /// The keys that the page offered the frame, which takes none.
    std::vector<UINT> m_offeredKeys;
    ULONG m_nReferences = 1;
};

/// A top-level window, hidden, that a page becomes a child of.
class CFrameWindow {
public:
    CFrameWindow()
        : m_hWnd(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                 480, 300, nullptr, nullptr, nullptr, nullptr))
    {}
    CFrameWindow(const CFrameWindow&) = delete;
    ~CFrameWindow() { DestroyWindow(m_hWnd); }

    HWND m_hWnd;
};

} // namespace Test
