// Controls that declare verbs in their message maps, and one whose window the tests look into.
#pragma once

#include "stock_control.h"

namespace Test {

inline constexpr UINT IdsOwnVerb = 1001;
/// No string of this id exists.
inline constexpr UINT IdsMissingVerb = 1002;

class CVerbBase : public CPlainControl {
    YEX_RUNTIME_CLASS(CVerbBase, CPlainControl)
    YEX_HANDLES_MESSAGES

public:
    CVerbBase() = default;

    BOOL OnBaseVerb(MSG*, HWND, const RECT*)
    {
        calls.push_back("base");
        return TRUE;
    }

    std::vector<std::string> calls;
};

class CVerbControl : public CVerbBase {
    YEX_RUNTIME_CLASS(CVerbControl, CVerbBase)
    YEX_HANDLES_MESSAGES

public:
    CVerbControl() = default;

    BOOL OnOwnVerb(MSG*, HWND, const RECT*)
    {
        calls.push_back("own");
        return refuse ? FALSE : TRUE;
    }
    BOOL OnHideVerb(MSG*, HWND, const RECT*)
    {
        calls.push_back("hide");
        return TRUE;
    }

    bool refuse = false;
};

inline constexpr UINT CmdRemovedOnUpdate = 0x8030;
inline constexpr UINT CmdServedByControl = 0x8031;

/// Shows the ids of the status-bar messages. Serves two commands, and takes the menu item of
/// one of them away when asked about it.
class CWindowedControl : public CPlainControl {
    YEX_RUNTIME_CLASS(CWindowedControl, CPlainControl)
    YEX_HANDLES_MESSAGES

public:
    CWindowedControl() = default;

    UINT TrackingId() const { return m_nIDTracking; }
    UINT LastMessageId() const { return m_nIDLastMessage; }

    void OnServed() {}
    void OnUpdateRemoved(Ryk::CCmdUI* item)
    {
        DeleteMenu(item->m_pMenu->m_hMenuHandle, item->m_nIndex, MF_BYPOSITION);
    }
};

} // namespace Test

namespace Test {

/// A control that is the system's edit control underneath.
class CEditControl : public CPlainControl {
    YEX_RUNTIME_CLASS(CEditControl, CPlainControl)
    YEX_HAS_DISPATCH

public:
    CEditControl() = default;

    BOOL PreCreateWindow(CREATESTRUCTW& create) override
    {
        create.lpszClass = L"EDIT";
        return TRUE;
    }
    WNDPROC* GetOldWndProcAddr() override { return &m_pfnSuperWndProc; }

    WNDPROC Superclass() const { return m_pfnSuperWndProc; }
    HFONT GivenFont() const { return m_hFontPrev; }

private:
    WNDPROC m_pfnSuperWndProc = nullptr;
};

} // namespace Test
