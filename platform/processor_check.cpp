// The start-up check of LORV286.EXE. The loader runs the functions of
// .preinit_array before any constructor, so no code built for the newer
// instruction-set level has run yet when the processor is tested. This file
// and the probe are compiled for the base level and linked into LORV286.EXE
// only.
#include <unistd.h>

#include "platform/processor_check.h"

namespace {

void CheckProcessorAtStart(int, char**, char**) {
  if (platform::CheckProcessorOnDescriptor(platform::HostProcessorPasses, STDOUT_FILENO) != 0) {
    _exit(1);
  }
}

[[gnu::section(".preinit_array"), gnu::used]] void (*const checkProcessorAtStart)(int, char**,
                                                                                char**) =
    CheckProcessorAtStart;

}  // namespace
