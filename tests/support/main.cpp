#define DOCTEST_CONFIG_IMPLEMENT
#include "fixture.h"
#include "testing.h"

#include <cstdio>

namespace {

int casesWithProblems = 0;

/// Runs the fixture around each case. doctest offers no way to fail a case from here, so these
/// failures have a count of their own.
class FixtureListener : public doctest::IReporter {
public:
    explicit FixtureListener(const doctest::ContextOptions&) {}

    void test_case_start(const doctest::TestCaseData& testCase) override
    {
        m_pCase = &testCase;
        // So that the output of a program that hangs ends with the name of the case.
        std::printf("- %s\n", testCase.m_name);
        std::fflush(stdout);
        Test::BeginCase();
    }

    void test_case_end(const doctest::CurrentTestCaseStats& stats) override
    {
        if (stats.failure_flags & doctest::TestCaseFailureReason::Crash)
            return;

        const std::vector<std::string> problems = Test::EndCase();
        for (const std::string& problem : problems)
            std::printf("ERROR in \"%s\": %s\n", m_pCase->m_name, problem.c_str());
        casesWithProblems += !problems.empty();
    }

    void report_query(const doctest::QueryData&) override {}
    void test_run_start() override {}
    void test_run_end(const doctest::TestRunStats&) override {}
    void test_case_reenter(const doctest::TestCaseData&) override {}
    void test_case_exception(const doctest::TestCaseException&) override {}
    void test_case_skipped(const doctest::TestCaseData&) override {}
    void subcase_start(const doctest::SubcaseSignature&) override {}
    void subcase_end() override {}
    void log_assert(const doctest::AssertData&) override {}
    void log_message(const doctest::MessageData&) override {}

private:
    const doctest::TestCaseData* m_pCase = nullptr;
};

} // namespace

REGISTER_LISTENER("fixture", 1, FixtureListener);

REGISTER_EXCEPTION_TRANSLATOR(Cvx::CException* exception)
{
    return Test::ToUtf8(exception->MessageText().View()).c_str();
}

REGISTER_EXCEPTION_TRANSLATOR(Ryk::CException* exception)
{
    return exception->GetRuntimeClass()->m_pszName;
}

int main(int argc, char** argv)
{
    Test::InstallFixture();
    const int result = doctest::Context(argc, argv).run();
    if (casesWithProblems != 0)
        std::printf("The fixture has failed %d case(s).\n", casesWithProblems);
    return result != 0 || casesWithProblems != 0;
}
