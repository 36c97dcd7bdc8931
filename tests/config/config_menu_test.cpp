/*
 * Drives the configuration menu and its item screens with scripted keys and checks the record, the
 * file and the screen. Tests that go through RunMenu cover the full path: a stored file is read,
 * edited, saved and read back. Others call an Edit function or ShowMenuValues directly and look at
 * Config() or at the headless screen. Keys are queued before the code that reads them runs, so
 * each script has to answer all the waits it will meet. Console state outlives a case, which is
 * why the loops start the headless console again.
 */
#include "config/config_menu.h"

#include "config/config_items.h"
#include "config/product.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "tests/config/config_fixture.h"

namespace config::testing {
namespace {

using console::headless::Feed;
using console::headless::Key;
using testing_support::ExitCodeOf;

class ConfigMenuTest : public ConfigTest {
 protected:
  // Runs the normal-mode menu on stored with keys, and returns the record
  // it saved (also checked to be the one left in memory).
  ConfigRecord RunMenu(const ConfigRecord& stored, const std::string& keys) {
    // The file must be written first, as the menu works on the file's record and not on what a
    // test left in memory.
    WriteConfig(stored);
    Feed(keys);
    // No exit code means that the menu returned by itself; a script that ran into an error notice
    // would end the run with a code.
    EXPECT_EQ(ExitCodeOf([] { ConfigMenu(false); }), std::nullopt) << console::headless::Dump();
    EXPECT_EQ(console::headless::PendingKeys(), 0u) << "keys left over";
    ConfigRecord saved = StoredConfig();
    // The encoded bytes are compared, which covers all the stored fields at once.
    EXPECT_EQ(EncodeConfig(saved), EncodeConfig(Config()));
    return saved;
  }
};

// The stamp replaces the version number and text even when nothing was edited, while other stored
// values such as the export name stay as they were.
TEST_F(ConfigMenuTest, LeavingAtOnceSavesTheFileStampedWithTheCurrentVersion) {
  ConfigRecord stored = DefaultConfig();
  stored.Version = 0;
  stored.VersionText = "v0.1";
  stored.ExportFileName = "TAG.TXT";
  ConfigRecord saved = RunMenu(stored, kEscKey);
  EXPECT_EQ(saved.Version, 6);
  EXPECT_EQ(saved.VersionText, VersionText());
  EXPECT_EQ(saved.ExportFileName, "TAG.TXT");
}

TEST_F(ConfigMenuTest, TheMenuShowsTheFilesRecordNotTheOneInMemory) {
  ConfigRecord stored = DefaultConfig();
  stored.Monochrome = false;
  WriteConfig(stored);
  Config().Monochrome = true;  // as -MONO would have set it
  Feed(kEscKey);
  ConfigMenu(false);
  EXPECT_FALSE(Config().Monochrome);
  EXPECT_FALSE(console::Monochrome()) << "the menu's screens follow the file's record";
  EXPECT_FALSE(StoredConfig().Monochrome);
}

// Every screen after the answer follows it, the key waits and the notices
// of the other subsystems too.
TEST_F(ConfigMenuTest, MonochromeDisplayTakesEffectFromTheNextScreenOn) {
  // Going from true to false also shows that the colours come back, not just that they can be
  // turned off.
  for (bool monochrome : {true, false}) {
    Feed(monochrome ? "y" : "n");
    EditMonochrome();
    EXPECT_EQ(console::Monochrome(), monochrome);
    console::ClrScr();
    Feed("x");
    console::PressAKey();
    // "Press a key..." takes columns 1 to 14 of the cleared screen, so the spinner stands in
    // column 15.
    const int spinner = console::headless::ForegroundAt(15, 1);
    EXPECT_EQ(spinner, monochrome ? console::kWhite : console::kBlue);
  }
}

// Item k is drawn on row 5 + k with its colon in column 30, which is index 29 of the row string. A
// name of 45 characters fits whole, but one of 46 shows its first 44 and then the marker. Speed 0
// shows as "Disabled", other speeds as their number.
TEST_F(ConfigMenuTest, ValuesStandAtColumn30) {
  Config().ImportFileName = std::string(45, 'I');
  Config().ExportFileName = std::string(46, 'E');
  Config().SpotlightSpeed = 0;
  Config().RippleSpeed = 7;
  Config().DirectVideo = false;
  Config().SelectionDefault = 2;
  ShowMenuValues(5);
  const std::string expected[kMenuItems] = {
      "See menu", "See menu", std::string(45, 'I'), std::string(44, 'E') + '\x10',
      "Disabled", "7", "BIOS", "No", "Yes", "Yes", "Yes", "No", "Randomly Selected",
      "Enabled", "Enabled"};
  for (int k = 0; k < kMenuItems; ++k) {
    EXPECT_EQ(console::headless::RowTrimmed(5 + k).substr(29), ": " + expected[k]) << k;
  }
  EXPECT_EQ(console::headless::ForegroundAt(30, 5), console::kYellow);
  EXPECT_EQ(console::headless::ForegroundAt(32, 5), console::kLightCyan);
  EXPECT_EQ(console::headless::ForegroundAt(32 + 44, 8), console::kWhite) << "the marker";
  // 9 is not one of the choices, so item 12 (row 5 + 12 = 17) shows no value; the trimmed row then
  // ends at the colon.
  Config().SelectionDefault = 9;
  console::headless::Start();
  ShowMenuValues(5);
  EXPECT_EQ(console::headless::RowTrimmed(17).substr(29), ":");
}

// One answer given to a two-way item. The position is the item's index in the menu counted from 0,
// which is also the number of Down keys Pick sends. The member pointer lets one loop set and read
// any of the flags.
struct ChoiceCase {
  const char* name;
  int position;
  std::string keys;
  bool ConfigRecord::*field;
  bool stored;
  bool expected;
};

// Must stay above kChoices, because these strings are built at start-up in the order they stand in
// the file.
const std::string kEsc = kEscKey;

// Esc stores a fixed answer for each item (Direct, No for snow and monochrome, otherwise Yes or
// Enabled), whereas Enter keeps the stored one. Apart from "snow Enter keeps", the stored value is
// the opposite of the expected one, so an answer that was ignored would show up as a failure.
const ChoiceCase kChoices[] = {
    {"video BIOS", 6, "b", &ConfigRecord::DirectVideo, true, false},
    {"video Esc is Direct", 6, kEsc, &ConfigRecord::DirectVideo, false, true},
    {"snow yes", 7, "y", &ConfigRecord::CheckSnow, false, true},
    {"snow Enter keeps", 7, kEnterKey, &ConfigRecord::CheckSnow, true, true},
    {"snow Esc is No", 7, kEsc, &ConfigRecord::CheckSnow, true, false},
    {"advertisement no", 8, "n", &ConfigRecord::ShowAdvertisement, true, false},
    {"advertisement Esc is Yes", 8, kEsc, &ConfigRecord::ShowAdvertisement, false, true},
    {"count no", 9, "N", &ConfigRecord::ShowTaglineCount, true, false},
    {"count Esc is Yes", 9, kEsc, &ConfigRecord::ShowTaglineCount, false, true},
    {"duplicates no", 10, "n", &ConfigRecord::DuplicateDetection, true, false},
    {"duplicates Esc is Yes", 10, kEsc, &ConfigRecord::DuplicateDetection, false, true},
    {"monochrome yes", 11, "y", &ConfigRecord::Monochrome, false, true},
    {"monochrome Esc is No", 11, kEsc, &ConfigRecord::Monochrome, true, false},
    {"fuzzy disabled", 13, "d", &ConfigRecord::FuzzyDuplicates, true, false},
    {"fuzzy Esc is Enabled", 13, kEsc, &ConfigRecord::FuzzyDuplicates, false, true},
    {"opening disabled", 14, "D", &ConfigRecord::OpeningScreen, true, false},
    {"opening arrow then Enter", 14, Key(console::kRight) + kEnterKey,
     &ConfigRecord::OpeningScreen, true, false},
    {"opening Esc is Enabled", 14, kEsc, &ConfigRecord::OpeningScreen, false, true},
};

TEST_F(ConfigMenuTest, ChoiceItemsStoreTheirAnswer) {
  for (const ChoiceCase& c : kChoices) {
    SCOPED_TRACE(c.name);
    console::headless::Start();
    // Pick counts its Down keys from the first line, so the cursor has to be back there before
    // each case.
    console::MenuCursor = 0;
    ConfigRecord stored = DefaultConfig();
    stored.*c.field = c.stored;
    // For position 6 and "b" this sends six Downs, Enter, "b", and a last Esc that leaves the menu
    // and saves.
    ConfigRecord saved = RunMenu(stored, Pick(c.position) + c.keys + kEsc);
    EXPECT_EQ(saved.*c.field, c.expected);
  }
}

TEST_F(ConfigMenuTest, SelectionDefaultTakesTheAnswerAndEscKeepsTheValue) {
  struct Case {
    uint8_t stored;
    std::string keys;
    uint8_t expected;
  };
  // Unlike the two-way items, Esc leaves this value alone, even a 9 that is outside the choices 1
  // to 3. Enter on that 9 stores 1, the first choice.
  const Case cases[] = {{1, "r", 2}, {1, "S", 3}, {3, kEsc, 3},
                        {2, kEnterKey, 2}, {9, kEsc, 9}, {9, kEnterKey, 1}};
  for (const Case& c : cases) {
    console::headless::Start();
    console::MenuCursor = 0;
    ConfigRecord stored = DefaultConfig();
    stored.SelectionDefault = c.stored;
    EXPECT_EQ(RunMenu(stored, Pick(12) + c.keys + kEsc).SelectionDefault, c.expected)
        << int(c.stored) << " " << c.keys;
  }
}

// The answer kept in the record and the mode in use are separate: under a multitasker Direct is
// stored, but the console goes on writing through the BIOS.
TEST_F(ConfigMenuTest, VideoSettingsTakeEffectAtOnce) {
  Feed("b");
  EditVideoWrites();
  EXPECT_FALSE(console::DirectVideo());
  Feed("d");
  platform::SetMultitaskerKindForTest(platform::kWindowsEnhanced);
  EditVideoWrites();
  EXPECT_TRUE(Config().DirectVideo);
  EXPECT_FALSE(console::DirectVideo()) << "a multitasker keeps the BIOS writes";
  // Snow checking has nothing to do on this target: the answer is only kept.
  Feed("y");
  EditCheckSnow();
  EXPECT_TRUE(Config().CheckSnow);
  EXPECT_FALSE(console::DirectVideo());
}

TEST_F(ConfigMenuTest, ItemScreensShowTheirTexts) {
  struct Case {
    void (*screen)();
    std::string line;
    int colour;
  };
  const Case cases[] = {
      {EditAdvertisement, "Put \"The Lorvane v1.00\" Under Tagline: ", console::kYellow},
      {EditTaglineCount, "\"The Lorvane v1.00\" line.", console::kWhite},
      {EditMonochrome, "Video adapter detected: Color", console::kLightGreen},
      {EditSelectionDefault, "selection prompt.  Configure your must used choice", console::kWhite},
      {EditVideoWrites, "video Writes are much faster but some people need it to Write to the BIOS.",
       console::kWhite},
      {EditDuplicateDetection,
       "but it's worth it since you don't have to run \"Remove Duplicate taglines\"",
       console::kWhite},
      {EditFuzzyDuplicates, "He's dead Jim!  I got his wallet, you get his phaser...",
       console::kLightCyan},
      {EditOpeningScreen, "If you do not like the opening screen of Lorvane set this to Disabled.",
       console::kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    console::headless::Start();
    console::TextColor(console::kWhite);
    Feed(kEsc);
    c.screen();
    int row = RowWith(c.line);
    // Stops the test when the text is absent, since the colour check below needs a real row from 1
    // to 25.
    ASSERT_NE(row, 0) << console::headless::Dump();
    EXPECT_EQ(console::headless::ForegroundAt(ColumnOf(c.line, row), row), c.colour);
  }
}

// Drawn from row 3, the import name (item 2) lands on row 5. Its 46 characters become 44 plus the
// marker, filling 45 columns, so index 29 + 2 + 45 = 76 must still be blank.
TEST_F(ConfigMenuTest, ImportNameOfFortySixCharactersShowsFortyFourAndTheMarker) {
  ConfigRecord stored = DefaultConfig();
  stored.ImportFileName = std::string(45, 'A') + ".";
  WriteConfig(stored);
  ReadConfigRecord();
  ShowMenuValues(3);
  std::string row = console::headless::Row(5);
  EXPECT_EQ(row.substr(29, 2 + 44 + 1), ": " + std::string(44, 'A') + '\x10');
  EXPECT_EQ(row[29 + 2 + 45], ' ') << "the field is 45 columns wide";
}

struct NameCase {
  const char* name;
  void (*screen)();
  std::string ConfigRecord::*field;
  std::string keys;
  std::string expected;
};

TEST_F(ConfigMenuTest, ImportAndExportNames) {
  const std::string typed60(60, 'x');
  // The default names "Q." and "T." are two characters long, so two backspaces empty the editor.
  // Names are put in upper case and get a dot when they have none: "steal" becomes "STEAL.". That
  // dot comes on top of the editor's limit, so 60 typed characters give 50 or 54 and then the dot.
  const NameCase cases[] = {
      {"typed without a dot", EditImportFileName, &ConfigRecord::ImportFileName,
       Backspaces(2) + "steal\r",
       "STEAL."},
      {"emptied gets the old name", EditImportFileName, &ConfigRecord::ImportFileName,
       Backspaces(2) + "\r", "Q."},
      {"Esc keeps it", EditExportFileName, &ConfigRecord::ExportFileName, "abc" + kEsc, "T."},
      {"import editor holds 50", EditImportFileName, &ConfigRecord::ImportFileName,
       Backspaces(2) + typed60 + "\r", std::string(50, 'X') + "."},
      {"export editor holds 54", EditExportFileName, &ConfigRecord::ExportFileName,
       Backspaces(2) + typed60 + "\r", std::string(54, 'X') + "."},
      {"a path is kept", EditImportFileName, &ConfigRecord::ImportFileName,
       Backspaces(2) + "c:\\fd\\out.msg\r", "C:\\FD\\OUT.MSG"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    console::headless::Start();
    Config() = DefaultConfig();
    Feed(c.keys);
    c.screen();
    EXPECT_EQ(Config().*c.field, c.expected);
    EXPECT_EQ(console::headless::PendingKeys(), 0u);
  }
}

TEST_F(ConfigMenuTest, RefusedNamesAreAskedForAgain) {
  // The refused name stays in the editor, so each group of backspaces matches its length. The
  // blank and "a" are added to "T." and give "T. A" (4); "*.TXT" has 5; "nul" has gained a dot and
  // needs 4. "ok" is then accepted as "OK.".
  Feed(" a\r" + Backspaces(4) + "*.txt\r" + Backspaces(5) + "nul\r" + Backspaces(4) + "ok\r");
  EditExportFileName();
  EXPECT_EQ(Config().ExportFileName, "OK.");
  for (const char* refused : {"T. A", "*.TXT", "NUL."}) {
    int row = RowWith(std::string(refused) + " is an invalid file name!");
    ASSERT_NE(row, 0) << refused << "\n" << console::headless::Dump();
    EXPECT_EQ(console::headless::ForegroundAt(1, row), console::kLightRed);
    EXPECT_EQ(console::headless::ForegroundAt(1, row + 2), console::kLightGreen)
        << "then the prompt again";
  }
  EXPECT_TRUE(folder.Names().empty()) << "no file is made for a name";
}

}  // namespace
}  // namespace config::testing
