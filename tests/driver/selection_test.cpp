// The selection prompt, Escape, and the random pick with its notices.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "platform/random.h"
#include "platform/random_test_seam.h"
#include "tests/driver/driver_fixture.h"

namespace driver_test {
namespace {

// The records the reseeded draws hit, in order.
std::vector<uint32_t> drawSeeds;
size_t nextDraw = 0;

void NextSeed() { platform::SetRandomSeed(drawSeeds[std::min(nextDraw++, drawSeeds.size() - 1)]); }

// A seed whose first draw from n records gives record.
uint32_t SeedFor(uint32_t record, uint32_t n) {
  for (uint32_t seed = 0;; ++seed) {
    platform::SetRandomSeed(seed);
    if (platform::RandomBelow(n) == record) return seed;
  }
}

class SelectionTest : public DriverTest {
 protected:
  void DrawInOrder(const std::vector<uint32_t>& records, uint32_t n) {
    drawSeeds.clear();
    nextDraw = 0;
    for (uint32_t record : records) drawSeeds.push_back(SeedFor(record, n));
    driver::SetReseedForTest(NextSeed);
  }
  uint8_t DeletedByte(int record) {
    return static_cast<uint8_t>(folder.ReadFile("LORVANE.TLN")[record * 77 + 76]);
  }
};

TEST_F(SelectionTest, EscapeAtThePromptLeavesAnEmptyExportFile) {
  WriteDatabase({"Tag"});
  EXPECT_EQ(Run({}, {kEsc}), 0);
  EXPECT_TRUE(Showed("Type of Tagline Selection: User Selected"));
  EXPECT_TRUE(Showed("ESC pressed!  Lorvane aborted!"));
  EXPECT_TRUE(folder.Exists("T"));
  EXPECT_EQ(folder.ReadFile("T"), "");
}

TEST_F(SelectionTest, EscapeAtThePromptLeavesTheMessageUntouched) {
  WriteDatabase({"Tag"});
  folder.WriteFile("MSG.TXT", "Hi\r\n");
  EXPECT_EQ(Run({"-ADD3", "MSG.TXT"}, {kEsc}), 0);
  EXPECT_EQ(folder.ReadFile("MSG.TXT"), "Hi\r\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LORVANE.CFG", "LORVANE.TLN", "MSG.TXT"}));
}

TEST_F(SelectionTest, EscapeInTheBrowserLeavesAnEmptyExportFile) {
  WriteDatabase({"Tag"});
  EXPECT_EQ(Run({}, {kEnter, kEsc}), 0);
  EXPECT_TRUE(Showed("ESC pressed!  Lorvane aborted!"));
  EXPECT_EQ(folder.ReadFile("T"), "");
}

TEST_F(SelectionTest, TheTaglineChosenInTheBrowserIsExported) {
  WriteDatabase({"First", "Second"});
  const std::string down = console::headless::Key(console::kDown);
  EXPECT_EQ(Run({}, {kEnter, down, kEnter}), 0);
  EXPECT_TRUE(StartsWith(folder.ReadFile("T"), "\r\n\r\n... Second\r\n"));
  EXPECT_FALSE(database::State().DatabaseFile.IsOpen());
}

TEST_F(SelectionTest, ThePromptOpensOnTheConfiguredDefault) {
  config::ConfigRecord random = TestConfig();
  random.SelectionDefault = 2;
  WriteConfig(random);
  WriteDatabase({"Tag"});
  EXPECT_EQ(Run({}, {kEnter}), 0);
  EXPECT_TRUE(StartsWith(folder.ReadFile("T"), "\r\n\r\n... Tag\r\n"));
}

TEST_F(SelectionTest, SuggestionWithoutAMessageExplainsAndGoesOnInTheBrowser) {
  WriteDatabase({"Tag"});
  EXPECT_EQ(Run({}, {"s", "x", kEsc}), 0);
  EXPECT_TRUE(Showed("Lorvane is unable to suggest any taglines."));
  EXPECT_TRUE(Showed("Press a key..."));
  EXPECT_EQ(folder.ReadFile("T"), "");
}

