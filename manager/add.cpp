// A and Ins: a new tagline typed into a dialog over the window, appended to
// the database and shown under the cursor.
#include "manager/add.h"

#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "database/database.h"
#include "manager/dialog.h"
#include "manager/tagline_dialog.h"
#include "manager/window.h"

namespace manager {

void AddTagline() {
  database::DatabaseState& db = database::State();
  database::CountRecords();
  console::ScreenBuffer screen;
  console::SaveScreen(screen);
  OpenDialogBox(kTaglineBoxRow, kTaglineBoxHeight);
  console::ShowCursor();
  WriteTaglineNumberPrompt(static_cast<int64_t>(db.RecordCount) + 1);
  std::string text;
  bool entered = EditTaglineText(text);
  console::RestoreScreen(screen);
  if (!entered || text.empty()) return;
  database::AppendText(text);
  database::CountRecords();
  ShowRecordAt(db.RecordCount);
  FillWindow();
}

}  // namespace manager
