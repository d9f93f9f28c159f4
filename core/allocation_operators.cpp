// All of the library's memory is the base library's. These operators bind only this DLL.
#include <corvexwin/core/bridge.h>

#include <corvex/memory.h>

#include <cxxabi.h>
#include <new>

void* operator new(std::size_t bytes)
{
    return Ryk::YexAllocate(bytes);
}

void* operator new[](std::size_t bytes)
{
    return Ryk::YexAllocate(bytes);
}

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return Cvx::doAlloc(bytes);
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return Cvx::doAlloc(bytes);
}

void operator delete(void* block) noexcept
{
    Cvx::doFree(block);
}

void operator delete[](void* block) noexcept
{
    Cvx::doFree(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    Cvx::doFree(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    Cvx::doFree(block);
}

namespace __cxxabiv1 {

/// The compiler calls this for `new T[n]` when the size overflows. That too is lack of memory.
extern "C" void __cxa_throw_bad_array_new_length()
{
    Cvx::ThrowMemoryException();
}

} // namespace __cxxabiv1
