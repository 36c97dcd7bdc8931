/*
 * Tests how tagline file names are edited, created and listed. Some tests run the whole
 * normal-mode menu from a stored configuration and check the record it saves; others call the slot
 * editor or the list functions directly and look at the screen. Editing a slot also decides which
 * database is in use, so most checks compare the slot's name with CurrentFileSlot and
 * DatabaseFileName in database::State(). Slots count from 0 in the code and from 1 on the screen.
 */
#include "config/config_items.h"
#include "config/config_menu.h"
#include "console/console.h"
#include "console/text.h"
#include "database/tagline_record.h"
#include "tests/config/config_fixture.h"

namespace config::testing {
namespace {

using console::headless::Feed;
using testing_support::ExitCodeOf;

// Fixture for both styles of test; RunMenu is the path through the complete menu.
class TaglineFilesTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // The default name of the first slot thus refers to a file that exists, and editing that slot
    // does not lead to the create prompt.
    folder.WriteFile("LORVANE.TLN", "");
  }
  // The normal-mode menu on stored with keys; returns the saved record.
  ConfigRecord RunMenu(const ConfigRecord& stored, const std::string& keys) {
    // The record is written to disk before the menu starts and read back after it ends, so the
    // result shows what was saved and not just what was in memory.
    WriteConfig(stored);
    Feed(keys);
    // No exit code means that the menu returned normally; a run that is ended by an error gives a
    // number here.
    EXPECT_EQ(ExitCodeOf([] { ConfigMenu(false); }), std::nullopt) << console::headless::Dump();
    // Leftover keys would mean that the script and the menu fell out of step, and later checks
    // would then mislead.
    EXPECT_EQ(console::headless::PendingKeys(), 0u) << "keys left over";
    return StoredConfig();
  }
};

TEST_F(TaglineFilesTest, EmptyingSlotOnePutsTheOldNameBack) {
  // The first Pick opens the menu item and the second the slot. Eleven backspaces remove all of
  // "LORVANE.TLN", Enter accepts the empty name, and the two Escs leave the list and then the
  // menu.
  ConfigRecord saved = RunMenu(DefaultConfig(), Pick(0) + Pick(0) + Backspaces(11) + "\r" +
                                                    kEscKey + kEscKey);
  EXPECT_EQ(saved.TaglineFiles[0], "LORVANE.TLN");
  EXPECT_EQ(database::State().CurrentFileSlot, 0);
  EXPECT_EQ(database::State().DatabaseFileName, "LORVANE.TLN");
}

TEST_F(TaglineFilesTest, EmptyingAnotherSlotMakesSlotOneTheDatabaseInUse) {
  ConfigRecord stored = DefaultConfig();
  stored.TaglineFiles[2] = "B.TLN";
  // Makes the third slot the database in use, so that emptying it has to move the state to another
  // slot.
  database::State().CurrentFileSlot = 2;
  database::State().DatabaseFileName = "B.TLN";
  ConfigRecord saved =
      RunMenu(stored, Pick(0) + Pick(2) + Backspaces(5) + "\r" + kEscKey + kEscKey);
  // Unlike the first slot, this one stays empty; only the database in use falls back to slot 0.
  EXPECT_EQ(saved.TaglineFiles[2], "");
  EXPECT_EQ(database::State().CurrentFileSlot, 0);
  EXPECT_EQ(database::State().DatabaseFileName, "LORVANE.TLN");
}

