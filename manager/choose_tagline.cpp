// Enter and Escape, the two ways out of the browser.
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "manager/browser.h"
#include "manager/commands.h"
#include "manager/dialog.h"
#include "platform/error_report.h"
#include "platform/io_result.h"

namespace manager {

namespace {

constexpr int kNoticeRow = 23;

void ShowNotChoosable() {
  console::GotoXY(1, kNoticeRow);
  console::TextColor(console::Role::Heading);
  console::Write("The selected tagline is deleted or corrupted.  Select another.  Press a key...");
  WaitForKeyAt(console::WhereX(), console::WhereY());
  console::GotoXY(1, kNoticeRow);
  console::ClrEol();
}

}  // namespace

// The record is read again, so that a tagline changed on the disk since the
// window was filled is not chosen by the text the window still shows; a read
// that fails is reported rather than choosing from a stale buffer.
bool ChooseCurrentTagline() {
  database::DatabaseState& db = database::State();
  if (db.RecordCount == 0) return false;
  database::ReadRecord(CurrentRecord());
  platform::ReportIOError(db.DatabaseFileName, platform::kOpRead, platform::IOResult());
  BrowserState& b = State();
  b.ChosenTagline = CursorLineText();
  const database::TaglineRecord& record = db.RecordBuffer;
  if (database::TaglineChecksum(b.ChosenTagline) != record.Checksum || record.Deleted != 0 ||
      !database::IsUsable(record)) {
    ShowNotChoosable();
    return false;
  }
  b.TaglineChosen = true;
  return true;
}

void WriteAbortBullet() {
  console::GotoXY(1, console::kRows);
  console::WriteBullet("ESC pressed!  Lorvane aborted!", console::Role::Bullet,
                       console::Role::Notice);
  console::WriteLn();
}

}  // namespace manager
