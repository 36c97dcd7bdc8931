// Sorting the database through the external sorter: the live texts go to a
// text file, the sorter (shipped as LORVANE.OVR, run as ORDANEX.EXE) sorts
// them into a second one, and the database is rebuilt from that.
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "database/database.h"
#include "database/database_use.h"
#include "maintenance/checkpoint.h"
#include "maintenance/database_files.h"
#include "maintenance/maintenance.h"
#include "maintenance/sort_steps.h"
#include "platform/child_program.h"
#include "platform/error_report.h"
#include "platform/ending_signals.h"
#include "platform/file_ops.h"
#include "platform/file_lock.h"
#include "platform/run_temporary.h"
#include "platform/text_file.h"

namespace maintenance {

namespace {

using namespace console;

void ShowSorterMissing() {
  WriteLn("Lorvane requires the file LORVANE.OVR for sorting.");
  WriteLn("LORVANE.OVR should have came with LORVANE.EXE");
}

void ShowSortNotFinished() {
  TextColor(Role::ShadedMessage);
  WriteLn();
  Write("The sort did not finish; the tagline database was not changed.");
  WriteLn();
  PressAKey();
}

// The sorter merges an output file it finds into its result, so the output
// name is taken by an empty file of the run's own: nothing else can stand
// there. The sorter puts its result in that file's place.
bool RunSorter() {
  SorterFiles& files = CurrentSorterFiles();
  platform::TextFile output;
  output.Assign(files.output);
  FailSortStep(kSorterOutputName, platform::kOpCreate, output.Rewrite());
  FailSortStep(kSorterOutputName, platform::kOpCreate, output.Close());
  platform::RedirectOutput("NUL");
  platform::ChildResult result = platform::RunViaComspec(std::string("/C ") + kSorterProgramName +
                                                         " " + files.input + " " + files.output);
  platform::RestoreOutput();
  platform::ClaimRunTemporary(files.output);
  ReachCheckpoint(Checkpoint::SortSorted);
  return result.Succeeded();
}

// Only this run sorts in the folder now: a sorter's file that is not its own
// was left by a run that was killed.
void ReserveSorterFiles() {
  for (const char* name : {kSorterInputName, kSorterOutputName}) {
    platform::RemoveShortTemporariesLeftBehind("", name, kSorterFileNameLength);
  }
  SorterFiles& files = CurrentSorterFiles();
  files.input = platform::ReserveRunTemporary("", kSorterInputName, kSorterFileNameLength);
  files.output = platform::ReserveRunTemporary("", kSorterOutputName, kSorterFileNameLength);
  platform::OwnRunTemporaryName(files.input);
  platform::OwnRunTemporaryName(files.output);
}

}  // namespace

SorterFiles& CurrentSorterFiles() {
  static SorterFiles files;
  return files;
}

void PutSorterAway() {
  platform::RenameFileByName(kSorterProgramName, kShippedSorterName);
  platform::ForgetRenameForRun();
  SorterFiles& files = CurrentSorterFiles();
  platform::RemoveRunTemporary(files.input);
  platform::RemoveRunTemporary(files.output);
}

void FailSortStep(const std::string& name, const char* operation, int code) {
  ReportFailure(name, operation, code, PutSorterAway);
}

// The database is held from before the sorter starts until the sorted
// database is in place, and the sorter until it has its shipped name again.
void SortDatabase(bool& sortFailed) {
  TextColor(kWhite);
  database::DatabaseUse use(database::Use::Change);
  platform::FileLock sorter;
  if (!TakeSorter(sorter)) {
    ShowSorterMissing();
    sortFailed = true;
    PressAKey();
    return;
  }
  sortFailed = false;
  ReserveSorterFiles();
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
