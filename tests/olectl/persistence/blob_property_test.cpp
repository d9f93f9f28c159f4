/*
 * Loads a blob property from a stream, saves it back and compares the bytes, then feeds it damaged
 * data. One CBlobProperty object serves the whole test, so the handle from the first good load is
 * also the yardstick for the failed ones.
 */
#include "stock_control.h"

#include <support/com_rules.h>

#include <corvexwin/olectl/blob_property.h>

#include <cstring>

using namespace Ryk;
using namespace Test;

namespace {

constexpr CLSID BlobPropertyClass = {
    0xF6F07540, 0x42EC, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

Bytes BlobBytes(HGLOBAL blob)
{
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(blob));
    REQUIRE(bytes);
    DWORD count = 0;
    std::memcpy(&count, bytes, sizeof count);
    // The copy keeps the four count bytes, so a count of 3 gives 7 bytes that compare directly
    // with the stream image.
    Bytes copy(bytes, bytes + sizeof count + count);
    GlobalUnlock(blob);
    return copy;
}

} // namespace

TEST_CASE("a blob property carries a counted block through a stream")
{
    const Bytes stored = Hex("03 00 00 00 0A 0B 0C");
    CInterfacePtr<IPersistStream> blob;
    blob.Attach(new CBlobProperty);
    auto* property = static_cast<CBlobProperty*>(blob.Get());

    REQUIRE(blob->Load(StreamOf(stored).Get()) == S_OK);
    const HGLOBAL loaded = property->GetBlob();
    REQUIRE(loaded);
    CHECK(BlobBytes(loaded) == stored);
    ULARGE_INTEGER size{};
    CHECK(blob->GetSizeMax(&size) == S_OK);
    CHECK(size.QuadPart == 7);
    auto saved = NewStream();
    CHECK(blob->Save(saved.Get(), TRUE) == S_OK);
    CHECK(StreamBytes(saved.Get()) == stored);
    // The property still reports itself dirty after a Save that was asked to clear the flag.
    CHECK(blob->IsDirty() == S_OK);
    CheckComRules(blob.Get(), {{IID_IPersist, IID_IPersistStream}, {IID_IPersistStreamInit}});

    CLSID classId{};
    CHECK(blob->GetClassID(&classId) == S_OK);
    CHECK(IsEqualCLSID(classId, BlobPropertyClass));
    CInterfacePtr<IPersist> persist;
    CHECK(persist.QueryFrom(blob.Get(), IID_IPersist) == S_OK);
    CInterfacePtr<IStream> notStream;
    CHECK(notStream.QueryFrom(blob.Get(), IID_IStream) == E_NOINTERFACE);

    struct Case {
        const char* bytes;
        HRESULT result;
    };
    // The second case ends inside the count and the third gives one of three bytes. In the last,
    // 0xFFFFFFFD plus the four count bytes passes 32 bits, and the expected result is
    // E_OUTOFMEMORY.
    for (const Case& damaged :
         {Case{"", E_FAIL}, Case{"03 00", E_FAIL}, Case{"03 00 00 00 0A", E_FAIL},
          // A count that memory could not hold ends where the data ends, before any is taken.
          Case{"F0 FF FF 7F 0A", E_FAIL}, Case{"FD FF FF FF", E_OUTOFMEMORY}}) {
        CAPTURE(damaged.bytes);
        CHECK(blob->Load(StreamOf(Hex(damaged.bytes)).Get()) == damaged.result);
        // A failed load must leave the earlier handle in place.
        CHECK(property->GetBlob() == loaded);
    }
    // The property never frees the blob that it holds.
    persist.Reset();
    blob.Reset();
    GlobalFree(loaded);
}
