/*
 * Checks what happens when the configuration is loaded, depending on the state of the file. A
 * missing file leads into the first-run menu, which creates it; a file of an accepted version and
 * size is loaded and left untouched; others end the run with a notice and an exit code.
 * LoadConfiguration judges the file before using it, while ReadConfigRecord reads it directly, and
 * both are tested. The remaining tests cover the stored version text, the choice of video writes
 * and files with restricted permissions.
 */
#include "config/configuration.h"

#include <sys/stat.h>

#include <algorithm>

#include "config/product.h"
#include "console/console.h"
#include "tests/config/config_fixture.h"

namespace config::testing {
namespace {

using console::headless::Feed;
using testing_support::ExitCodeOf;

class LoadConfigurationTest : public ConfigTest {};

TEST_F(LoadConfigurationTest, MissingFileRunsTheFirstRunMenuAndWritesTheDefaults) {
  std::vector<std::string> menu;
  // The hook runs when the console waits for a key, so it copies the screen while the menu is up.
  // It then removes itself, so the screen is copied once, and feeds the Esc that ends the menu.
  console::headless::OnKeyWait([&] {
    for (int row = 1; row <= 25; ++row) menu.push_back(console::headless::RowTrimmed(row));
    console::headless::OnKeyWait(nullptr);
    Feed(kEscKey);
  });
  EXPECT_EQ(ExitCodeOf(LoadConfiguration), std::nullopt);
  auto notice = std::find(menu.begin(), menu.end(), "\xFE LORVANE.CFG not found.  Creating...");
  ASSERT_NE(notice, menu.end()) << console::headless::Dump();
  // Makes sure the rows up to notice + 16 exist before they are indexed. Item k stands at notice +
  // 2 + k, so the speed (item 4) is at 6 and the opening screen (item 14) at 16.
  ASSERT_LT(notice + 17, menu.end());
  EXPECT_EQ(notice[2], "Taglines Filename (Menu 1)   : See menu");
  EXPECT_EQ(notice[6], "Spotlight Effect Speed       : 20");
  EXPECT_EQ(notice[16], "Opening Screen               : Enabled");
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(DefaultConfig()));
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG")[0], 6);
  int row = RowWith("LORVANE.CFG not found.  Creating...");
  ASSERT_NE(row, 0) << console::headless::Dump();
  EXPECT_EQ(console::headless::CharAt(1, row), 254);
  EXPECT_EQ(console::headless::ForegroundAt(1, row), console::kLightRed);
  EXPECT_EQ(console::headless::ForegroundAt(3, row), console::kYellow);
  // The search minds upper and lower case, so "Lorvane" does not match the LORVANE.CFG of the
  // notice itself.
  EXPECT_LT(RowWith("Lorvane"), row) << "the notice stands under the banner";
}

// Calls ReadConfigRecord directly, which shows that it too goes to the first run when the file is
// missing, and that the name set in State() is the one used.
TEST_F(LoadConfigurationTest, AnotherNamedFileThatIsMissingIsTheOneCreated) {
  State().ConfigFileName = "OTHER.CFG";
  Feed(kEscKey);
  ReadConfigRecord();
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"OTHER.CFG"});
}

TEST_F(LoadConfigurationTest, AcceptedFilesLoadUnchanged) {
  for (uint8_t version : {0, 6}) {
    ConfigRecord stored = DefaultConfig();
    stored.Version = version;
    stored.SpotlightSpeed = 33;
    stored.TaglineFiles[4] = "FIVE.TLN";
    WriteConfig(stored);
    // Puts memory back to the defaults, so the 33 and "FIVE.TLN" can come from the file alone.
    // Loading does not stamp the record: a stored version 0 is still 0 afterwards.
    Config() = DefaultConfig();
    EXPECT_EQ(ExitCodeOf(LoadConfiguration), std::nullopt) << "version " << int(version);
    EXPECT_EQ(EncodeConfig(Config()), EncodeConfig(stored));
    EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(stored)) << "the file is not touched";
  }
}

