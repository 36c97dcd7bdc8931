// ORDANEX: the sorter program, run by Lorvane's sort as
// "ORDANEX.EXE LORVTMP.1 LORVTMP.2" with its output sent to /dev/null.
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sorter/sort_program.h"
#include "sorter/temp_dir.h"

namespace {

constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";

void WriteToTerminal(const char* text, size_t length) {
  ssize_t ignored = ::write(STDOUT_FILENO, text, length);
  (void)ignored;
}

volatile sig_atomic_t cursorHidden = 0;

// Ended by a signal, the sorter leaves nothing of its own behind: its
// scratch folder and run files go, the output is either the old one or the
// complete new one, and the terminal gets its cursor back.
void CleanUpAndEnd(int signalNumber) {
  sorter::RemoveTempDirNow();
  if (cursorHidden) WriteToTerminal(kShowCursor, sizeof kShowCursor - 1);
  _exit(128 + signalNumber);
}

// A signal the caller ignores (nohup) stays ignored.
void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = CleanUpAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&action.sa_mask, signalNumber);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);
  }
}

void HideCursor() {
  cursorHidden = 1;
  WriteToTerminal(kHideCursor, sizeof kHideCursor - 1);
}

}  // namespace

int main(int argc, char** argv) {
  // A full disk or a file size limit must show as a failed write, not end
  // the program silently.
  ::signal(SIGXFSZ, SIG_IGN);
  InstallSignalHandlers();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  bool hideCursor = arguments.size() >= 2 && ::isatty(STDOUT_FILENO);
  if (hideCursor) HideCursor();
  sorter::Stats stats;
  int exitCode = sorter::Sort(arguments, sorter::Options{}, stats);
  if (cursorHidden) WriteToTerminal(kShowCursor, sizeof kShowCursor - 1);
  return exitCode;
}
