// The end of a thread's tool-tip control, for the thread's and the library's tear-down.
#pragma once

namespace Ryk {

class _YEX_THREAD_STATE;

/// Destroys the window of the thread's control, deletes the control and forgets it. Nothing
/// escapes: it runs while threads and the library end.
void YexDestroyThreadToolTip(_YEX_THREAD_STATE* thread) noexcept;

} // namespace Ryk
