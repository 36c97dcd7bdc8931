// For tests only: what the detection at start-up would have found.
#pragma once

#include <cstdint>

namespace platform {

// Pretends that kind was detected (version 0).
void SetMultitaskerKindForTest(uint8_t kind);

}  // namespace platform
