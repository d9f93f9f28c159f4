// Makes a rich edit under the settings root named on the command line and writes the font size
// and the automatic-font option that it was given. The library reads those settings once in a
// process, so a test that changes them asks a process of its own.
#include <corvexwin/ext/unicode_rich_edit.h>
#include <corvexwin/framework/wnd.h>

#include <corvex/setup.h>

#include <cstdio>
#include <richedit.h>

namespace {

constexpr LPARAM NotSent = -1;
LPARAM languageOptions = NotSent;

/// Notes the options that the control is told, since not every rich edit keeps all of them.
LRESULT CALLBACK NoteLanguageOptions(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == EM_SETLANGOPTIONS)
        languageOptions = call->lParam;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

int wmain(int argumentCount, wchar_t** arguments)
{
    if (argumentCount != 2)
        return 1;
    Cvx::SetSetupRoot(arguments[1]);
    Ryk::CWnd parent;
    if (!parent.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr))
        return 2;
    const HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROC, &NoteLanguageOptions, nullptr, GetCurrentThreadId());
    CUnicodeRichEdit edit;
    const BOOL created =
        edit.Create(0, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 200, 30), &parent, 1);
    UnhookWindowsHookEx(hook);
    if (!created || languageOptions == NotSent)
        return 3;
    std::printf("size %d, auto font %d", edit.GetFontSize(),
                (languageOptions & IMF_AUTOFONT) != 0 ? 1 : 0);
    parent.DestroyWindow();
    return 0;
}
