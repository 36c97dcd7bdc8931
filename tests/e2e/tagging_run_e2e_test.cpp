// End-to-end runs of LORVANE.EXE in a fresh folder: without a terminal
// (standard input from /dev/null, the plain backend) and through tmux, as a
// person at an 80 x 25 terminal sees it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "config/config_record.h"
#include "database/tagline_record.h"
#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TestFolder;
using testing_support::TmuxSession;

// Checks what whole runs leave on disk: the tagged message, the exported tagline, and the
// configuration and database of a first run. Two tests go through RunWithoutTerminal, which
// returns the exit code once the program has ended; the other two type into a tmux session and
// wait for its exit before they read the result. Both ways start the program in a new folder
// filled from the same small helpers, so no test depends on another.
const std::string kProgram = std::string(LORVANE_DIST_DIR) + "/LORVANE.EXE";

std::string ConfigBytes() { return testing_support::ConfigFileBytes(); }

std::string DatabaseOf(const std::string& tagline) { return testing_support::RecordFileBytes(tagline); }

// The tagline line is filled with spaces to 80 columns: "... Seen on a bumper." has 21 characters
// and gets 59 spaces. The tagline may have at most 76 characters, as the unsigned subtraction
// would wrap below zero for a longer one.
std::string Padded(const std::string& tagline) {
  std::string line = "... " + tagline;
  return line + std::string(80 - line.size(), ' ');
}

int RunWithoutTerminal(const std::string& folder, const std::vector<std::string>& arguments) {
  testing_support::PlainRun run;
  run.program = kProgram;
  run.arguments = arguments;
  return testing_support::RunWithoutTerminal(folder, run);
}

// The tagline and the advertisement go between the text and the tearline, after one empty line,
// and the lines behind them stay byte for byte the same.
TEST(TaggingRunE2E, WithoutATerminalTheRunEndsAndTagsTheMessage) {
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN", DatabaseOf("Seen on a bumper."));
  folder.WriteFile("MSG.TXT", "Hello\r\nWorld\r\n--- timEd\r\n * Origin: Home (1:2/3)\r\n");
  EXPECT_EQ(RunWithoutTerminal(folder.Path(), {"-ADD3", "MSG.TXT", "-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("MSG.TXT"),
            "Hello\r\nWorld\r\n\r\n" + Padded("Seen on a bumper.") +
                "\r\nThe Lorvane v1.00 with 1 taglines.\r\n--- timEd\r\n * Origin: Home (1:2/3)\r\n");
  EXPECT_NE(folder.ReadFile("screen.out").find("Adding tagline to MSG.TXT"), std::string::npos);
}

// Without -NOASK the run stops at a prompt, and with no input to read it must end with code 0
// instead of waiting forever. No tagline has been chosen by then, so T has no text.
TEST(TaggingRunE2E, WithoutATerminalAPromptEndsAtTheEndOfInput) {
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN", DatabaseOf("Tag"));
  EXPECT_EQ(RunWithoutTerminal(folder.Path(), {}), 0);
  EXPECT_EQ(folder.ReadFile("T"), "");
}

TEST(TaggingRunE2E, TheFirstRunCreatesConfigurationAndDatabaseAndExportsATagline) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  TmuxSession tmux(folder.Path());
  tmux.Start("");
  ASSERT_TRUE(tmux.WaitFor("not found.  Creating...")) << tmux.Capture();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Create new database:")) << tmux.Capture();
  // The next prompt is already on the screen, so the configuration must have been written in full
  // before the database question is asked.
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG").size(), 1612u);
  tmux.Keys("y");
  ASSERT_TRUE(tmux.WaitFor("Type of Tagline Selection:")) << tmux.Capture();
  // A new database holds five records of 77 bytes each, 385 bytes in all, which agrees with the 5
  // taglines counted in the export below.
  EXPECT_EQ(folder.ReadFile("LORVANE.TLN").size(), 5u * 77u);
  tmux.Keys("r");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
  std::string exported = folder.ReadFile("T");
  // The draw is random, so only the fixed parts are compared: two empty lines in place of a
  // signature, then the start of the tagline line.
  EXPECT_EQ(exported.rfind("\r\n\r\n... ", 0), 0u) << exported;
  EXPECT_NE(exported.find("The Lorvane v1.00 with 5 taglines.\r\n"), std::string::npos) << exported;
  EXPECT_TRUE(tmux.WaitFor("Using tagline number")) << tmux.Capture();
}

TEST(TaggingRunE2E, AddThreeInsertsTheTaglineInFrontOfTheTearline) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN", DatabaseOf("Seen on a bumper."));
  folder.WriteFile("msg.txt", "Hi there\r\n--- GoldED\r\n * Origin: Far (2:3/4)\r\n");
  TmuxSession tmux(folder.Path());
  tmux.Start("-ADD3 msg.txt -NOASK");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
  EXPECT_EQ(folder.ReadFile("msg.txt"),
            "Hi there\r\n\r\n" + Padded("Seen on a bumper.") +
                "\r\nThe Lorvane v1.00 with 1 taglines.\r\n--- GoldED\r\n * Origin: Far (2:3/4)\r\n");
  // The screen shows the name in capitals, while the file on disk is still found under its
  // lower-case name.
  EXPECT_TRUE(tmux.WaitFor("Adding tagline to MSG.TXT")) << tmux.Capture();
}

}  // namespace
