/*
 * Finds the text for a named message and passes internal errors on to a handler. A message looks
 * first among the loaded resources, then in the built-in table, and falls back on its name. The
 * handler is one process-wide atomic pointer, where null selects LogInternalError.
 */
#include <corvex/errors.h>

#include "resource_modules.h"

#include <atomic>
#include <cstdio>
#include <iterator>

namespace Cvx {
namespace {

struct COwnText {
    std::wstring_view name;
    const wchar_t* text;
};

// Not string resources, whose ids would hide the same ids in every program.
constexpr COwnText ownTexts[] = {
    {L"ERR_CANT_LOAD_DLL", L"The library %0 could not be loaded."},
    {L"ERR_CANT_LOAD_RESOURCE", L"A required resource could not be loaded."},
    {L"ERR_CANT_STORE_SETTING", L"The setting %0 could not be stored."},
    {L"ERR_NO_GDI_RESOURCE", L"There are not enough graphics resources."},
    {L"MSG_HELP_CANT_RUN_HELP", L"The help viewer could not be started."},
    {L"MSG_HELP_NO_HELP_FILE", L"The help file %0 was not found."},
    {L"MSG_INT_OUT_OF_RANGE", L"Enter an integer from %0 to %1."},
    {L"MSG_STRING_INCORRECT_LENGTH", L"Enter a text of %0 to %1 characters."},
};

std::atomic<TInternalErrorHandler> internalErrorHandler = nullptr;

// Shows no box, which would not be safe under the loader lock.
void LogInternalError(const CInternalError& error)
{
    constexpr int LineLength = 1024;
    wchar_t line[LineLength] = {};
    // The limit leaves out the last element, which stays zero from the initialization, so even a
    // cut line is terminated.
    _snwprintf(line, std::size(line) - 1, L"Internal error at %s:%d %s %s\n", error.File,
               error.Line, error.Text0, error.Text1);
    OutputDebugStringW(line);
    std::fputws(line, stderr);
}

} // namespace

// constinit rules out run-time initialization, so static initializers in other source files can
// already use these errors.
constinit const CError ERR_CANT_LOAD_RESOURCE(L"ERR_CANT_LOAD_RESOURCE");
constinit const CError ERR_CANT_LOAD_DLL(L"ERR_CANT_LOAD_DLL");
constinit const CError ERR_NO_GDI_RESOURCE(L"ERR_NO_GDI_RESOURCE");

CUnicodeString CMessage::Text() const
{
    // Resources come first, so a program can replace a built-in text by supplying one under the
    // same name.
    if (CUnicodeString text; LoadNamedText(m_pszName, text))
        return text;

    for (const COwnText& own : ownTexts) {
        // Compares the characters, not the addresses, because name is a string view.
        if (own.name == m_pszName)
            return own.text;
    }
    return m_pszName;
}

CUnicodeString CMessage::SubstParam(const CUnicodeString& text0) const
{
    return Text().SubstParam(text0);
}

CUnicodeString CMessage::SubstParam(const CUnicodeString& text0, const CUnicodeString& text1) const
{
    return Text().SubstParam(text0, text1);
}

TInternalErrorHandler SetInternalErrorHandler(TInternalErrorHandler handler) noexcept
{
    // Returns the previous handler, so that a caller can put it back later; null brings back the
    // default.
    return internalErrorHandler.exchange(handler);
}

void GenerateInternalError(int type, const wchar_t* text0, const wchar_t* text1,
                           const wchar_t* file, int line, int code)
{
    // Reads the pointer once. With a second read, another thread could set it to null between the
    // test and the call.
    const TInternalErrorHandler installed = internalErrorHandler;
    const TInternalErrorHandler handler = installed ? installed : LogInternalError;
    // When the handler returns, so does this function, and the caller must be ready to go on.
    handler({type, text0, text1, file, line, code});
}

} // namespace Cvx
