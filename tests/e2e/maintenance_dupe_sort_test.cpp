// LORVANE.EXE -DUPE -SORT in a folder with the staged programs, run through
// tmux at 80 x 25: duplicates go, the database ends sorted, and the sort
// leaves no file of its own behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

namespace fs = std::filesystem;
using testing_support::TestFolder;
using testing_support::TmuxSession;

// A folder with the staged programs, a configuration and a database holding
// duplicates, a deleted record and mixed case.
void PrepareFolder(const TestFolder& folder) {
  for (const char* program : {"LORVANE.EXE", "LORVANE.OVR"}) {
    fs::copy_file(testing_support::DistProgram(program), fs::path(folder.Path()) / program);
  }
  folder.WriteFile("LORVANE.CFG", testing_support::ConfigFileBytes());
  folder.WriteFile("LORVANE.TLN",
                   testing_support::RecordFileBytes("Zebra") + testing_support::RecordFileBytes("He's dead Jim, I got his wallet you get his phaser.") +
                       testing_support::RecordFileBytes("apple pie!") + testing_support::RecordFileBytes("cherry", 1) + testing_support::RecordFileBytes("banana") +
                       testing_support::RecordFileBytes("He's dead Jim!  I got his wallet you get his phaser!") + testing_support::RecordFileBytes("Apple pie"));
}

const std::vector<std::string> kCleaned = {"Apple pie", "banana",
                                           "He's dead Jim!  I got his wallet you get his phaser!",
                                           "Zebra"};

void ExpectNoLeftovers(const TestFolder& folder) {
  for (const char* leftover : {"ORDANEX.EXE", "LORVTMP.1", "LORVTMP.2", "$$TEMP$$.TLN", "$$SORT$$.TLN"}) {
    EXPECT_FALSE(folder.Exists(leftover)) << leftover;
  }
  EXPECT_TRUE(folder.Exists("LORVANE.OVR"));
}

TEST(MaintenanceE2E, DupeAndSortRunCleanTheDatabase) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  PrepareFolder(folder);
  TmuxSession tmux(folder.Path());
  tmux.Start("-DUPE -SORT", "./LORVANE.EXE");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
  std::string screen = tmux.Capture();
  EXPECT_EQ(testing_support::DatabaseTexts(folder.ReadFile("LORVANE.TLN")), kCleaned) << screen;
  EXPECT_NE(screen.find("Number of taglines deleted: 2"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Current tagline file size: 308 bytes"), std::string::npos) << screen;
  ExpectNoLeftovers(folder);
}

// From cron or a script there is no keyboard: the end of the input must not
// count as the key that aborts the duplicate search.
TEST(MaintenanceE2E, DupeAndSortWithoutATerminalFinish) {
  TestFolder folder;
  PrepareFolder(folder);
  testing_support::PlainRun run;
  run.program = folder.Path() + "/LORVANE.EXE";
  run.arguments = {"-DUPE", "-SORT"};
  EXPECT_EQ(testing_support::RunWithoutTerminal(folder.Path(), run), 0) << folder.ReadFile("screen.out");
  EXPECT_EQ(testing_support::DatabaseTexts(folder.ReadFile("LORVANE.TLN")), kCleaned) << folder.ReadFile("screen.out");
  ExpectNoLeftovers(folder);
}

}  // namespace
