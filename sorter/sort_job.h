// The state of one run of the sorter, shared by its steps: cutting the
// inputs into runs (sort_inputs.cpp) and bringing the runs together into the
// output (sort_output.cpp).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sorter/chunk.h"
#include "sorter/sort_program.h"
#include "sorter/status.h"

namespace sorter {

struct SortJob {
  SortJob(const Options& givenOptions, Stats& givenStats) : options(givenOptions), stats(givenStats) {}

  const Options& options;
  Stats& stats;
  std::string tempDir;
  std::string outputName;
  // The existing output, read in place as the first run.
  bool outputIsFirstRun = false;
  dev_t outputDevice = 0;
  ino_t outputInode = 0;
  size_t runCounter = 0;            // the number of the last run file named
  std::vector<std::string> runs;    // still to be merged, in run order
  std::vector<std::string> created; // every file the sorter made
  std::unique_ptr<Chunk> chunk;     // made for the first input that opens
};

void Say(const Options& options, std::string_view line);

// Takes an existing output file as the first run.
void TakeExistingOutput(SortJob& job);
// Sorts the files every input argument names into runs.
Status SortInputs(SortJob& job, const std::vector<std::string>& inputs);

// One run: renamed into place; returns the exit code.
int KeepSingleRun(SortJob& job);
// No run or several: merged into the output, in several passes if need be.
Status MergeIntoOutput(SortJob& job);
// Removes a run file that has been merged, never the output.
void DeleteRun(const SortJob& job, const std::string& name);

}  // namespace sorter
