// How a file class that fails to open tells its caller why.
#pragma once

#include <corvexwin/core/file.h>

namespace Ryk::Detail {

/// Fills the caller's record, when there is one, with the OS error, its cause and the file's name.
void RecordOpenFailure(CFileException* error, LONG osError, const wchar_t* fileName);

} // namespace Ryk::Detail
