#include "bench.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

/// Each round starts the program this often and waits for each run to end.
constexpr int Runs = 2;

std::wstring BesideBench(const wchar_t* program)
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path.substr(0, path.find_last_of(L'\\') + 1) + program;
}

void RunToExit(const std::wstring& program)
{
    std::wstring commandLine = L'"' + program + L'"';
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::printf("\ncannot start %ls (error %lu)\n", program.c_str(), GetLastError());
        std::exit(EXIT_FAILURE);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void RunMany(const std::wstring& program)
{
    for (int run = 0; run < Runs; ++run)
        RunToExit(program);
}

// A minimal application, with the library's DLLs and its start-up, against a plain program that
// shows one window and ends.
const Bench::Case startup("startup", 1.25, [] {
    const std::wstring ours = BesideBench(L"bench_minimal_app.exe");
    const std::wstring floor = BesideBench(L"bench_plain_window.exe");
    Bench::Compare([&] { RunMany(ours); }, [&] { RunMany(floor); });
});

} // namespace
