// A real terminal for end-to-end tests: a tmux server of its own, 80 x 25,
// running one of the built programs in a folder. The program's exit code is
// written to rc.txt in that folder; the pane stays open for captures.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

// The folder the built programs are staged in, and one program in it.
std::string DistProgram(const std::string& name = "LORVANE.EXE");

class TmuxSession {
 public:
  explicit TmuxSession(const std::string& folder);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool Available();

  // Starts program (a full path) with a shell-quoted argument string.
  void Start(const std::string& arguments, const std::string& program = DistProgram());
  // Runs a shell line of its own in the pane (no rc.txt unless it writes one).
  void StartShell(const std::string& shellLine);
  // tmux send-keys arguments, e.g. "Escape", "y", "-l 'text'".
  void Keys(const std::string& keys);
  std::string Capture();        // the pane's text
  std::string CaptureColours();  // with escape sequences (capture-pane -e)
  bool WaitFor(const std::string& text, int seconds = 30);
  // Waits until the pane's text satisfies holds.
  bool WaitUntil(const std::function<bool(const std::string&)>& holds, int seconds = 30);
  // Waits until rc.txt exists; returns the exit code, or -1 on time-out.
  int WaitForExit(int seconds = 30);

 private:
  int Command(const std::string& tail);
  std::string Output(const std::string& tail);

  std::string socket_;
  std::string folder_;
};

}  // namespace testing_support
