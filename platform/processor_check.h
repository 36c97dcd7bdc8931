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

// The same check as the start-up hook runs it: the two lines go to fd with
// write(). It uses no library templates or inline functions, whose one copy
// the linker might take from code compiled for the newer level.
int CheckProcessorOnDescriptor(bool (*probe)(), int fd);

}  // namespace platform
