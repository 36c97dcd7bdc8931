// Left and Right: the previous or next configured tagline file that opens.
// Empty slots and files that do not open are passed over without a word;
// when no slot opens at all, the file that was open before comes back.
#include "manager/slot_switch.h"

#include "config/configuration.h"
#include "console/console.h"
#include "database/database.h"
#include "manager/database_file.h"
#include "manager/manager_screen.h"
#include "manager/slot_bar.h"
#include "manager/window.h"
#include "platform/error_report.h"

namespace manager {

namespace {

constexpr int kSlots = database::kSlotCount;

int NextSlot(int slot, int direction) {
  if (slot < 0 || slot >= kSlots) return direction > 0 ? 0 : kSlots - 1;
  return (slot + direction + kSlots) % kSlots;
}

bool TryOpen(const std::string& name) {
  if (name.empty()) return false;
  database::DatabaseState& db = database::State();
  database::SetDatabaseFileName(name);
  db.DatabaseFile.Assign(db.DatabaseFileName);
  return db.DatabaseFile.Reset(database::kRecordSize) == 0;
}

// Every slot is tried once, the slot in use last.
bool WalkSlots(int direction) {
  database::DatabaseState& db = database::State();
  for (int tries = 0; tries < kSlots; ++tries) {
    db.CurrentFileSlot = NextSlot(db.CurrentFileSlot, direction);
    if (TryOpen(config::Config().TaglineFiles[db.CurrentFileSlot])) return true;
  }
  return false;
}

}  // namespace

void SwitchSlot(int direction) {
  database::DatabaseState& db = database::State();
  const std::string previousName = db.DatabaseFileName;
  const int previousSlot = db.CurrentFileSlot;
  db.DatabaseFile.Close();  // not tested: the file is given up either way
  if (!WalkSlots(direction)) {
    db.CurrentFileSlot = previousSlot;
    database::SetDatabaseFileName(previousName);
    ReopenDatabase(platform::kOpReopen);
  }
  ResetWindow();
  DrawManagerScreen();
  ShowSlotBar(db.CurrentFileSlot);
  FillWindow();
}

}  // namespace manager
