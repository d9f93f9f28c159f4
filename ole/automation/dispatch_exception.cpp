// Errors of automation members, and how they are described to clients.
#include <corvexwin/ole/dispatch_exception.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/resource_ids.h>

#include <corvex/memory.h>
#include <corvex/resources.h>

#include <array>

namespace Ryk {
namespace {

constexpr UINT ShortTextLength = 256;
constexpr UINT MessageTextLength = 1024;

/// The application's help file, or null.
const wchar_t* HelpFilePath()
{
    // The result is null both without an application and with one that has no path, so callers
    // replace null by an empty text or pass it through BstrUnlessEmpty.
    const CWinApp* application = YexGetModuleState()->m_pApplication;
    return application ? application->m_pszHelpFilePath : nullptr;
}

/// A new BSTR of a text that is not empty, else null. Raises Cvx::CMemoryException.
BSTR BstrUnlessEmpty(const wchar_t* text)
{
    return text && *text ? YexMakeBstr(text).Detach() : nullptr;
}

} // namespace

YEX_DEFINE_CLASS(COleDispatchException)

COleDispatchException::COleDispatchException(const wchar_t* description, UINT helpId,
                                             WORD errorCode)
    : m_wCode(errorCode),
      m_strDescription(description),
      m_dwHelpContext(helpId ? helpId + DispatchHelpContextBase : 0),
      m_scError(errorCode ? S_OK : E_UNEXPECTED)
{}

BOOL COleDispatchException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    // The help context reported here is 0; the one stored in the object reaches clients through
    // Process.
    if (helpContext)
        *helpContext = 0;
    // lstrcpynW cuts the text to fit and ends it with a zero: with a capacity of 4, "Denied"
    // becomes "Den".
    if (text && capacity != 0)
        lstrcpynW(text, m_strDescription, static_cast<int>(capacity));
    return TRUE;
}

// Fills info from the exception that a member raised. The dispatch exception is tried first, as it
// brings its own codes, help context and source. The strings made here belong to whoever receives
// info. exception must not be null, because the last branch calls it.
void COleDispatchException::Process(EXCEPINFO* info, CException* exception)
{
    *info = {};
    if (auto* dispatch = YexDynamicDownCast<COleDispatchException>(exception)) {
        // The constructor lets only one of the two codes report the error, as EXCEPINFO expects:
        // error code 5 goes with an scode of S_OK, error code 0 with E_UNEXPECTED.
        info->wCode = static_cast<WORD>(dispatch->m_wCode);
        info->dwHelpContext = dispatch->m_dwHelpContext;
        info->scode = dispatch->m_scError;
        info->bstrDescription = dispatch->m_strDescription.AllocBstr();
        info->bstrHelpFile = BstrUnlessEmpty(dispatch->m_strHelpFile);
        info->bstrSource = BstrUnlessEmpty(dispatch->m_strSource);
    } else if (YexDynamicDownCast<CMemoryException>(exception)) {
        // The string's resource id doubles as the error code that the client sees.
        info->wCode = YEX_STR_OUT_OF_MEMORY_OPERATION;
        std::array<wchar_t, ShortTextLength> text{};
        YexLoadString(YEX_STR_OUT_OF_MEMORY_OPERATION, text.data(), ShortTextLength);
        info->bstrDescription = YexMakeBstr(text.data()).Detach();
    } else {
        info->wCode = YEX_STR_INTERNAL_APP_ERROR;
        std::array<wchar_t, MessageTextLength> text{};
        // An exception that cannot describe itself, or gives an empty text, is reported with the
        // general message.
        if (!exception->GetErrorMessage(text.data(), MessageTextLength) || !text[0])
            YexLoadString(YEX_STR_INTERNAL_APP_ERROR, text.data(), ShortTextLength);
        info->bstrDescription = YexMakeBstr(text.data()).Detach();
    }
    if (!info->bstrSource)
        info->bstrSource = BstrUnlessEmpty(YexGetAppName());
    // A help file is of use only with a context to open in it, and one that the exception named
    // itself takes precedence.
    if (!info->bstrHelpFile && info->dwHelpContext)
        info->bstrHelpFile = BstrUnlessEmpty(HelpFilePath());
}

void YexThrowOleDispatchException(WORD errorCode, const wchar_t* description, UINT helpId)
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    const wchar_t* helpFile = HelpFilePath();
    Cvx::ThrowCOMException(S_OK, description, helpFile ? helpFile : L"", helpId);
    throw new COleDispatchException(description, helpId, errorCode);
}

void YexThrowOleDispatchException(WORD errorCode, UINT descriptionId, UINT helpId)
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    // With a helpId of -1 the description's own id is used, so one number selects both the text
    // and the help topic.
    if (helpId == static_cast<UINT>(-1))
        helpId = descriptionId;
    Cvx::CUnicodeString description;
    Cvx::LoadStringW(descriptionId, description);
    const wchar_t* helpFile = HelpFilePath();
    Cvx::ThrowCOMException(S_OK, description, helpFile ? helpFile : L"", helpId);

    std::array<wchar_t, ShortTextLength> text{};
    YexLoadString(descriptionId, text.data(), ShortTextLength);
    throw new COleDispatchException(text.data(), helpId, errorCode);
}

void YexThrowGetNotSupported()
{
    // One resource id serves as the error code and as the text.
    YexThrowOleDispatchException(YEX_STR_WRITE_ONLY_PROPERTY, YEX_STR_WRITE_ONLY_PROPERTY);
}

void YexThrowSetNotSupported()
{
    YexThrowOleDispatchException(YEX_STR_READ_ONLY_PROPERTY, YEX_STR_READ_ONLY_PROPERTY);
}

} // namespace Ryk
