// Writing the configuration file. A new file is always written completely
// beside the old one and then renamed over it, so a failed write (a full
// disk, a removed folder) leaves the old file as it was.
#pragma once

namespace config {

// First run: ConfigFileName gets a file holding the defaults, which also
// become the record in memory. Failures are reported with "create" and
// "close".
void CreateDefaultConfigFile();
// Reads the record of ConfigFileName into memory ("open" on failure).
void ReadRecordForMenu();
// Leaving the menu: stamps the record with the current version and writes
// it. A file that became read-only is reported with "read"; a file removed
// meanwhile is written anew.
void SaveConfiguration();

}  // namespace config
