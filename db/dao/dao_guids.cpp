// The ids of the engine's interfaces, which no platform library holds.
#include <ole2.h>

#include <initguid.h>

#include <dbdaoid.h>
