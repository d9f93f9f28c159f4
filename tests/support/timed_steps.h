// Steps that answer a modal loop from inside it.
#pragma once

#include "testing.h"

#include <functional>
#include <vector>

namespace Test {

/// Runs one step at each tick of a thread timer while a modal loop pumps messages. A case whose
/// steps run out before its dialog has ended fails, and the dialog is ended for it.
class TimedSteps : Ryk::CNonCopyable {
public:
    using Step = std::function<void()>;

    /// `fallback` ends whatever the steps left open.
    TimedSteps(std::vector<Step> steps, Step fallback);
    ~TimedSteps();

    bool Finished() const { return m_nNext >= m_steps.size(); }

private:
    static void CALLBACK Tick(HWND window, UINT message, UINT_PTR id, DWORD time);

    std::vector<Step> m_steps;
    Step m_fallback;
    std::size_t m_nNext = 0;
    int m_nOverrun = 0;
    UINT_PTR m_nTimer;
};

} // namespace Test
