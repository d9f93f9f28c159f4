/*
 * Checks how exceptions become HRESULTs and EXCEPINFO contents, and how runtime class records
 * create objects when memory or a constructor fails. The helper classes supply the failures:
 * CRefusingManager turns down each allocation while a switcher has it installed, and CFailingToBe
 * raises from its constructor the kind of exception that its static member selects.
 */
#include <support/testing.h>

#include <corvexwin/core/block_allocator.h>
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/object.h>

#include <corvex/memory.h>
#include <corvex/message_box.h>

using namespace Ryk;

namespace {

class CRefusingManager : public Cvx::CMemoryManager {
public:
    void* Alloc(std::size_t) noexcept override { return nullptr; }
    void Free(void*) noexcept override {}
};

class CMadeByRecord : public CObject {
    YEX_CREATABLE_CLASS(CMadeByRecord, CObject)

public:
    CMadeByRecord() = default;
    int payload[16] = {};
};

/// Its constructor raises what the test asks for.
class CFailingToBe : public CObject {
    YEX_CREATABLE_CLASS(CFailingToBe, CObject)

public:
    enum class Failure { FrameworkException, BaseLibraryException };
    // Static because CreateObject passes nothing to the constructor; a test sets it before
    // creating.
    static inline Failure failure = Failure::FrameworkException;

    CFailingToBe()
    {
        if (failure == Failure::FrameworkException)
            throw new CException;
        Cvx::ThrowMemoryException();
    }
};

/// Frees an EXCEPINFO's texts.
struct COwnedExcepInfo : EXCEPINFO {
    // The base starts zeroed and SysFreeString accepts null, so the destructor also copes with
    // texts that were not filled in.
    COwnedExcepInfo() : EXCEPINFO{} {}
    ~COwnedExcepInfo()
    {
        SysFreeString(bstrSource);
        SysFreeString(bstrDescription);
        SysFreeString(bstrHelpFile);
    }
};

} // namespace

TEST_CASE("an unsupported operation raises a check that maps to E_UNEXPECTED and fills EXCEPINFO")
{
    const auto caught = Test::Raised<Cvx::CCheckException>([] { YexThrowNotSupportedException(); });
    REQUIRE(caught);
    // Errors are told apart by the address of their definition, not by their text.
    CHECK(&caught->Error() == &ERR_RYK_UNSUPPORTED);
    CHECK(YexIsCheckException(caught.get(), ERR_RYK_UNSUPPORTED));
    CHECK(YexMapExceptionToHResult(caught.get()) == static_cast<HRESULT>(0x8000FFFF));

    COwnedExcepInfo info;
    YexFillExcepInfo(&info, caught.get());
    CHECK(info.wCode == 0xFFFF);
    // An EXCEPINFO reports its error in either wCode or scode, and the other has to be 0.
    CHECK(info.scode == 0);
    REQUIRE(info.bstrDescription);
    CHECK(std::wstring(info.bstrDescription) == L"An unsupported operation was attempted.");
    REQUIRE(info.bstrSource);
    CHECK(std::wstring(info.bstrSource) == Cvx::GetAppTitle().Ptr());
}

TEST_CASE("a memory exception maps to E_OUTOFMEMORY")
{
    const auto caught = Test::Raised<Cvx::CMemoryException>([] { Cvx::ThrowMemoryException(); });
    REQUIRE(caught);
    CHECK(YexMapExceptionToHResult(caught.get()) == static_cast<HRESULT>(0x8007000E));
}

TEST_CASE("with a manager that refuses everything, creation fails but exceptions and pools work")
{
    CFixedBlockAllocator pool(sizeof(double));
    CException* exception = nullptr;
    void* element = nullptr;
    {
        CRefusingManager refusing;
        // Declared after the manager, so the switcher goes first at the end of the block. The
        // element and the exception are released only after that, with the refusing manager no
        // longer in place.
        const Cvx::CMemoryManagerSwitcher switcher(&refusing);
        CHECK(CMadeByRecord::GetThisClass()->CreateObject() == nullptr);
        exception = new CException(TRUE);
        // This is the pool's first element, so its memory has to be obtained while the manager
        // refuses.
        element = pool.Alloc();
    }
    CHECK(exception);
    CHECK(element);
    pool.Free(element);
    exception->Delete();
}

TEST_CASE("a record creates objects of its class; a framework exception passes through it")
{
    CObject* made = CMadeByRecord::GetThisClass()->CreateObject();
    REQUIRE(made);
    CHECK(made->IsKindOf(CMadeByRecord::GetThisClass()));
    CHECK(made->IsKindOf(CObject::GetThisClass()));
    CHECK_FALSE(made->IsKindOf(CException::GetThisClass()));
    delete made;

    CFailingToBe::failure = CFailingToBe::Failure::FrameworkException;
    CHECK(Test::Raised<CException>([] { CFailingToBe::GetThisClass()->CreateObject(); }));
    CFailingToBe::failure = CFailingToBe::Failure::BaseLibraryException;
    // The record turns a memory exception from the constructor into a null result, whereas the
    // CException above reaches the caller.
    CHECK(CFailingToBe::GetThisClass()->CreateObject() == nullptr);
}
