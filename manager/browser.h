// The tagline browser: the full-screen manager of the database in use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace manager {

inline constexpr int kWindowLines = 15;

struct BrowserState {
  int32_t WindowTop = 0;  // record shown on window line 1, never negative
  int CursorRow = 1;      // 1..15
  std::array<std::string, kWindowLines> WindowLines;
  int WindowLineCount = 0;
  std::string SearchText;
  bool StopFlag = false;
};

BrowserState& State();

enum class BrowserResult { Chosen, Escaped };

// What the browser hands back: how it ended and, after Enter, the tagline.
struct BrowserChoice {
  BrowserResult Result = BrowserResult::Escaped;
  std::string ChosenTagline;  // the text of the record chosen, as the window showed it
  bool TaglineChosen() const { return Result == BrowserResult::Chosen; }
};

// Runs on the open database until Enter on a usable record (Chosen, with
// its text) or Escape (Escaped: "ESC pressed!  Lorvane aborted!" has been
// written at row 25; the caller closes the message file or writes the empty
// export file, closes the database and ends the run).
BrowserChoice TaglineBrowser();

// Shared by the manager's dialogs.
void DrawFrameBox(int width, int height);
void FillWindow();
void ShowTaglineCounter(int rightEdge, int row, int64_t current, int64_t count);
void ShowSlotBar(int slot);
void ShowRecordAt(int64_t taglineNumber);
void DrawManagerScreen();
void WriteMenuItem(char hotKey, int bracketColour, int hotKeyColour, int captionColour,
                   const std::string& caption, bool lineBreak);

// The record under the cursor: WindowTop + CursorRow - 1.
int64_t CurrentRecord();
// The cursor line's text as shown (a state marker for a damaged or deleted
// record); empty when the cursor stands on no filled line.
std::string CursorLineText();
// One record down: scrolls at line 15, stays on the last record.
void CursorStep();
// The database's host path on the main frame's top border.
void ShowDatabaseName();

}  // namespace manager
