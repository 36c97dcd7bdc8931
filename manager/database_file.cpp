#include "manager/database_file.h"

#include "console/console.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "manager/browser.h"
#include "platform/error_report.h"
#include "platform/file_ops.h"
#include "platform/record_file.h"

namespace manager {

void ReopenDatabase(const std::string& operation) {
  database::DatabaseState& db = database::State();
  db.DatabaseFile.Assign(db.DatabaseFileName);
  platform::ReportIOError(db.DatabaseFileName, operation,
                          db.DatabaseFile.Reset(database::kRecordSize));
}

void CloseDatabase() {
  database::DatabaseState& db = database::State();
  platform::ReportIOError(db.DatabaseFileName, platform::kOpClose, db.DatabaseFile.Close());
}

// The format test reads record 0 and would end the run on a file without
// one; a purge of every record leaves just such a file behind.
void CheckFormatUnlessEmpty() {
  if (platform::FileSizeInBytes(database::State().DatabaseFileName) == 0) {
    database::CountRecords();
    return;
  }
  database::CheckDatabaseFormat();
}

void ResetWindow() {
  BrowserState& b = State();
  b.WindowTop = 0;
  b.CursorRow = 1;
  database::CountRecords();
}

void ReopenAndRedraw() {
  ReopenDatabase(platform::kOpRead);
  console::HideCursor();
  ResetWindow();
  CheckFormatUnlessEmpty();
  console::ClrScr();
  DrawManagerScreen();
  FillWindow();
}

}  // namespace manager
