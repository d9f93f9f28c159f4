#include <support/memory_streams.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/data_helpers.h>

#include <cstring>
#include <cwchar>

using namespace Ryk;

namespace {

constexpr CLSID OldClass = {0x1234, 0x5678, 0x9ABC, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr CLSID NewClass = {0x4321, 0x8765, 0xCBA9, {8, 7, 6, 5, 4, 3, 2, 1}};

HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::string Contents(HGLOBAL block, size_t bytes)
{
    const auto* data = static_cast<const char*>(GlobalLock(block));
    std::string contents(data, bytes);
    GlobalUnlock(block);
    return contents;
}

CInterfacePtr<IStream> MemoryStream(const std::string& bytes)
{
    CInterfacePtr<IStream> stream;
    REQUIRE(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())));
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    return stream;
}

} // namespace

TEST_CASE("global memory is copied only into a block that can hold it")
{
    HGLOBAL source = BlockOf("abcd");
    HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE, 2);
    HGLOBAL large = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    CHECK(YexCopyGlobalMemory(small, source) == nullptr);
    CHECK(YexCopyGlobalMemory(large, source) == large);
    CHECK(Contents(large, 5) == std::string("abcd\0", 5));
    HGLOBAL fresh = YexCopyGlobalMemory(nullptr, source);
    REQUIRE(fresh);
    CHECK(GlobalSize(fresh) == 4);
    CHECK(Contents(fresh, 4) == "abcd");
    for (HGLOBAL block : {source, small, large, fresh})
        GlobalFree(block);
}

TEST_CASE("storage media are copied by their kind")
{
    SUBCASE("memory into an empty medium, and into a block that is too small")
    {
        STGMEDIUM source{TYMED_HGLOBAL, {.hGlobal = BlockOf("xyz")}, nullptr};
        STGMEDIUM copy{};
        REQUIRE(YexCopyStgMedium(CF_TEXT, &copy, &source));
        CHECK(copy.tymed == TYMED_HGLOBAL);
        CHECK(Contents(copy.hGlobal, 3) == "xyz");
        STGMEDIUM small{TYMED_HGLOBAL, {.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 1)}, nullptr};
        CHECK_FALSE(YexCopyStgMedium(CF_TEXT, &small, &source));
        for (STGMEDIUM* medium : {&source, &copy, &small})
            ReleaseStgMedium(medium);
    }

    SUBCASE("a file: the name alone into an empty medium, else the file itself")
    {
        const Test::ScratchFolder folder;
        const std::wstring from = folder.PathOf(L"from.txt");
        const std::wstring to = folder.PathOf(L"to.txt");
        Test::WriteWholeFile(from, "file contents");
        STGMEDIUM source{TYMED_FILE, {.lpszFileName = const_cast<wchar_t*>(from.c_str())}, nullptr};

        STGMEDIUM named{};
        REQUIRE(YexCopyStgMedium(0, &named, &source));
        CHECK(named.tymed == TYMED_FILE);
        CHECK(std::wstring(named.lpszFileName) == from);
        CHECK(named.lpszFileName != source.lpszFileName);
        CHECK(folder.Names() == std::vector<std::wstring>{L"from.txt"});
        CoTaskMemFree(named.lpszFileName);

        STGMEDIUM target{TYMED_FILE, {.lpszFileName = const_cast<wchar_t*>(to.c_str())}, nullptr};
        REQUIRE(YexCopyStgMedium(0, &target, &source));
        CHECK(Test::ReadWholeFile(to) == "file contents");
    }

    SUBCASE("streams are shared into an empty medium and copied into an existing one")
    {
        const auto source = MemoryStream("stream bytes");
        STGMEDIUM from{TYMED_ISTREAM, {.pstm = source.Get()}, nullptr};
        STGMEDIUM shared{};
        REQUIRE(YexCopyStgMedium(0, &shared, &from));
        CHECK(shared.pstm == source.Get());
        ReleaseStgMedium(&shared);

        const auto target = MemoryStream("");
        STGMEDIUM into{TYMED_ISTREAM, {.pstm = target.Get()}, nullptr};
        REQUIRE(YexCopyStgMedium(0, &into, &from));
        char bytes[32] = {};
        ULONG read = 0;
        target->Read(bytes, sizeof(bytes), &read);
        CHECK(std::string(bytes, read) == "stream bytes");
    }

    STGMEDIUM unknown{TYMED_NULL, {}, nullptr};
    STGMEDIUM empty{};
    CHECK_FALSE(YexCopyStgMedium(0, &empty, &unknown));
}

TEST_CASE("object descriptors hold their names after the fixed part")
{
    constexpr DWORD FixedPart = 52;
    HGLOBAL bare =
        YexMakeObjectDescriptor(OldClass, DVASPECT_CONTENT, {10, 20}, {1, 2}, 7, nullptr, nullptr);
    REQUIRE(bare);
    const auto* descriptor = static_cast<const OBJECTDESCRIPTOR*>(GlobalLock(bare));
    CHECK(descriptor->cbSize == FixedPart);
    CHECK(descriptor->dwFullUserTypeName == 0);
    CHECK(descriptor->dwSrcOfCopy == 0);
    CHECK(descriptor->clsid == OldClass);
    CHECK(descriptor->sizel.cy == 20);
    CHECK(descriptor->dwStatus == 7);
    GlobalUnlock(bare);
    GlobalFree(bare);

    HGLOBAL named = YexMakeObjectDescriptor(OldClass, DVASPECT_CONTENT, {}, {}, 0, L"Drawing", L"");
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(named));
    descriptor = reinterpret_cast<const OBJECTDESCRIPTOR*>(bytes);
    CHECK(descriptor->cbSize == FixedPart + 16 + 16);
    CHECK(descriptor->dwFullUserTypeName == FixedPart);
    CHECK(descriptor->dwSrcOfCopy == FixedPart + 16);
    CHECK(std::wstring(reinterpret_cast<const wchar_t*>(bytes + FixedPart)) == L"Drawing");
    CHECK(std::wstring(reinterpret_cast<const wchar_t*>(bytes + FixedPart + 16)) == L"Drawing");
    GlobalUnlock(named);
    GlobalFree(named);
}

