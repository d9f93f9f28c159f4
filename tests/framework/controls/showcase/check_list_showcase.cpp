// A window with a check list box in each of its states, to be looked at.
#include <corvexwin/framework/check_list_box.h>

#include <support/showcase_application.h>

using namespace Ryk;

namespace {

constexpr UINT IdList = 100;

class CShowcaseWindow : public CWnd {
    YEX_RUNTIME_CLASS(CShowcaseWindow, CWnd)

public:
    BOOL Make()
    {
        // A class with the dialog face behind the list, as a dialog would show it.
        const wchar_t* className =
            YexRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE), nullptr);
        if (!CreateEx(0, className, L"Check list", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 60, 60,
                      260, 200, nullptr, nullptr))
            return FALSE;
        const RECT place = {10, 10, 230, 150};
        if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_HASSTRINGS | LBS_NOTIFY, place,
                           this, IdList))
            return FALSE;
        ::SendMessageW(m_list.m_hWnd, WM_SETFONT,
                       reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        m_list.SetCheckStyle(BS_AUTO3STATE);
        const wchar_t* const items[] = {L"Unchecked", L"Checked", L"Indeterminate",
                                        L"Checked, disabled", L"Selected"};
        for (const wchar_t* item : items)
            m_list.AddString(item);
        m_list.SetCheck(1, CheckState::Checked);
        m_list.SetCheck(2, CheckState::Indeterminate);
        m_list.SetCheck(3, CheckState::Checked);
        m_list.Enable(3, FALSE);
        m_list.SetCurSel(4);
        return TRUE;
    }

private:
    void PostNcDestroy() override { delete this; }

    CCheckListBox m_list;
};

Test::CShowcaseApplication<CShowcaseWindow> application(L"Check list");

} // namespace
