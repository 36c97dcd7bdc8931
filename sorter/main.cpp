// ORDANEX: the sorter program, run by Lorvane's sort as
// "ORDANEX.EXE LORVTMP.1 LORVTMP.2" with its output sent to /dev/null.
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sorter/sort_program.h"

namespace {

constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";

void WriteToTerminal(const char* text, size_t length) {
  ssize_t ignored = ::write(STDOUT_FILENO, text, length);
  (void)ignored;
}

// Ended by a signal, the sorter still gives the terminal its cursor back.
void ShowCursorAndDie(int signalNumber) {
  WriteToTerminal(kShowCursor, sizeof kShowCursor - 1);
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

void HideCursor() {
  WriteToTerminal(kHideCursor, sizeof kHideCursor - 1);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(signalNumber, ShowCursorAndDie);
}

}  // namespace

int main(int argc, char** argv) {
  // A full disk or a file size limit must show as a failed write, not end
  // the program silently.
  ::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  bool cursorHidden = arguments.size() >= 2 && ::isatty(STDOUT_FILENO);
  if (cursorHidden) HideCursor();
  sorter::Stats stats;
  int exitCode = sorter::Sort(arguments, sorter::Options{}, stats);
  if (cursorHidden) WriteToTerminal(kShowCursor, sizeof kShowCursor - 1);
  return exitCode;
}