struct RefusedFile {
  const char* name;
  uint8_t version;
  size_t size;
  int exitCode;
  const char* shownText;
};

// The right size is 1612 bytes. Versions 1 and 3 get the upgrade notice whatever their size, and
// version 7 is refused even at the right size. These notices end the run with code 0; an empty
// file has no version byte to judge and ends with 100, reported as an error at the close.
const RefusedFile kRefusedFiles[] = {
    {"current format, short", 6, 1000, 0,
     "You are trying to use a configuration file for Lorvane version v0.42"},
    {"version 0, long", 0, 1700, 0, "Incompatible configuration file!"},
    {"older format, short", 3, 1000, 0,
     "You need to run UPGRADE.EXE to convert your config file to the new version of"},
    {"older format, right size", 1, 1612, 0, "Enjoy the new version of Lorvane!"},
    {"newer format, right size", 7, 1612, 0, "Incompatible configuration file!"},
    {"newest format, one byte", 255, 1, 0,
     "You are trying to use a configuration file for Lorvane version"},
    {"empty", 0, 0, 100, "I discovered the below error while trying to close LORVANE.CFG:"},
};

// Builds a version byte, the length 5 and "v0.42", then cuts or pads with zeros to the size asked
// for. Size 1 leaves the version byte alone, and size 0 leaves nothing.
std::string FileOf(uint8_t version, size_t size) {
  std::string bytes = std::string(1, static_cast<char>(version)) + "\x05v0.42";
  bytes.resize(size, '\0');
  return bytes;
}

TEST_F(LoadConfigurationTest, UnusableFilesEndTheRunWithTheirNotice) {
  for (const RefusedFile& c : kRefusedFiles) {
    SCOPED_TRACE(c.name);
    console::headless::Start();
    folder.WriteFile("LORVANE.CFG", FileOf(c.version, c.size));
    // Answers the "Press a key..." that follows the notice.
    Feed(" ");
    EXPECT_EQ(ExitCodeOf(LoadConfiguration), c.exitCode);
    EXPECT_TRUE(ScreenShows(c.shownText)) << console::headless::Dump();
    EXPECT_TRUE(ScreenShows("Press a key...")) << console::headless::Dump();
    // A refused file must keep its bytes, so that it can still be converted or replaced by the
    // user.
    EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileOf(c.version, c.size));
  }
}

TEST_F(LoadConfigurationTest, NoticeColours) {
  folder.WriteFile("LORVANE.CFG", FileOf(9, 1612));
  Feed(" ");
  ExitCodeOf(LoadConfiguration);
  int red = RowWith("Incompatible configuration file!");
  int yellow = RowWith("You are trying");
  EXPECT_EQ(console::headless::ForegroundAt(1, red), console::kLightRed);
  EXPECT_EQ(yellow, red + 2);
  EXPECT_EQ(console::headless::ForegroundAt(1, yellow), console::kYellow);

  // Clears the first notice away, so that RowWith finds the rows of the second one.
  console::headless::Start();
  folder.WriteFile("LORVANE.CFG", FileOf(2, 1612));
  Feed(" ");
  ExitCodeOf(LoadConfiguration);
  int first = RowWith("You need to run UPGRADE.EXE");
  EXPECT_EQ(RowWith("the LORV###.??? archive is in the current directory."), first + 2);
  EXPECT_EQ(console::headless::ForegroundAt(1, first), console::kYellow);
  int last = RowWith("Enjoy the new version of Lorvane!");
  EXPECT_EQ(last, first + 4);
  EXPECT_EQ(console::headless::ForegroundAt(1, last), console::kLightCyan);
}

