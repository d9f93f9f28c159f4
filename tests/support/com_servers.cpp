/*
 * Loads a DLL from the program's folder and registers it through its own export. The destructor's
 * body unregisters it before m_module is destroyed, so the export is called while the module is
 * still held.
 */
#include "com_servers.h"

using namespace Ryk;

namespace Test {

RegisteredServerDll::RegisteredServerDll(const wchar_t* fileName)
    : m_path(ProgramFolder() + fileName), m_module(LoadLibraryW(m_path.c_str()))
{
    REQUIRE(m_module);
    REQUIRE(Call("DllRegisterServer") == S_OK);
}

RegisteredServerDll::~RegisteredServerDll()
{
    Call("DllUnregisterServer");
}

HRESULT RegisteredServerDll::Call(const char* name) const
{
    const auto function = YexGetFunction<HRESULT __stdcall()>(m_module.Get(), name);
    return function ? function() : E_NOTIMPL;
}

} // namespace Test
