// The few stream operations of the property-set reader and writer, each answering whether it
// moved everything it was asked to.
#pragma once

#include <objidl.h>

namespace Ryk::PropSetStream {

inline bool ReadExact(IStream* stream, void* buffer, ULONG count)
{
    ULONG read = 0;
    return SUCCEEDED(stream->Read(buffer, count, &read)) && read == count;
}

inline bool WriteExact(IStream* stream, const void* buffer, ULONG count)
{
    ULONG written = 0;
    return SUCCEEDED(stream->Write(buffer, count, &written)) && written == count;
}

template <class Value>
bool ReadValue(IStream* stream, Value& value)
{
    return ReadExact(stream, &value, sizeof value);
}

template <class Value>
bool WriteValue(IStream* stream, const Value& value)
{
    return WriteExact(stream, &value, sizeof value);
}

inline bool SeekTo(IStream* stream, LONGLONG offset, DWORD origin,
                   ULARGE_INTEGER* reached = nullptr)
{
    LARGE_INTEGER move;
    move.QuadPart = offset;
    return SUCCEEDED(stream->Seek(move, origin, reached));
}

inline bool Tell(IStream* stream, ULARGE_INTEGER& position)
{
    return SeekTo(stream, 0, STREAM_SEEK_CUR, &position);
}

/// Moves to a position read from the stream itself, which must lie within the stream's bytes:
/// damaged offsets are refused before any read can start beyond the end.
inline bool SeekWithin(IStream* stream, ULONGLONG position)
{
    ULARGE_INTEGER end;
    return SeekTo(stream, 0, STREAM_SEEK_END, &end) && position <= end.QuadPart &&
           SeekTo(stream, static_cast<LONGLONG>(position), STREAM_SEEK_SET);
}

inline bool SkipWithin(IStream* stream, ULONGLONG count)
{
    ULARGE_INTEGER here;
    return Tell(stream, here) && SeekWithin(stream, here.QuadPart + count);
}

/// A second handle on the same bytes, at the given position; null when the stream cannot clone.
inline IStream* CloneAt(IStream* stream, ULONGLONG position)
{
    IStream* clone = nullptr;
    if (FAILED(stream->Clone(&clone)) || !clone)
        return nullptr;
    if (!SeekTo(clone, static_cast<LONGLONG>(position), STREAM_SEEK_SET)) {
        clone->Release();
        return nullptr;
    }
    return clone;
}

} // namespace Ryk::PropSetStream
