// The processor check of LORV286.EXE. Compiled for the base instruction-set
// level and run before any code built for the newer level.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

// True when the processor runs the code of the newer build.
bool HostProcessorPasses();

// Runs the check against a probe; on failure writes the two lines through
// write and returns exit code 1, otherwise returns 0.
int CheckProcessor80286(const std::function<bool()>& probe,
                        const std::function<void(std::string_view)>& write);

}  // namespace platform
