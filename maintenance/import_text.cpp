// Importing a text file: every line that is not blank becomes a new tagline
// after the existing ones. A first pass counts the lines, so the space test
// can refuse an import that would not fit before anything is written.
#include <cstdint>
#include <string>

#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "console/text.h"
#include "database/database.h"
#include "database/database_use.h"
#include "maintenance/disk_space.h"
#include "maintenance/file_prompt.h"
#include "maintenance/maintenance.h"
#include "platform/error_report.h"
#include "platform/file_ops.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace maintenance {

namespace {

using namespace console;

constexpr size_t kMaxImportName = 57;

// Asks until the name of an existing file passes; false when left. A
// device or a FIFO could be read for ever, so only a regular file passes.
bool AskImportName(std::string& name) {
  while (true) {
    if (!AskFileName("Text file to import: ", kMaxImportName, name)) return false;
    bool exists = FileExists(name);
    if (!exists) ShowNameProblem(name, " not found!");
    bool valid = IsValidFileName(name);
    if (!valid) ShowNameProblem(name, " is an invalid file name!");
    bool regular = !platform::IsOtherThanRegularFile(name);
    if (!regular) ShowNameProblem(name, " is not a regular file!");
    if (exists && valid && regular) return true;
  }
}

void ShowLineCount(int64_t count, const std::string& name, int column, int row) {
  GotoXY(column, row);
  TextColor(Role::ShadedExplanation);
  Write("There are ");
  TextColor(Role::Value);
  WriteNumber(count);
  TextColor(Role::ShadedExplanation);
  Write(" taglines in ");
  TextColor(kWhite);
  Write(name);
}

// The counting pass; blank lines count too.
int64_t CountLines(platform::TextFile& file, const std::string& name) {
  HideCursor();
  WriteLn();
  int column = WhereX();
  int row = WhereY();
  platform::EndRunOnIOError(name, platform::kOpOpen, file.Reset());
  int64_t count = 0;
  while (!file.Eof()) {
    file.ReadLine();
    if (platform::PendingIOResult() != 0) platform::EndRunOnIOError(name, platform::kOpRead, platform::IOResult());
    ShowLineCount(++count, name, column, row);
  }
  return count;
}

bool RefusedForSpace(int64_t needed) {
  int64_t available = FreeDiskSpace();
  if (available >= needed) return false;
  TextColor(Role::Message);
  WriteLn();
  WriteLn();
  Write("Not enough disk space available on the current drive.");
  WriteLn();
  WriteLn();
  TextColor(Role::ShadedExplanation);
  Write("Disk space available: ");
  TextColor(Role::Value);
  WriteNumber(available);
  WriteLn();
  TextColor(Role::ShadedExplanation);
  Write("   Disk space needed: ");
  TextColor(Role::Value);
  WriteNumber(needed);
  WriteLn();
  PressAKey();
  return true;
}

// A failed read or write stops the import and takes the database back to
// the records it had, so that no part of a record is left at its end.
[[noreturn]] void FailImport(int32_t firstNewRecord, const std::string& fileName, const char* operation) {
  database::DatabaseState& db = database::State();
  int code = platform::IOResult();
  db.DatabaseFile.Seek(firstNewRecord);
  db.DatabaseFile.Truncate();
  platform::IOResult();
  database::CountRecords();
  platform::ReportIOError(fileName, operation, code);
}

void AppendLine(const std::string& line) {
  database::DatabaseState& db = database::State();
  database::SetRecordText(db.RecordBuffer, line);
  db.RecordBuffer.Deleted = 0;
  database::WriteNextRecordUntested();
}

void ImportLines(platform::TextFile& file, const std::string& name, int64_t count) {
  database::DatabaseState& db = database::State();
  const int32_t firstNewRecord = db.RecordCount;
  platform::EndRunOnIOError(name, platform::kOpOpen, file.Reset());
  WriteLn();
  TextColor(Role::ProgressLabel);
  Write("Importing taglines:");
  int column = WhereX();
  int row = WhereY();
  int64_t lineNumber = 0;
  while (!file.Eof()) {
    std::string line = file.ReadLine(database::kMaxTextLength);
    if (platform::PendingIOResult() != 0) FailImport(firstNewRecord, name, platform::kOpRead);
    ShowProgress(++lineNumber, count, column, row);
    if (!RightTrim(line).empty()) AppendLine(line);
    if (platform::PendingIOResult() != 0) FailImport(firstNewRecord, db.DatabaseFileName, platform::kOpWrite);
  }
}

}  // namespace

void ImportTextFile() {
  database::DatabaseState& db = database::State();
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpRead,
                          db.DatabaseFile.Seek(database::CountRecords()));
  db.RecordBuffer.Deleted = 0;
  std::string name;
  if (!AskImportName(name)) return;
  // Held from here: the new records go after whatever other runs added.
  database::DatabaseUse use(database::Use::Change);
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpRead,
                          db.DatabaseFile.Seek(database::CountRecords()));
  platform::TextFile file;
  file.Assign(name);
  file.ReadAsOutsideText();  // UTF-8 lines become code page 437 taglines
  int64_t count = CountLines(file, name);
  if (RefusedForSpace(count * database::kRecordSize)) {
    platform::EndRunOnIOError(name, platform::kOpClose, file.Close());
    return;
  }
  ImportLines(file, name, count);
  platform::EndRunOnIOError(name, platform::kOpClose, file.Close());
}

}  // namespace maintenance
