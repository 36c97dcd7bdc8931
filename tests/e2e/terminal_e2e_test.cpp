// The built program on a real terminal (tmux): code page 437 box characters
// and colours arrive as a person sees them, the terminal is given back as it
// was, and the last screen stays above the shell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/fixture_files.h"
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

// A folder where a tagging run gets as far as the selection prompt.
void PrepareTaggingRun(const TestFolder& folder) {
  folder.WriteFile("LORVANE.CFG", testing_support::ConfigFileBytes());
  folder.WriteFile("LORVANE.TLN", testing_support::RecordFileBytes("Seen on a bumper."));
}

// Ctrl-Z stops the job as in any full-screen program: the shell gets the
// terminal back in the state it left it, fg continues the run with its
// screen drawn anew.
TEST(TerminalE2E, CtrlZSuspendsAndFgRedrawsTheScreen) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  TestFolder folder;
  PrepareTaggingRun(folder);
  TmuxSession tmux(folder.Path());
  tmux.StartShell("PS1='$ ' exec bash --norc --noprofile -i");
  tmux.Keys("-l \"stty -g > before.txt; '" + DistProgram() + "'\"");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Type of Tagline Selection:")) << tmux.Capture();
  tmux.Keys("C-z");
  ASSERT_TRUE(tmux.WaitFor("Stopped")) << tmux.Capture();
  tmux.Keys("-l 'stty -g > stopped.txt; echo SHELL IS BACK'");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("SHELL IS BACK\n")) << tmux.Capture();
  EXPECT_EQ(folder.ReadFile("stopped.txt"), folder.ReadFile("before.txt"));

  tmux.Keys("-l 'fg; echo $? > rc.txt'");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitUntil([](const std::string& pane) {
    return pane.find("Stopped") == std::string::npos &&
           pane.find("Type of Tagline Selection:") != std::string::npos;
  })) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("Lorvane v1.00"), std::string::npos) << tmux.Capture();
  tmux.Keys("r");  // the run goes on where it stood
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
  EXPECT_NE(folder.ReadFile("T").find("... Seen on a bumper."), std::string::npos);
}

// A terminal that cannot place the cursor gets the plain text of a run
// without a terminal, one line saying why, and keys that act at once.
TEST(TerminalE2E, ADumbTerminalGetsPlainTextAndSaysWhyOnce) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  PrepareTaggingRun(folder);
  TmuxSession tmux(folder.Path());
  tmux.StartShell("stty -g > before.txt; TERM=dumb '" + DistProgram() +
                  "'; echo $? > rc.txt; stty -g > after.txt; sleep 600");
  ASSERT_TRUE(tmux.WaitFor("Type of Tagline Selection:")) << tmux.Capture();
  tmux.Keys("r");  // no Enter
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
  std::string pane = tmux.Capture();
  const std::string why = "Lorvane: TERM=dumb cannot move the cursor; the screen comes as plain text.";
  size_t first = pane.find(why);
  EXPECT_NE(first, std::string::npos) << pane;
  EXPECT_EQ(pane.find(why, first + 1), std::string::npos) << pane;
  EXPECT_EQ(tmux.CaptureColours().find("\x1b[9"), std::string::npos);  // no bright colours
  EXPECT_NE(folder.ReadFile("T").find("... Seen on a bumper."), std::string::npos);
  EXPECT_EQ(folder.ReadFile("before.txt"), folder.ReadFile("after.txt"));
}

}  // namespace
