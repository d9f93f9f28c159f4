// Starts a Python server of the build machine on 127.0.0.1, on a port that the system chooses.
// The server reports the port in a file, and ends when the file is deleted, which the object does
// at its end, or after its own time limit.
#pragma once

#include <support/testing.h>

#include <fstream>
#include <string>

namespace Test {

class LoopbackServer : Ryk::CNonCopyable {
public:
    /// The script lies beside this header; the arguments follow the port file's name.
    explicit LoopbackServer(const std::wstring& script, const std::wstring& arguments = L"")
        : m_portFile(NewPortFile())
    {
        std::wstring command = L"Z:\\usr\\bin\\python3 " + Folder() + script + L" " +
                               UnixPath(m_portFile) + L" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        REQUIRE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        m_nPort = WaitForPort();
        REQUIRE(m_nPort != 0);
    }

    ~LoopbackServer() { DeleteFileW(m_portFile.c_str()); }

    WORD Port() const { return m_nPort; }

    /// The Windows form of a path of the build machine.
    static std::wstring WindowsPath(const std::wstring& unixPath)
    {
        std::wstring path = L"Z:" + unixPath;
        for (wchar_t& character : path) {
            if (character == L'/')
                character = L'\\';
        }
        return path;
    }

    /// A name part that no other process uses. The folder of the build machine is shared by every
    /// Wine server on it, each of which numbers its processes from the same start, and by the
    /// files that an ended run left behind; so a process id is not enough.
    static std::wstring UniqueToken()
    {
        GUID guid{};
        REQUIRE(CoCreateGuid(&guid) == S_OK);
        wchar_t text[GuidTextLength];
        REQUIRE(StringFromGUID2(guid, text, GuidTextLength) == GuidTextLength);
        // Without the braces.
        return std::wstring(text + 1, GuidTextLength - BracesAndEnd);
    }

    static std::wstring UnixPath(const std::wstring& windowsPath)
    {
        std::wstring path = windowsPath.substr(2);
        for (wchar_t& character : path) {
            if (character == L'\\')
                character = L'/';
        }
        return path;
    }

private:
    static constexpr DWORD StartMilliseconds = 20'000;
    static constexpr DWORD PollMilliseconds = 10;
    static constexpr int GuidTextLength = 39;
    static constexpr int BracesAndEnd = 3;

    static std::wstring Folder() { return std::wstring(L"" LOOPBACK_FOLDER) + L"/"; }

    static std::wstring NewPortFile()
    {
        return WindowsPath(L"/tmp/corvexwin-loopback-" + UniqueToken() + L".port");
    }

    // The server's process cannot be waited for from here, so its file is.
    WORD WaitForPort() const
    {
        for (DWORD waited = 0; waited < StartMilliseconds; waited += PollMilliseconds) {
            std::ifstream file(m_portFile.c_str());
            int port = 0;
            if (file >> port)
                return static_cast<WORD>(port);
            Sleep(PollMilliseconds);
        }
        return 0;
    }

    std::wstring m_portFile;
    WORD m_nPort = 0;
};

} // namespace Test
