#include "platform/dos_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test_folder.h"

namespace {

using testing_support::TestFolder;

class DosNameTest : public ::testing::Test {
 protected:
  DosNameTest() {
    mkdir("Mixed", 0755);
    folder_.WriteFile("tags.tln", "x");
    folder_.WriteFile("Mixed/inner.txt", "x");
    folder_.WriteFile("T", "x");
    folder_.WriteFile("Both.txt", "x");
    folder_.WriteFile("BOTH.TXT", "x");
    folder_.WriteFile("con", "x");
  }
  TestFolder folder_;
};

TEST_F(DosNameTest, MapsNamesToWhatIsOnTheDisk) {
  struct Case {
    const char* dos;
    const char* host;
  } cases[] = {
      {"TAGS.TLN", "tags.tln"},           // found without case
      {"tags.tln", "tags.tln"},
      {"C:TAGS.TLN", "tags.tln"},         // drive dropped
      {"c:\\OTHER.CFG", "/OTHER.CFG"},    // root of the drive is the root
      {"MIXED\\INNER.TXT", "Mixed/inner.txt"},  // every component looked up
      {"mixed/INNER.txt", "Mixed/inner.txt"},
      {"MIXED\\NEW.TXT", "Mixed/NEW.TXT"},      // new files keep the spelling
      {"NOPE\\INNER.TXT", "NOPE/INNER.TXT"},    // nothing below a missing folder
      {"MIXED\\", "Mixed/"},
      {"T.", "T"},                        // closing dot dropped
      {"NEW.", "NEW"},
      {"A.B.", "A.B."},                   // only when it is the one dot
      {".", "."},
      {"..", ".."},
      {".\\TAGS.TLN", "./tags.tln"},
      {"both.txt", "BOTH.TXT"},           // the smallest of two spellings
      {"Both.txt", "Both.txt"},           // an exact name always wins
      {"NUL", "NUL"},                     // device names are names like any other
      {"Con", "con"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::HostPath(c.dos), c.host) << c.dos;
}

TEST_F(DosNameTest, AbsolutePathsAreResolvedToo) {
  std::string base = std::filesystem::current_path().string();
  EXPECT_EQ(platform::HostPath("C:" + base + "\\MIXED\\INNER.TXT"), base + "/Mixed/inner.txt");
}

TEST_F(DosNameTest, CurrentFolderEndsWithSlash) {
  EXPECT_EQ(platform::CurrentFolder(), std::filesystem::current_path().string() + "/");
}

}  // namespace
