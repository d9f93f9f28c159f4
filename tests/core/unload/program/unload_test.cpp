// Loads and frees the library in a program that does not import it, and counts the blocks that
// the library took from the base library meanwhile.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest.h>

#include <corvex/memory.h>

#include <windows.h>

#include <cstdlib>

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

} // namespace

TEST_CASE("the library sets the error mode, and unloading it leaves no block behind")
{
    CCountingManager counting;
    {
        const Cvx::CMemoryManagerSwitcher switcher(&counting);
        SetErrorMode(0);
        const HMODULE library = LoadLibraryW(L"CorvexWin.dll");
        REQUIRE(library);
        CHECK((GetErrorMode() & FailCriticalErrorsAndNoOpenFileErrors) ==
              FailCriticalErrorsAndNoOpenFileErrors);
        CHECK(counting.outstanding > 0);
        REQUIRE(FreeLibrary(library));
        CHECK(GetModuleHandleW(L"CorvexWin.dll") == nullptr);
    }
    CHECK(counting.outstanding == 0);
}
