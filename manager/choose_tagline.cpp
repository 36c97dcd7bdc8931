// Enter and Escape, the two ways out of the browser.
#include "console/colours.h"
#include "manager/choose_tagline.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "manager/dialog.h"
#include "manager/window.h"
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
std::optional<std::string> ChooseCurrentTagline() {
  database::DatabaseState& db = database::State();
  if (db.RecordCount == 0) return std::nullopt;
  database::ReadRecord(CurrentRecord());
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpRead, platform::IOResult());
  std::string chosenTagline = CursorLineText();
  const database::TaglineRecord& record = db.RecordBuffer;
  if (database::TaglineChecksum(chosenTagline) != record.Checksum || record.Deleted != 0 ||
      !database::IsUsable(record)) {
    ShowNotChoosable();
    return std::nullopt;
  }
  return chosenTagline;
}

void WriteAbortBullet() {
  console::GotoXY(1, console::kRows);
  console::WriteBullet("ESC pressed!  Lorvane aborted!", console::Role::Bullet,
                       console::Role::Notice);
  console::WriteLn();
}

}  // namespace manager
