// Opening the database at start-up, and the notices for files that cannot be
// opened, with the offer to create a missing database.
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "database/database.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/host_file.h"
#include "platform/run_temporary.h"

namespace database {

namespace {

// The create prompt runs at a fixed speed, whatever the configuration says:
// it can come up before any configuration is in force.
constexpr int kCreatePromptSpeed = 20;
constexpr int kExitRefused = 1;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Ends the run with code 1 and never returns, which is what lets the cases of ReportOpenFailure do
// without a break.
[[noreturn]] void NoticeAndEnd(const std::string& text) {
  console::TextColor(console::Role::Message);
  console::Write(text);
  console::WriteLn();
  platform::EndProgram(kExitRefused);
}

// Waits for a key before ending the run, so the notice can be read first.
[[noreturn]] void RefuseToRun() {
  console::TextColor(console::Role::Message);
  console::WriteLn("Lorvane requires a tagline database to operate.");
  console::WriteLn();
  console::PressAKey();
  platform::EndProgram(kExitRefused);
}

// Returns only when the answer is Yes and the new database is open; any other choice ends the run
// in RefuseToRun.
void OfferToCreate(const std::string& name) {
  console::TextColor(console::Role::Message);
  console::WriteLn();
  console::WriteLn("Can't find the tagline database of " + Quoted(name));
  console::WriteLn();
  console::TextColor(console::Role::Prompt);
  console::Write("Create new database: ");
  if (console::ChooseTwo("Yes", "No", kCreatePromptSpeed, console::Choice::First) !=
      console::Choice::First) {
    RefuseToRun();
  }
  CreateDefaultDatabase(name);
  DatabaseState& db = State();
  // CreateDefaultDatabase leaves the file open behind its fifth record. Resetting it here gives
  // the caller a database opened in the same way as one that already existed. The "Restarting"
  // line below is only a message: control simply goes back to the caller.
  platform::EndRunOnIOError(name, platform::kOpReopen,
                          db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite));
  console::WriteBullet("Restarting Lorvane", console::Role::Bullet, console::Role::Notice);
  console::WriteLn();
}

}  // namespace

// Only DatabaseNotFound can come back to the caller; the other kinds end the run inside
// NoticeAndEnd.
void ReportOpenFailure(OpenFailure kind, const std::string& name) {
  switch (kind) {
    case OpenFailure::FileNotFound:
      NoticeAndEnd("Can't find the file " + Quoted(name));
    case OpenFailure::TooManyOpenFiles:
      NoticeAndEnd("Too many open files to open " + Quoted(name));
    case OpenFailure::NotAMessageFile:
      NoticeAndEnd("Not a message file: " + Quoted(name) + " is a device, a pipe or a folder");
    case OpenFailure::DatabaseNotFound:
      OfferToCreate(name);
      return;
  }
}

namespace {

// Shared path of both public openers, which differ only in what they pass on to the format test.
// Each way through the branches either ends the run or leaves DatabaseFile open, and the steps
// after them rely on that.
void OpenDatabaseTaking(PartialRecord partial) {
  DatabaseState& db = State();
  db.DatabaseFile.Assign(db.DatabaseFileName);
  int code = db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite);
  if (code == platform::kDosFileNotFound) {
    ReportOpenFailure(OpenFailure::DatabaseNotFound, db.DatabaseFileName);
  } else if (code == platform::kDosTooManyOpenFiles) {
    ReportOpenFailure(OpenFailure::TooManyOpenFiles, db.DatabaseFileName);
  } else {
    // Success arrives here too: code 0 passes through and the opening goes on, while any code not
    // handled above is reported as an "open" error.
    platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpOpen, code);
  }
  // What runs that were killed left beside the database goes first.
  platform::RemoveStaleTemporaries(platform::FolderOf(db.DatabaseFile.HostName()));
  // A database created a moment ago is tested as well, and this call is what sets RecordCount from
  // the file's size and leaves record 0 in RecordBuffer.
  CheckDatabaseFormat(partial);
}

}  // namespace

// A size that is not a multiple of kRecordSize ends the run with the invalid-file notice.
void OpenDatabase() { OpenDatabaseTaking(PartialRecord::Refused); }

// Only the size rule is relaxed: a file whose record 0 has an unknown format byte is still
// rejected.
void OpenDatabaseForMaintenance() { OpenDatabaseTaking(PartialRecord::Accepted); }

}  // namespace database
