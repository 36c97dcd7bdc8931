// The size and format test of the open database. Only the size and record 0
// are examined, so the test costs the same for any size of database.
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "database/database.h"
#include "database/database_use.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/record_file.h"

namespace database {

namespace {

constexpr int kExitInvalidFile = 1;

// The size in bytes through a second handle opened as a byte file; it only
// reads, so it is opened for reading.
int64_t FileSizeInBytes() {
  const std::string& name = State().DatabaseFileName;
  platform::RecordFile bytes;
  bytes.Assign(name);
  platform::EndRunOnIOError(name, platform::kOpOpen, bytes.Reset(1, platform::OpenMode::ReadOnly));
  int64_t size = bytes.FileSize();
  platform::EndRunOnIOError(name, platform::kOpOpen, bytes.Close());
  return size;
}

// Record 0 into RecordBuffer. The read itself is not tested: on a file
// shorter than a record it fails, and the failure comes out of the second
// reopen as an "open" error with code 100. An empty file has no record 0 to
// read.
void ReadFirstRecord(int64_t sizeInBytes) {
  DatabaseState& db = State();
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpOpen,
                          db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite));
  if (sizeInBytes != 0) ReadNextRecord();
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpOpen,
                          db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite));
}

bool IsKnownFormat(uint8_t version) { return version == kOldVersion || version == kCurrentVersion; }

[[noreturn]] void RejectInvalidFile() {
  console::TextColor(console::kWhite);
  console::WriteLn();
  console::Write(State().DatabaseFileName);
  console::TextColor(console::Role::Notice);
  console::WriteLn(" is an invalid or corrupted Tagline file!");
  console::WriteLn("Replace it with a valid tagline file and start Lorvane up again.");
  console::WriteLn();
  console::PressAKey();
  platform::EndProgram(kExitInvalidFile);
}

// The conversion writes the file: it holds it exclusively, and converts only
// what another run has not converted meanwhile.
void ConvertUnlessConverted() {
  DatabaseUse use(Use::Change);
  if (use.ChangedElsewhere()) {
    ReadFirstRecord(FileSizeInBytes());
    if (State().RecordBuffer.Version != kOldVersion) return;
  }
  ConvertOldDatabase();
}

}  // namespace

// An empty file is a database without records: a purge or a sort of a
// database whose records were all deleted leaves one, and the next run must
// open it.
void CheckDatabaseFormat(PartialRecord partial) {
  DatabaseUse use(Use::Read);
  int64_t size = FileSizeInBytes();
  ReadFirstRecord(size);
  if (size == 0) {
    CountRecords();
    return;
  }
  DatabaseState& db = State();
  uint8_t version = db.RecordBuffer.Version;
  bool wholeRecords = size % kRecordSize == 0 || partial == PartialRecord::Accepted;
  if (!wholeRecords || !IsKnownFormat(version)) RejectInvalidFile();
  CountRecords();
  if (version == kOldVersion) ConvertUnlessConverted();
}

}  // namespace database
