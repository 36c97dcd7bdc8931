#include "tests/support/tmux_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {

namespace {

int sessionCount = 0;

// Single-quoted for the shell that runs the tmux command, so that "$?" and
// the like reach the pane's own shell untouched.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

}  // namespace

std::string DistProgram(const std::string& name) { return std::string(LORVANE_DIST_DIR) + "/" + name; }

TmuxSession::TmuxSession(const std::string& folder)
    : socket_("lorv-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessionCount)),
      folder_(folder) {}

TmuxSession::~TmuxSession() { Command("kill-server"); }

bool TmuxSession::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// The shell's own trap keeps it alive through a Ctrl-C meant for the program
// (dash would end with it and never write rc.txt); the program itself starts
// with SIGINT at its default, as a trap is not inherited.
void TmuxSession::Start(const std::string& arguments, const std::string& program) {
  StartShell("trap : INT; '" + program + "' " + arguments + "; echo $? > rc.txt; sleep 600");
}

void TmuxSession::StartShell(const std::string& shellLine) {
  Command("new-session -d -x 80 -y 25 -c " + ShellQuoted(folder_) + " " + ShellQuoted(shellLine));
}

void TmuxSession::Keys(const std::string& keys) { Command("send-keys " + keys); }

std::string TmuxSession::Capture() { return Output("capture-pane -p"); }
std::string TmuxSession::CaptureColours() { return Output("capture-pane -p -e"); }

bool TmuxSession::WaitFor(const std::string& text, int seconds) {
  return WaitUntil([&](const std::string& pane) { return pane.find(text) != std::string::npos; },
                   seconds);
}

bool TmuxSession::WaitUntil(const std::function<bool(const std::string&)>& holds, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (holds(Capture())) return true;
    Pause();
  }
  return false;
}

int TmuxSession::WaitForExit(int seconds) {
  std::filesystem::path rc = std::filesystem::path(folder_) / "rc.txt";
  for (int i = 0; i < seconds * 10; ++i) {
    if (std::filesystem::exists(rc) && std::filesystem::file_size(rc) > 0) {
      std::ifstream in(rc);
      int code = -1;
      in >> code;
      return code;
    }
    Pause();
  }
  return -1;
}

int TmuxSession::Command(const std::string& tail) {
  return std::system(("tmux -L " + socket_ + " " + tail + " >/dev/null 2>&1").c_str());
}

std::string TmuxSession::Output(const std::string& tail) {
  std::string text;
  FILE* pipe = popen(("tmux -L " + socket_ + " " + tail + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  pclose(pipe);
  return text;
}

}  // namespace testing_support
