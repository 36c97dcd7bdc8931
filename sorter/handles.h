// Open-file limits. A merge keeps one descriptor per run open, so before it
// the soft limit is raised as far as the hard limit allows.
#pragma once

#include <cstddef>

namespace sorter {

// Raises the soft limit on open files so that `wanted` runs can be open at
// once besides the files the sorter always needs, and returns how many runs
// may be open at once: `wanted`, or fewer (but at least 2) when the hard
// limit is lower.
size_t ReserveMergeHandles(size_t wanted);

}  // namespace sorter
