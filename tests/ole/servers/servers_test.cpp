#include "dial_ids.h"

#include <support/com_objects.h>
#include <support/com_rules.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/owned_handle.h>

#include <tlhelp32.h>

using namespace Ryk;
using namespace Test;

namespace {

constexpr DWORD ServerTimeLimit = 20'000;

std::wstring ClassKey(REFCLSID classId, std::wstring_view below = {})
{
    wchar_t text[40];
    StringFromGUID2(classId, text, 40);
    return L"CLSID\\" + std::wstring(text) + std::wstring(below);
}

bool KeyExists(const std::wstring& key)
{
    COwnedRegistryKey opened;
    return RegOpenKeyW(HKEY_CLASSES_ROOT, key.c_str(), opened.Receive()) == ERROR_SUCCESS;
}

std::wstring DefaultValue(const std::wstring& key)
{
    wchar_t value[512] = {};
    LONG bytes = sizeof value;
    RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), value, &bytes);
    return value;
}

std::wstring ShortPath(const wchar_t* path)
{
    wchar_t shortPath[MAX_PATH];
    if (GetShortPathNameW(path, shortPath, MAX_PATH) == 0)
        return path;
    return shortPath;
}

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

class ComApartment : CNonCopyable {
public:
    ComApartment() { REQUIRE(SUCCEEDED(CoInitialize(nullptr))); }
    ~ComApartment() { CoUninitialize(); }
};

/// The DLL, loaded and registered for a scope.
class RegisteredDll : CNonCopyable {
public:
    RegisteredDll()
        : m_path(ProgramFolder() + L"dial_dll.dll"), m_module(LoadLibraryW(m_path.c_str()))
    {
        REQUIRE(m_module);
        REQUIRE(Call("DllRegisterServer") == S_OK);
    }
    ~RegisteredDll() { Call("DllUnregisterServer"); }

    HRESULT Call(const char* name) const
    {
        const auto function = YexGetFunction<HRESULT __stdcall()>(m_module.Get(), name);
        return function ? function() : E_NOTIMPL;
    }

    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
    COwnedModule m_module;
};

/// Runs the server program with a switch, and waits for it.
DWORD RunServer(const wchar_t* option)
{
    std::wstring commandLine = L"\"" + ProgramFolder() + L"dial_server.exe\" " + option;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    REQUIRE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process));
    const COwnedKernelHandle thread(process.hThread);
    const COwnedKernelHandle running(process.hProcess);
    REQUIRE(WaitForSingleObject(running.Get(), ServerTimeLimit) == WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(running.Get(), &exitCode);
    return exitCode;
}

COwnedKernelHandle FindServerProcess()
{
    const COwnedKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        if (lstrcmpiW(entry.szExeFile, L"dial_server.exe") == 0)
            return COwnedKernelHandle(OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID));
    }
    return {};
}

CLSID AnsweredClassId(IUnknown* object)
{
    CLSID answered = CLSID_NULL;
    const CInterfacePtr<IPersist> persist = YexQuery<IPersist>(object);
    REQUIRE(persist);
    CHECK(persist->GetClassID(&answered) == S_OK);
    return answered;
}

} // namespace

TEST_CASE("a DLL registers its automation classes as in-process servers, and removes them")
{
    {
        const RegisteredDll dll;
        CHECK(DefaultValue(ClassKey(Dials::DialId, L"\\InProcServer32")) ==
              ShortPath(dll.Path().c_str()));
        CHECK(DefaultValue(ClassKey(Dials::DialId, L"\\ProgID")) == Dials::DialProgId);
        CHECK(DefaultValue(std::wstring(Dials::PlateProgId) + L"\\CLSID") ==
              ClassKey(Dials::PlateId).substr(6));
        CHECK_FALSE(KeyExists(ClassKey(Dials::DialId, L"\\DefaultIcon")));
        CHECK_FALSE(KeyExists(ClassKey(Dials::DialId, L"\\LocalServer32")));
    }
    CHECK_FALSE(KeyExists(ClassKey(Dials::DialId)));
    CHECK_FALSE(KeyExists(ClassKey(Dials::PlateId)));
    CHECK_FALSE(KeyExists(Dials::DialProgId));
}

TEST_CASE("COM creates a DLL's objects, aggregated where their class allows it")
{
    const ComApartment apartment;
    const RegisteredDll dll;

    CInterfacePtr<IUnknown> dial;
    REQUIRE(CoCreateInstance(Dials::DialId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             dial.ReceiveVoid()) == S_OK);
    CheckComRules(dial.Get(), {{IID_IPersist}, {IID_IClassFactory, IID_IDispatch}});
    CHECK(AnsweredClassId(dial.Get()) == Dials::AnsweredId);
    CHECK(dll.Call("DllCanUnloadNow") == S_FALSE);
    dial.Reset();

    COuter outer;
    REQUIRE(CoCreateInstance(Dials::DialId, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&outer.m_pInner)) == S_OK);
    CheckComRules(&outer, {{IID_IPersist}, {IID_IClassFactory}});
    CHECK(AnsweredClassId(&outer) == Dials::AnsweredId);
    CHECK(ReferenceCount(&outer) == 1);
    outer.Release();
    CHECK(outer.m_pInner == nullptr);

    IUnknown* refused = &outer;
    CHECK(CoCreateInstance(Dials::PlateId, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                           reinterpret_cast<void**>(&refused)) == CLASS_E_NOAGGREGATION);
    CHECK(refused == nullptr);
}

TEST_CASE("a DLL stays loaded while a client holds one of its class objects")
{
    const ComApartment apartment;
    const RegisteredDll dll;
    CHECK(dll.Call("DllCanUnloadNow") == S_OK);

    CInterfacePtr<IClassFactory> classObject;
    REQUIRE(CoGetClassObject(Dials::DialId, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             classObject.ReceiveVoid()) == S_OK);
    CheckComRules(classObject.Get(), {{IID_IClassFactory}, {IID_IPersist}});
    CHECK(dll.Call("DllCanUnloadNow") == S_FALSE);
    classObject.Reset();
    CHECK(dll.Call("DllCanUnloadNow") == S_OK);
}

TEST_CASE("a server started by COM serves its objects and ends with the last of them")
{
    const ComApartment apartment;
    REQUIRE(RunServer(L"-Register") == 0);
    CHECK(KeyExists(ClassKey(Dials::RemoteDialId, L"\\LocalServer32")));

    CInterfacePtr<IUnknown> dial;
    REQUIRE(CoCreateInstance(Dials::RemoteDialId, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                             dial.ReceiveVoid()) == S_OK);
    CHECK(AnsweredClassId(dial.Get()) == Dials::AnsweredId);

    const COwnedKernelHandle server = FindServerProcess();
    REQUIRE(server);
    CHECK(WaitForSingleObject(server.Get(), 0) == WAIT_TIMEOUT);
    dial.Reset();
    CHECK(WaitForSingleObject(server.Get(), ServerTimeLimit) == WAIT_OBJECT_0);

    CHECK(RunServer(L"-Unregister") == 0);
    CHECK_FALSE(KeyExists(ClassKey(Dials::RemoteDialId)));
}
