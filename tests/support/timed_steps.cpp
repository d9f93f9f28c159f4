#include "timed_steps.h"

namespace Test {
namespace {

constexpr UINT StepInterval = 10;
/// Ticks that a dialog may stay open after the last step before it is ended for the case.
constexpr int AllowedOverrun = 100;

TimedSteps* current = nullptr;

} // namespace

TimedSteps::TimedSteps(std::vector<Step> steps, Step fallback)
    : m_steps(std::move(steps)),
      m_fallback(std::move(fallback)),
      m_nTimer(SetTimer(nullptr, 0, StepInterval, &Tick))
{
    current = this;
}

TimedSteps::~TimedSteps()
{
    KillTimer(nullptr, m_nTimer);
    current = nullptr;
}

void CALLBACK TimedSteps::Tick(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/)
{
    TimedSteps* steps = current;
    if (!steps)
        return;
    if (!steps->Finished()) {
        // A step may pump messages itself; it must not run again meanwhile.
        const std::size_t index = steps->m_nNext++;
        steps->m_steps[index]();
        return;
    }
    if (++steps->m_nOverrun == AllowedOverrun) {
        FAIL_CHECK("the dialog was still open after its last step");
        steps->m_fallback();
    }
}

} // namespace Test
