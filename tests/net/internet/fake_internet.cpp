#include "fake_internet.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace Test {

FakeInternet* fakeInternet = nullptr;

namespace {

bool IsFake(HINTERNET handle)
{
    return handle == FakeFile || handle == FakeConnection || handle == FakeSearch;
}

BOOL WINAPI ReadFake(HINTERNET handle, void* buffer, DWORD count, DWORD* read)
{
    CHECK(handle == FakeFile);
    *read = 0;
    auto& pieces = fakeInternet->pieces;
    if (pieces.empty() && fakeInternet->endFailure != ERROR_SUCCESS) {
        SetLastError(fakeInternet->endFailure);
        return FALSE;
    }
    if (pieces.empty())
        return TRUE;
    Bytes& piece = pieces.front();
    *read = std::min<DWORD>(count, static_cast<DWORD>(piece.size()));
    std::memcpy(buffer, piece.data(), *read);
    piece.erase(piece.begin(), piece.begin() + *read);
    if (piece.empty())
        pieces.pop_front();
    return TRUE;
}

BOOL WINAPI WriteFake(HINTERNET handle, const void* buffer, DWORD count, DWORD* written)
{
    CHECK(handle == FakeFile);
    if (fakeInternet->failWrites) {
        SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
        return FALSE;
    }
    const auto* bytes = static_cast<const BYTE*>(buffer);
    fakeInternet->written.emplace_back(bytes, bytes + count);
    *written = count - std::min(count, fakeInternet->writeShortfall);
    return TRUE;
}

BOOL WINAPI CloseFake(HINTERNET handle)
{
    if (!IsFake(handle))
        return InternetCloseHandle(handle);
    fakeInternet->closed.push_back(handle);
    return TRUE;
}

DWORD WINAPI SetPointerFake(HINTERNET handle, LONG offset, LONG* high, DWORD method,
                            DWORD_PTR /*context*/)
{
    CHECK(handle == FakeFile);
    CHECK(high == nullptr);
    if (method == FILE_BEGIN)
        fakeInternet->filePointer = static_cast<DWORD>(offset);
    else
        fakeInternet->filePointer += static_cast<DWORD>(offset);
    return fakeInternet->filePointer;
}

HINTERNET WINAPI ConnectFake(HINTERNET session, const wchar_t* server, INTERNET_PORT port,
                             const wchar_t* user, const wchar_t* password, DWORD service,
                             DWORD flags, DWORD_PTR context)
{
    if (service == INTERNET_SERVICE_GOPHER)
        return FakeConnection;
    return InternetConnectW(session, server, port, user, password, service, flags, context);
}

HINTERNET WINAPI FindFirstFake(HINTERNET connection, const wchar_t* /*locator*/,
                               const wchar_t* /*search*/, GOPHER_FIND_DATAW* found, DWORD /*flags*/,
                               DWORD_PTR /*context*/)
{
    CHECK(connection == FakeConnection);
    auto& menu = fakeInternet->menu;
    if (menu.empty()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return nullptr;
    }
    *found = menu.front();
    menu.pop_front();
    return FakeSearch;
}

BOOL WINAPI FindNextFake(HINTERNET search, void* found)
{
    CHECK(search == FakeSearch);
    auto& menu = fakeInternet->menu;
    if (menu.empty()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *static_cast<GOPHER_FIND_DATAW*>(found) = menu.front();
    menu.pop_front();
    return TRUE;
}

HINTERNET WINAPI OpenGopherFake(HINTERNET connection, const wchar_t* /*locator*/,
                                const wchar_t* /*view*/, DWORD /*flags*/, DWORD_PTR /*context*/)
{
    CHECK(connection == FakeConnection);
    return FakeFile;
}

BOOL WINAPI CreateLocatorFake(const wchar_t* host, INTERNET_PORT port, const wchar_t* display,
                              const wchar_t* selector, DWORD type, wchar_t* locator, DWORD* length)
{
    const std::wstring made = std::to_wstring(type) + display + L"\t" + selector + L"\t" + host +
                              L"\t" + std::to_wstring(port);
    if (*length <= made.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::wcscpy(locator, made.c_str());
    *length = static_cast<DWORD>(made.size() + 1);
    return TRUE;
}

BOOL WINAPI GetAttributeFake(HINTERNET connection, const wchar_t* /*locator*/, const wchar_t* names,
                             BYTE* buffer, DWORD length, DWORD* returned,
                             GOPHER_ATTRIBUTE_ENUMERATOR /*enumerator*/, DWORD_PTR /*context*/)
{
    CHECK(connection == FakeConnection);
    const std::wstring answer = std::wstring(names) + L" 10";
    CHECK(length >= answer.size() + 1);
    std::wcscpy(reinterpret_cast<wchar_t*>(buffer), answer.c_str());
    *returned = static_cast<DWORD>(answer.size());
    return TRUE;
}

BOOL WINAPI LastResponseFake(DWORD* error, wchar_t* buffer, DWORD* length)
{
    *error = 0;
    const wchar_t* text = fakeInternet->lastResponse;
    const auto needed = static_cast<DWORD>(text ? std::wcslen(text) : 0);
    if (!buffer || *length <= needed) {
        *length = needed;
        if (needed == 0)
            return TRUE;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::wcscpy(buffer, text);
    *length = needed;
    return TRUE;
}

template <class Function>
std::unique_ptr<ImportPatch> Patch(const char* name, Function* replacement)
{
    return std::make_unique<ImportPatch>("wininet.dll", name, replacement);
}

} // namespace

FakeInternet::FakeInternet()
{
    REQUIRE(fakeInternet == nullptr);
    fakeInternet = this;
    m_patches.push_back(Patch("InternetReadFile", ReadFake));
    m_patches.push_back(Patch("InternetWriteFile", WriteFake));
    m_patches.push_back(Patch("InternetCloseHandle", CloseFake));
    m_patches.push_back(Patch("InternetSetFilePointer", SetPointerFake));
    m_patches.push_back(Patch("InternetConnectW", ConnectFake));
    m_patches.push_back(Patch("GopherFindFirstFileW", FindFirstFake));
    m_patches.push_back(Patch("InternetFindNextFileW", FindNextFake));
    m_patches.push_back(Patch("GopherOpenFileW", OpenGopherFake));
    m_patches.push_back(Patch("GopherCreateLocatorW", CreateLocatorFake));
    m_patches.push_back(Patch("GopherGetAttributeW", GetAttributeFake));
    m_patches.push_back(Patch("InternetGetLastResponseInfoW", LastResponseFake));
}

FakeInternet::~FakeInternet()
{
    fakeInternet = nullptr;
}

void FakeInternet::Serve(const Bytes& data, size_t pieceBytes)
{
    for (size_t start = 0; start < data.size(); start += pieceBytes) {
        const size_t end = std::min(data.size(), start + pieceBytes);
        pieces.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(start),
                            data.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

GOPHER_FIND_DATAW MenuEntry(const wchar_t* display, DWORD sizeLow, DWORD sizeHigh,
                            DWORD writeTimeLow)
{
    GOPHER_FIND_DATAW entry{};
    std::wcscpy(entry.DisplayString, display);
    entry.GopherType = GOPHER_TYPE_TEXT_FILE;
    entry.SizeLow = sizeLow;
    entry.SizeHigh = sizeHigh;
    entry.LastModificationTime.dwLowDateTime = writeTimeLow;
    entry.LastModificationTime.dwHighDateTime = 0x01D00000;
    std::wcscpy(entry.Locator, (std::wstring(L"0") + display + L"\tsel\thost\t70").c_str());
    return entry;
}

} // namespace Test
