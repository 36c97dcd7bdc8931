// The built program on a real terminal (tmux): code page 437 box characters
// and colours arrive as a person sees them, the terminal is given back as it
// was, and the last screen stays above the shell.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::DistProgram;
using testing_support::TestFolder;
using testing_support::TmuxSession;

TEST(TerminalE2E, ShowsBoxCharactersAndColoursAndGivesTheTerminalBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  TmuxSession tmux(folder.Path());
  tmux.StartShell("stty -g > before.txt; '" + DistProgram() +
                  "'; echo $? > rc.txt; stty -g > after.txt; echo SHELL GOES ON; sleep 600");
  ASSERT_TRUE(tmux.WaitFor("not found.  Creating...")) << tmux.Capture();
  std::string screen = tmux.CaptureColours();
  // The banner's frame and marker squares, and the yellow and light cyan of
  // the menu's values column.
  EXPECT_NE(screen.find("\u250c"), std::string::npos) << screen;  // ┌
  EXPECT_NE(screen.find("\u25a0"), std::string::npos) << screen;  // ■
  EXPECT_NE(screen.find("\x1b[93m"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\x1b[96m"), std::string::npos) << screen;

  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Create new database:")) << tmux.Capture();
  tmux.Keys("n");
  ASSERT_TRUE(tmux.WaitFor("Press a key...")) << tmux.Capture();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("SHELL GOES ON")) << tmux.Capture();
  EXPECT_EQ(folder.ReadFile("rc.txt"), "1\n");
  EXPECT_EQ(folder.ReadFile("before.txt"), folder.ReadFile("after.txt"));
  std::string last = tmux.Capture();
  size_t notice = last.find("Lorvane requires a tagline database to operate.");
  size_t shell = last.find("SHELL GOES ON");
  ASSERT_NE(notice, std::string::npos) << last;
  EXPECT_LT(notice, shell) << last;
}

}  // namespace
