// M: the maintenance menu from the browser.
#pragma once

namespace manager {

void RunMaintenanceMenu();

}  // namespace manager
