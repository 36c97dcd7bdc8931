// Placeholder while the configuration menu is being built; the menu's own
// files replace this file (delete it then).
#include "config/config_menu.h"

namespace config {

void ConfigMenu(bool) {}

}  // namespace config
