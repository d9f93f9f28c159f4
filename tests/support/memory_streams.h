// Streams and storages in memory, into which objects save and from which they load.
#pragma once

#include "testing.h"

#include <corvexwin/core/interface_ptr.h>

#include <objidl.h>

namespace Test {

/// An empty stream in memory.
Ryk::CInterfacePtr<IStream> NewStream();

/// A stream in memory that holds the bytes, at its start.
Ryk::CInterfacePtr<IStream> StreamOf(const Bytes& bytes);

/// Every byte of the stream, read from its start; the stream is left at its end.
Bytes StreamBytes(IStream* stream);

/// An empty compound storage in memory.
Ryk::CInterfacePtr<IStorage> NewStorage();

} // namespace Test
