// Loads and frees the library in a program that does not import it: counts the blocks that the
// library takes from the base library, sees what it reports while it loads, and asks its
// message table.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest.h>

#include <corvex/errors.h>
#include <corvex/memory.h>
#include <corvex/resources.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr UINT FailCriticalErrorsAndNoOpenFileErrors =
    SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

class CCountingManager : public Cvx::CMemoryManager {
public:
    void* Alloc(std::size_t bytes) noexcept override
    {
        void* block = std::malloc(bytes);
        if (block)
            InterlockedIncrement(&outstanding);
        return block;
    }

    void Free(void* block) noexcept override
    {
        InterlockedDecrement(&outstanding);
        std::free(block);
    }

    LONG outstanding = 0;
};

constexpr const wchar_t* LibraryName = L"CorvexWin.dll";
constexpr int AnotherBaseLibraryVersion = 1107;

std::vector<std::wstring> internalErrors;

void RecordInternalError(const Cvx::CInternalError& error)
{
    internalErrors.emplace_back(error.File ? error.File : L"");
}

int AnotherVersion()
{
    return AnotherBaseLibraryVersion;
}

template <class Type>
Type* At(HMODULE module, DWORD offset)
{
    return reinterpret_cast<Type*>(reinterpret_cast<BYTE*>(module) + offset);
}

/// Makes a module's export of that name lead elsewhere for a scope, so that a module loaded
/// meanwhile binds to the replacement. The offset may wrap: addresses are 32 bits wide.
class CExportPatch {
public:
    CExportPatch(HMODULE module, const char* name, void* replacement)
    {
        const auto* dos = At<IMAGE_DOS_HEADER>(module, 0);
        const auto* nt = At<IMAGE_NT_HEADERS>(module, dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
        const auto* exports = At<IMAGE_EXPORT_DIRECTORY>(module, directory.VirtualAddress);
        const DWORD* names = At<DWORD>(module, exports->AddressOfNames);
        const WORD* ordinals = At<WORD>(module, exports->AddressOfNameOrdinals);
        for (DWORD index = 0; index < exports->NumberOfNames; ++index) {
            if (std::strcmp(At<char>(module, names[index]), name) == 0)
                m_pEntry = At<DWORD>(module, exports->AddressOfFunctions) + ordinals[index];
        }
        REQUIRE(m_pEntry);
        m_original = *m_pEntry;
        Write(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(replacement) -
                                 reinterpret_cast<UINT_PTR>(module)));
    }
    CExportPatch(const CExportPatch&) = delete;
    CExportPatch& operator=(const CExportPatch&) = delete;
    ~CExportPatch() { Write(m_original); }

private:
    void Write(DWORD offset)
    {
        DWORD protection = 0;
        VirtualProtect(m_pEntry, sizeof(DWORD), PAGE_READWRITE, &protection);
        *m_pEntry = offset;
        VirtualProtect(m_pEntry, sizeof(DWORD), protection, &protection);
    }

    DWORD* m_pEntry = nullptr;
    DWORD m_original = 0;
};

