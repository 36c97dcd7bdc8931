// Rebuilding the database from the sorter's output: one new record per
// line, written into a new file beside the database that then takes its
// place, so that the database is never only half rebuilt.
#include <string>

#include "console/text.h"
#include "database/database.h"
#include "maintenance/checkpoint.h"
#include "maintenance/database_files.h"
#include "maintenance/sort_steps.h"
#include "maintenance/stored_records.h"
#include "platform/error_report.h"
#include "platform/io_result.h"
#include "platform/run_temporary.h"
#include "platform/text_file.h"

namespace maintenance {

namespace {

// Returns true when reading the sorted file failed; a failed write of the
// new records is left pending.
bool CopyLinesAsRecords(platform::TextFile& sorted, platform::RecordFile& rebuilt) {
  RecordBlockWriter records(rebuilt, Checkpoint::SortBlockWritten);
  std::string line;
  while (!sorted.Eof()) {
    sorted.ReadLineInto(line, database::kMaxTextLength);
    if (platform::PendingIOResult() != 0) return true;
    console::RightTrim(line);
    if (!line.empty()) StoreNewRecord(line, records.Next());
  }
  records.Flush();
  return false;
}

}  // namespace

void RebuildFromSorterOutput() {
  platform::TextFile sorted;
  sorted.Assign(CurrentSorterFiles().output);
  FailSortStep(kSorterOutputName, platform::kOpOpen, sorted.Reset());
  platform::RecordFile rebuilt;
  CreateReplacement(rebuilt, kSortReplacementName, platform::kOpRewrite, PutSorterAway);
  auto discardAll = [&] {
    DiscardReplacement(rebuilt);
    PutSorterAway();
  };
  bool readFailed = CopyLinesAsRecords(sorted, rebuilt);
  if (readFailed) ReportFailure(kSorterOutputName, platform::kOpRead, platform::IOResult(), discardAll);
  ReportFailure(platform::ShownTemporaryName(rebuilt.Name()), platform::kOpRewrite, platform::IOResult(), discardAll);
  ReportFailure(kSorterOutputName, platform::kOpClose, sorted.Close(), discardAll);
  ReplaceDatabaseWith(rebuilt, platform::kOpRewrite, PutSorterAway);
}

}  // namespace maintenance
