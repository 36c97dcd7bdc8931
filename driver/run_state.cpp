#include "driver/run_state.h"

#include "config/configuration.h"
#include "console/choose.h"
#include "console/colours.h"
#include "database/database.h"
#include "driver/driver_state.h"
#include "driver/steal/steal.h"
#include "driver/suggest/suggest.h"
#include "manager/browser_state.h"
#include "platform/error_report.h"
#include "platform/io_result.h"
#include "platform/multitasker.h"

namespace driver {

// From the top down, so that the files the driver holds are closed before
// the database is.
void ResetRunState() {
  ResetDriverState();
  Suggestions() = SuggestionState{};
  StealingState() = StealState{};
  manager::State() = manager::BrowserState{};
  database::ResetDatabaseState();
  config::State() = config::ConfigState{};
  console::MenuCursor = 0;
  console::SetMonochrome(false);
  platform::DetectHostMultitasker();
  platform::IOResult();
}

}  // namespace driver
