// The merge of sorted runs into one file of lines. Every line of every run
// is written once; empty lines in a run are skipped. Of equal lines the run
// that gave the last line keeps its turn, and otherwise the run given first
// goes first, so runs listed in input order keep equal lines in that order
// as far as the turn rule allows.
#pragma once

#include <string>
#include <vector>

#include "sorter/file_io.h"
#include "sorter/line_writer.h"
#include "sorter/status.h"

namespace sorter {

// Merges the run files into out. outName names out in the message of a
// failed write. The caller flushes and closes out.
Status MergeRuns(const std::vector<std::string>& runs, const FileIo& io, LineWriter& out,
                 const std::string& outName);

}  // namespace sorter
