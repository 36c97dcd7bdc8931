// The sorter program: sorts the lines of its input files into one output
// file by an external merge sort. Each input is cut into chunks that are
// sorted in memory and written as run files into a scratch folder; the runs
// are then merged into the output. An output file that exists beforehand is
// the first run, so its lines are merged with the new ones.
//
// The output is only ever replaced whole: a merge is written under another
// name and renamed over the output at the end, so an exit code of 0 means a
// complete output and an exit code of 1 leaves it as it was (or absent).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sorter/file_io.h"
#include "sorter/sizes.h"

namespace sorter {

struct Options {
  // Runs merged in one pass at most; more take several passes.
  size_t mergeBatch = kMaxMergeRuns;
  FileIo io = SystemIo();
  // Receives each message line (without its line break); standard output
  // when empty.
  std::function<void(std::string_view)> say;
};

// What one sort did, for those who want to see how it went.
struct Stats {
  std::vector<size_t> runLines;  // lines written to each run made from the inputs
  bool outputWasRun = false;     // an existing output became the first run
  size_t runs = 0;               // runs to merge, the existing output included
  bool renamedSingleRun = false; // one run, which was renamed into place
  size_t mergePasses = 0;        // passes over the data, the last merge included
};

// Runs the sorter on its arguments (the inputs, then the output) in the
// current folder and returns its exit code.
int Sort(const std::vector<std::string>& arguments, const Options& options, Stats& stats);

}  // namespace sorter
