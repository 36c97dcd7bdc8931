// The browser's loop: the screen is drawn once, and each pass shows the
// file name, the slot bar, the counter and the hint, waits on the cursor
// line for a key and runs the command the key stands for. It ends on Enter
// over a usable record, or on Escape.
#include "manager/browser.h"

#include "console/colours.h"
#include <optional>
#include <string>
#include "console/console.h"
#include "console/keys.h"
#include "console/screen.h"
#include "database/database.h"
#include "database/database_use.h"
#include "manager/add.h"
#include "manager/browser_state.h"
#include "manager/choose_file.h"
#include "manager/choose_tagline.h"
#include "manager/counter.h"
#include "manager/cursor_line.h"
#include "manager/database_file.h"
#include "manager/delete.h"
#include "manager/edit.h"
#include "manager/export_found.h"
#include "manager/go_to.h"
#include "manager/manager_screen.h"
#include "manager/movement.h"
#include "manager/random.h"
#include "manager/run_config.h"
#include "manager/run_maintenance.h"
#include "manager/search.h"
#include "manager/slot_bar.h"
#include "manager/slot_switch.h"
#include "manager/transform.h"
#include "manager/undelete.h"
#include "manager/window.h"

namespace manager {

namespace {

enum class Outcome { Browsing, Chosen, Escaped };

void StartBrowsing() {
  database::DatabaseUse use(database::Use::Read);
  BrowserState& b = State();
  b.SearchText.clear();
  database::CheckDatabaseFormat();
  console::FlushKeys();
  console::TextBackground(console::kBlack);
  console::ClrScr();
  console::HideCursor();
  DrawManagerScreen();
  database::SeekRecord(0);
  b.CursorRow = 1;
  b.WindowTop = 0;
  b.StopFlag = false;
  database::CountRecords();
  FillWindow();
}

// The counter of an empty database reads "Tagline 0 of 0".
void ShowCounter() {
  const int64_t count = database::State().RecordCount;
  ShowTaglineCounter(77, 1, count == 0 ? -1 : CurrentRecord(), count);
}

void WriteHint() {
  console::GotoXY(1, 23);
  console::TextColor(console::Role::Heading);
  console::ClrEol();
  console::Write("Select the desired tagline and press ENTER.");
}

// How a command holds the database against other runs: the commands that
// change it hold it exclusively; S, G and the digits hold it only while they
// read, not while they ask; T, M and C open or change files and hold what
// they use themselves; every other command reads. A command on the tagline
// under the cursor is marked so.
enum class Hold { Read, ReadCursor, Change, ChangeCursor, Own };

Hold HoldFor(uint8_t key, uint8_t scanCode) {
  if (key == console::kExtendedKey) {
    if (scanCode == console::kIns) return Hold::Change;
    if (scanCode == console::kDel) return Hold::ChangeCursor;
    return Hold::Read;
  }
  if (key >= '1' && key <= '9') return Hold::Own;
  switch (key) {
    case 'A':
    case 'X': return Hold::Change;
    case 'D':
    case 'U':
    case 'E':
    case 'F': return Hold::ChangeCursor;
    case console::kEnter: return Hold::ReadCursor;
    case 'S':
    case 'G':
    case 'C':
    case 'M':
    case 'T':
    case console::kEscape: return Hold::Own;
    default: return Hold::Read;
  }
}

// Another run changed the database since the window was drawn: the window
// shows it as it is now, the cursor kept on the last tagline if it stood
// beyond it.
void ShowTheDatabaseAsItIsNow() {
  const int64_t count = database::State().RecordCount;
  if (CurrentRecord() >= count) ShowRecordAt(count);
  FillWindow();
}

void DispatchExtendedKey(uint8_t scanCode) {
  switch (scanCode) {
    case console::kHome: MoveHome(); break;
    case console::kEnd: MoveEnd(); break;
    case console::kUp: MoveUp(); break;
    case console::kDown: CursorStep(); break;
    case console::kPgUp: PageUp(); break;
    case console::kPgDn: PageDown(); break;
    case console::kLeft: SwitchSlot(-1); break;
    case console::kRight: SwitchSlot(+1); break;
    case console::kIns: AddTagline(); break;
    case console::kDel: DeleteCurrentTagline(); break;
    default: break;
  }
}

// Enter: the tagline under the cursor, when it can be chosen.
Outcome Choose(std::string& chosenTagline) {
  std::optional<std::string> chosen = ChooseCurrentTagline();
  if (!chosen) return Outcome::Browsing;
  chosenTagline = *chosen;
  return Outcome::Chosen;
}

Outcome RunCommand(uint8_t key, uint8_t scanCode, std::string& chosenTagline) {
  if (key == console::kExtendedKey) {
    DispatchExtendedKey(scanCode);
    return Outcome::Browsing;
  }
  if (key >= '1' && key <= '9') {
    GoToTagline(static_cast<char>(key));
    return Outcome::Browsing;
  }
  switch (key) {
    case 'A': AddTagline(); break;
    case 'D': DeleteCurrentTagline(); break;
    case 'U': UndeleteCurrentTagline(); break;
    case 'R': RandomTagline(); break;
    case 'C': RunConfigurationMenu(); break;
    case 'M': RunMaintenanceMenu(); break;
    case 'E': EditTagline(); break;
    case 'F': TransformTagline(); break;
    case 'S': SearchDatabase(); break;
    case 'G': GoToTagline('G'); break;
    case 'X': ExportFoundTaglines(); break;
    case 'T': ChooseTaglineFile(); break;
    case console::kEnter: return Choose(chosenTagline);
    case console::kEscape: WriteAbortBullet(); return Outcome::Escaped;
    default: break;
  }
  return Outcome::Browsing;
}

// A command on the tagline under the cursor is not run when another run
// changed the database meanwhile: the tagline there may be another one now.
Outcome Dispatch(uint8_t key, std::string& chosenTagline) {
  uint8_t scanCode = key == console::kExtendedKey ? console::ReadKey() : 0;
  Hold hold = HoldFor(key, scanCode);
  if (hold == Hold::Own) return RunCommand(key, scanCode, chosenTagline);
  bool changes = hold == Hold::Change || hold == Hold::ChangeCursor;
  database::DatabaseUse use(changes ? database::Use::Change : database::Use::Read);
  if (use.ChangedElsewhere()) {
    ShowTheDatabaseAsItIsNow();
    if (hold == Hold::ReadCursor || hold == Hold::ChangeCursor) return Outcome::Browsing;
  }
  return RunCommand(key, scanCode, chosenTagline);
}

}  // namespace

BrowserChoice TaglineBrowser() {
  StartBrowsing();
  BrowserState& b = State();
  BrowserChoice choice;
  for (;;) {
    ShowDatabaseName();
    ShowSlotBar(database::State().CurrentFileSlot);
    console::HideCursor();
    ShowCounter();
    WriteHint();
    uint8_t key = ShowCursorLineAndReadKey();
    RestoreCursorLine();
    Outcome outcome = Dispatch(key, choice.ChosenTagline);
    b.StopFlag = false;
    if (outcome == Outcome::Escaped) return choice;
    if (outcome == Outcome::Chosen) {
      console::TextColor(console::kLightGrey);
      console::GotoXY(1, console::kRows);
      choice.Result = BrowserResult::Chosen;
      return choice;
    }
  }
}

}  // namespace manager
