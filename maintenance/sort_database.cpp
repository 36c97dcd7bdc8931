// Sorting the database through the external sorter: the live texts go to a
// text file, the sorter (shipped as LORVANE.OVR, run as ORDANEX.EXE) sorts
// them into a second one, and the database is rebuilt from that.
#include "console/console.h"
#include "console/screen.h"
#include "database/database.h"
#include "maintenance/checkpoint.h"
#include "maintenance/database_files.h"
#include "maintenance/maintenance.h"
#include "maintenance/screen_style.h"
#include "maintenance/sort_steps.h"
#include "platform/child_program.h"
#include "platform/error_report.h"
#include "platform/file_ops.h"

namespace maintenance {

namespace {

using namespace console;

void ShowSorterMissing() {
  WriteLn("Lorvane requires the file LORVANE.OVR for sorting.");
  WriteLn("LORVANE.OVR should have came with LORVANE.EXE");
}

void ShowSortNotFinished() {
  TextColor(MonoOr(kLightGreen));
  WriteLn();
  Write("The sort did not finish; the tagline database was not changed.");
  WriteLn();
  WaitForKeyPress();
}

// The sorter merges an output file it finds into its result, so one left
// behind by an interrupted sort must go first.
bool RunSorter() {
  platform::DeleteFileByName(kSorterOutputName);
  platform::RedirectOutput("NUL");
  platform::ChildResult result = platform::RunViaComspec(
      std::string("/C ") + kSorterProgramName + " " + kSorterInputName + " " + kSorterOutputName);
  platform::RestoreOutput();
  ReachCheckpoint(Checkpoint::SortSorted);
  return result.Succeeded();
}

}  // namespace

void PutSorterAway() {
  platform::RenameFileByName(kSorterProgramName, kShippedSorterName);
  platform::DeleteFileByName(kSorterInputName);
  platform::DeleteFileByName(kSorterOutputName);
}

void FailSortStep(const std::string& name, const char* operation, int code) {
  ReportFailure(name, operation, code, PutSorterAway);
}

void SortDatabase(bool& sortFailed) {
  TextColor(kWhite);
  if (!platform::RenameFileByName(kShippedSorterName, kSorterProgramName)) {
    ShowSorterMissing();
    sortFailed = true;
    WaitForKeyPress();
    return;
  }
  sortFailed = false;
  database::DatabaseState& db = database::State();
  FailSortStep(db.DatabaseFileName, platform::kOpOpen, db.DatabaseFile.Reset(database::kRecordSize));
  WriteSorterInput();
  if (!RunSorter()) {
    // A sorter that failed or was stopped leaves no output to trust: the
    // database stays as it is, and the caller stops as for a missing sorter.
    PutSorterAway();
    database::CountRecords();
    sortFailed = true;
    ShowSortNotFinished();
    return;
  }
  RebuildFromSorterOutput();
  PutSorterAway();
  FailSortStep(db.DatabaseFileName, platform::kOpRead, db.DatabaseFile.Seek(db.RecordCount));
}

}  // namespace maintenance
