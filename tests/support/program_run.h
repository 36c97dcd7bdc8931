// Running a built program in a folder without a controlling terminal, the
// way cron or a pipe runs it: standard input from a file, the plain screen
// output into another.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct PlainRun {
  std::string program;                  // full path
  std::vector<std::string> arguments;
  std::string input = "/dev/null";      // standard input
  std::string output = "screen.out";    // standard output, in the folder
  std::string errors;                   // standard error, in the folder; empty: the test's
  int seconds = 60;                     // killed after this long
  // Set in the program's environment: name and value.
  std::vector<std::pair<std::string, std::string>> environment;
};

// The exit code; -1 when it had to be killed, -2 when a signal ended it.
int RunWithoutTerminal(const std::string& folder, const PlainRun& run);

// The same in two steps, for runs that overlap: the program is started in a
// session (and process group) of its own, whose id is returned.
pid_t StartWithoutTerminal(const std::string& folder, const PlainRun& run);
int WaitForRun(pid_t child, int seconds);

}  // namespace testing_support