TEST_CASE("a converted storage names the new class and is marked for conversion")
{
    const auto storage = Test::NewStorage();
    REQUIRE(SUCCEEDED(WriteClassStg(storage.Get(), OldClass)));
    REQUIRE(SUCCEEDED(WriteFmtUserTypeStg(storage.Get(), CF_TEXT, const_cast<LPOLESTR>(L"Old"))));
    CHECK(SUCCEEDED(YexConvertStorageClass(NewClass, storage.Get())));
    CLSID stored{};
    ReadClassStg(storage.Get(), &stored);
    CHECK(stored == NewClass);
    CHECK(GetConvertStg(storage.Get()) == S_OK);
}

TEST_CASE("a class that is not registered is registered under its name to be treated as another")
{
    constexpr CLSID Unregistered = {
        0x6E1F0B57, 0x3A2C, 0x4F49, {0xB1, 0x0A, 0x58, 0x2D, 0x96, 0xE4, 0x17, 0xC3}};
    const wchar_t* keyPath = L"CLSID\\{6E1F0B57-3A2C-4F49-B10A-582D96E417C3}";
    RegDeleteTreeW(HKEY_CLASSES_ROOT, keyPath);

    REQUIRE(SUCCEEDED(YexTreatAsClass(NewClass, L"Old Thing", Unregistered)));
    CLSID treatedAs{};
    CHECK(CoGetTreatAsClass(Unregistered, &treatedAs) == S_OK);
    CHECK(treatedAs == NewClass);
    wchar_t name[32] = {};
    LONG bytes = sizeof(name);
    CHECK(RegQueryValueW(HKEY_CLASSES_ROOT, keyPath, name, &bytes) == ERROR_SUCCESS);
    CHECK(std::wstring(name) == L"Old Thing");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, keyPath);
}

TEST_CASE("target devices hold the names and the device mode at their offsets")
{
    struct {
        DEVNAMES header;
        wchar_t text[32];
    } names{};
    const wchar_t text[] = L"drv\0dev\0port";
    std::memcpy(names.text, text, sizeof(text));
    constexpr WORD Start = sizeof(DEVNAMES) / sizeof(wchar_t);
    names.header = DEVNAMES{Start, Start + 4, Start + 8, 0};
    struct {
        DEVMODEW mode;
        BYTE extra[6];
    } mode{};
    mode.mode.dmSize = sizeof(DEVMODEW);
    mode.mode.dmDriverExtra = 6;
    mode.extra[5] = 0x5A;

    DVTARGETDEVICE* device = YexCreateTargetDevice(&names.header, &mode.mode);
    REQUIRE(device);
    const auto* bytes = reinterpret_cast<const BYTE*>(device);
    CHECK(device->tdDriverNameOffset == 16);
    CHECK(device->tdDeviceNameOffset == 16 + 8);
    CHECK(device->tdPortNameOffset == 16 + 16);
    CHECK(device->tdExtDevmodeOffset == 16 + 16 + 10);
    CHECK(device->tdSize == 16 + 16 + 10 + sizeof(DEVMODEW) + 6);
    CHECK(std::wstring(reinterpret_cast<const wchar_t*>(bytes + 24)) == L"dev");
    CHECK(bytes[device->tdSize - 1] == 0x5A);
    CoTaskMemFree(device);

    HDC screen = YexCreateDCFromTargetDevice(nullptr);
    CHECK(screen != nullptr);
    DeleteDC(screen);
}

TEST_CASE("monikers are taken apart at their first file name")
{
    CInterfacePtr<IMoniker> file;
    REQUIRE(SUCCEEDED(CreateFileMoniker(L"C:\\folder\\drawing.dat", file.Receive())));
    CInterfacePtr<IMoniker> item;
    REQUIRE(SUCCEEDED(CreateItemMoniker(L"!", L"Item 1", item.Receive())));
    CInterfacePtr<IMoniker> composite;
    REQUIRE(SUCCEEDED(CreateGenericComposite(file.Get(), item.Get(), composite.Receive())));

    CInterfacePtr<IMoniker> first;
    first.Attach(YexFirstMonikerComponent(composite.Get()));
    CHECK(first.Get() != composite.Get());
    CHECK(first->IsEqual(file.Get()) == S_OK);
    CHECK(YexFileMonikerNameLength(composite.Get()) == std::wcslen(L"C:\\folder\\drawing.dat"));
    CHECK(YexFileMonikerNameLength(item.Get()) == 0);
    CHECK(YexFirstMonikerComponent(nullptr) == nullptr);
}

TEST_CASE("pixels and HIMETRIC units convert by the screen's resolution")
{
    HDC screen = GetDC(nullptr);
    const int perInchX = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);

    const SIZEL pixels{100, 100};
    SIZEL himetric{};
    YexPixelsToHimetric(&himetric, &pixels);
    CHECK(himetric.cx == MulDiv(100, 2540, perInchX));
    if (perInchX == 96)
        CHECK(himetric.cx == 2646);
    SIZEL back{};
    YexHimetricToPixels(&back, &himetric);
    CHECK(back.cx == 100);
}