TEST_F(TaglineFilesTest, AMissingFileIsCreatedWithTheDefaultTaglines) {
  // The y agrees to create the file and the blank answers the "Press a key..." notice.
  ConfigRecord saved = RunMenu(DefaultConfig(), Pick(0) + Pick(1) + "tags\r" + "y" + " " +
                                                    kEscKey + kEscKey);
  // The typed name is uppercased and, having no extension, gets a trailing dot. The file on disk
  // is still found as TAGS.
  EXPECT_EQ(saved.TaglineFiles[1], "TAGS.");
  EXPECT_EQ(database::State().CurrentFileSlot, 1);
  EXPECT_EQ(database::State().DatabaseFileName, "TAGS.");
  EXPECT_FALSE(database::State().DatabaseFile.IsOpen());
  std::string file = folder.ReadFile("TAGS");
  // The test must stop here if the size is wrong, because the loop below copies from fixed offsets
  // and would read past the end of a shorter file.
  ASSERT_EQ(file.size(), 5u * database::kRecordSize);
  for (int i = 0; i < 5; ++i) {
    database::RecordBytes bytes{};
    // Records lie back to back: record 2, for example, starts at 2 * kRecordSize.
    std::copy_n(file.begin() + i * database::kRecordSize, bytes.size(), bytes.begin());
    EXPECT_EQ(database::DecodeRecord(bytes).Text, database::kDefaultTaglines[i]);
  }
}

TEST_F(TaglineFilesTest, TheCreatePromptAndItsNotices) {
  // The first Enter ends the name, the second takes the preselected answer of the create prompt,
  // which is yes, and the blank dismisses the notice.
  Feed("tags\r\r ");
  EditTaglineSlot(1, "LORVANE.TLN");
  // Slot index 1 appears as #2.
  int prompt = RowWith("Tagline Filename #2: TAGS");
  ASSERT_NE(prompt, 0) << console::headless::Dump();
  EXPECT_EQ(console::headless::ForegroundAt(1, prompt), console::kLightGreen);
  int notFound = RowWith("TAGS. not found!");
  EXPECT_EQ(notFound, prompt + 2) << "the editor ends its line, then a line break";
  EXPECT_EQ(console::headless::ForegroundAt(1, notFound), console::kLightRed);
  int create = RowWith("Create? ");
  EXPECT_EQ(console::headless::ForegroundAt(1, create), console::kYellow);
  EXPECT_GT(RowWith("Creating tagline database and adding 5 taglines to it."), create);
  EXPECT_GT(RowWith("Press a key..."), create);
  EXPECT_TRUE(folder.Exists("TAGS"));
}

TEST_F(TaglineFilesTest, RefusingToCreateAsksForTheNameAgain) {
  folder.WriteFile("OLD.TLN", "");
  // After the refusal the editor holds "NEW." with its added dot, so four backspaces are needed,
  // not three.
  Feed("new\r" "n" + Backspaces(4) + "old.tln\r");
  EditTaglineSlot(3, "LORVANE.TLN");
  EXPECT_EQ(Config().TaglineFiles[3], "OLD.TLN");
  EXPECT_EQ(database::State().CurrentFileSlot, 3);
  EXPECT_FALSE(folder.Exists("NEW"));
}

TEST_F(TaglineFilesTest, RefusedNamesCreateNothing) {
  folder.WriteFile("OK.TLN", "");
  // Device names, with and without an extension, a name with a blank, and names with wildcards.
  for (const std::string typed : {"con", "lpt1.tln", "my tags", "*.tln", "tags?.tln"}) {
    SCOPED_TRACE(typed);
    console::headless::Start();
    // The previous round left OK.TLN in this slot, and the editor would start with that text.
    Config().TaglineFiles[1] = "";
    std::string shown = console::UpCaseText(typed);
    // Rebuilds the name as the editor shows it, because the backspaces must match its length:
    // "con" becomes "CON." and takes four, while "lpt1.tln" has its dot and takes eight.
    if (shown.find('.') == std::string::npos) shown += '.';
    Feed(typed + "\r" + Backspaces(shown.size()) + "ok.tln\r");
    EditTaglineSlot(1, "LORVANE.TLN");
    int row = RowWith(shown + " is an invalid file name!");
    ASSERT_NE(row, 0) << console::headless::Dump();
    EXPECT_EQ(console::headless::ForegroundAt(1, row), console::kLightRed);
    EXPECT_FALSE(ScreenShows("Create? "));
    EXPECT_EQ(Config().TaglineFiles[1], "OK.TLN");
  }
  // The folder holds just the two files that the tests wrote, so no refused name left one behind.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LORVANE.TLN", "OK.TLN"}));
}

