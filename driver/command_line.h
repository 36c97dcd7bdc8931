// The command line: two pre-scans before the configuration is loaded, and
// the main pass that sets the run options and performs the switches that
// act at once (help, -ADD, the add switches' checks).
#pragma once

#include <string>
#include <vector>

namespace driver {

using Parameters = std::vector<std::string>;  // without the program name

// Clears OpeningScreenAllowed when a parameter contains "-ADD1" anywhere.
void PreScanForAdd1(const Parameters& parameters);
// Every "-C:" parameter becomes the configuration file and is read at once,
// so the last one decides.
void PreScanConfigNames(const Parameters& parameters);
void MainPass(const Parameters& parameters);

// DatabaseFileName := the configured database of slot CurrentFileSlot,
// unless "-T:" named one.
void TakeConfiguredDatabase();

// The value of a "-C:", "-T:" or "-S:" parameter (already upper-cased): a
// "." appended when it has none, at most maxLength characters. False when it
// is empty or not a valid file name.
bool TakeFileValue(const std::string& parameter, size_t maxLength, std::string& value);

}  // namespace driver
