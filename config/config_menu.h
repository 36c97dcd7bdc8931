// The configuration menu: the only place settings change and the only writer
// of the configuration file.
#pragma once

namespace config {

// firstRun: the file could not be opened and is created with the defaults.
// On return Config() holds the saved settings. May change the database in use
// (database::State().DatabaseFileName and CurrentFileSlot).
void ConfigMenu(bool firstRun);

}  // namespace config
