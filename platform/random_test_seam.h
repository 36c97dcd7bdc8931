// For tests only: a fixed start for the random generator, so that draws
// can be foreseen.
#pragma once

#include <cstdint>

namespace platform {

void SetRandomSeed(uint32_t seed);

}  // namespace platform