TEST_F(TaglineFilesTest, EscKeepsALongNameWhole) {
  // 54 letters and the extension make 58 characters, the same length as the longest name in the
  // list test below.
  std::string name = std::string(54, 'L') + ".TLN";
  folder.WriteFile(name, "");
  Config().TaglineFiles[1] = name;
  Feed(kEscKey);
  EditTaglineSlot(1, "LORVANE.TLN");
  EXPECT_EQ(Config().TaglineFiles[1], name);
  // Esc keeps the name and still makes this slot's file the database in use.
  EXPECT_EQ(database::State().DatabaseFileName, name);
}

TEST_F(TaglineFilesTest, CreatingInAMissingFolderEndsTheRunAndKeepsTheFile) {
  WriteConfig(DefaultConfig());
  Feed(Pick(0) + Pick(1) + "nosuch\\tags.tln\r" + "y" + " ");
  EXPECT_EQ(ExitCodeOf([] { ConfigMenu(false); }), 3);
  EXPECT_TRUE(ScreenShows("Path not found")) << console::headless::Dump();
  // The failed creation ends the run before anything is saved, so the stored configuration must
  // match byte for byte.
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG"), FileBytes(DefaultConfig()));
}

TEST_F(TaglineFilesTest, ListsShowTheirSlots) {
  // Index 13 is the first slot of the second list, so it appears on the list's top row.
  Config().TaglineFiles[13] = std::string(58, 'Z');
  ShowSlotNames(1, 3);
  // Index 18 is column 19: the colon stands there and the name starts in column 21. A name of 58
  // characters therefore ends in column 78.
  EXPECT_EQ(console::headless::RowTrimmed(3).substr(18), ": " + std::string(58, 'Z'));
  EXPECT_EQ(console::headless::ForegroundAt(19, 3), console::kYellow);
  EXPECT_EQ(console::headless::ForegroundAt(21, 3), console::kLightCyan);
  EXPECT_EQ(console::headless::RowTrimmed(4).substr(18), ": No Filename Assigned");
  EXPECT_EQ(console::headless::ForegroundAt(21, 4), console::kLightRed);
  EXPECT_EQ(console::headless::RowTrimmed(15), "") << "the second list has 12 slots";

  // Any value other than 255 would do; it shows that the list itself sets the cursor.
  console::MenuCursor = 5;
  Feed(kEscKey);
  console::GotoXY(1, 3);
  EditTaglineFileList(1);
  EXPECT_EQ(console::MenuCursor, 255) << "the main menu opens on its first item next";
}

TEST_F(TaglineFilesTest, SecondListOpensOnSlotFourteenAndTheMenuThenOnItsFirstItem) {
  folder.WriteFile("F14.TLN", "");
  folder.WriteFile("F2.TLN", "");
  // Item 1; its list starts on slot 14 whatever the menu cursor held; after
  // its Esc the menu opens on item 0, whose list then starts on slot 1.
  ConfigRecord saved = RunMenu(DefaultConfig(), Pick(1) + Pick(0) + "f14.tln\r" + kEscKey +
                                                    Pick(0) + Pick(1) + "f2.tln\r" + kEscKey +
                                                    kEscKey);
  EXPECT_EQ(saved.TaglineFiles[13], "F14.TLN");
  EXPECT_EQ(saved.TaglineFiles[1], "F2.TLN");
  // The slot edited last decides the database in use, so it is index 1 and no longer 13.
  EXPECT_EQ(database::State().CurrentFileSlot, 1);
}

}  // namespace
}  // namespace config::testing
