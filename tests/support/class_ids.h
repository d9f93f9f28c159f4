// Ids of the tests' own classes, made in families: one id written out, its neighbours from it.
#pragma once

#include <windows.h>

namespace Test {

/// The id `steps` after `first`, counted in its first field.
constexpr GUID FollowingId(const GUID& first, DWORD steps)
{
    GUID id = first;
    id.Data1 += steps;
    return id;
}

} // namespace Test
