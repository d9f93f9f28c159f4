// Steps that the extended dialog and the extended page share.
#pragma once

#include <corvexwin/core/scopes.h>
#include <corvexwin/ext/data_exchange_ext.h>
#include <corvexwin/framework/wnd.h>

#include <corvex/exceptions.h>

namespace ExtSteps {

/// Runs the refresh hook with the lock held, after a command or notification of `window`. A
/// handler may have destroyed and deleted the object, so the handle's permanent object is asked
/// before any field is touched.
template <class Hook>
void RefreshAfter(Ryk::CWnd* self, HWND window, BOOL& lock, Hook hook)
{
    if (!window || Ryk::CWnd::FromHandlePermanent(window) != self || lock)
        return;
    lock = TRUE;
    const Ryk::CScopeExit unlock([&] { lock = FALSE; });
    hook();
}

/// One pass of the extended exchange. FALSE when a check failed and ended it.
template <class Exchange>
BOOL RunPass(Ryk::CWnd* window, UpdateDataStatus status, Exchange exchange)
{
    try {
        CDataExchangeExt context(window, status);
        exchange(&context);
        return TRUE;
    } catch (Cvx::CUserException* failure) {
        failure->Delete();
        return FALSE;
    }
}

/// Validates everything before saving anything.
template <class Exchange>
BOOL UpdateOnlyExtData(Ryk::CWnd* window, BOOL save, Exchange exchange)
{
    if (save && !RunPass(window, UDS_Validate, exchange))
        return FALSE;
    return RunPass(window, save ? UDS_Save : UDS_Load, exchange);
}

/// Holds a BOOL at a value for a scope, and gives the old value back on every way out.
class CHeldFlag : Ryk::CNonCopyable {
public:
    CHeldFlag(BOOL& flag, BOOL value) noexcept : m_flag(flag), m_bSaved(flag) { flag = value; }
    ~CHeldFlag() { m_flag = m_bSaved; }

private:
    BOOL& m_flag;
    BOOL m_bSaved;
};

/// A dialog made from an integer template id has no topic until one is set, and shows no help.
inline bool HasTopic(const Cvx::CUnicodeString& topic)
{
    return !topic.IsEmpty();
}

/// Adds WS_EX_CONTEXTHELP, so that the caption gets its help button.
void AddContextHelpStyle(Ryk::CWnd* window);

} // namespace ExtSteps
