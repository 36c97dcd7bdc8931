// The handler does its work itself, with async-signal-safe calls only, and
// ends the process: no part of the program has to look for a flag, and a
// signal that comes while the run waits for a child, a lock or the disk ends
// it just as well.
#include "platform/ending_signals.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "console/backend.h"
#include "platform/dos_name.h"
#include "platform/run_temporary.h"

namespace platform {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The sorter removes its scratch folder when it is told to end; a child
// that takes longer than this is killed.
constexpr int kChildGraceMs = 5000;
constexpr long kChildPollNanoseconds = 10L * 1000 * 1000;

volatile sig_atomic_t childRunning = 0;
volatile sig_atomic_t renameNoted = 0;
char renamedFrom[PATH_MAX];
char renamedTo[PATH_MAX];

bool Reaped(pid_t child) {
  int status = 0;
  return waitpid(child, &status, WNOHANG) != 0;
}

void EndChild(int signalNumber) {
  pid_t child = childRunning;
  if (child <= 0) return;
  kill(child, signalNumber);
  timespec pause{0, kChildPollNanoseconds};
  for (int waited = 0; waited < kChildGraceMs / 10; ++waited) {
    if (Reaped(child)) return;
    nanosleep(&pause, nullptr);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

void OnEndingSignal(int signalNumber) {
  EndChild(signalNumber);
  if (renameNoted) rename(renamedTo, renamedFrom);
  RemoveRunTemporariesNow();
  console::terminal::EmergencyRestore();
  _exit(128 + signalNumber);
}

bool CopyAbsolute(const std::string& path, char* into) {
  std::string absolute = !path.empty() && path[0] == '/' ? path : CurrentFolder() + path;
  if (absolute.size() >= PATH_MAX) return false;
  std::memcpy(into, absolute.c_str(), absolute.size() + 1);
  return true;
}

}  // namespace

void InstallEndingSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kEndingSignals) sigaddset(&action.sa_mask, signalNumber);
  for (int signalNumber : kEndingSignals) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(signalNumber, &action, nullptr);
  }
}

void NoteChildRunning(pid_t child) { childRunning = child; }

void NoteRenameForRun(const std::string& oldHostPath, const std::string& newHostPath) {
  renameNoted = 0;
  if (CopyAbsolute(oldHostPath, renamedFrom) && CopyAbsolute(newHostPath, renamedTo))
    renameNoted = 1;
}

void ForgetRenameForRun() { renameNoted = 0; }

EndingSignalsDeferred::EndingSignalsDeferred() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signalNumber : kEndingSignals) sigaddset(&ending, signalNumber);
  sigprocmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsDeferred::~EndingSignalsDeferred() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace platform
