// Ending the run. The one exception type of the program: thrown by whatever
// must end the run (an error report, Escape in the browser, the end of a run
// mode) and caught by the entry point, which restores the terminal and returns
// the code. Tests catch it to observe a run's exit code.
#pragma once

namespace platform {

struct ProgramExit {
  int code;
};

[[noreturn]] void EndProgram(int code);

}  // namespace platform
