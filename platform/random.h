// The program's random generator: a 32-bit linear congruential generator
// seeded from the time of day, shared by the random pick, the browser's
// random jump and the random-case transform.
#pragma once

#include <cstdint>

namespace platform {

// High 16 bits: seconds * 256 + hundredths; low 16 bits: hours * 256 + minutes.
void SeedRandomFromClock();
// Advances the seed to seed * 134775813 + 1 and returns floor(seed * n / 2^32).
// REQUIRES: n >= 1.
uint32_t RandomBelow(uint32_t n);

}  // namespace platform
