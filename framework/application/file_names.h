// Where a file's name begins in a path, for the application's names and the recent-file menu.
#pragma once

namespace Ryk {

/// The part after the last '/', ':' or '\'; the path itself when it has none.
const wchar_t* YexFileNamePart(const wchar_t* path);

} // namespace Ryk
