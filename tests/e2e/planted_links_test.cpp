// A hostile folder: links planted under the temporary names of older
// versions, in every letter case, point at a file of the user's. The case-
// blind lookup of DOS names finds them; no run may ever write through them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/run_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestFolder;

// Runs the built program five times in one folder and checks after each run that the links and the
// file behind them are as they were. Plant sets them up, RunIn starts the program without a
// terminal, and ExpectUntouched compares. The runs build on each other: -DUPE works on the
// database that -SORT left, and the last check looks for files left by the whole series.
const std::vector<std::string> kPlanted = {
    "$$tag1$$.tmp", "$$TAG1$$.TMP", "$$Tag2$$.tmp",         "$$sort$$.tln", "$$SORT$$.TLN",
    "$$temp$$.tln", "$$TEMP$$.TLN", "$$cfg$$.tmp",          "lorvtmp.1",    "LORVTMP.1",
    "lorvtmp.2",    "LORVTMP.2",    "lorvane.dat~0badcafe",
};

constexpr const char* kVictim = "victim.txt";
const std::string kVictimText = "The user's own file.\n";

// The link target is relative, so it resolves beside the link, inside the test folder. Names that
// differ only in case need a case-sensitive file system; elsewhere the second symlink call fails
// with EEXIST.
void Plant(const TestFolder& folder) {
  folder.WriteFile(kVictim, kVictimText);
  for (const std::string& name : kPlanted) {
    ASSERT_EQ(symlink(kVictim, (folder.Path() + "/" + name).c_str()), 0) << name;
  }
}

// is_symlink does not follow the link, so a link that was removed or replaced by a regular file
// fails here even if the victim's text is intact.
void ExpectUntouched(const TestFolder& folder, const std::string& when) {
  EXPECT_EQ(folder.ReadFile(kVictim), kVictimText) << when;
  for (const std::string& name : kPlanted) {
    fs::path link = fs::path(folder.Path()) / name;
    EXPECT_TRUE(fs::is_symlink(link)) << when << ": " << name;
  }
}

int RunIn(const TestFolder& folder, const std::vector<std::string>& arguments,
          const std::string& input = "/dev/null") {
  testing_support::PlainRun run = e2e::PlainRunOf(folder, arguments);
  run.input = input;
  return testing_support::RunWithoutTerminal(folder.Path(), run);
}

TEST(PlantedLinks, NoRunWritesThroughALinkUnderATemporaryName) {
  TestFolder folder;
  std::vector<std::string> texts = e2e::ReversedTexts(300);
  texts.push_back(texts.front());  // one duplicate for -DUPE
  e2e::StageRunFolder(folder, texts);
  Plant(folder);
  const std::string tail = "--- Reader\n * Origin: Here (1:2/3)\n";
  const std::string message = "Hello,\n\nthe body.\n" + tail;
  folder.WriteFile("MSG.TXT", message);

  EXPECT_EQ(RunIn(folder, {"-NOASK", "-NOSIG", "-ADD3", "MSG.TXT"}), 0)
      << folder.ReadFile("screen.out");
  ExpectUntouched(folder, "-ADD3");
  std::string tagged = folder.ReadFile("MSG.TXT");
  EXPECT_EQ(tagged.rfind("Hello,\n\nthe body.\n\n... Tagline ", 0), 0u) << tagged;
  EXPECT_EQ(tagged.substr(tagged.size() - tail.size()), tail) << tagged;

  EXPECT_EQ(RunIn(folder, {"-ADD1", "MSG.TXT"}), 0);
  ExpectUntouched(folder, "-ADD1");
  EXPECT_EQ(fs::file_size(fs::path(folder.Path()) / "LORVANE.DAT"), 4u);

  EXPECT_EQ(RunIn(folder, {"-SORT"}), 0) << folder.ReadFile("screen.out");
  ExpectUntouched(folder, "-SORT");
  EXPECT_EQ(RunIn(folder, {"-DUPE"}), 0) << folder.ReadFile("screen.out");
  ExpectUntouched(folder, "-DUPE");
  // The last text duplicates the first, so skipping one from the back and reading backwards gives
  // ascending order without it: c, b, a, c becomes a, b, c.
  std::vector<std::string> sorted(texts.rbegin() + 1, texts.rend());
  EXPECT_EQ(testing_support::DatabaseTexts(folder.ReadFile("LORVANE.TLN")), sorted);

  // With no terminal the menu takes its key from this file; one Escape byte leaves it.
  folder.WriteFile("esc", "\x1b");
  EXPECT_EQ(RunIn(folder, {"-CONFIG"}, "esc"), 0) << folder.ReadFile("screen.out");
  ExpectUntouched(folder, "-CONFIG");
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), testing_support::ConfigFileBytes());

  std::vector<std::string> expected = kPlanted;
  expected.insert(expected.end(), {kVictim, "MSG.TXT", "LORVANE.DAT", "esc"});
  EXPECT_EQ(e2e::Leftovers(folder, expected), std::vector<std::string>{});
}

}  // namespace
