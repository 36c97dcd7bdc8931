// The print switch: a tagline for programs that take a command's output as
// a signature (the signature pipes of mail readers, where fortune is used).
// The block of the export file goes to standard output. The run has no
// screen: the console is headless, never drawn, and no key ever comes. A
// run that ends without printing passes what it wrote on that unseen screen
// to standard error, and never ends with code 0.
#pragma once

#include "driver/command_line.h"

namespace driver {

// -PRINT or --print among the parameters, in any letter case.
bool AsksForPrint(const Parameters& parameters);

// Before the configuration is read. A print run cannot show the first-run
// configuration menu, so a configuration file that is not there ends it.
void CheckPrintConfiguration(const Parameters& parameters);

// The run mode: a tagline drawn at random as with -NOASK (no selection
// prompt, no stealing, no suggestion), its block written to standard
// output, the end of the run.
[[noreturn]] void PrintRun();

// The exit code of a print run that ended with code: unchanged when the
// block was printed; otherwise the screen's text goes to standard error and
// the code is at least 1.
int FinishPrintRun(int code);

}  // namespace driver
