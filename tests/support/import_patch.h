// Stands in for a function at a module's boundary.
#pragma once

#include <corvexwin/core/api.h>

namespace Test {

/// Redirects a module's calls of an imported function for a scope.
class ImportPatch : Ryk::CNonCopyable {
public:
    /// Patches the entry that holds `dll`'s function of that name. Fails the test when the module
    /// does not import it.
    template <class Function>
    ImportPatch(const char* dll, const char* function, Function* replacement,
                const char* module = "CorvexWin.dll")
        : ImportPatch(module, dll, function, reinterpret_cast<void*>(replacement), 0)
    {}
    ~ImportPatch();

private:
    ImportPatch(const char* module, const char* dll, const char* function, void* replacement, int);

    void** m_ppEntry;
    void* m_pOriginal;
};

} // namespace Test
