// The one run mode that follows the command line, and the run itself.
#pragma once

#include "driver/command_line.h"

namespace driver {

// The whole run after the console is up: start-up, command line, run mode.
// Always ends through platform::EndProgram.
[[noreturn]] void RunProgram(const Parameters& parameters);

// The configuration menu, a maintenance run or the tagging run.
[[noreturn]] void DispatchRunMode();

// A tagging run: open the database, steal, choose, write the tagline into
// the message or the export file.
[[noreturn]] void TaggingRun();

}  // namespace driver
