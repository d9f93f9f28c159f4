// Starts a Python server of the build machine on 127.0.0.1, on a port that the system chooses.
// The server ends when the object does, when the test process ends, or after its time limit.
#pragma once

#include <support/testing.h>

#include <string>

namespace Test {

class LoopbackServer : Ryk::CNonCopyable {
public:
    /// The script lies beside this header; the arguments follow the script's name.
    explicit LoopbackServer(const std::wstring& script, const std::wstring& arguments = L"")
    {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE childInput = nullptr;
        HANDLE childOutput = nullptr;
        REQUIRE(CreatePipe(&childInput, &m_hInput, &inherit, 0));
        REQUIRE(CreatePipe(&m_hOutput, &childOutput, &inherit, 0));
        SetHandleInformation(m_hInput, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(m_hOutput, HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring command = L"/usr/bin/python3 " + Folder() + script + L" " + arguments;
        PROCESS_INFORMATION process{};
        const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, nullptr, &startup, &process);
        CloseHandle(childInput);
        CloseHandle(childOutput);
        REQUIRE(started);
        CloseHandle(process.hThread);
        m_hProcess = process.hProcess;
        m_nPort = ReadPort();
        REQUIRE(m_nPort != 0);
    }

    ~LoopbackServer()
    {
        // Closing its input tells the server to end.
        CloseHandle(m_hInput);
        WaitForSingleObject(m_hProcess, StopMilliseconds);
        CloseHandle(m_hProcess);
        CloseHandle(m_hOutput);
    }

    WORD Port() const { return m_nPort; }

    /// The next line that the server reports, without its line end.
    std::string ReadLine()
    {
        std::string line;
        char character = 0;
        DWORD read = 0;
        while (ReadFile(m_hOutput, &character, 1, &read, nullptr) && read == 1 && character != '\n')
            line += character;
        return line;
    }

private:
    static constexpr DWORD StopMilliseconds = 10'000;

    static std::wstring Folder()
    {
        std::wstring folder = L"" LOOPBACK_FOLDER;
        return folder + L"/";
    }

    WORD ReadPort() { return static_cast<WORD>(std::stoi("0" + ReadLine())); }

    HANDLE m_hInput = nullptr;
    HANDLE m_hOutput = nullptr;
    HANDLE m_hProcess = nullptr;
    WORD m_nPort = 0;
};

} // namespace Test
