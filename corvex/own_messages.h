#pragma once

namespace Cvx {

/// A literal, because it has to be shown when nothing can be allocated.
inline constexpr wchar_t OutOfMemoryText[] = L"Out of memory.";

} // namespace Cvx
