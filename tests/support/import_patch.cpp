#include "import_patch.h"

#include <stdexcept>
#include <string>

namespace Test {
namespace {

void** FindImportEntry(HMODULE module, const void* function)
{
    auto* image = reinterpret_cast<BYTE*>(module);
    const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
        image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const DWORD imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(image + imports); dll->Name;
         ++dll) {
        for (auto** entry = reinterpret_cast<void**>(image + dll->FirstThunk); *entry; ++entry) {
            if (*entry == function)
                return entry;
        }
    }
    return nullptr;
}

void Overwrite(void** entry, void* value)
{
    DWORD protection = 0;
    VirtualProtect(entry, sizeof(*entry), PAGE_READWRITE, &protection);
    *entry = value;
    VirtualProtect(entry, sizeof(*entry), protection, &protection);
}

} // namespace

ImportPatch::ImportPatch(const char* module, const char* dll, const char* function,
                         void* replacement, int)
    : m_pOriginal(reinterpret_cast<void*>(GetProcAddress(LoadLibraryA(dll), function)))
{
    m_ppEntry = FindImportEntry(GetModuleHandleA(module), m_pOriginal);
    if (!m_ppEntry)
        throw std::logic_error(std::string("nothing to patch for ") + function);
    Overwrite(m_ppEntry, replacement);
}

ImportPatch::~ImportPatch()
{
    Overwrite(m_ppEntry, m_pOriginal);
}

} // namespace Test
