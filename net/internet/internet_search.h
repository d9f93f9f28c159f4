// What the FTP and gopher finders share: a search handle of the internet services and the
// finder's two buffers.
#pragma once

#include <corvexwin/core/file_find.h>

namespace Ryk {

/// A null buffer of the finder's own record, zeroed.
using YEX_FIND_DATA_ALLOCATOR = WIN32_FIND_DATAW* (*)();

/// Makes the match read ahead current, with a current buffer made on first use, and reads the
/// next one. FALSE without a search, or when the match made current is the last.
BOOL YexFindNextInternetFile(CFileFind& find, YEX_FIND_DATA_ALLOCATOR allocate);

/// Closes the finder's search, which is a handle of the internet services.
void YexCloseInternetSearch(CFileFind& find) noexcept;

/// Whether the finder has a running search.
bool YexHasInternetSearch(const CFileFind& find) noexcept;

} // namespace Ryk
