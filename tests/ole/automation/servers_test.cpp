/*
 * Drives gauges through COM's own activation instead of calling the class directly. Guard objects
 * register a server for their scope, so they must exist before a client asks for its class id or
 * ProgId. One test calls the server program over IDispatch and watches its process end; the other
 * runs one script against the program and then the DLL, and expects the same printed lines from
 * both.
 */
#include "client_calls.h"
#include "gauge.h"

#include <support/com_servers.h>
#include <support/registry_entries.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/dispatch_client.h>

#include <sstream>

using namespace Ryk;
using namespace Test;
using namespace Gauges;

namespace {

constexpr DWORD ServerTimeLimit = 30'000;

constexpr const wchar_t* ServerFile = L"gauge_server.exe";

DWORD RunServer(const wchar_t* option)
{
    return RunTestProgram(ServerFile, option).exitCode;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // getline cuts at the line feed alone, so the carriage return of a Windows line end is
        // still there.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

/// The server program, registered for a scope.
class RegisteredServer : CNonCopyable {
public:
    RegisteredServer()
    {
        REQUIRE(RunServer(L"-Register") == 0);
        // Wine's default handler does not pass queries on to the running server, so a client
        // that asks for the handler too would never see IDispatch. Without it COM goes straight
        // to the server.
        const std::wstring handler = Test::ClassKey(GaugeServerId, L"\\InprocHandler32");
        // Deleting a key that does not exist fails too, so this also shows that -Register wrote
        // the handler key.
        REQUIRE(RegDeleteKeyW(HKEY_CLASSES_ROOT, handler.c_str()) == ERROR_SUCCESS);
    }
    ~RegisteredServer() { RunServer(L"-Unregister"); }
};

/// The DLL, loaded and registered for a scope.
struct RegisteredDll : RegisteredServerDll {
    RegisteredDll() : RegisteredServerDll(L"gauge_dll.dll") {}
};

const std::vector<std::string> scriptOutput = {
    "7.5", "Hello, Ann", "high", "north", "The dial broke.", "Unable to read write-only property.",
};

std::vector<std::string> RunScript(const wchar_t* progId)
{
    const ProgramOutcome run =
        RunProgram(L"cscript.exe //nologo \"" + ProgramFolder() + L"gauge.vbs\" " + progId);
    CHECK(run.exitCode == 0);
    return Lines(run.output);
}

} // namespace

TEST_CASE("a client drives a gauge in a server program, which ends with its last object")
{
    // Destruction runs in reverse: the client goes first, then the registration, and the apartment
    // last, as interface pointers must be released before COM is shut down.
    const ComApartment apartment;
    const RegisteredServer server;

    COleDispatchClient gauge;
    COleException error(S_OK);
    const BOOL created = gauge.Create(GaugeServerId, &error);
    CAPTURE(error.m_sc);
    REQUIRE(created);

    CheckValueCalls(gauge);
    // Index 2 is the last that CGauge keeps; 3 would be clamped to 0.
    gauge.InvokeHelper(Limit, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr,
                       YexParamTypes<VT_I4, VT_BSTR>, 2L, L"high");
    CString limit;
    gauge.InvokeHelper(Limit, DISPATCH_PROPERTYGET, VT_BSTR, &limit, YexParamTypes<VT_I4>, 2L);
    CHECK(limit == L"high");

    // Opened while the server still runs, because an ended process could no longer be found by
    // name, while an open handle can still be waited on.
    const COwnedKernelHandle process = FindProcess(ServerFile);
    REQUIRE(process);
    CHECK(WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT);
    // Gives up the client's reference. The gauge's destructor then removes the OLE lock that kept
    // the server running.
    gauge.ReleaseDispatch();
    CHECK(WaitForSingleObject(process.Get(), ServerTimeLimit) == WAIT_OBJECT_0);
}

TEST_CASE("a script host drives a gauge in a server program and in a DLL")
{
    const RegisteredServer server;
    CHECK(RunScript(GaugeServerProgId) == scriptOutput);

    const RegisteredDll dll;
    CHECK(RunScript(GaugeDllProgId) == scriptOutput);
}
