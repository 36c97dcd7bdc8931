// The tagline counter of the title row.
#pragma once

#include <cstdint>

namespace manager {

// "Tagline <current + 1> of <count>", ending just left of rightEdge.
void ShowTaglineCounter(int rightEdge, int row, int64_t current, int64_t count);

}  // namespace manager
