// Running a child program and redirecting standard output for it.
#pragma once

#include <string>

namespace platform {

struct ChildResult {
  int startError = 0;  // DOS code: the program could not be started (2 when missing)
  int exitCode = 0;    // the child's exit code; 255 when it died of a signal
  bool Succeeded() const { return startError == 0 && exitCode == 0; }
};

// The tail is the command interpreter's: "/C PROG ARG...". PROG is run from
// the current folder directly (no shell) with the remaining words as its
// arguments and standard output as set by RedirectOutput.
ChildResult RunViaComspec(const std::string& commandTail);

// Points standard output at a device or a file: "NUL" is /dev/null and "CON"
// the controlling terminal (the only places where those names are devices);
// any other name, cut to 79 characters, is a file. True on success.
bool RedirectOutput(const std::string& name);
// Points standard output back at the console; does nothing when it was not
// redirected.
void RestoreOutput();

}  // namespace platform
