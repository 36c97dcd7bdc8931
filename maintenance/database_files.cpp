/*
 * Reopens the database and swaps it for a rebuilt copy. A caller creates the copy's file with
 * CreateReplacement, fills it, and then either installs it with ReplaceDatabaseWith or gives it up
 * with DiscardReplacement. Failures go through ReportFailure, which runs the caller's own cleanup
 * before the report. The open database and its name are shared through database::State().
 */
#include "maintenance/database_files.h"

#include "database/database.h"
#include "database/database_use.h"
#include "database/tagline_record.h"
#include "maintenance/checkpoint.h"
#include "platform/dos_name.h"
#include "platform/error_report.h"
#include "platform/file_ops.h"
#include "platform/host_file.h"
#include "platform/io_result.h"
#include "platform/run_temporary.h"

namespace maintenance {

void ReopenDatabase() {
  database::DatabaseState& db = database::State();
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpOpen,
                          db.DatabaseFile.Reset(database::kRecordSize));
  database::CountRecords();
}

void ReportFailure(const std::string& name, const char* operation, int code,
                   const std::function<void()>& beforeReport) {
  if (code == 0) return;
  // Calling an empty std::function would throw, so the hook is optional only because of this test.
  if (beforeReport) beforeReport();
  platform::ReportIOError(name, operation, code);
}

void DiscardReplacement(platform::RecordFile& replacement) {
  // The code that brought us here is already taken; whatever these two
  // leave pending is not wanted either.
  if (replacement.IsOpen()) replacement.Close();
  platform::RemoveRunTemporary(replacement.Name());
  platform::IOResult();
}

void CreateReplacement(platform::RecordFile& replacement, const std::string& baseName,
                       const char* createWord, const std::function<void()>& beforeReport) {
  const std::string& database = database::State().DatabaseFileName;
  // Old leftovers are cleared from the database's folder before this run's own temporary file
  // exists there.
  platform::RemoveStaleTemporaries(platform::FolderOf(platform::HostPath(database)));
  std::string path = platform::TempPathBeside(database, baseName);
  replacement.Assign(path);
  // A file that could not be created is not ours to remove.
  ReportFailure(platform::ShownTemporaryName(path), createWord,
                replacement.Rewrite(database::kRecordSize), beforeReport);
}

namespace {

// Every failure from here on leaves the old database in place.
void FailReplacement(platform::RecordFile& replacement, const std::string& name,
                     const char* operation, int code, const std::function<void()>& beforeReport) {
  // The code is passed by value before the cleanup runs, so discarding the file cannot change what
  // is reported. The caller's hook runs after the discard.
  ReportFailure(name, operation, code, [&] {
    DiscardReplacement(replacement);
    if (beforeReport) beforeReport();
  });
}

}  // namespace

void ReplaceDatabaseWith(platform::RecordFile& replacement, const char* closeWord,
                         const std::function<void()>& beforeReport) {
  database::DatabaseState& db = database::State();
  const std::string name = platform::ShownTemporaryName(replacement.Name());
  // The data must be on the disk before the rename; otherwise a crash could leave the database's
  // name on an incomplete file. The steps below check no codes themselves and rely on a failed one
  // not returning.
  FailReplacement(replacement, name, closeWord, replacement.Commit(), beforeReport);
  FailReplacement(replacement, name, closeWord, replacement.Close(), beforeReport);
  ReachCheckpoint(Checkpoint::TemporaryComplete);
  // An open file would go on referring to the old database after the rename, so it is closed here
  // and opened again below.
  FailReplacement(replacement, db.DatabaseFileName, platform::kOpClose, db.DatabaseFile.Close(),
                  beforeReport);
  int code = platform::ReplaceFile(replacement.HostName(), db.DatabaseFileName);
  FailReplacement(replacement, name, platform::kOpRename, code, beforeReport);
  int lockedFd = platform::TakeRunTemporaryLock(replacement.HostName());
  ReachCheckpoint(Checkpoint::DatabaseReplaced);
  int reopened = db.DatabaseFile.Reset(database::kRecordSize);
  // The lock is moved before the result of the reopening is looked at, so it is handed over even
  // when that failed.
  database::MoveLockToReplacement(lockedFd);
  // Not FailReplacement: after the rename the replacement is the database, and there is nothing
  // left to discard.
  ReportFailure(db.DatabaseFileName, platform::kOpOpen, reopened, beforeReport);
  database::CountRecords();
}

}  // namespace maintenance
