// What every test includes. Around each test case, the fixture
//   - records message boxes and internal errors, and fails the case for one that it did not expect;
//   - fails the case when it has leaked base-library memory or written past the end of a block.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/core/scopes.h>

#include <doctest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Test {

/// How long a test waits for a state that another thread or process sets (a window, a text, a
/// picture on the screen, a file, an answer or an end), unless it says otherwise. A wait ends as
/// soon as its state arrives, so this is spent only when the state never comes.
constexpr DWORD PatienceMilliseconds = 20'000;

using Bytes = std::vector<BYTE>;

/// From pairs of hexadecimal digits; spaces are ignored.
Bytes Hex(std::string_view digits);
std::string ToUtf8(std::wstring_view text);

struct ShownBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};

/// Allows message boxes for a scope. They get the answers in order, and after those IDOK.
class ExpectedBoxes : Ryk::CNonCopyable {
public:
    explicit ExpectedBoxes(std::vector<int> answers = {});
    ~ExpectedBoxes();

    const std::vector<ShownBox>& Shown() const { return m_shown; }
    std::vector<std::wstring> Texts() const;

    int Answer(ShownBox box);

private:
    ExpectedBoxes* m_pOuter;
    std::vector<int> m_answers;
    std::vector<ShownBox> m_shown;
};

/// Allows internal errors for a scope, and counts them.
class ExpectedInternalErrors : Ryk::CNonCopyable {
public:
    ExpectedInternalErrors();
    ~ExpectedInternalErrors();

    int Count() const;

private:
    Cvx::TInternalErrorHandler m_pfnOuter;
    int m_nBefore;
};

/// Makes Cvx::GenerateCheck and Cvx::ThrowCOMException return for a scope.
class ReturningChecks : Ryk::CNonCopyable {
public:
    ReturningChecks();
    ~ReturningChecks();

private:
    Cvx::TCheckHandler m_pfnOuter;
};

/// The exception that the operation raises; null when it raises none.
template <class Exception, class Operation>
Ryk::CCaught<Exception> Raised(Operation&& operation)
{
    try {
        operation();
    } catch (Exception* exception) {
        return Ryk::CCaught<Exception>(exception);
    }
    return nullptr;
}

/// The message of the check that the operation raises for that error, or else what it did.
std::wstring RaisedText(const Cvx::CError& error, const std::function<void()>& operation);

/// The result in the Cvx::CCOMException that the operation raises; S_OK when it raises none.
HRESULT RaisedResult(const std::function<void()>& operation);

/// Runs the body on that many new threads at once, and waits for them to end. Each thread
/// reserves that much stack, or the program's reserve for 0.
void RunOnThreads(int count, const std::function<void()>& body, SIZE_T stackReserve = 0);

/// The text of a window, up to 255 characters.
std::wstring WindowText(HWND window);

/// Dispatches messages until the condition holds. False when the time is up first.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = PatienceMilliseconds);

/// Dispatches the messages that are waiting.
void PumpPending();

/// How long the operation took, in seconds. Judge it only against another measured in the same
/// run, as the machine may be busy.
double SecondsTaken(const std::function<void()>& operation);

/// The least of `samples` measurements. A busy machine only ever makes one slower, so the fastest
/// is the one it spoiled least: judge a time by it, never by a single measurement.
template <class Measure>
std::invoke_result_t<Measure> Fastest(int samples, const Measure& measure)
{
    std::invoke_result_t<Measure> fastest = measure();
    for (int sample = 1; sample < samples; ++sample)
        fastest = std::min(fastest, measure());
    return fastest;
}

/// A long line of text, and the same characters in short lines of a line feed each.
constexpr int LongLineLength = 2'000'000;
constexpr int ShortLineLength = 99;
constexpr int ShortLineCount = LongLineLength / (ShortLineLength + 1);
/// How many times longer a reader may take over the long line than over the short lines. Work in
/// proportion to the length stays near 1; work that grows with its square passes this a
/// hundredfold.
constexpr double LongLineSlowdown = 20;

} // namespace Test

namespace doctest {

template <>
struct StringMaker<std::wstring> {
    static String convert(const std::wstring& text) { return Test::ToUtf8(text).c_str(); }
};

template <class T>
struct StringMaker<std::vector<T>> {
    static String convert(const std::vector<T>& elements)
    {
        String text = "{";
        for (const T& element : elements)
            text += " " + toString(element);
        return text + " }";
    }
};

} // namespace doctest
