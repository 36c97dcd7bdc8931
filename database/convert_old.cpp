// Rewriting an old-format database in place in the current format.
//
// Record 0 is converted last, and a record that already carries the current
// format byte is left alone. A conversion cut short (a failed write, a killed
// run) therefore leaves record 0 in the old format, so the next open runs the
// conversion again and it finishes the records that were not done, instead of
// leaving them scrambled for good.
#include <algorithm>

#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "database/database.h"
#include "platform/error_report.h"
#include "platform/io_result.h"

namespace database {

namespace {

// The conversion loop does not test its seeks: a failure stays pending and
// the next tested operation reports it, like a failed read.
void SeekUntested(int64_t n) {
  int code = State().DatabaseFile.Seek(n);
  if (code != 0) platform::SetIOResult(code);
}

void ConvertRecord(int64_t n) {
  DatabaseState& db = State();
  SeekUntested(n);
  ReadNextRecord();
  if (platform::PendingIOResult() != 0 || db.RecordBuffer.Version == kCurrentVersion) return;
  SeekUntested(n);
  std::string plain = UnscrambleOldText(db.RecordBuffer.Text);
  db.RecordBuffer.Text = plain;  // the length byte stays as stored
  WriteNextRecord();  // writes Version 2; Checksum and Deleted stay as stored
}

// Progress of record i out of the last record number. Redraws only when the
// shown hundredths of a percent change, so a large file costs one drawing per
// step of the display, not one per record. A file of one record has no range
// to divide by; it shows 1 of 1 once its record is done.
class ProgressDisplay {
 public:
  ProgressDisplay(int64_t lastRecord, int column, int row)
      : total_(std::max<int64_t>(lastRecord, 1)),
        offset_(lastRecord < 1 ? 1 : 0),
        column_(column),
        row_(row) {}
  void Show(int64_t done) {
    done = std::min(done + offset_, total_);
    int64_t step = done * 10000 / total_;
    if (step == shownStep_) return;
    shownStep_ = step;
    console::ShowProgress(done, total_, column_, row_);
  }

 private:
  int64_t total_;
  int64_t offset_;
  int column_;
  int row_;
  int64_t shownStep_ = -1;
};

}  // namespace

std::string UnscrambleOldText(const std::string& text) {
  std::string plain = text;
  for (size_t k = 1; k <= plain.size(); ++k)
    plain[k - 1] = static_cast<char>(static_cast<uint8_t>(plain[k - 1]) ^ static_cast<uint8_t>(k));
  return plain;
}

void ConvertOldDatabase() {
  console::HideCursor();
  DatabaseState& db = State();
  const int64_t recordTotal = db.RecordCount;
  const int64_t lastRecord = recordTotal - 1;  // the loop's own bound
  console::TextColor(console::Role::Label);
  console::WriteLn();
  console::Write("Converting Tagline file to new format: ");
  ProgressDisplay progress(lastRecord, console::WhereX(), console::WhereY());
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpRead,
                          db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite));
  for (int64_t done = 0; done < recordTotal && platform::PendingIOResult() == 0; ++done) {
    ConvertRecord(done == lastRecord ? 0 : done + 1);
    progress.Show(done);
  }
  SeekUntested(recordTotal);
  console::WriteLn();
  console::ShowCursor();
}

}  // namespace database
