// The entry point of the main program.
#pragma once

namespace driver {

// Runs the program and returns its exit code; the terminal is restored on
// every path.
int Main(int argc, char** argv);

}  // namespace driver
