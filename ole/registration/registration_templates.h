#pragma once

#include <corvexwin/ole/server_registration.h>

namespace Ryk::Detail {

/// Rows 0 to 4 serve programs, one for each type; a DLL takes the register list of its type's
/// row and the overwrite list of the row five further on.
struct YEX_REGISTRATION_ROW {
    YexRegistryTemplate m_pRegisterList;
    YexRegistryTemplate m_pOverwriteList;
};

inline constexpr int RowsPerModuleKind = 5;

extern const YEX_REGISTRATION_ROW RegistrationRows[2 * RowsPerModuleKind];

} // namespace Ryk::Detail
