#include "dial_ids.h"

#include <support/com_objects.h>
#include <support/com_rules.h>
#include <support/com_servers.h>
#include <support/registry_entries.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/owned_handle.h>

using namespace Ryk;
using namespace Test;

namespace {

constexpr DWORD ServerTimeLimit = 20'000;

std::wstring ShortPath(const wchar_t* path)
{
    wchar_t shortPath[MAX_PATH];
    if (GetShortPathNameW(path, shortPath, MAX_PATH) == 0)
        return path;
    return shortPath;
}

constexpr const wchar_t* ServerFile = L"dial_server.exe";

/// The DLL, loaded and registered for a scope.
struct RegisteredDll : RegisteredServerDll {
    RegisteredDll() : RegisteredServerDll(L"dial_dll.dll") {}
};

/// Runs the server program with a switch, and waits for it.
DWORD RunServer(const wchar_t* option)
{
    return RunTestProgram(ServerFile, option).exitCode;
}

COwnedKernelHandle FindServerProcess()
{
    return FindProcess(ServerFile);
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
              GuidText(Dials::PlateId));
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