// LoadConfiguration ends with code 0 and a notice for this same kind of file. Read directly, the
// missing bytes are reported as an error at the close, with code 100.
TEST_F(LoadConfigurationTest, ReadingAShortFileDirectlyFailsAtTheClose) {
  folder.WriteFile("LORVANE.CFG", FileOf(6, 1000));
  Feed(" ");
  EXPECT_EQ(ExitCodeOf(ReadConfigRecord), 100);
  EXPECT_TRUE(ScreenShows("trying to close LORVANE.CFG:")) << console::headless::Dump();
}

struct StoredText {
  const char* name;
  std::string fileTail;  // the bytes from offset 1 on
  std::string expected;
};

TEST_F(LoadConfigurationTest, StoredVersionTextIsCutAndStopsAtTheEndOfTheFile) {
  // The text is limited by its length byte, by 72 characters and by the end of the file, whichever
  // comes first. The length C8 is 200, so of 300 stored characters 72 are kept; the length 32 is
  // 50, but just 10 characters follow it.
  const StoredText cases[] = {
      {"whole", "\x05v2.00" + std::string(20, 'x'), "v2.00"},
      {"longer than 72", std::string(1, '\xC8') + std::string(300, 'A'), std::string(72, 'A')},
      {"file ends early", "\x32" + std::string(10, 'B'), std::string(10, 'B')},
      {"empty text", std::string(1, '\0') + "junk", ""},
      {"no length byte", "", ""},
  };
  for (const StoredText& c : cases) {
    SCOPED_TRACE(c.name);
    // The version byte comes first, so the tail starts at offset 1 with the length byte.
    folder.WriteFile("LORVANE.CFG", "\x07" + c.fileTail);
    std::string text;
    EXPECT_EQ(ExitCodeOf([&] { text = ReadStoredVersionText(); }), std::nullopt);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(LoadConfigurationTest, DirectWritesOnlyWithoutAMultitasker) {
  struct Case {
    uint8_t multitasker;
    bool directInFile;
    bool expectDirect;
  };
  const Case cases[] = {{platform::kNoMultitasker, true, true},
                        {platform::kDesqview, true, false},
                        {platform::kNoMultitasker, false, false}};
  for (const Case& c : cases) {
    ConfigRecord stored = DefaultConfig();
    stored.DirectVideo = c.directInFile;
    WriteConfig(stored);
    // Has to be set before the read, because ReadConfigRecord chooses the video mode as it loads
    // the record.
    platform::SetMultitaskerKindForTest(c.multitasker);
    ReadConfigRecord();
    EXPECT_EQ(console::DirectVideo(), c.expectDirect) << int(c.multitasker);
  }
}

TEST_F(LoadConfigurationTest, AReadOnlyFileStillLoads) {
  ConfigRecord stored = DefaultConfig();
  stored.RippleSpeed = 77;
  WriteConfig(stored);
  chmod(folder.Path().c_str(), 0755);
  chmod("LORVANE.CFG", 0444);
  int status = RunInChild(
      [] {
        LoadConfiguration();
        // Checked inside the child, since its memory is not visible to the parent; a wrong value
        // would come back as status 255.
        return Config().RippleSpeed == 77;
      },
      true);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(stored));
}

TEST_F(LoadConfigurationTest, AnUnreadableFileIsNotReplacedByTheFirstRun) {
  WriteConfig(DefaultConfig());
  // The folder lets the child create and remove files, so a first run started by mistake could
  // really replace this one.
  chmod(folder.Path().c_str(), 0777);
  chmod("LORVANE.CFG", 0000);
  int status = RunInChild(
      [] {
        // These keys would be enough to leave a first-run menu as well, so a wrong turn would end
        // in a different status and not in a wait.
        console::headless::Feed(kEscKey + " ");
        LoadConfiguration();
        return true;
      },
      true);
  EXPECT_EQ(status, 5) << "reported as the DOS create would have been";
  // The parent may itself be an ordinary user, who could not read the file back with mode 0000.
  chmod("LORVANE.CFG", 0644);
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(DefaultConfig()));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"LORVANE.CFG"});
}

}  // namespace
}  // namespace config::testing
