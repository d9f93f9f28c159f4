// Answers any dialog that a test leaves open, so that no run waits for ever.
#pragma once

#include <support/testing.h>

namespace Test {

/// While it lives, a dialog of the thread still open after the time is cancelled, and the case
/// fails.
class CDialogWatchdog : Ryk::CNonCopyable {
public:
    static constexpr UINT Milliseconds = 20'000;

    CDialogWatchdog() : m_nTimer(SetTimer(nullptr, 0, Milliseconds, &Expire)) {}
    ~CDialogWatchdog()
    {
        KillTimer(nullptr, m_nTimer);
        CHECK_FALSE(s_bExpired);
        s_bExpired = false;
    }

private:
    static BOOL CALLBACK CancelDialog(HWND window, LPARAM /*unused*/)
    {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") == 0)
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }

    static void CALLBACK Expire(HWND, UINT, UINT_PTR, DWORD)
    {
        s_bExpired = true;
        EnumThreadWindows(GetCurrentThreadId(), &CancelDialog, 0);
    }

    static inline bool s_bExpired = false;
    UINT_PTR m_nTimer;
};

} // namespace Test
