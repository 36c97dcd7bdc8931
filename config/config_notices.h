// The notices for configuration files that cannot be used. Each waits for a
// key and ends the run with exit code 0.
#pragma once

#include <string>

namespace config {

// A file of an older format (version 1 to 5).
[[noreturn]] void ShowUpgradeNotice();
// A file of a newer format, or of the current format with the wrong size.
[[noreturn]] void ShowIncompatibleNotice(const std::string& storedVersionText);

}  // namespace config
