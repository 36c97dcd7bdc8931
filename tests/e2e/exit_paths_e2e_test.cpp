// The program's run ended by an exception that nothing handles, on a real
// terminal (tmux): the fault is explained like any other, and the terminal
// is back in its normal mode for the shell that goes on.
//
// The built programs hold no fault to set off from outside, so this test
// runs its own executable in the pane as the program: with
// LORVANE_TEST_EXIT_PATH set, the test body calls the entry point with a
// maintenance hook that throws part way through a sort, and ends the
// process with the entry point's code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/entry.h"
#include "maintenance/checkpoint.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TestFolder;
using testing_support::TmuxSession;

constexpr const char* kRoleVariable = "LORVANE_TEST_EXIT_PATH";

void Throw(const char* what) { throw std::runtime_error(what); }
void ThrowFromNoexcept() noexcept { Throw("left a function that may not throw"); }

// The program, as the pane runs it. "escape" throws out through the run;
// "terminate" throws where the exception can only end in std::terminate.
[[noreturn]] void ActAsTheProgram(const std::string& role) {
  maintenance::SetCheckpointHook([role](maintenance::Checkpoint point) {
    if (point != maintenance::Checkpoint::SortInputWritten) return;
    if (role == "terminate") ThrowFromNoexcept();
    Throw("escaped the run");
  });
  char program[] = "LORVANE.EXE";
  char sort[] = "-SORT";
  char* argv[] = {program, sort, nullptr};
  _exit(driver::Main(2, argv));
}

std::string ExecutablePath() {
  std::vector<char> path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : std::string();
}

// The words of `stty -a`, for the modes a shell needs.
bool HasWord(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    if (w == word || w == word + ";") return true;
  }
  return false;
}

TEST(ExitPathsE2E, AnExceptionThatNothingHandlesIsExplainedAndGivesTheTerminalBack) {
  if (const char* role = std::getenv(kRoleVariable)) ActAsTheProgram(role);
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::string self = ExecutablePath();
  ASSERT_FALSE(self.empty());
  for (const std::string role : {"escape", "terminate"}) {
    TestFolder folder;
    folder.WriteFile("LORVANE.CFG", testing_support::ConfigFileBytes());
    folder.WriteFile("LORVANE.TLN", testing_support::DatabaseFileBytes({"b", "a"}));
    folder.WriteFile("LORVANE.OVR", "a sorter that is never started");
    TmuxSession tmux(folder.Path());
    // gtest must not catch the exception itself: the process is the program.
    tmux.StartShell(std::string(kRoleVariable) + "=" + role + " '" + self +
                    "' --gtest_catch_exceptions=0 --gtest_filter=ExitPathsE2E.* >/dev/null;"
                    " echo $? > code.txt; stty -a > stty.txt; echo 0 > rc.txt; sleep 600");
    ASSERT_EQ(tmux.WaitForExit(), 0) << role << "\n" << tmux.Capture();
    EXPECT_EQ(folder.ReadFile("code.txt"), "217\n") << role << "\n" << tmux.Capture();
    EXPECT_NE(tmux.Capture().find("Error number 217 interpretation: Error interpretation unknown"),
              std::string::npos)
        << role << "\n" << tmux.Capture();
    std::string modes = folder.ReadFile("stty.txt");
    EXPECT_TRUE(HasWord(modes, "icanon") && HasWord(modes, "echo") && HasWord(modes, "isig"))
        << role << "\n" << modes;
  }
}

}  // namespace
