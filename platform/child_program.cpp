// Running a child program and pointing standard output at a file or device
// for it. The command interpreter's tail is read here instead of by a shell:
// "/C PROG ARG..." runs PROG from the current folder with the words after it
// as arguments, so no word of the tail can ever become shell syntax.
#include "platform/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "console/text.h"
#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/ending_signals.h"

extern char** environ;

namespace platform {

namespace {

constexpr size_t kMaxTargetName = 79;
constexpr int kExitBySignal = 255;

bool redirected = false;
int originalOutput = -1;  // a copy of the standard output the program started with

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t", at);
    if (at == std::string::npos) return words;
    size_t end = text.find_first_of(" \t", at);
    words.push_back(text.substr(at, end - at));
    at = end;
  }
}

bool IsRunSwitch(const std::string& word) {
  return word.size() == 2 && word[0] == '/' && (word[1] == 'C' || word[1] == 'c');
}

int StartErrorOf(int spawnError) {
  if (spawnError == ENOEXEC) return kDosInvalidFormat;
  return DosErrorFromErrno(spawnError);
}

int WaitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kExitBySignal;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kExitBySignal;
}

// The DOS devices exist for the child's output only; every other name is a
// file.
std::string RedirectionPath(const std::string& name) {
  std::string upper = console::UpCaseText(name);
  if (upper == "NUL") return "/dev/null";
  if (upper == "CON") return "/dev/tty";
  return HostPath(name);
}

// The ending signals wait until the child is noted, so that a signal never
// finds a child it does not know of; the child starts with the signal mask
// the program had.
int SpawnNoted(const std::string& program, std::vector<char*>& argv, pid_t* child) {
  EndingSignalsDeferred deferred;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &deferred.Previous());
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  int error = posix_spawn(child, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error == 0) NoteChildRunning(*child);
  return error;
}

}  // namespace

ChildResult RunViaComspec(const std::string& commandTail) {
  ChildResult result;
  std::vector<std::string> words = Words(commandTail);
  if (!words.empty() && IsRunSwitch(words.front())) words.erase(words.begin());
  if (words.empty()) {
    result.startError = kDosFileNotFound;
    return result;
  }
  std::string program = HostPath(words.front());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  fflush(stdout);
  pid_t child = 0;
  int error = SpawnNoted(program, argv, &child);
  if (error != 0) {
    result.startError = StartErrorOf(error);
    return result;
  }
  result.exitCode = WaitForChild(child);
  NoteChildRunning(0);
  return result;
}

bool RedirectOutput(const std::string& name) {
  std::string path = RedirectionPath(name.substr(0, kMaxTargetName));
  fflush(stdout);
  // Saved before the target is opened: when the program started without a
  // standard output, the target may itself land on descriptor 1.
  bool savedNow = false;
  if (originalOutput < 0) {
    originalOutput = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    savedNow = originalOutput >= 0;
  }
  int target = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  bool moved = target >= 0 && (target == STDOUT_FILENO || dup2(target, STDOUT_FILENO) >= 0);
  if (target > STDOUT_FILENO) close(target);
  if (target == STDOUT_FILENO) fcntl(STDOUT_FILENO, F_SETFD, 0);  // the child must inherit it
  if (!moved && savedNow) {
    close(originalOutput);
    originalOutput = -1;
  }
  if (moved) redirected = true;
  return moved;
}

void RestoreOutput() {
  if (!redirected) return;
  fflush(stdout);
  int console = open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (console >= 0) {
    dup2(console, STDOUT_FILENO);
    close(console);
  } else if (originalOutput >= 0) {
    // No terminal (cron, a pipe): the program's own output goes on where it went.
    dup2(originalOutput, STDOUT_FILENO);
  }
  redirected = false;
}

}  // namespace platform
