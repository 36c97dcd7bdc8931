// Ending a run on SIGINT, SIGTERM or SIGHUP (Ctrl-C in the terminal, kill, a
// terminal that closes) at any moment without leaving anything half done:
// the child program the run waits for is ended first and given time to clean
// up after itself, a file renamed for the run gets its old name back, the
// run's temporary files are removed (a file being replaced thus keeps its old
// content; one already replaced has its new one), the terminal is restored,
// and the process ends with 128 + the signal number. A signal the caller
// ignores (nohup) stays ignored.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace platform {

void InstallEndingSignals();

// The child program the run waits for; 0 when it has ended.
void NoteChildRunning(pid_t child);

// oldHostPath was renamed to newHostPath for the run: a signal renames it
// back. One rename is remembered at a time.
void NoteRenameForRun(const std::string& oldHostPath, const std::string& newHostPath);
void ForgetRenameForRun();

// Keeps the ending signals waiting while a step runs that must not be cut in
// two (a file created and noted as the run's, a child started and noted).
class EndingSignalsDeferred {
 public:
  EndingSignalsDeferred();
  ~EndingSignalsDeferred();
  EndingSignalsDeferred(const EndingSignalsDeferred&) = delete;
  EndingSignalsDeferred& operator=(const EndingSignalsDeferred&) = delete;
  // The mask the program had before, for a child that starts meanwhile.
  const sigset_t& Previous() const { return previous_; }

 private:
  sigset_t previous_;
};

}  // namespace platform
