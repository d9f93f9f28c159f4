// The test servers that the system's COM reaches: a program and DLLs. Each server's own source
// makes its factories and lists their classes here; the sources of this folder give the program's
// main and the DLL's exports.
#pragma once

#include <objbase.h>

#include <span>

namespace Test {

struct ServedClass {
    const CLSID* id;
    const wchar_t* progId;
};

/// Defined by each server.
std::span<const ServedClass> ServedClasses();

/// In a DLL, made after its factories: offers them as soon as the DLL is loaded.
struct CFactoryRegistrar {
    CFactoryRegistrar();
};

/// Removes the entries that the factories wrote, for each class.
void UnregisterServedClasses();

} // namespace Test
