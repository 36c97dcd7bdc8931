// M: the maintenance menu, which may rebuild the database; the browser
// starts again at tagline 1 afterwards.
#include "console/console.h"
#include "maintenance/maintenance.h"
#include "manager/browser.h"
#include "manager/commands.h"
#include "manager/database_file.h"

namespace manager {

void RunMaintenanceMenu() {
  console::ClrScr();
  maintenance::MaintenanceMenu();
  console::HideCursor();
  ResetWindow();
  console::ClrScr();
  DrawManagerScreen();
  FillWindow();
}

}  // namespace manager
