#include "sorter/handles.h"

#include <sys/resource.h>

#include <algorithm>

namespace sorter {

namespace {

// Standard input, output and error, the merge output, a folder being read,
// and some to spare.
constexpr rlim_t kOtherHandles = 16;

}  // namespace

size_t ReserveMergeHandles(size_t wanted) {
  rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
  rlim_t needed = wanted + kOtherHandles;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ::getrlimit(RLIMIT_NOFILE, &limit);
  }
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return wanted;
  rlim_t room = limit.rlim_cur > kOtherHandles + 2 ? limit.rlim_cur - kOtherHandles : 2;
  return static_cast<size_t>(room);
}

}  // namespace sorter