TEST_F(SelectionTest, DamagedRecordsDrawnAreReportedAndTheCorruptedMarked) {
  folder.WriteFile("LORVANE.TLN",
                   StoredRecord("Gone", 1) + CorruptedRecord("Broken") + StoredRecord("Good"));
  DrawInOrder({0, 1, 2}, 3);
  EXPECT_EQ(Run({"-NOASK"}, {"a", "b"}), 0);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_NE(screens[0].find("Tagline number 1 is marked to be deleted."), std::string::npos);
  EXPECT_NE(screens[0].find("deleted taglines."), std::string::npos);
  EXPECT_NE(screens[1].find("Tagline number 2 has been tampered with or is corrupted."),
            std::string::npos);
  EXPECT_NE(screens[1].find("menu of Lorvane and chose remove deleted taglines."), std::string::npos);
  EXPECT_NE(screens[2].find("Using tagline number 3"), std::string::npos);
  EXPECT_EQ(DeletedByte(1), 1);
  EXPECT_EQ(DeletedByte(2), 0);
  EXPECT_TRUE(StartsWith(folder.ReadFile("T"), "\r\n\r\n... Good\r\n"));
}

TEST_F(SelectionTest, ARecordBothDeletedAndCorruptedGetsBothNotices) {
  folder.WriteFile("LORVANE.TLN", CorruptedRecord("Both", 1) + StoredRecord("Good"));
  DrawInOrder({0, 1}, 2);
  EXPECT_EQ(Run({"-NOASK"}, {"a", "b"}), 0);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_NE(screens[0].find("Tagline number 1 is marked to be deleted."), std::string::npos);
  EXPECT_NE(screens[1].find("Tagline number 1 has been tampered with or is corrupted."),
            std::string::npos);
  EXPECT_TRUE(StartsWith(folder.ReadFile("T"), "\r\n\r\n... Good\r\n"));
}

TEST_F(SelectionTest, WithoutAnyUsableRecordTheRunEndsLikeEscape) {
  folder.WriteFile("LORVANE.TLN", StoredRecord("Gone", 1) + CorruptedRecord("Broken"));
  folder.WriteFile("MSG.TXT", "Hi\r\n");
  for (bool withMessage : {false, true}) {
    std::vector<std::string> parameters = {"-NOASK"};
    if (withMessage) parameters = {"-ADD3", "MSG.TXT", "-NOASK"};
    EXPECT_EQ(Run(parameters, {"a", "b", "c"}), 0);
    EXPECT_TRUE(Showed("There are no usable taglines in LORVANE.TLN."));
    EXPECT_LE(screens.size(), 3u);
    if (withMessage) {
      EXPECT_EQ(folder.ReadFile("MSG.TXT"), "Hi\r\n");
    } else {
      EXPECT_EQ(folder.ReadFile("T"), "");
    }
  }
}

TEST_F(SelectionTest, TheHeaderNamesTheCountAndTheDatabase) {
  WriteDatabase({"One", "Two", "Three"});
  EXPECT_EQ(Run({"-NOASK"}), 0);
  int row = RowWith("There are 3 taglines in LORVANE.TLN");
  ASSERT_NE(row, 0);
  EXPECT_EQ(console::headless::ForegroundAt(1, row), console::kLightRed);
  EXPECT_EQ(console::headless::ForegroundAt(3, row), console::kYellow);
  EXPECT_EQ(console::headless::ForegroundAt(13, row), console::kLightCyan);
  EXPECT_NE(RowWith("Using tagline number "), 0);
}

// The run of the print switch has no screen and so no key: the notices of
// the deleted records it draws must not wait (after 64 waits at the end of
// the input a run is ended).
TEST_F(SelectionTest, APrintRunDrawsPastDeletedRecordsWithoutWaiting) {
  folder.WriteFile("LORVANE.TLN", StoredRecord("Gone.", 1) + StoredRecord("Tag"));
  std::vector<uint32_t> records(80, 0);
  records.push_back(1);
  DrawInOrder(records, 2);
  int savedOutput = dup(STDOUT_FILENO);
  int output = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(output, 0);
  dup2(output, STDOUT_FILENO);
  close(output);
  int code = Run({"-PRINT"});
  dup2(savedOutput, STDOUT_FILENO);
  close(savedOutput);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(nextDraw, 81u);
  EXPECT_EQ(folder.ReadFile("stdout.txt"), "\n\n... Tag\nThe Lorvane v1.00 with 2 taglines.\n");
  EXPECT_TRUE(screens.size() <= 1u);  // nothing ever waited for a key
}

}  // namespace
}  // namespace driver_test
