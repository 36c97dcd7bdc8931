// The record window: fifteen lines of the database from WindowTop, and the
// cursor arithmetic over it.
#pragma once

#include <cstdint>
#include <string>

namespace manager {

// Refills and redraws the window from WindowTop.
void FillWindow();
// Positions WindowTop and CursorRow so that tagline number taglineNumber
// (from 1) is under the cursor; the caller then calls FillWindow.
void ShowRecordAt(int64_t taglineNumber);
// The record under the cursor: WindowTop + CursorRow - 1.
int64_t CurrentRecord();
// The cursor line's text as shown (a state marker for a damaged or deleted
// record); empty when the cursor stands on no filled line.
std::string CursorLineText();
// One record down: scrolls at line 15, stays on the last record.
void CursorStep();

}  // namespace manager
