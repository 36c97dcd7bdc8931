/*
 * One shared seed, set from the clock or to a fixed value, advances with each draw, so equal seeds
 * repeat the same sequence.
 */
#include "platform/random.h"

#include "platform/clock.h"
#include "platform/random_test_seam.h"

namespace platform {

namespace {
uint32_t seed = 0;
}

void SeedRandomFromClock() {
  TimeOfDay now = GetTimeOfDay();
  uint32_t high = static_cast<uint32_t>(now.seconds * 256 + now.hundredths);
  uint32_t low = static_cast<uint32_t>(now.hours * 256 + now.minutes);
  seed = (high << 16) | (low & 0xFFFF);
}

void SetRandomSeed(uint32_t value) { seed = value; }

uint32_t RandomBelow(uint32_t n) {
  seed = seed * 134775813u + 1u;
  // The 64-bit product keeps the high half, which is always below n: seed 0x80000000 with n = 10
  // gives 5.
  return static_cast<uint32_t>((static_cast<uint64_t>(seed) * n) >> 32);
}

}  // namespace platform
