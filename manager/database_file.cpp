/*
 * Puts the browser onto a database file at its first record, through the shared DatabaseState and
 * BrowserState. ReopenAndRedraw opens the file before it counts and checks the records, and fills
 * the window last, since ClrScr would wipe the lines.
 */
#include "manager/database_file.h"

#include "console/console.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "manager/browser_state.h"
#include "manager/manager_screen.h"
#include "manager/window.h"
#include "platform/error_report.h"
#include "platform/record_file.h"

namespace manager {

void ReopenDatabase(const std::string& operation) {
  database::DatabaseState& db = database::State();
  db.DatabaseFile.Assign(db.DatabaseFileName);
  platform::EndRunOnIOError(db.DatabaseFileName, operation,
                          db.DatabaseFile.Reset(database::kRecordSize));
}

void CloseDatabase() {
  database::DatabaseState& db = database::State();
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpClose, db.DatabaseFile.Close());
}

void ResetWindow() {
  BrowserState& b = State();
  // WindowTop counts from 0 but CursorRow from 1, so this pair is tagline 1.
  b.WindowTop = 0;
  b.CursorRow = 1;
  database::CountRecords();
}

void ReopenAndRedraw() {
  ReopenDatabase(platform::kOpRead);
  console::HideCursor();
  ResetWindow();
  database::CheckDatabaseFormat();
  console::ClrScr();
  DrawManagerScreen();
  FillWindow();
}

}  // namespace manager
