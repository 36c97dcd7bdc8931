/*
 * Forks a child that redirects its standard streams to files and becomes the program, while the
 * parent polls for its end up to a time limit. A started child must be passed to WaitForRun once,
 * which reaps it; RunWithoutTerminal does both steps.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testing_support {

namespace {

[[noreturn]] void RunChild(const std::string& folder, const PlainRun& run) {
  setsid();  // no controlling terminal: the program falls back to plain text
  // Before the opens, so that relative file names resolve in the run's folder. Exit code 126 means
  // the setup failed, 127 that the program could not be executed.
  if (chdir(folder.c_str()) != 0) _exit(126);
  int input = open(run.input.c_str(), O_RDONLY);
  int output = open(run.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (input < 0 || output < 0) _exit(126);
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  if (!run.errors.empty()) {
    int errors = open(run.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors < 0) _exit(126);
    dup2(errors, STDERR_FILENO);
  }
  for (const auto& [name, value] : run.environment) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> argv = {const_cast<char*>(run.program.c_str())};
  for (const std::string& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(run.program.c_str(), argv.data());
  // Not exit, which would run the test process's exit handlers in the forked copy.
  _exit(127);
}

}  // namespace

pid_t StartWithoutTerminal(const std::string& folder, const PlainRun& run) {
  pid_t child = fork();
  if (child == 0) RunChild(folder, run);
  return child;
}

int WaitForRun(pid_t child, int seconds) {
  // One poll each 10 ms, so 60 seconds make 6000 polls; with 0 seconds the child is killed
  // unpolled.
  for (int waited = 0; waited < seconds * 100; ++waited) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  // Collects the killed child so that no zombie is left.
  waitpid(child, nullptr, 0);
  return -1;
}

int RunWithoutTerminal(const std::string& folder, const PlainRun& run) {
  return WaitForRun(StartWithoutTerminal(folder, run), run.seconds);
}

}  // namespace testing_support
