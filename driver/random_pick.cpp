// The random pick draws records until it meets a usable one. Every draw is
// announced, and a damaged record drawn is reported (a corrupted one is
// marked deleted on the way), so the user learns what the database holds.
#include "driver/random_pick.h"

#include <cstdint>
#include <optional>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/writers.h"
#include "database/database.h"
#include "database/database_use.h"
#include "driver/notices.h"
#include "driver/random_pick_test_seam.h"
#include "driver/selection.h"
#include "manager/browser.h"
#include "platform/error_report.h"
#include "platform/io_result.h"
#include "platform/random.h"

namespace driver {

namespace {

void (*reseedForDraw)() = platform::SeedRandomFromClock;

void WriteInColour(console::Role role, const std::string& text) {
  console::TextColor(role);
  console::Write(text);
}

void WriteDrawHeader(int32_t recordCount, const std::string& name) {
  console::WriteLn();
  console::WriteBullet("There are ", console::Role::Bullet, console::Role::ShadedNotice);
  WriteInColour(console::Role::Value, std::to_string(recordCount));
  WriteInColour(console::Role::ShadedNotice, " taglines in ");
  WriteInColour(console::Role::Value, name);
  console::WriteLn();
}

void WriteDrawnNumber(int64_t taglineNumber) {
  console::WriteBullet("Using tagline number ", console::Role::Bullet, console::Role::ShadedNotice);
  WriteInColour(console::Role::Value, std::to_string(taglineNumber));
  console::WriteLn();
}

void ReportDeleted(int64_t n) {
  console::TextColor(console::Role::Message);
  console::WriteLn();
  console::WriteLn("Tagline number " + std::to_string(n + 1) + " is marked to be deleted.");
  console::WriteLn("Please go into the maintenance menu of Lorvane and have Lorvane remove");
  console::WriteLn("deleted taglines.");
  console::WriteLn();
  PressAKey();
}

void ReportCorrupted(int64_t n) {
  console::TextColor(console::Role::Message);
  console::WriteLn();
  console::WriteLn("Tagline number " + std::to_string(n + 1) +
                   " has been tampered with or is corrupted.");
  console::WriteLn("This tagline has been marked to be deleted.  Please go into the maintenance");
  console::WriteLn("menu of Lorvane and chose remove deleted taglines.");
  console::WriteLn();
  // Marked only while the record is still the one drawn.
  {
    database::DatabaseUse use(database::Use::Change);
    if (!use.ChangedElsewhere()) {
      database::State().RecordBuffer.Deleted = 1;
      database::WriteRecord(n);
    }
  }
  PressAKey();
}

// The draw and its read under a shared lock, so that the record comes from
// the database as it is now; the lock is not held while a notice waits.
int64_t DrawRecord() {
  database::DatabaseState& db = database::State();
  database::DatabaseUse use(database::Use::Read);
  WriteDrawHeader(db.RecordCount, db.DatabaseFileName);
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpOpen,
                          db.DatabaseFile.Reset(database::kRecordSize));
  reseedForDraw();
  int64_t n = platform::RandomBelow(static_cast<uint32_t>(db.RecordCount));
  WriteDrawnNumber(n + 1);
  database::ReadRecord(n);
  return n;
}

// One draw: the text of the record drawn when it is usable.
std::optional<std::string> DrawOnce() {
  database::DatabaseState& db = database::State();
  int64_t n = DrawRecord();
  std::string chosenTagline = db.RecordBuffer.Text;
  database::RecordState state = database::StateOf(db.RecordBuffer);
  bool deleted = state == database::RecordState::Deleted ||
                 state == database::RecordState::CorruptedAndDeleted;
  bool corrupted = state == database::RecordState::Corrupted ||
                   state == database::RecordState::CorruptedAndDeleted;
  if (deleted) ReportDeleted(n);
  if (corrupted) ReportCorrupted(n);
  const bool taglineChosen = !deleted && !corrupted;
  if (!taglineChosen) return std::nullopt;
  return chosenTagline;
}

// Walks the database once. A read that fails counts as a usable record: the
// next draw's open reports the failure.
bool AnyUsableRecord() {
  database::DatabaseUse use(database::Use::Read);
  database::DatabaseState& db = database::State();
  database::SeekRecord(0);
  for (int32_t n = 0; n < db.RecordCount; ++n) {
    database::ReadNextRecord();
    if (platform::PendingIOResult() != 0) return true;
    if (database::IsUsable(db.RecordBuffer)) return true;
  }
  return false;
}

[[noreturn]] void ReportNoUsableRecord() {
  const std::string& name = database::State().DatabaseFileName;
  console::WriteLn();
  console::WriteBullet("There are no usable taglines in ", name + ".", console::Role::Bullet,
                       console::Role::ShadedNotice);
  console::WriteLn();
  AbortTaggingRun();
}

}  // namespace

void SetReseedForTest(void (*reseed)()) {
  reseedForDraw = reseed != nullptr ? reseed : platform::SeedRandomFromClock;
}

// Drawing again and again from a database without a usable record would
// never end; after the first damaged draw the database is walked once to
// make sure there is something to find.
std::string RandomPick() {
  if (database::State().RecordCount <= 0) ReportNoUsableRecord();
  bool checked = false;
  for (;;) {
    if (std::optional<std::string> chosenTagline = DrawOnce()) return *chosenTagline;
    if (!checked && !AnyUsableRecord()) ReportNoUsableRecord();
    checked = true;
  }
}

}  // namespace driver
