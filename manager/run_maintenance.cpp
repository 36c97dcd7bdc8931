// M: the maintenance menu, which may rebuild the database; the browser
// starts again at tagline 1 afterwards.
#include "manager/run_maintenance.h"

#include "console/console.h"
#include "maintenance/maintenance.h"
#include "manager/database_file.h"
#include "manager/manager_screen.h"
#include "manager/window.h"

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
