// For tests only: the random pick seeds the generator again before every
// draw, from the clock; tests put a fixed sequence in its place.
#pragma once

namespace driver {

// nullptr restores the clock.
void SetReseedForTest(void (*reseed)());

}  // namespace driver
