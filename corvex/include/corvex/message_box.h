// Message boxes and the application's title.
#pragma once

#include <corvex/unicode_string.h>

namespace Cvx {

class CException;

/// Shows message boxes in place of the system. It is called on the thread that wants the box.
class CVX_API CMessageHandler {
public:
    virtual ~CMessageHandler();
    /// Returns the button that was chosen.
    virtual int DoMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) = 0;
};

/// Makes a handler the process's for a scope. Null selects the system's message box.
class CVX_API CMessageHandlerSwitcher {
public:
    explicit CMessageHandlerSwitcher(CMessageHandler* handler) noexcept;
    CMessageHandlerSwitcher(const CMessageHandlerSwitcher&) = delete;
    CMessageHandlerSwitcher& operator=(const CMessageHandlerSwitcher&) = delete;
    ~CMessageHandlerSwitcher();

    /// Shows a box through the current handler and returns the button that was chosen.
    static int DoMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

private:
    CMessageHandler* m_pPrevious;
};

/// Shows a box with the application's title as its caption.
CVX_API int MessageBoxW(const CUnicodeString& text, UINT type);

/// Shows the exception's message, except for a CUserException. The caller still owns it.
/// Lack of memory raises nothing: it is reported in place of the message.
CVX_API void Warning(const CException* exception);

CVX_API CUnicodeString GetAppTitle();
CVX_API void SetAppTitle(const CUnicodeString& title);
CVX_API bool HasAppTitle() noexcept;

} // namespace Cvx
