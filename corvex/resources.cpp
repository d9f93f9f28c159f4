#include <corvex/resources.h>

#include "resource_modules.h"
#include "slim_lock.h"

#include <corvex/exceptions.h>

#include <algorithm>
#include <new>
#include <vector>

namespace Cvx {
namespace {

SRWLOCK modulesLock = SRWLOCK_INIT;
std::vector<HINSTANCE> modulesNewestFirst;

HINSTANCE ModuleAt(size_t index)
{
    const CSlimLockScope scope(modulesLock);
    return index < modulesNewestFirst.size() ? modulesNewestFirst[index] : nullptr;
}

/// The test runs outside our lock: it may need the loader lock, under which modules register.
template <class Test>
HINSTANCE FindModule(Test test)
{
    for (size_t index = 0;; ++index) {
        const HINSTANCE module = ModuleAt(index);
        if (!module || test(module))
            return module;
    }
}

/// The string where it lies in the module's image; empty when the module has none.
std::wstring_view StringIn(HINSTANCE module, UINT id)
{
    const wchar_t* text = L"";
    const int length = ::LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
    return {text, static_cast<size_t>(length)};
}

std::wstring_view NamedTextIn(HINSTANCE module, const wchar_t* name)
{
    using TGetResourceId = int (*)(const wchar_t*);
    const auto address = reinterpret_cast<void*>(GetProcAddress(module, "GetResourceID"));
    const int id = address ? reinterpret_cast<TGetResourceId>(address)(name) : 0;
    return id != 0 ? StringIn(module, id) : std::wstring_view();
}

} // namespace

void AddNotUnloadingResourceModule(HINSTANCE module)
{
    try {
        const CSlimLockScope scope(modulesLock);
        if (module)
            modulesNewestFirst.insert(modulesNewestFirst.begin(), module);
    } catch (const std::bad_alloc&) {
        ThrowMemoryException();
    }
}

void RemoveResourceModule(HINSTANCE module) noexcept
{
    const CSlimLockScope scope(modulesLock);
    const auto place = std::ranges::find(modulesNewestFirst, module);
    if (place != modulesNewestFirst.end())
        modulesNewestFirst.erase(place);
}

HINSTANCE FindResourceW(const wchar_t* name, const wchar_t* type) noexcept
{
    if (type == RT_STRING)
        return FindModule(
            [&](HINSTANCE module) { return !StringIn(module, LOWORD(name)).empty(); });
    return FindModule([&](HINSTANCE module) { return ::FindResourceW(module, name, type); });
}

bool LoadStringW(UINT id, CUnicodeString& text)
{
    const HINSTANCE registered = FindResourceW(MAKEINTRESOURCEW(id), RT_STRING);
    text = CUnicodeString(StringIn(registered ? registered : GetModuleHandleW(nullptr), id));
    return !text.IsEmpty();
}

bool LoadNamedText(const wchar_t* name, CUnicodeString& text)
{
    return FindModule([&](HINSTANCE module) {
        text = CUnicodeString(NamedTextIn(module, name));
        return !text.IsEmpty();
    });
}

} // namespace Cvx
