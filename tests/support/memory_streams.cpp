#include "memory_streams.h"

#include <ole2.h>

namespace Test {

using Ryk::CInterfacePtr;

namespace {

void Rewind(IStream* stream)
{
    REQUIRE(SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)));
}

} // namespace

CInterfacePtr<IStream> NewStream()
{
    CInterfacePtr<IStream> stream;
    REQUIRE(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())));
    return stream;
}

CInterfacePtr<IStream> StreamOf(const Bytes& bytes)
{
    CInterfacePtr<IStream> stream = NewStream();
    ULONG written = 0;
    REQUIRE(SUCCEEDED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)));
    Rewind(stream.Get());
    return stream;
}

Bytes StreamBytes(IStream* stream)
{
    STATSTG status{};
    REQUIRE(SUCCEEDED(stream->Stat(&status, STATFLAG_NONAME)));
    Bytes bytes(static_cast<size_t>(status.cbSize.QuadPart));
    Rewind(stream);
    ULONG read = 0;
    REQUIRE(SUCCEEDED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)));
    REQUIRE(read == bytes.size());
    return bytes;
}

CInterfacePtr<IStorage> NewStorage()
{
    CInterfacePtr<ILockBytes> bytes;
    REQUIRE(SUCCEEDED(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive())));
    CInterfacePtr<IStorage> storage;
    REQUIRE(SUCCEEDED(StgCreateDocfileOnILockBytes(
        bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Receive())));
    return storage;
}

} // namespace Test
