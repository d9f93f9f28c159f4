// A control for the dialog keyboard: a tab stop that may act like a button, records its verbs and
// clicks, and may want Enter or Escape for itself.
#pragma once

#include "hosted_control.h"

namespace Test {

inline constexpr CLSID CLSID_KeyControl = {
    0x6f0c2a51, 0x8d3e, 0x4b19, {0xa2, 0x7c, 0x55, 0x0e, 0x91, 0x3d, 0x4b, 0x60}};

class CKeyControl : public CHostedControl {
    YEX_RUNTIME_CLASS(CKeyControl, CHostedControl)
    YEX_HAS_DISPATCH

public:
    /// What the next control gives as its control information flags.
    static inline DWORD s_dwNextControlFlags = 0;
    static inline CKeyControl* s_pLastKey = nullptr;
    /// The key, with Alt, that the next control takes as its mnemonic; 0 for none.
    static inline WORD s_nNextMnemonic = 0;

    CKeyControl();

    HRESULT GetClassID(CLSID* classId) override;
    void OnGetControlInfo(CONTROLINFO* info) override;
    BOOL OnDoVerb(LONG verb, MSG* message, HWND parent, const RECT* rect) override;
    void OnMnemonic(MSG* message) override
    {
        mnemonics.push_back(static_cast<WORD>(message->wParam));
    }
    void OnClick();

    ~CKeyControl() override;

    DWORD m_dwControlFlags;
    WORD m_nMnemonic;
    HACCEL m_hAccel = nullptr;
    std::vector<WORD> mnemonics;
    std::vector<LONG> verbs;
    int clicks = 0;
};

/// The key control's class object, for a scope.
struct RegisteredKeyControl : RegisteredClass {
    RegisteredKeyControl();
};

} // namespace Test
