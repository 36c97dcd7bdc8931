// The command-line help screen.
#pragma once

namespace driver {

// Writes the help below the banner, pausing twice; returns after the last
// line. Explanations are light grey in monochrome.
void ShowHelp();

}  // namespace driver
