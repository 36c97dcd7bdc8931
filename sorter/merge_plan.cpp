#include "sorter/merge_plan.h"

namespace sorter {

// Merging a group of g runs into one takes g - 1 runs away, so the excess
// over the batch needs ceil(excess / (batch - 1)) groups. When there are not
// runs enough for that many, the pass merges every full group it can and
// leaves the rest to the next pass.
std::vector<size_t> PlanMergePass(size_t runs, size_t batch) {
  if (runs <= batch) return {};
  size_t excess = runs - batch;
  size_t groups = (excess + batch - 2) / (batch - 1);
  if (groups + excess > runs) return std::vector<size_t>(runs / batch, batch);
  std::vector<size_t> sizes(groups, batch);
  sizes.back() = excess - (groups - 1) * (batch - 1) + 1;
  return sizes;
}

}  // namespace sorter
