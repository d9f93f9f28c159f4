/*
 * Loads an extension DLL and checks that its class record is listed on the DLL's own
 * CDynLinkLibrary, not in the module state's class list. LibraryOf finds that object by module
 * handle, and Holds looks for a record by address.
 */
#include <support/testing.h>

#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/module_state.h>

using namespace Ryk;

namespace {

constexpr const wchar_t* ModuleName = L"core_extension_module.dll";

CDynLinkLibrary* LibraryOf(HMODULE module)
{
    for (CDynLinkLibrary* library : YexGetModuleState()->m_libraries) {
        if (library->m_hModule == module)
            return library;
    }
    return nullptr;
}

bool Holds(const CIntrusiveList<CRuntimeClass>& classes, const CRuntimeClass* wanted)
{
    for (const CRuntimeClass* record : classes) {
        if (record == wanted)
            return true;
    }
    return false;
}

} // namespace

TEST_CASE("an extension DLL's classes are on its library object, which ends with the DLL")
{
    const HMODULE module = LoadLibraryW(ModuleName);
    REQUIRE(module);
    using OfferedClass = CRuntimeClass* (*)();
    // Through the one function type that converts to any other.
    const auto exported = reinterpret_cast<void (*)()>(GetProcAddress(module, "OfferedClass"));
    REQUIRE(bool(exported));
    const auto offered = reinterpret_cast<OfferedClass>(exported);
    const CRuntimeClass* record = offered();
    CHECK(std::string(record->m_pszName) == "COfferedShape");

    CDynLinkLibrary* library = LibraryOf(module);
    REQUIRE(library);
    CHECK_FALSE(library->m_bIsSystem);
    CHECK(Holds(library->m_classes, record));
    CHECK_FALSE(Holds(YexGetModuleState()->m_classes, record));

    // The record and the library object must not be used from here on. The handle now serves only
    // as a value to compare, to show that unloading took the library object off the list.
    REQUIRE(FreeLibrary(module));
    CHECK(GetModuleHandleW(ModuleName) == nullptr);
    CHECK(LibraryOf(module) == nullptr);
}
