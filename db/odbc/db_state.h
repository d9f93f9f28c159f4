// The ODBC state of the process.
#pragma once

#include <corvexwin/core/local_values.h>
#include <corvexwin/db/odbc_api.h>

namespace Ryk {

/// The environment that all connections share, and how many connections use it. Both change
/// only under GlobalLockId::Odbc.
class _YEX_DB_STATE : public CNoTrackObject {
public:
    HENV m_henvAllConnections = SQL_NULL_HENV;
    int m_nAllocatedConnections = 0;
};

/// Made on first use; deleted when the library ends.
extern CPerProcess<_YEX_DB_STATE> YexDbState;

} // namespace Ryk
