// X: every usable tagline that contains the keyword is copied, or moved, into
// another tagline database. Moved taglines stay in the source as deleted
// records until a purge removes them.
#include "manager/export_found.h"

#include <string>

#include "config/configuration.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "console/effects.h"
#include "console/screen.h"
#include "console/text.h"
#include "database/database.h"
#include "database/database_use.h"
#include "database/tagline_record.h"
#include "manager/browser_state.h"
#include "manager/dialog.h"
#include "manager/export_file.h"
#include "manager/keyword_dialog.h"
#include "manager/match.h"
#include "manager/window.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/file_lock.h"
#include "platform/io_result.h"

namespace manager {

namespace {

constexpr int kNameRow = 11;
constexpr int kCountRow = 10;
constexpr int kProgressRow = 8;
constexpr size_t kProposedStemLength = 8;
// The message after the name is 25 characters long: 48 + 25 = 73, which from column 2 ends at
// column 74, inside the 76-wide box.
constexpr size_t kShownNameLength = 48;

// first is the browser before any dialog and is restored at the end; second is the screen with the
// keyword typed, to which AskToMove returns.
struct ExportScreens {
  console::ScreenBuffer first;
  console::ScreenBuffer second;
};

// False after Escape or with an empty name.
bool AskExportName(std::string& name) {
  console::GotoXY(2, kNameRow);
  WritePromptLine("Enter filename to export found taglines to");
  console::GotoXY(2, kNameRow + 1);
  console::TextColor(console::Role::Value);
  name = ProposedExportName(State().SearchText);
  console::EditOptions options;
  options.maxLength = 72;
  options.upperCase = true;
  // EditLine returns true when it was left with Escape, hence the negation.
  return !console::EditLine(name, options) && !name.empty();
}

// Asks in a fresh box over the keyword screen, then draws the box empty again so that the count
// and the progress bar do not land on the question. Any answer other than the first choice means
// copying.
bool AskToMove(const ExportScreens& screens) {
  console::RestoreScreen(screens.second);
  OpenDialogBox(kKeywordBoxRow, kKeywordBoxHeight);
  console::GotoXY(2, kCountRow);
  console::TextColor(console::Role::Prompt);
  console::Write("Taglines should be: ");
  console::Choice answer = console::ChooseTwo("Moved", "Copied", config::Config().SpotlightSpeed,
                                              console::Choice::First);
  console::RestoreScreen(screens.second);
  OpenDialogBox(kKeywordBoxRow, kKeywordBoxHeight);
  return answer == console::Choice::First;
}

void WriteCount(int64_t count, bool moving) {
  console::GotoXY(2, kCountRow);
  console::TextColor(console::Role::Value);
  console::WriteNumber(count);
  console::TextColor(console::Role::Notice);
  console::Write(" taglines ");
  console::WriteLn(moving ? "moved." : "copied.");
}

// A copy written to the export file is tested before its source is marked
// deleted, so that a failed write never loses the tagline.
void ExportRecord(int64_t r, ExportFile& out, bool moving) {
  database::DatabaseState& db = database::State();
  // Encoded before Deleted is set below, so the copy in the export file stays a live record.
  database::RecordBytes bytes = database::EncodeRecord(db.RecordBuffer);
  out.file.Write(bytes.data());
  platform::EndRunOnIOError(out.name, platform::kOpWrite, platform::IOResult());
  if (!moving) return;
  // Reading record r left the file at r + 1, so the mark needs a seek back; writing it moves on to
  // r + 1 again, where the loop in ExportMatches reads next.
  database::SeekRecord(r);
  db.RecordBuffer.Deleted = 1;
  database::WriteNextRecord();
}

// Goes through the source once, in file order, from record 0. A key press stops it between two
// records, and what has been exported by then stays exported, or moved.
void ExportMatches(ExportFile& out, bool moving) {
  database::DatabaseState& db = database::State();
  const std::string& keyword = State().SearchText;
  int64_t exported = 0;
  WriteCount(exported, moving);
  console::HideCursor();
  database::SeekRecord(0);
  WriteProgressLabel("Exporting: ", kProgressRow);
  // The bar's place is kept because WriteCount moves the cursor to another row during the loop.
  const int column = console::WhereX(), row = console::WhereY();
  for (int64_t r = 0; r < db.RecordCount && !db.DatabaseFile.Eof() && !console::KeyPressed(); ++r) {
    console::ShowProgress(r, db.RecordCount, column, row);
    database::ReadNextRecord();
    if (platform::PendingIOResult() != 0) return;  // reported by the close
    if (MatchPosition(db.RecordBuffer, keyword) == 0) continue;
    WriteCount(++exported, moving);
    ExportRecord(r, out, moving);
  }
}

// The database exported into is held too, and the copies go after whatever
// another run added to it; the database in use is held already.
void HoldExportFile(ExportFile& out, platform::FileLock& lock) {
  if (database::IsDatabaseInUse(out.file)) return;
  int code = lock.Lock(out.file.HostName(), platform::LockKind::Exclusive, out.name);
  if (code == platform::kDosLockViolation) platform::GiveUpWaiting(out.name);
  // OpenExportFile went to the end before the lock was held. If the file had 10 records then and
  // another run has added 3, writing must start at record 13, or it would overwrite those three.
  platform::EndRunOnIOError(out.name, platform::kOpOpen, out.file.Seek(out.file.FileSize()));
}

}  // namespace

std::string ProposedExportName(const std::string& keyword) {
  // "CATS AND DOGS" gives "CATS AND.TLN" here and "CATS_AND.TLN" after the loop; substr takes a
  // shorter keyword whole.
  std::string name = keyword.substr(0, kProposedStemLength) + ".TLN";
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

void ExportFoundTaglines() {
  ExportScreens screens;
  // AskSearchText saves both screens even when it returns false, so screens.first is ready for the
  // notice.
  if (!AskSearchText("Enter keyword to search for", screens.first, screens.second)) {
    ShowTimedNotice("Export aborted!", screens.first);
    return;
  }
  std::string name;
  if (!AskExportName(name)) {
    console::RestoreScreen(screens.first);
    FillWindow();
    return;
  }
  // Done before the check, so that the name tested is the very one that is opened later.
  console::EnsureDot(name);
  if (!console::IsValidFileName(name)) {
    ShowTimedNotice(name.substr(0, kShownNameLength) + " is an invalid file name!", screens.first);
    return;
  }
  bool moving = AskToMove(screens);
  ExportFile out;
  // Declared here and not in HoldExportFile, so that the lock object lives on until the matches
  // are written and the file is closed.
  platform::FileLock target;
  if (OpenExportFile(name, out)) {
    HoldExportFile(out, target);
    ExportMatches(out, moving);
    platform::EndRunOnIOError(out.name, platform::kOpClose, out.file.Close());
  } else {
    ShowNotATaglineFile(out, screens.first);
  }
  // Drops the key that may have stopped the export, which the browser would otherwise take as a
  // command.
  console::FlushKeys();
  console::RestoreScreen(screens.first);
  FillWindow();
}

}  // namespace manager
