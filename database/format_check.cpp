// The size and format test of the open database. Only the size and record 0
// are examined, so the test costs the same for any size of database.
#include "console/choose.h"
#include "console/console.h"
#include "console/screen.h"
#include "database/database.h"
#include "database/database_use.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/multitasker.h"
#include "platform/record_file.h"

namespace database {

namespace {

constexpr int kExitInvalidFile = 1;

// Record 0 into RecordBuffer. The read itself is not tested: on an empty file
// it fails, and the failure comes out of the second reopen as an "open" error
// with code 100.
void ReadFirstRecord() {
  DatabaseState& db = State();
  platform::ReportIOError(db.DatabaseFileName, platform::kOpOpen,
                          db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite));
  ReadNextRecord();
  platform::ReportIOError(db.DatabaseFileName, platform::kOpOpen,
                          db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite));
}

// The size in bytes through a second handle opened as a byte file; it only
// reads, so it is opened for reading.
int64_t FileSizeInBytes() {
  const std::string& name = State().DatabaseFileName;
  platform::RecordFile bytes;
  bytes.Assign(name);
  platform::ReportIOError(name, platform::kOpOpen, bytes.Reset(1, platform::OpenMode::ReadOnly));
  int64_t size = bytes.FileSize();
  platform::ReportIOError(name, platform::kOpOpen, bytes.Close());
  return size;
}

bool IsKnownFormat(uint8_t version) { return version == kOldVersion || version == kCurrentVersion; }

[[noreturn]] void RejectInvalidFile() {
  console::TextColor(console::kWhite);
  console::WriteLn();
  console::Write(State().DatabaseFileName);
  console::TextColor(console::kYellow);
  console::WriteLn(" is an invalid or corrupted Tagline file!");
  console::WriteLn("Replace it with a valid tagline file and start Lorvane up again.");
  console::WriteLn();
  console::PressAKey(platform::MultitaskerPresent(), State().Monochrome);
  platform::EndProgram(kExitInvalidFile);
}

// The conversion writes the file: it holds it exclusively, and converts only
// what another run has not converted meanwhile.
void ConvertUnlessConverted() {
  DatabaseUse use(Use::Change);
  if (use.ChangedElsewhere()) {
    ReadFirstRecord();
    if (State().RecordBuffer.Version != kOldVersion) return;
  }
  ConvertOldDatabase();
}

}  // namespace

void CheckDatabaseFormat() {
  DatabaseUse use(Use::Read);
  ReadFirstRecord();
  int64_t size = FileSizeInBytes();
  DatabaseState& db = State();
  uint8_t version = db.RecordBuffer.Version;
  if (size % kRecordSize != 0 || !IsKnownFormat(version)) RejectInvalidFile();
  CountRecords();
  if (version == kOldVersion) ConvertUnlessConverted();
}

}  // namespace database
