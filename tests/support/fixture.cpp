/*
 * Gathers faults that a case can't see for itself as texts in one list, which EndCase hands over
 * and empties. InstallFixture puts handlers in place for message boxes and internal errors; an
 * ExpectedBoxes or ExpectedInternalErrors diverts them while it lives. Overruns and leaks come
 * from the allocation watcher, with BeginCase setting the mark for leaks.
 */
#include "fixture.h"

#include "allocations.h"
#include "testing.h"

#include <corvex/message_box.h>

#include <atomic>

namespace Test {
namespace {

std::vector<std::string> problems;
SRWLOCK reportLock = SRWLOCK_INIT;
ExpectedBoxes* expectedBoxes = nullptr;
std::atomic<int> expectedErrorCount = 0;

void Report(std::string problem)
{
    // Handlers may report from several threads, and the list can't take concurrent additions.
    AcquireSRWLockExclusive(&reportLock);
    problems.push_back(std::move(problem));
    ReleaseSRWLockExclusive(&reportLock);
}

class BoxRecorder : public Cvx::CMessageHandler {
    int DoMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        ShownBox box{owner, text ? text : L"", caption ? caption : L"", type};
        if (expectedBoxes)
            return expectedBoxes->Answer(std::move(box));

        // Without an ExpectedBoxes in force, the box is recorded as a problem and answered at
        // once, so no user is needed.
        Report("unexpected message box: " + ToUtf8(box.text));
        return IDCANCEL;
    }
};

void ReportInternalError(const Cvx::CInternalError& error)
{
    Report("unexpected internal error at " + ToUtf8(error.File) + ":" + std::to_string(error.Line));
}

} // namespace

// Becomes the scope in force and remembers the one it replaces, so nested scopes must end in
// reverse order.
ExpectedBoxes::ExpectedBoxes(std::vector<int> answers)
    : m_pOuter(std::exchange(expectedBoxes, this)), m_answers(std::move(answers))
{}

ExpectedBoxes::~ExpectedBoxes()
{
    expectedBoxes = m_pOuter;
}

std::vector<std::wstring> ExpectedBoxes::Texts() const
{
    std::vector<std::wstring> texts;
    for (const ShownBox& box : m_shown)
        texts.push_back(box.text);
    return texts;
}

int ExpectedBoxes::Answer(ShownBox box)
{
    const size_t index = m_shown.size();
    m_shown.push_back(std::move(box));
    // Answers are used in the order of the boxes, then IDOK takes over: with {IDNO}, the first box
    // gets IDNO and the second IDOK.
    return index < m_answers.size() ? m_answers[index] : IDOK;
}

ExpectedInternalErrors::ExpectedInternalErrors()
    : m_pfnOuter(
          Cvx::SetInternalErrorHandler([](const Cvx::CInternalError&) { ++expectedErrorCount; })),
      m_nBefore(expectedErrorCount)
{}

ExpectedInternalErrors::~ExpectedInternalErrors()
{
    Cvx::SetInternalErrorHandler(m_pfnOuter);
}

int ExpectedInternalErrors::Count() const
{
    // The shared counter is never reset, so a scope begun at 3 that now reads 5 counts 2; errors
    // caught by a nested scope count for the outer one too.
    return expectedErrorCount - m_nBefore;
}

void InstallFixture()
{
    // Both objects are static because the handler must outlast this call; the recorder is made
    // first and so destroyed after the switcher that points to it.
    static BoxRecorder recorder;
    static const Cvx::CMessageHandlerSwitcher switcher(&recorder);
    Cvx::SetInternalErrorHandler(ReportInternalError);
    Allocations::StartTracking();
}

void BeginCase()
{
    Allocations::Mark();
}

std::vector<std::string> EndCase()
{
    if (const int overruns = Allocations::TakeOverruns())
        Report("wrote past the end of " + std::to_string(overruns) + " block(s)");
    // The list of leaks is complete before the loop starts, so the texts that Report allocates
    // here don't appear in it.
    for (const size_t size : Allocations::LeakedSinceMark())
        Report("leaked a block of " + std::to_string(size) + " bytes");
    return std::exchange(problems, {});
}

} // namespace Test
