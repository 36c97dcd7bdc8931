/*
 * Turns the answer at the selection prompt into one tagline text. ChooseTagline gets a selection
 * type, maps it to a number, and ChooseBy hands that to the browser, a suggestion or a random
 * pick. Backing out at the prompt, in the browser or in a suggestion goes through AbortTaggingRun,
 * which does not return, so the code after such a check can count on a chosen tagline. The
 * database has to stay open until the choice is made, and both ways out close it.
 */
#include "driver/selection.h"

#include <algorithm>

#include "config/configuration.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "database/database.h"
#include "driver/driver_state.h"
#include "driver/notices.h"
#include "driver/random_pick.h"
#include "driver/run_options.h"
#include "driver/settings.h"
#include "driver/suggest/suggest.h"
#include "manager/browser.h"
#include "platform/error_report.h"
#include "platform/exit.h"

namespace driver {

namespace {

// The selection types are numbered as the selection default stores them.
console::Choice AskSelectionType() {
  // Without asking, the answer is type 2, and the rest of ChooseTagline runs as if the user had
  // picked it.
  if (Options().NoAsk) return console::NumberedChoice(kRandomlySelected);
  const config::ConfigRecord& c = config::Config();
  console::TextColor(console::Role::Prompt);
  console::Write("Type of Tagline Selection: ");
  return console::ChooseThree("User Selected", "Randomly Selected", "Suggest Tagline",
                              c.SpotlightSpeed, console::NumberedChoice(c.SelectionDefault));
}

std::string RunBrowser() {
  manager::BrowserChoice choice = BrowseOverSavedScreen();
  if (!choice.TaglineChosen()) AbortTaggingRun(platform::kOpClose);
  return choice.ChosenTagline;
}

std::string RunSuggestion() {
  manager::BrowserChoice choice = SuggestTagline();
  if (!choice.TaglineChosen()) AbortTaggingRun(platform::kOpClose);
  return choice.ChosenTagline;
}

std::string ChooseBy(int type) {
  if (type == kUserSelected) return RunBrowser();
  if (type == kSuggestTagline) return RunSuggestion();
  return RandomPick();
}

int FallBackFromSuggestion() {
  ShowSuggestionUnavailable();
  PressAKey();
  console::WriteLn();
  return kUserSelected;
}

}  // namespace

manager::BrowserChoice BrowseOverSavedScreen() {
  // Keys typed ahead are dropped, so that they cannot act in the browser.
  console::FlushKeys();
  console::ScreenBuffer saved;
  console::SaveScreen(saved);
  // Taken before the browser runs, since the browser may leave the cursor elsewhere.
  int row = console::WhereY();
  manager::BrowserChoice choice = manager::TaglineBrowser();
  if (!choice.TaglineChosen()) return choice;
  console::RestoreScreen(saved);
  console::GotoXY(1, row);
  console::ShowCursor();
  return choice;
}

void CloseDatabase() {
  database::DatabaseState& db = database::State();
  // A second call does nothing, so callers need not know whether the database is still open.
  if (!db.DatabaseFile.IsOpen()) return;
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpClose, db.DatabaseFile.Close());
}

void AbortTaggingRun(const char* createWord) {
  DriverState& state = State();
  if (Options().MessageFileGiven) {
    platform::RecordFile& message = state.MessageFile;
    if (message.IsOpen()) platform::EndRunOnIOError(message.Name(), platform::kOpClose, message.Close());
  } else if (!Options().PrintRun) {  // a print run leaves the export file alone
    platform::TextFile& out = state.ExportFile;
    platform::EndRunOnIOError(out.Name(), createWord, out.Rewrite());
    platform::EndRunOnIOError(out.Name(), platform::kOpClose, out.Close());
  }
  CloseDatabase();
  console::ShowCursor();
  platform::EndProgram(0);
}

std::string ChooseTagline() {
  // Measured before the prompt moves the cursor. Called at row 10, this gives 8: the screen is
  // cleared below row 8 and the cursor returns to row 10. At row 1 it gives -1, which the two max
  // calls below turn into 0 and 1.
  int baseRow = console::WhereY() - 2;
  database::CountRecords();
  console::Choice answer = AskSelectionType();
  console::ClearBelow(std::max(0, baseRow));
  console::GotoXY(1, std::max(1, baseRow + 2));
  if (answer == console::Choice::Escape) {
    console::WriteBullet("ESC pressed!  Lorvane aborted!", console::Role::Bullet,
                         console::Role::Notice);
    console::WriteLn();
    AbortTaggingRun();
  }
  int type = console::ChoiceNumber(answer);
  // Type 3 needs a suggestion source from the run options; without one it becomes type 1 after a
  // notice and a key press.
  if (type == kSuggestTagline && !Options().SuggestSourceGiven) type = FallBackFromSuggestion();
  const std::string chosenTagline = ChooseBy(type);
  ApplyMonochrome();  // the browser may have run the configuration menu
  CloseDatabase();
  return chosenTagline;
}

}  // namespace driver
