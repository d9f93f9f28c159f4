// What the persistence interfaces of a control share.
#pragma once

#include "olectl/control/ambient_cache.h"
#include "olectl/control/control_internal.h"

namespace Ryk {

/// How a stream is opened or created inside a control's storage.
inline constexpr DWORD ContentsReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
inline constexpr DWORD ContentsWriteMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
/// The stream of a control's archive image, or of its property set, in a storage.
inline constexpr const wchar_t* ContentsStreamName = L"Contents";

} // namespace Ryk