template <class Function>
Function* Exported(HMODULE module, const char* name)
{
    // Through the one function type that converts to any other.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

TEST_CASE("the library sets the error mode, and unloading it leaves no block behind")
{
    CCountingManager counting;
    {
        const Cvx::CMemoryManagerSwitcher switcher(&counting);
        SetErrorMode(0);
        const HMODULE library = LoadLibraryW(LibraryName);
        REQUIRE(library);
        CHECK((GetErrorMode() & FailCriticalErrorsAndNoOpenFileErrors) ==
              FailCriticalErrorsAndNoOpenFileErrors);
        CHECK(counting.outstanding > 0);
        REQUIRE(FreeLibrary(library));
        CHECK(GetModuleHandleW(LibraryName) == nullptr);
    }
    CHECK(counting.outstanding == 0);
}

TEST_CASE("a base library of another version is reported while the library loads")
{
    const Cvx::TInternalErrorHandler previous = Cvx::SetInternalErrorHandler(RecordInternalError);
    internalErrors.clear();
    HMODULE library = nullptr;
    {
        const CExportPatch patch(GetModuleHandleW(L"Corvex.dll"), "_ZN3Cvx17GetCorvaneVersionEv",
                                 reinterpret_cast<void*>(&AnotherVersion));
        library = LoadLibraryW(LibraryName);
    }
    REQUIRE(library);
    CHECK(internalErrors.size() == 1);
    FreeLibrary(library);

    internalErrors.clear();
    library = LoadLibraryW(LibraryName);
    REQUIRE(library);
    CHECK(internalErrors.empty());
    FreeLibrary(library);
    Cvx::SetInternalErrorHandler(previous);
}

TEST_CASE("the message table finds this library's error names exactly")
{
    const HMODULE library = LoadLibraryW(LibraryName);
    REQUIRE(library);
    const auto resourceId = Exported<int(const wchar_t*)>(library, "GetResourceID");
    const auto count = Exported<int()>(library, "NumberOfMessages");
    const auto name = Exported<const wchar_t*(int)>(library, "GetMessageName");
    const auto version = Exported<int()>(library, "GetMessageSystemVersion");
    REQUIRE(bool(resourceId));
    REQUIRE(bool(count));
    REQUIRE(bool(name));
    REQUIRE(bool(version));

    CHECK(resourceId(L"ERR_RYK_DB") == 4098);
    CHECK(resourceId(L"err_ryk_db") == 0);
    CHECK(resourceId(L"ERR_RYK") == 0);
    CHECK(resourceId(L"ERR_RYK_UNSUPPORTED") == 4102);
    CHECK(version() == 200);
    const std::vector<std::wstring> expected = {
        L"ERR_RYK_ARCHIVE",  L"ERR_RYK_DAO",          L"ERR_RYK_DB",         L"ERR_RYK_FILE",
        L"ERR_RYK_INTERNET", L"ERR_RYK_OLE_DISPATCH", L"ERR_RYK_UNSUPPORTED"};
    std::vector<std::wstring> names;
    for (int index = 0; index < count(); ++index)
        names.emplace_back(name(index));
    CHECK(names == expected);
    FreeLibrary(library);
}

namespace {

constexpr const wchar_t* LanguageLibraryName = L"Ryk42LOC.DLL";
constexpr const wchar_t* LanguageResource = L"LOCALIZED_SAMPLE";

std::wstring Beside(const wchar_t* fileName)
{
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + fileName;
}

/// The stand-in for the localized resource library, in the system folder for the scope.
class CInstalledLanguageLibrary {
public:
    CInstalledLanguageLibrary()
    {
        wchar_t folder[MAX_PATH]{};
        REQUIRE(GetSystemDirectoryW(folder, MAX_PATH) != 0);
        m_path = std::wstring(folder) + L"\\" + LanguageLibraryName;
        REQUIRE(CopyFileW(Beside(L"language_standin.dll").c_str(), m_path.c_str(), FALSE));
    }
    CInstalledLanguageLibrary(const CInstalledLanguageLibrary&) = delete;
    CInstalledLanguageLibrary& operator=(const CInstalledLanguageLibrary&) = delete;
    ~CInstalledLanguageLibrary() { DeleteFileW(m_path.c_str()); }

private:
    std::wstring m_path;
};

} // namespace

TEST_CASE("a localized resource library in the system folder serves resources while loaded")
{
    {
        const CInstalledLanguageLibrary installed;
        const HMODULE library = LoadLibraryW(LibraryName);
        REQUIRE(library);
        const HMODULE language = GetModuleHandleW(LanguageLibraryName);
        REQUIRE(language);
        CHECK(Cvx::FindResourceW(LanguageResource, RT_RCDATA) == language);
        REQUIRE(FreeLibrary(library));
        CHECK(GetModuleHandleW(LanguageLibraryName) == nullptr);
        CHECK(Cvx::FindResourceW(LanguageResource, RT_RCDATA) == nullptr);
    }

    // Without one, the library loads all the same.
    const HMODULE library = LoadLibraryW(LibraryName);
    REQUIRE(library);
    CHECK(GetModuleHandleW(LanguageLibraryName) == nullptr);
    FreeLibrary(library);
}
