#include "import_patch.h"

#include <stdexcept>
#include <string>

namespace Test {
namespace {

constexpr DWORD RvaBased = 1;

const IMAGE_NT_HEADERS* Headers(const BYTE* image)
{
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(
        image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
}

void** FindImportEntry(HMODULE module, const void* function)
{
    auto* image = reinterpret_cast<BYTE*>(module);
    const DWORD imports =
        Headers(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(image + imports); dll->Name;
         ++dll) {
        for (auto** entry = reinterpret_cast<void**>(image + dll->FirstThunk); *entry; ++entry) {
            if (*entry == function)
                return entry;
        }
    }
    return nullptr;
}

/// Whether the record at `offset` is the delay-load record of `dll`. The linker leaves the
/// header's delay-import directory empty, so the records are found by their shape.
bool IsDelayRecordOf(const BYTE* image, DWORD offset, const char* dll)
{
    const DWORD size = Headers(image)->OptionalHeader.SizeOfImage;
    const auto* record = reinterpret_cast<const IMAGE_DELAYLOAD_DESCRIPTOR*>(image + offset);
    const DWORD addresses[] = {record->DllNameRVA, record->ModuleHandleRVA,
                               record->ImportAddressTableRVA, record->ImportNameTableRVA};
    for (DWORD address : addresses) {
        if (address == 0 || address >= size)
            return false;
    }
    return record->Attributes.AllAttributes == RvaBased &&
           lstrcmpiA(reinterpret_cast<const char*>(image + record->DllNameRVA), dll) == 0;
}

void** FindFunctionEntry(BYTE* image, const IMAGE_DELAYLOAD_DESCRIPTOR& record,
                         const char* function)
{
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA32*>(image + record.ImportNameTableRVA);
    auto** entries = reinterpret_cast<void**>(image + record.ImportAddressTableRVA);
    for (; names->u1.AddressOfData; ++names, ++entries) {
        if (IMAGE_SNAP_BY_ORDINAL32(names->u1.Ordinal))
            continue;
        const auto* byName =
            reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(image + names->u1.AddressOfData);
        if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0)
            return entries;
    }
    return nullptr;
}

/// The entry of a function that the module loads only on its first call.
void** FindDelayedEntry(HMODULE module, const char* dll, const char* function)
{
    auto* image = reinterpret_cast<BYTE*>(module);
    const IMAGE_NT_HEADERS* headers = Headers(image);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    for (WORD index = 0; index < headers->FileHeader.NumberOfSections; ++index, ++section) {
        const DWORD end = section->VirtualAddress + section->Misc.VirtualSize;
        for (DWORD offset = section->VirtualAddress;
             offset + sizeof(IMAGE_DELAYLOAD_DESCRIPTOR) <= end; offset += sizeof(DWORD)) {
            if (!IsDelayRecordOf(image, offset, dll))
                continue;
            const auto& record = *reinterpret_cast<IMAGE_DELAYLOAD_DESCRIPTOR*>(image + offset);
            if (void** entry = FindFunctionEntry(image, record, function))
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
    HMODULE patched = GetModuleHandleA(module);
    m_ppEntry = FindImportEntry(patched, m_pOriginal);
    if (!m_ppEntry)
        m_ppEntry = FindDelayedEntry(patched, dll, function);
    if (!m_ppEntry)
        throw std::logic_error(std::string("nothing to patch for ") + function);
    Overwrite(m_ppEntry, replacement);
}

ImportPatch::~ImportPatch()
{
    Overwrite(m_ppEntry, m_pOriginal);
}

} // namespace Test
