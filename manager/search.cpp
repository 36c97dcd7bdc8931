// S: a search of the database for the search text, from the first record or
// from the one under the cursor. Each hit is shown under the cursor with the
// match highlighted, and the user decides whether to go on. A key pressed
// while the search runs stops it.
#include "manager/search.h"

#include <string>

#include "config/configuration.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "database/database.h"
#include "database/database_use.h"
#include "manager/browser_state.h"
#include "manager/counter.h"
#include "manager/dialog.h"
#include "manager/keyword_dialog.h"
#include "manager/match.h"
#include "manager/window.h"
#include "platform/io_result.h"

namespace manager {

namespace {

constexpr int kQuestionRow = 11;
constexpr int kContinueBoxRow = 22;

struct SearchScreens {
  console::ScreenBuffer first;   // the browser as it was
  console::ScreenBuffer second;  // with the search dialog over it
};

int64_t AskStartRecord(const SearchScreens& screens) {
  console::GotoXY(2, kQuestionRow);
  console::TextColor(console::Role::Prompt);
  console::Write("Search from: ");
  console::Choice answer = console::ChooseTwo("Beginning", "Current Position",
                                              config::Config().SpotlightSpeed,
                                              console::Choice::First);
  console::HideCursor();
  console::RestoreScreen(screens.second);
  return answer == console::Choice::Second ? CurrentRecord() : 0;
}

void HighlightMatch(int position) {
  const std::string line = CursorLineText();
  const size_t length = State().SearchText.size();
  if (position < 1 || static_cast<size_t>(position) > line.size()) return;
  console::GotoXY(position + 2, State().CursorRow + 2);
  console::TextColor(console::kWhite);
  console::TextBackground(console::kRed);
  console::Write(line.substr(position - 1, length));
  console::TextBackground(console::kBlack);
}

bool AskToContinue() {
  OpenDialogBox(kContinueBoxRow, 3);
  console::GotoXY(2, kContinueBoxRow + 1);
  console::TextColor(console::Role::Prompt);
  console::Write("Continue search: ");
  console::Choice answer =
      console::ChooseTwo("Yes", "No", config::Config().SpotlightSpeed, console::Choice::First);
  console::HideCursor();
  return answer == console::Choice::First;
}

// Shows the hit at record r under the cursor; true when the search goes on.
bool ShowHit(int64_t r, int position, const SearchScreens& screens) {
  ShowRecordAt(r + 1);
  console::RestoreScreen(screens.first);
  FillWindow();
  HighlightMatch(position);
  ShowTaglineCounter(77, 1, CurrentRecord(), database::State().RecordCount);
  bool goOn = AskToContinue();
  console::GotoXY(3, State().CursorRow + 2);
  console::TextColor(console::kCyan);
  console::Write(CursorLineText());
  console::RestoreScreen(screens.second);
  return goOn;
}

void RunSearch(int64_t start, const SearchScreens& screens) {
  database::DatabaseState& db = database::State();
  const std::string& searchText = State().SearchText;
  database::SeekRecord(start);
  WriteProgressLabel("Searching: ", kQuestionRow);
  const int column = console::WhereX(), row = console::WhereY();
  for (int64_t r = start; r < db.RecordCount && !db.DatabaseFile.Eof() && !console::KeyPressed();
       ++r) {
    console::ShowProgress(r, db.RecordCount, column, row);
    database::ReadNextRecord();
    if (platform::PendingIOResult() != 0) return;  // reported by the next tested operation
    int position = MatchPosition(db.RecordBuffer, searchText);
    if (position == 0) continue;
    if (!ShowHit(r, position, screens)) return;
    WriteProgressLabel("Searching: ", kQuestionRow);
    database::SeekRecord(r + 1);  // the window was read in between
  }
}

}  // namespace

void SearchDatabase() {
  SearchScreens screens;
  if (!AskSearchText("Enter string to search for", screens.first, screens.second)) {
    ShowTimedNotice("Search aborted!", screens.first);
    return;
  }
  int64_t start = AskStartRecord(screens);
  // Held from here: the search reads, and asks only about what it found.
  database::DatabaseUse use(database::Use::Read);
  RunSearch(start, screens);
  console::FlushKeys();
  console::RestoreScreen(screens.first);
  FillWindow();
}

}  // namespace manager
