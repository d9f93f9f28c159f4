#include <corvexwin/core/thread_state.h>

#include "core/state/lifetimes.h"
#include "core/state/thread_slot_table.h"
#include "framework/tooltips/thread_tool_tip.h"

#include <cstdlib>

namespace Ryk {
namespace {

[[gnu::init_priority(StaticOrder::ThreadState)]] constinit CThreadLocalValue threadState;
constinit CPerProcess<_YEX_WIN_STATE> windowSystemState;

} // namespace

_YEX_THREAD_STATE::~_YEX_THREAD_STATE()
{
    if (m_pToolTip)
        YexDestroyThreadToolTip(this);
    if (m_hMessageFilterHook)
        UnhookWindowsHookEx(m_hMessageFilterHook);
    if (m_hCreationHook)
        UnhookWindowsHookEx(m_hCreationHook);
    std::free(m_pSafetyPool);
}

// Every message passes here, so the look-up is done in place.
_YEX_THREAD_STATE* YexGetThreadState()
{
    CNoTrackObject* state = CThreadSlotTable::Instance().GetValue(threadState.Slot());
    if (!state) [[unlikely]]
        state = threadState.GetData([]() -> CNoTrackObject* { return new _YEX_THREAD_STATE; });
    return static_cast<_YEX_THREAD_STATE*>(state);
}

_YEX_WIN_STATE::~_YEX_WIN_STATE()
{
    if (m_hDialogBrush)
        DeleteObject(m_hDialogBrush);
}

_YEX_WIN_STATE* YexGetWindowSystemState()
{
    return windowSystemState.Get();
}

} // namespace Ryk
