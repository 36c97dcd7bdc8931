#include "sorter/merge_plan.h"

#include <gtest/gtest.h>

#include <numeric>

namespace sorter {
namespace {

// Whatever the counts, passes end with at most one batch of runs, every
// group is a real merge of at most a batch, and no run is planned twice.
TEST(SorterMergePlan, PassesBringAnyNumberOfRunsDownToOneBatch) {
  for (size_t batch = 2; batch <= 12; ++batch) {
    for (size_t runs = 0; runs <= 400; ++runs) {
      size_t left = runs;
      int passes = 0;
      for (auto groups = PlanMergePass(left, batch); !groups.empty(); groups = PlanMergePass(left, batch)) {
        size_t merged = std::accumulate(groups.begin(), groups.end(), size_t{0});
        ASSERT_LE(merged, left);
        for (size_t size : groups) {
          ASSERT_GE(size, 2u);
          ASSERT_LE(size, batch);
        }
        left = left - merged + groups.size();
        ASSERT_LT(++passes, 64) << runs << " runs, batch " << batch;
      }
      ASSERT_LE(left, batch);
    }
  }
}

TEST(SorterMergePlan, MergesNoMoreThanNeeded) {
  EXPECT_TRUE(PlanMergePass(248, 248).empty());
  EXPECT_EQ(PlanMergePass(249, 248), (std::vector<size_t>{2}));
  // 1000 runs of a 10,000,000-line input: one extra pass over 756 of them.
  EXPECT_EQ(PlanMergePass(1000, 248), (std::vector<size_t>{248, 248, 248, 12}));
}

}  // namespace
}  // namespace sorter
