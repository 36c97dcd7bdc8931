// C: the configuration menu, with the database closed while it runs; the
// menu may name another database, which is the one opened afterwards.
#include "manager/run_config.h"

#include "config/config_menu.h"
#include "console/console.h"
#include "manager/database_file.h"
#include "platform/error_report.h"

namespace manager {

void RunConfigurationMenu() {
  console::ShowCursor();
  CloseDatabase();
  config::ConfigMenu(false);
  ReopenAndRedraw();
}

}  // namespace manager
