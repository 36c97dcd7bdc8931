// The record window: fifteen lines of the database from WindowTop, read by
// one seek and a run of reads, with markers in place of damaged or deleted
// texts; and the cursor arithmetic over it.
#include "manager/window.h"

#include <algorithm>

#include "console/console.h"
#include "console/screen.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "manager/browser_state.h"
#include "platform/io_result.h"

namespace manager {

namespace {

constexpr int kWindowColumn = 3;
constexpr int kFirstWindowRow = 3;
constexpr int kLineWidth = 73;

}  // namespace

int64_t CurrentRecord() {
  const BrowserState& b = State();
  return static_cast<int64_t>(b.WindowTop) + b.CursorRow - 1;
}

std::string CursorLineText() {
  const BrowserState& b = State();
  if (b.CursorRow < 1 || b.CursorRow > b.WindowLineCount) return {};
  return b.WindowLines[b.CursorRow - 1];
}

// A read that fails leaves the record buffer as it was; such a line is not
// shown, and the failure is reported by the next tested operation.
void FillWindow() {
  BrowserState& b = State();
  database::DatabaseState& db = database::State();
  b.WindowLineCount = 0;
  console::TextColor(console::kCyan);
  database::SeekRecord(b.WindowTop);
  while (b.WindowLineCount < kWindowLines && !db.DatabaseFile.Eof()) {
    database::ReadNextRecord();
    if (platform::PendingIOResult() != 0) break;
    b.WindowLines[b.WindowLineCount++] = database::ShownText(db.RecordBuffer);
  }
  static const std::string kBlankLine(kLineWidth, ' ');
  for (int i = 0; i < b.WindowLineCount; ++i) {
    console::GotoXY(kWindowColumn, kFirstWindowRow + i);
    console::Write(kBlankLine);
    console::GotoXY(kWindowColumn, kFirstWindowRow + i);
    console::Write(b.WindowLines[i]);
  }
}

void ShowRecordAt(int64_t taglineNumber) {
  BrowserState& b = State();
  int64_t top = taglineNumber - kWindowLines;
  if (top < 0) {
    b.WindowTop = 0;
    b.CursorRow = static_cast<int>(std::clamp<int64_t>(taglineNumber, 1, kWindowLines));
  } else {
    b.WindowTop = static_cast<int32_t>(top);
    b.CursorRow = kWindowLines;
  }
}

void CursorStep() {
  BrowserState& b = State();
  const int64_t count = database::State().RecordCount;
  const int64_t current = CurrentRecord();
  if (count == 0) return;
  ++b.CursorRow;
  if (b.CursorRow == kWindowLines + 1) {
    b.CursorRow = kWindowLines;
    if (current + 2 <= count) ++b.WindowTop;
    FillWindow();
  }
  if (current + 1 > count) {
    --b.CursorRow;
    FillWindow();
  }
  if (b.WindowTop + b.CursorRow > count) --b.CursorRow;
  // Only a file cut short by another program puts the window past the end.
  b.CursorRow = std::max(b.CursorRow, 1);
}

}  // namespace manager
