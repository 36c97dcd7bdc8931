// Removing deleted and damaged taglines: every usable record is copied to a
// new file beside the database, which then takes the database's place.
#include <cstdint>

#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "console/text.h"
#include "database/database.h"
#include "database/database_use.h"
#include "maintenance/database_files.h"
#include "maintenance/disk_space.h"
#include "maintenance/maintenance.h"
#include "maintenance/stored_records.h"
#include "platform/error_report.h"
#include "platform/io_result.h"

namespace maintenance {

namespace {

using namespace console;

constexpr const char* kPurgeFileName = "$$TEMP$$.TLN";
// The count includes deleted and damaged records: 2 are refused, 3 pass even if none is usable.
constexpr int kFewestRecords = 3;

void WriteBytes(const std::string& label, Role labelRole, int64_t bytes) {
  TextColor(labelRole);
  Write(label);
  TextColor(Role::Value);
  Write(WithCommas(bytes));
  TextColor(kWhite);
  Write(" bytes");
}

bool RefusedForTooFew(int32_t records) {
  if (records >= kFewestRecords) return false;
  TextColor(Role::Message);
  WriteLn();
  Write("You must have more than 2 taglines to do this operation.");
  WriteLn();
  PressAKey();
  return true;
}

// Runs before the replacement is created, so a refusal has nothing to undo. Exactly enough space
// passes.
bool RefusedForSpace(int64_t needed) {
  int64_t available = FreeDiskSpace();
  if (available >= needed) return false;
  TextColor(Role::Message);
  WriteLn();
  Write("Not enough disk space available on the current drive.");
  WriteLn();
  WriteLn();
  WriteBytes("Disk space available: ", Role::ShadedExplanation, available);
  WriteLn();
  WriteBytes("   Disk space needed: ", Role::ShadedExplanation, needed);
  WriteLn();
  PressAKey();
  return true;
}

// The sizes come from the counts, not from the files, so they can be shown before the replacement
// is in place. Called with progress row 19, it writes on rows 24 and 25, below the counts on 21
// and 22.
void ShowSizes(int32_t records, int32_t dropped, int progressRow) {
  GotoXY(1, progressRow + 5);
  WriteBytes("Initial tagline file size: ", Role::Explanation,
             int64_t{records} * database::kRecordSize);
  WriteLn();
  WriteBytes("Current tagline file size: ", Role::Explanation,
             int64_t{records - dropped} * database::kRecordSize);
  WriteLn();
  WriteLn();
}

// Copies the usable records of the database to the replacement; returns how
// many were left out.
int32_t CopyUsableRecords(platform::RecordFile& replacement, int32_t records, int column, int row) {
  RecordBlockWriter kept(replacement, Checkpoint::PurgeBlockWritten);
  int32_t dropped = 0;
  database::DatabaseState& db = database::State();
  bool readFailed = ForEachStoredRecord(db.DatabaseFile, records, [&](const uint8_t* record, int64_t i) {
    if (StoredUsable(record)) {
      kept.Add(record);
    } else {
      ShowPurgeCounts(records, ++dropped, row);
    }
    // i starts at 0: with 5 records the last call is 4 of 4. The minimum of 3 records keeps the
    // total above zero.
    ShowProgress(i, records - 1, column, row);
  });
  // After a failed read the replacement is incomplete, so it is discarded and does not take the
  // database's place.
  if (readFailed) {
    ReportFailure(db.DatabaseFileName, platform::kOpRead, platform::IOResult(),
                  [&] { DiscardReplacement(replacement); });
  }
  kept.Flush();
  return dropped;
}

}  // namespace

void ShowPurgeCounts(int32_t records, int32_t dropped, int progressRow) {
  GotoXY(1, progressRow + 2);
  TextColor(Role::Explanation);
  Write("  Total number of taglines: ");
  TextColor(Role::Value);
  WriteNumber(records);
  WriteLn();
  TextColor(Role::Explanation);
  Write("Number of taglines deleted: ");
  TextColor(Role::Value);
  WriteNumber(dropped);
}

void PurgeDeleted(bool pauseAtEnd) {
  // Taken before counting and held until the return, so that the count, the copy and the
  // replacement concern the same records. RemoveDuplicates calls this with a use of its own
  // already held.
  database::DatabaseUse use(database::Use::Change);
  database::DatabaseState& db = database::State();
  int32_t records = database::CountRecords();
  if (RefusedForTooFew(records)) return;
  // Asks for room for every record, because the number left out is known only after the copy.
  // Widening before the multiplication keeps a large count from overflowing 32 bits.
  if (RefusedForSpace(int64_t{records} * database::kRecordSize)) return;
  platform::RecordFile replacement;
  CreateReplacement(replacement, kPurgeFileName, platform::kOpCreate, nullptr);
  ReportFailure(db.DatabaseFileName, platform::kOpRead, db.DatabaseFile.Seek(0),
                [&] { DiscardReplacement(replacement); });
  WriteLn();
  WriteLn();
  TextColor(Role::ProgressLabel);
  Write("Removing deleted taglines: ");
  int column = WhereX();
  int row = WhereY();
  HideCursor();
  // Shows the zero at once; the copy redraws the counts only when it drops a record.
  ShowPurgeCounts(records, 0, row);
  int32_t dropped = CopyUsableRecords(replacement, records, column, row);
  ShowSizes(records, dropped, row);
  ReplaceDatabaseWith(replacement, platform::kOpClose, nullptr);
  // Concerns a finished purge only; both refusals wait for a key whatever pauseAtEnd says.
  if (pauseAtEnd) PressAKey();
}

}  // namespace maintenance
