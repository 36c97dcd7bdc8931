// LORVANE.EXE with the disk full while it adds one tagline to the database,
// on a real terminal (tmux): a file-size limit just past the database's end
// stands in for the full disk, so that the record being written would be cut
// off part way. The run must end with a write error, the database must be
// byte for byte as it was, and the next run must open it as if nothing had
// happened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config/config_record.h"
#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TestFolder;
using testing_support::TmuxSession;

std::string Database() {
  std::vector<std::string> texts;
  for (int i = 1; i <= 30; ++i) texts.push_back("Tagline number " + std::to_string(i));
  return testing_support::DatabaseFileBytes(texts);
}

std::string ConfigBytes() {
  return testing_support::ConfigFileBytes([](config::ConfigRecord& record) {
    record.RippleSpeed = 0;
    record.SpotlightSpeed = 0;
    record.ImportFileName = "Q.";
  });
}

bool PrlimitAvailable() { return std::system("prlimit --version >/dev/null 2>&1") == 0; }

// tmux send-keys arguments, each followed by the text to wait for.
using Steps = std::vector<std::pair<std::string, std::string>>;

struct FullDiskCase {
  const char* what;
  Steps steps;
  bool stealFile;
};

TEST(FullDiskE2E, AFailedSingleRecordWriteLeavesTheDatabaseAsItWas) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  if (!PrlimitAvailable()) GTEST_SKIP() << "prlimit (util-linux) is not installed";
  const std::string browser = "Select the desired tagline and press ENTER.";
  const FullDiskCase cases[] = {
      {"a stolen tagline", {{"y", "Save this tagline?"}, {"y", ""}}, true},
      {"A in the browser",
       {{"u", browser}, {"a", "Enter tagline number 31:"}, {"-l 'Added on a full disk'", "full disk"}, {"Enter", ""}},
       false},
      {"add as new after a transform",
       {{"u", browser}, {"f", "Add Tagline as New"}, {"u", "TAGLINE NUMBER 1"}, {"2", ""}},
       false},
  };
  const std::string before = Database();
  // 30 bytes of the next record fit; the rest does not.
  const std::string limit = std::to_string(before.size() + 30);
  for (const FullDiskCase& c : cases) {
    TestFolder folder;
    folder.WriteFile("LORVANE.CFG", ConfigBytes());
    folder.WriteFile("LORVANE.TLN", before);
    if (c.stealFile) folder.WriteFile("Q", "... Stolen while the disk was full\r\n");
    TmuxSession tmux(folder.Path());
    tmux.StartShell("prlimit --fsize=" + limit + " '" + testing_support::DistProgram() +
                    "' -NOSIG; echo $? > rc.txt; sleep 600");
    ASSERT_TRUE(tmux.WaitFor(c.stealFile ? "Steal taglines:" : "Type of Tagline Selection")) << tmux.Capture();
    for (const auto& [keys, text] : c.steps) {
      tmux.Keys(keys);
      if (!text.empty()) {
        ASSERT_TRUE(tmux.WaitFor(text, 10)) << c.what << ": " << keys << "\n" << tmux.Capture();
      }
    }
    ASSERT_TRUE(tmux.WaitFor("Disk write error", 10)) << c.what << "\n" << tmux.Capture();
    EXPECT_TRUE(tmux.WaitFor("I discovered the below error while trying to write LORVANE.TLN:", 1))
        << c.what << "\n" << tmux.Capture();
    tmux.Keys("x");
    EXPECT_EQ(tmux.WaitForExit(), 101) << c.what << "\n" << tmux.Capture();
    const std::string after = folder.ReadFile("LORVANE.TLN");
    EXPECT_TRUE(after == before) << c.what << ": " << after.size() << " bytes instead of " << before.size();

    // The next run, with room again, opens the database and picks from it.
    std::filesystem::remove(folder.Path() + "/Q");
    testing_support::PlainRun next;
    next.program = testing_support::DistProgram();
    next.arguments = {"-NOSIG", "-NOASK"};
    EXPECT_EQ(testing_support::RunWithoutTerminal(folder.Path(), next), 0)
        << c.what << "\n" << folder.ReadFile("screen.out");
    EXPECT_NE(folder.ReadFile("T").find("... Tagline number "), std::string::npos) << c.what;
  }
}

}  // namespace
