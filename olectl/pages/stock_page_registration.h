// How the stock pages' class factories enter their classes in the registry.
#pragma once

#include <windows.h>

namespace Ryk {

/// Registers the page class under the name of that string id, or removes its entries.
BOOL YexUpdateStockPageRegistration(REFCLSID classId, BOOL registering, UINT nameId);

} // namespace Ryk
