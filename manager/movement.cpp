// The movement keys of the browser. Every key refills the window through
// FillWindow, which reads the fifteen records shown and no others. On an
// empty database there is nothing to move over and the keys do nothing.
#include "manager/movement.h"

#include <algorithm>

#include "database/database.h"
#include "manager/browser_state.h"
#include "manager/window.h"

namespace manager {

namespace {

int64_t RecordCount() { return database::State().RecordCount; }

}  // namespace

void MoveHome() {
  if (RecordCount() == 0) return;
  BrowserState& b = State();
  b.WindowTop = 0;
  b.CursorRow = 1;
  FillWindow();
}

void MoveEnd() {
  const int64_t count = RecordCount();
  if (count == 0) return;
  ShowRecordAt(count);
  FillWindow();
}

void MoveUp() {
  if (RecordCount() == 0) return;
  BrowserState& b = State();
  if (--b.CursorRow > 0) return;
  b.CursorRow = 1;
  if (b.WindowTop != 0) --b.WindowTop;
  FillWindow();
}

void PageUp() {
  if (RecordCount() == 0) return;
  BrowserState& b = State();
  if (b.WindowTop >= kWindowLines + 1) {
    b.WindowTop -= kWindowLines;
  } else {
    b.CursorRow = b.WindowTop == 0 ? 1 : b.WindowTop;
    b.WindowTop = 0;
  }
  FillWindow();
}

// A page that would reach past the end shows the last page with the cursor
// on the last record; otherwise the cursor keeps its row.
void PageDown() {
  const int64_t count = RecordCount();
  if (count == 0) return;
  BrowserState& b = State();
  int64_t top = static_cast<int64_t>(b.WindowTop) + kWindowLines;
  if (top >= count - 16) b.CursorRow = kWindowLines;
  if (top >= count - kWindowLines) top = count - kWindowLines;
  if (top + kWindowLines >= count) {
    top = std::max<int64_t>(count - kWindowLines, 0);
    b.CursorRow = static_cast<int>(std::min<int64_t>(count, kWindowLines));
  }
  b.WindowTop = static_cast<int32_t>(top);
  FillWindow();
}

}  // namespace manager
