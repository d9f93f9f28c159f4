// Stands in for the internet services at the library's import table, with handles of its own:
// the functions that Wine leaves as stubs, and the transfers whose faults a real server cannot
// be made to show.
#pragma once

#include <support/import_patch.h>
#include <support/testing.h>

#include <deque>
#include <memory>
#include <wininet.h>

namespace Test {

inline const HINTERNET FakeFile = reinterpret_cast<HINTERNET>(0xF11E0);
inline const HINTERNET FakeConnection = reinterpret_cast<HINTERNET>(0xC0110);
inline const HINTERNET FakeSearch = reinterpret_cast<HINTERNET>(0x5EA0);

/// What the stand-ins serve and what they saw. One exists at a time.
struct FakeInternet {
    FakeInternet();
    ~FakeInternet();

    /// Each read gives at most the next piece; an empty queue gives the end of the data.
    std::deque<Bytes> pieces;
    /// When set, the read after the last piece fails with this error instead of ending.
    DWORD endFailure = ERROR_SUCCESS;
    std::vector<Bytes> written;
    /// Writes report this many bytes fewer than they were given.
    DWORD writeShortfall = 0;
    bool failWrites = false;
    std::vector<HINTERNET> closed;
    DWORD filePointer = 0;
    std::deque<GOPHER_FIND_DATAW> menu;
    /// Null: the server left no text.
    const wchar_t* lastResponse = nullptr;

    void Serve(const Bytes& data, size_t pieceBytes);

private:
    std::vector<std::unique_ptr<ImportPatch>> m_patches;
};

extern FakeInternet* fakeInternet;

GOPHER_FIND_DATAW MenuEntry(const wchar_t* display, DWORD sizeLow, DWORD sizeHigh,
                            DWORD writeTimeLow);

} // namespace Test
