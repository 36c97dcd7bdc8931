// How many runs to merge at once when there are more than one pass can take.
// Each pass merges the leading runs in groups into new runs that take their
// place in front, so the order of the runs, and with it the order of equal
// lines, is kept; a pass merges no more than it must to bring the count down
// to the batch, and the last pass merges what is left into the output.
#pragma once

#include <cstddef>
#include <vector>

namespace sorter {

// The sizes of the leading groups to merge in the next pass, for `runs`
// runs of which `batch` may be merged at once. Empty when runs <= batch.
// REQUIRES: batch >= 2.
std::vector<size_t> PlanMergePass(size_t runs, size_t batch);

}  // namespace sorter
