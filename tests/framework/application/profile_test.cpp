#include "test_application.h"

#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>

#include <corvex/memory.h>

using namespace Ryk;
using Test::Application;

namespace {

Test::Bytes ReadBinary(const wchar_t* section, const wchar_t* entry)
{
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!Application().GetProfileBinary(section, entry, &data, &bytes))
        return {};
    Test::Bytes read(data, data + bytes);
    Cvx::doFree(data);
    return read;
}

DWORD RegistryType(const std::wstring& path, const wchar_t* entry)
{
    DWORD type = REG_NONE;
    RegGetValueW(HKEY_CURRENT_USER, path.c_str(), entry, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr,
                 nullptr);
    return type;
}

void SetRawValue(const wchar_t* section, const wchar_t* entry, DWORD type, const void* data,
                 DWORD bytes)
{
    const COwnedRegistryKey key(Application().GetSectionKey(section));
    REQUIRE(key);
    REQUIRE(RegSetValueExW(key.Get(), entry, 0, type, static_cast<const BYTE*>(data), bytes) ==
            ERROR_SUCCESS);
}

} // namespace

TEST_CASE("an INI file keeps binary values as letters, the low four bits first")
{
    const Test::ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"settings.ini");
    const Test::IniProfile profile(path);

    const Test::Bytes bytes = Test::Hex("00 1F FF");
    CHECK(Application().WriteProfileBinary(L"Section", L"Entry", bytes.data(), bytes.size()));
    CHECK(Test::ReadWholeFile(path) == "[Section]\r\nEntry=AAPBPP\r\n");
    CHECK(ReadBinary(L"Section", L"Entry") == bytes);

    // Longer than the buffer of a text setting.
    Test::Bytes large(3000);
    for (size_t index = 0; index < large.size(); ++index)
        large[index] = static_cast<BYTE>(index * 7);
    CHECK(Application().WriteProfileBinary(L"Section", L"Large", large.data(), large.size()));
    CHECK(ReadBinary(L"Section", L"Large") == large);

    CHECK(ReadBinary(L"Section", L"Missing").empty());
}

TEST_CASE("an INI file keeps numbers and texts, and a null entry removes its section")
{
    const Test::ScratchFolder folder;
    const Test::IniProfile profile(folder.PathOf(L"settings.ini"));
    CWinApp& application = Application();

    CHECK(application.WriteProfileInt(L"Numbers", L"Answer", -42));
    CHECK(application.WriteProfileString(L"Texts", L"Greeting", L"Hello"));
    CHECK(application.GetProfileInt(L"Numbers", L"Answer", 0) == -42);
    CHECK(application.GetProfileString(L"Texts", L"Greeting") == CString(L"Hello"));
    CHECK(application.GetProfileString(L"Texts", L"Missing", L"none") == CString(L"none"));

    CHECK(application.WriteProfileString(L"Texts", L"Greeting", nullptr));
    CHECK(application.GetProfileString(L"Texts", L"Greeting").IsEmpty());
    CHECK(application.WriteProfileString(L"Numbers", nullptr, nullptr));
    CHECK(application.GetProfileInt(L"Numbers", L"Answer", 7) == 7);
}

TEST_CASE("with a registry key, settings live under software, the key and the application's name")
{
    const Test::RegistryProfile profile;
    CWinApp& application = Application();
    CHECK(std::wstring(application.m_pszProfileName) == Test::ApplicationName);

    const Test::Bytes bytes = Test::Hex("00 1F FF");
    CHECK(application.WriteProfileBinary(L"Section", L"Binary", bytes.data(), bytes.size()));
    CHECK(application.WriteProfileInt(L"Section", L"Number", 12345));
    CHECK(application.WriteProfileString(L"Section", L"Text", L"Hello"));

    const std::wstring path = Test::RegistryProfile::SectionPath(L"Section");
    CHECK(RegistryType(path, L"Binary") == REG_BINARY);
    CHECK(RegistryType(path, L"Number") == REG_DWORD);
    CHECK(RegistryType(path, L"Text") == REG_SZ);
    CHECK(ReadBinary(L"Section", L"Binary") == bytes);
    CHECK(application.GetProfileInt(L"Section", L"Number", 0) == 12345);
    CHECK(application.GetProfileString(L"Section", L"Text") == CString(L"Hello"));

    CHECK(application.WriteProfileString(L"Section", L"Text", nullptr));
    CHECK(application.GetProfileString(L"Section", L"Text", L"gone") == CString(L"gone"));
    CHECK(application.WriteProfileString(L"Section", nullptr, nullptr));
    CHECK(RegistryType(path, L"Number") == REG_NONE);
    CHECK(application.GetProfileInt(L"Section", L"Number", -1) == -1);
}

TEST_CASE("registry values are read by their bytes, and a text needs no terminator")
{
    const Test::RegistryProfile profile;
    CWinApp& application = Application();

    // Four bytes of any type count as a number; more do not. The system terminates the texts
    // that it stores, so raw bytes stand for a text that another program wrote.
    SetRawValue(L"Raw", L"Short", REG_BINARY, L"AB", 4);
    SetRawValue(L"Raw", L"Long", REG_SZ, L"ABCD", 10);
    CHECK(application.GetProfileInt(L"Raw", L"Short", 0) == MAKELONG(L'A', L'B'));
    CHECK(application.GetProfileInt(L"Raw", L"Long", 99) == 99);

    SetRawValue(L"Raw", L"Unterminated", REG_BINARY, L"XYZW", 6);
    CHECK(application.GetProfileString(L"Raw", L"Unterminated") == CString(L"XYZ"));
}

TEST_CASE("without a registry to write to, reads give their defaults and writes fail")
{
    const Test::RegistryProfile profile;
    CWinApp& application = Application();
    // A key's name may not be that long, so the application's key cannot be made.
    const std::wstring tooLong(300, L'k');
    wchar_t* name = std::exchange(application.m_pszProfileName, _wcsdup(tooLong.c_str()));
    const CScopeExit restore([&] { std::free(std::exchange(application.m_pszProfileName, name)); });
    REQUIRE(application.GetAppRegistryKey() == nullptr);

    const BYTE byte = 1;
    CHECK(application.GetProfileInt(L"S", L"E", 5) == 5);
    CHECK(application.GetProfileString(L"S", L"E", L"d") == CString(L"d"));
    CHECK_FALSE(application.WriteProfileInt(L"S", L"E", 1));
    CHECK_FALSE(application.WriteProfileString(L"S", L"E", L"x"));
    CHECK_FALSE(application.WriteProfileBinary(L"S", L"E", &byte, 1));
}
