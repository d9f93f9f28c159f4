// The DAO exception, and the collection of the engine's errors into it.
#include <corvexwin/db/dao_errors.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/resource_ids.h>

#include "dao_calls.h"

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <new>

namespace Ryk {

// Turns a failed DAO call into a thrown exception that carries either a library code or the
// engine's own error details. YexThrowDaoException builds the object and, when it is given no
// library code, walks the engine's error collection so that the details are already stored when
// the object is thrown. GetErrorMessage later reads those details, or falls back to a string
// resource chosen by the library code.
YEX_DEFINE_CLASS(CDaoException)

CDaoErrorInfo::CDaoErrorInfo() = default;

CDaoException::CDaoException() = default;

CDaoException::~CDaoException()
{
    // FillErrorInfo builds this object in a doAlloc block, so it is destroyed by hand and returned
    // with doFree; delete would not match.
    if (m_pErrorInfo) {
        m_pErrorInfo->~CDaoErrorInfo();
        Cvx::doFree(std::exchange(m_pErrorInfo, nullptr));
    }
    m_pErrors.Reset();
    m_pCurrentError.Reset();
}

bool CDaoException::EnsureErrorsCollection()
{
    // The collection is fetched on first use and kept; while it is still null, the next call tries
    // again.
    if (!m_pErrors)
        InitErrorsCollection();
    return m_pErrors && m_nLibraryError != YEX_DAO_ERROR_ENGINE_INITIALIZATION;
}

void CDaoException::InitErrorsCollection()
{
    DAODBEngine* engine = YexGetDaoEngine();
    if (!engine) {
        m_nLibraryError = YEX_DAO_ERROR_ENGINE_INITIALIZATION;
        return;
    }
    DaoCheckMemory(engine->get_Errors(m_pErrors.Receive()));
}

short CDaoException::GetErrorCount()
{
    short count = 1;
    // An engine that gives no collection leaves the count at 1: the one failure being reported.
    if (EnsureErrorsCollection())
        DaoCheckMemory(m_pErrors->get_Count(&count));
    return count;
}

// Each loaded error overwrites the one before it in m_pErrorInfo: after a loop over indexes 0 to
// 2, the details of item 2 remain.
void CDaoException::LoadErrorInfo(int index)
{
    if (!EnsureErrorsCollection())
        return;
    const SCODE status = m_pErrors->get_Item(DaoVarItem(index), m_pCurrentError.Receive());
    DaoCheckMemory(status);
    if (FAILED(status) || !m_pCurrentError)
        return;
    FillErrorInfo();
    m_pCurrentError.Reset();
}

void CDaoException::FillErrorInfo()
{
    if (!m_pErrorInfo) {
        void* block = Cvx::doAlloc(sizeof(CDaoErrorInfo));
        if (!block)
            Cvx::ThrowMemoryException();
        m_pErrorInfo = new (block) CDaoErrorInfo;
    }
    DAOError* error = m_pCurrentError.Get();
    auto text = [](auto get) {
        BSTR value = nullptr;
        const SCODE status = get(&value);
        // The string is taken over before the status is checked, so it has an owner even if the
        // check throws.
        CString copy = YexTakeBstr(value);
        DaoCheckMemory(status);
        return copy;
    };
    DaoCheckMemory(error->get_Number(&m_pErrorInfo->m_lErrorCode));
    m_pErrorInfo->m_strSource = text([&](BSTR* value) { return error->get_Source(value); });
    m_pErrorInfo->m_strDescription =
        text([&](BSTR* value) { return error->get_Description(value); });
    m_pErrorInfo->m_strHelpFile = text([&](BSTR* value) { return error->get_HelpFile(value); });
    DaoCheckMemory(error->get_HelpContext(&m_pErrorInfo->m_lHelpContext));
}

BOOL CDaoException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    if (!text || capacity == 0)
        return FALSE;
    CString message;
    if (m_pErrorInfo) {
        // The help context is written only when an engine error is stored; with a resource message
        // the caller's variable keeps its old value.
        if (helpContext)
            *helpContext = static_cast<UINT>(m_pErrorInfo->m_lHelpContext);
        message = m_pErrorInfo->m_strDescription;
    } else if (!message.LoadString(YEX_STR_DAO_CODE_BASE + m_nLibraryError)) {
        return FALSE;
    }
    lstrcpynW(text, message, static_cast<int>(capacity) - 1);
    // With a capacity of 1, lstrcpynW is given no room, and this line is what makes the result an
    // empty string.
    text[capacity - 1] = L'\0';
    return TRUE;
}

namespace {

// The engine's own failures while its errors are read leave what was read so far.
void CollectEngineErrors(CDaoException& exception)
{
    try {
        const short count = exception.GetErrorCount();
        for (int index = 0; index < count; ++index)
            exception.LoadErrorInfo(index);
    } catch (Cvx::CException* failure) {
        failure->Delete();
    }
}

} // namespace

void YexThrowDaoException(int libraryCode, SCODE status)
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    Cvx::GenerateCheck(ERR_RYK_DAO);
    auto* exception = new CDaoException;
    exception->m_scode = status;
    // A library code describes the failure by itself, so the engine's collection is read only
    // without one.
    if (libraryCode != YEX_DAO_ERROR_NONE)
        exception->m_nLibraryError = libraryCode;
    else
        CollectEngineErrors(*exception);
    throw exception;
}

} // namespace Ryk
