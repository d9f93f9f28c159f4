#pragma once

#include <string>
#include <vector>

namespace Test {

/// Takes over the process's message boxes and internal errors, and starts watching its memory.
void InstallFixture();

void BeginCase();

/// What has gone wrong since BeginCase that the case itself could not see.
std::vector<std::string> EndCase();

} // namespace Test
