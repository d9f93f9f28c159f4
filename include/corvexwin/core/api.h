// What every header of the library starts from.
#pragma once

#include <corvex/platform.h>

#ifdef YEX_BUILDING_LIBRARY
#define YEX_API __declspec(dllexport)
#else
#define YEX_API __declspec(dllimport)
#endif

namespace Ryk {

/// The version of the library that a module was built against.
inline constexpr DWORD LibraryVersion = 0x600;

/// A base for classes whose objects have an identity, or own something.
class CNonCopyable {
public:
    CNonCopyable(const CNonCopyable&) = delete;
    CNonCopyable& operator=(const CNonCopyable&) = delete;

protected:
    CNonCopyable() = default;
    ~CNonCopyable() = default;
};

} // namespace Ryk
