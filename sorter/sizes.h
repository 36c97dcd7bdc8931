// Buffer sizes and limits of the sorter. Memory use depends on these alone,
// never on the size of the input: one chunk arena, one reference array, and
// during a merge one read buffer per run merged at once.
#pragma once

#include <cstddef>

namespace sorter {

inline constexpr size_t kInputBufferSize = 128 * 1024;
inline constexpr size_t kRunWriteBufferSize = 64 * 1024;
inline constexpr size_t kMergeReadBufferSize = 16 * 1024;
inline constexpr size_t kOutputBufferSize = 128 * 1024;

// Runs merged in one pass; more are merged in several passes.
inline constexpr size_t kMaxMergeRuns = 248;

}  // namespace sorter
