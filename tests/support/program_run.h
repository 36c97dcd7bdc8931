// Running a built program in a folder without a controlling terminal, the
// way cron or a pipe runs it: standard input from a file, the plain screen
// output into another.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct PlainRun {
  std::string program;                  // full path
  std::vector<std::string> arguments;
  std::string input = "/dev/null";      // standard input
  std::string output = "screen.out";    // standard output, in the folder
  std::string errors;                   // standard error, in the folder; inherited when empty
  int seconds = 60;                     // killed after this long
};

// The exit code; -1 when it had to be killed, -2 when a signal ended it.
int RunWithoutTerminal(const std::string& folder, const PlainRun& run);

}  // namespace testing_support
