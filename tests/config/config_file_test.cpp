/*
 * Checks how the configuration record reaches the disk, from SaveConfiguration and from a first
 * run of ConfigMenu(true), and what is left behind when that fails. A success is judged by
 * comparing the file's bytes with FileBytes of an expected record. Failures that need an
 * unprivileged user or a file size limit run in a child, whose exit status carries the code the
 * run ended with. The parent then looks in the folder, which both processes share, for the old
 * bytes or for a stray file.
 */
#include "config/config_file.h"

#include <sys/stat.h>

#include "config/config_menu.h"
#include "config/product.h"
#include "tests/config/config_fixture.h"

namespace config::testing {
namespace {

using console::headless::Feed;
using testing_support::ExitCodeOf;

class ConfigFileTest : public ConfigTest {
 protected:
  ConfigRecord Edited() {
    ConfigRecord record = DefaultConfig();
    record.RippleSpeed = 99;
    record.TaglineFiles[7] = "EIGHT.TLN";
    return record;
  }
};

TEST_F(ConfigFileTest, SaveStampsAndWritesTheWholeRecord) {
  WriteConfig(DefaultConfig());
  Config() = Edited();
  Config().Version = 0;
  Config().VersionText = "old";
  SaveConfiguration();
  // Edited() starts from DefaultConfig() and so carries the current version and text; the 0 and
  // "old" set above must have been replaced by the save.
  ConfigRecord expected = Edited();
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(expected));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"LORVANE.CFG"}) << "no temporary file left";
}

TEST_F(ConfigFileTest, AFileRemovedWhileTheMenuRanIsWrittenAnew) {
  Config() = Edited();
  SaveConfiguration();
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(Edited()));
}

TEST_F(ConfigFileTest, AFileMadeReadOnlyIsReportedAndKept) {
  WriteConfig(DefaultConfig());
  // The folder is open to all users, so the refusal must come from the file's own mode and not
  // from the folder's.
  chmod(folder.Path().c_str(), 0777);
  chmod("LORVANE.CFG", 0444);
  int status = RunInChild(
      [this] {
        Config() = Edited();
        Feed(" ");
        SaveConfiguration();
        return true;
      },
      true);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(DefaultConfig()));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"LORVANE.CFG"});
}

TEST_F(ConfigFileTest, TheMenuRefusesAReadOnlyFileBeforeAnyChange) {
  WriteConfig(DefaultConfig());
  chmod(folder.Path().c_str(), 0777);
  chmod("LORVANE.CFG", 0444);
  int status = RunInChild(
      [] {
        Feed(" ");
        ConfigMenu(false);
        return ScreenShows("trying to open LORVANE.CFG:");
      },
      true);
  EXPECT_EQ(status, 5);
}

TEST_F(ConfigFileTest, AFullDiskAtTheSaveLeavesTheOldFile) {
  WriteConfig(DefaultConfig());
  // The limit of 100 bytes is far below the 1612 of a full record, so the new record cannot be
  // written out.
  int status = RunInChild(
      [this] {
        Config() = Edited();
        Feed(" ");
        SaveConfiguration();
        return true;
      },
      false, 100);
  EXPECT_EQ(status, 101);
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(DefaultConfig()));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"LORVANE.CFG"});
}

TEST_F(ConfigFileTest, AFullDiskAtTheFirstRunLeavesNoFile) {
  int status = RunInChild(
      [] {
        // Esc leaves the menu, which brings on the write; the space is for the key wait after the
        // error.
        Feed(kEscKey + " ");
        ConfigMenu(true);
        return true;
      },
      false, 100);
  EXPECT_EQ(status, 101);
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(ConfigFileTest, FirstRunInAMissingFolderIsReportedAsCreate) {
  State().ConfigFileName = "NOSUCH\\LORVANE.CFG";
  Feed(" ");
  EXPECT_EQ(ExitCodeOf([] { ConfigMenu(true); }), 3);
  EXPECT_TRUE(ScreenShows("trying to create NOSUCH\\LORVANE.CFG:"));
}

TEST_F(ConfigFileTest, FirstRunKeepsWhatTheUserChanged) {
  // Item 4 (spotlight speed) from 20 to 21, then leave.
  Feed(Pick(4) + console::headless::Key(console::kUp) + "q" + kEscKey);
  ConfigMenu(true);
  ConfigRecord expected = DefaultConfig();
  expected.SpotlightSpeed = 21;
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(expected));
}

}  // namespace
}  // namespace config::testing
