// T: choosing another database from a list of matching files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/text.h"
#include "database/database.h"
#include "manager/pick_file.h"
#include "platform/dos_name.h"
#include "platform/file_ops.h"
#include "tests/manager/manager_fixture.h"
#include "tests/support/test_folder.h"

namespace manager_test {
namespace {

using console::headless::CharAt;
using console::kDown;
using console::kEnd;
using console::kEscape;
using console::kHome;
using console::kLeft;
using console::kRight;
using console::kUp;
using screen_expect::BackgroundsAt;
using screen_expect::TextAt;

const std::string kEscKey(1, kEscape);

// Pads the number to three digits, so 7 gives F007.TLN and names up to 999 have equal length.
std::string Name(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "F%03d.TLN", i);
  return name;
}

class PickFileTest : public ManagerTest {
 protected:
  // n files F001.TLN ...; returns the names in the order the list shows them.
  std::vector<std::string> MakeFiles(int n) {
    for (int i = 1; i <= n; ++i) folder.WriteFile(Name(i), Stored("x"));
    // The order comes from FindFiles, not from the numbers in the names, so tests index this
    // result instead of assuming that F001.TLN is listed first.
    return platform::FindFiles("*.TLN", 0);
  }
  // Queues the keys before the call, because PickFile returns only once the list is closed. The
  // lower-case pattern must still find the upper-case names of MakeFiles.
  std::string Pick(const std::vector<std::string>& keys,
                   std::function<void(size_t)> look = nullptr) {
    screen_expect::FeedWhenWaiting(keys, std::move(look));
    return manager::PickFile("*.tln", 0);
  }
};

TEST_F(PickFileTest, ListsAtMost120NamesSixToARow) {
  // Ten files more than the list can hold, so End must stop at the 120th name and not at the last
  // file found.
  std::vector<std::string> names = MakeFiles(130);
  ASSERT_EQ(names.size(), 130u);
  // An arbitrary cursor position, checked again after the pick to show that the list puts it back.
  console::GotoXY(5, 20);
  std::string picked = Pick({Key(kEnd), "\r"}, [&](size_t i) {
    if (i != 0) return;
    EXPECT_TRUE(TextAt(1, 1, "\xDA\xFA"));
    EXPECT_TRUE(TextAt(78, 1, "\xFA\xBF"));
    EXPECT_TRUE(TextAt(2, 2, names[0] + " "));
    EXPECT_TRUE(TextAt(15, 2, names[1]));
    // Names stand 13 columns apart from column 2, six to a row from row 2. Index 119 is row 19,
    // place 5, which gives screen row 2 + 19 = 21 and column 2 + 5 * 13 = 67.
    EXPECT_TRUE(TextAt(67, 21, names[119]));
    EXPECT_TRUE(TextAt(1, 23, "\xC0\xFA")) << "height 120 div 6 + 3 = 23";
    // The highlight is 12 columns wide; the column between it and the next name stays black.
    EXPECT_TRUE(BackgroundsAt(2, 2, "4444444444440"));
  });
  EXPECT_EQ(picked, names[119]);
  EXPECT_EQ(console::WhereX(), 5);
  EXPECT_EQ(console::WhereY(), 20);
  EXPECT_TRUE(console::CursorVisible());
}

// One key sequence and the entry it should pick. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct Navigation {
  const char* name;
  std::vector<std::string> keys;
  int chosen;  // 1-based index, 0: nothing (Escape)
};

class PickFileKeysTest : public PickFileTest, public ::testing::WithParamInterface<Navigation> {};

TEST_P(PickFileKeysTest, KeysMoveTheHighlight) {
  // Fourteen names make rows of 6, 6 and 2, so the last row is short and moves off its end can be
  // tried.
  std::vector<std::string> names = MakeFiles(14);
  std::vector<std::string> keys = GetParam().keys;
  std::string picked = Pick(keys);
  // Entries count from 1, so chosen is reduced by one for the vector; 0 expects the empty string
  // that Escape returns.
  EXPECT_EQ(picked, GetParam().chosen ? names[GetParam().chosen - 1] : "");
}

// Right and Left step by one, Down and Up by six, and a move that would leave the list is ignored.
// Right and Down go 1, 2, 8. Three Downs go 1, 7, 13 and stay, since there is no 19. Up from 14
// gives 8.
INSTANTIATE_TEST_SUITE_P(
    Keys, PickFileKeysTest,
    ::testing::Values(
        Navigation{"UpOnFirstRowDoesNothing", {Key(kUp), "\r"}, 1},
        Navigation{"LeftOnFirstDoesNothing", {Key(kLeft), "\r"}, 1},
        Navigation{"RightAndDown", {Key(kRight), Key(kDown), "\r"}, 8},
        Navigation{"DownPastTheLastDoesNothing", {Key(kDown), Key(kDown), Key(kDown), "\r"}, 13},
        Navigation{"RightStopsAtTheLast", {Key(kEnd), Key(kRight), "\r"}, 14},
        Navigation{"UpFromThirdRow", {Key(kEnd), Key(kUp), "\r"}, 8},
        Navigation{"Home", {Key(kEnd), Key(kHome), "\r"}, 1},
        Navigation{"LettersDoNothing", {"Q", Key(kRight), "\r"}, 2},
        Navigation{"Escape", {Key(kRight), kEscKey}, 0}),
    [](const ::testing::TestParamInfo<Navigation>& info) { return std::string(info.param.name); });

TEST_F(PickFileTest, LongNamesAreClippedInTheirColumnsAndReturnedWhole) {
  folder.WriteFile("a-rather-long-name.tln", Stored("x"));
  std::string picked = Pick({"\r"}, [&](size_t i) {
    if (i == 0) {
      // A 12-column cell shows the first 11 characters and then the marker \x10 in place of the
      // rest. Only the display is cut: the returned name is whole.
      EXPECT_TRUE(TextAt(2, 2, "a-rather-lo\x10 "));
    }
  });
  EXPECT_EQ(picked, "a-rather-long-name.tln");
}

TEST_F(PickFileTest, PatternsOfAnyCharactersListOrFindNothing) {
  // Gives the wilder patterns a few real files to match, so that both outcomes, a list and no
  // match, can occur.
  MakeFiles(3);
  const std::vector<std::string> patterns = {"",
                                             "*",
                                             "\\",
                                             "C:",
                                             "C:*.*",
                                             "..\\..\\..\\*",
                                             "????????.???",
                                             "NUL",
                                             "CON",
                                             "a<b>|c\"'`$(x)",
                                             "\xFF\x01\x7F%s%n",
                                             std::string(300, '*'),
                                             std::string(59, '/') + "*"};
  for (const std::string& filePattern : patterns) {
    const console::ScreenBuffer before = console::Screen();
    // Escape closes the list if the pattern matches something. If nothing matches, the key may
    // stay unread, so the queue is flushed after each pattern to keep it from answering the next
    // one.
    console::headless::Feed(kEscKey);
    EXPECT_EQ(manager::PickFile(filePattern, 0), "") << filePattern;
    // The screen must be the same byte for byte whether a list was opened and closed or never
    // drawn.
    EXPECT_EQ(console::Screen().bytes, before.bytes) << filePattern;
    console::FlushKeys();
  }
}

TEST_F(PickFileTest, NothingMatchingLeavesTheScreenAlone) {
  const console::ScreenBuffer before = console::Screen();
  // No key is fed here: without a match PickFile has to return without waiting for one.
  EXPECT_EQ(manager::PickFile("*.NONE", 0), "");
  EXPECT_EQ(console::Screen().bytes, before.bytes);
}

class ChooseFileTest : public ManagerTest {};

TEST_F(ChooseFileTest, ProposesTheCurrentFolderAndOpensTheChosenFile) {
  folder.WriteFile("other.tln", Stored("from the other file") + Stored("second"));
  OpenDatabase(Numbered(40));
  database::State().CurrentFileSlot = 3;
  const std::string proposal = platform::CurrentFolder() + "*.TLN";
  std::vector<std::string> names = platform::FindFiles("*.TLN", 0);
  // The file's place in the listing is also the number of Right presses that reach it from the
  // first entry, so the test doesn't depend on the listing order.
  const int otherAt =
      static_cast<int>(std::find(names.begin(), names.end(), "other.tln") - names.begin());
  std::string moves;
  for (int i = 0; i < otherAt; ++i) moves += Key(kRight);
  // T opens the filespec field, Enter accepts the proposal, and the third key from there picks
  // from the list. Step 2 is the list waiting for its key, with the field still visible on row 10;
  // step 4 is the browser on the new file.
  Browse({Key(console::kPgDn), "T", "\r", moves + "\r", kEscKey}, [&](size_t i) {
    if (i == 2) {
      EXPECT_TRUE(TextAt(2, 10, "Enter a filespec: " + proposal));
    }
    if (i == 4) {
      // The chosen database is recorded with its folder in front, unlike the bare name it was
      // listed under.
      EXPECT_EQ(database::State().DatabaseFileName, platform::CurrentFolder() + "other.tln");
      EXPECT_EQ(database::State().CurrentFileSlot, 3) << "the slot bar keeps its slot";
      // PgDn had scrolled the first database, so top 0 and row 1 show that the new file doesn't
      // inherit the old position.
      EXPECT_EQ(WindowTop(), 0);
      EXPECT_EQ(CursorRow(), 1);
      EXPECT_TRUE(TextAt(3, 3, "from the other file"));
      // Either column will do, so the check rests on the counter's wording and not on its exact
      // place.
      EXPECT_TRUE(TextAt(62, 1, "Tagline 1 of 2") || TextAt(63, 1, "Tagline 1 of 2"));
    }
  });
}

TEST_F(ChooseFileTest, TypedLettersAreCapitalsAndStillFindTheFolder) {
  std::filesystem::create_directory(folder.Path() + "/tags");
  folder.WriteFile("tags/cats.tln", Stored("meow"));
  OpenDatabase(Numbered(2));
  // The whole proposal is erased and the folder typed in lower case, which
  // the field turns into capitals.
  std::string typed =
      std::string(60, console::kBackspace) + platform::CurrentFolder() + "tags/*.tln\r";
  Browse({"T", typed, "\r", kEscKey}, [&](size_t i) {
    if (i == 2) {
      // The field holds TAGS while the folder on disk is tags, so on a case-sensitive file system
      // the lookup must match the folder names in the path without regard to case.
      std::string upper = console::UpCaseText(platform::CurrentFolder()) + "TAGS/*.TLN";
      EXPECT_TRUE(TextAt(20, 10, upper)) << "the field shows capitals";
      EXPECT_TRUE(TextAt(2, 2, "cats.tln"));
    }
    if (i == 3) {
      EXPECT_TRUE(TextAt(3, 3, "meow"));
    }
  });
}

TEST_F(ChooseFileTest, NoMatchShowsTheNoticeAndKeepsTheDatabase) {
  OpenDatabase(Numbered(2));
  // Taken before T is fed, so the measured time includes the whole notice. No key is fed for the
  // notice: it has to end by itself before the second T is delivered.
  const int64_t start = console::NowMs();
  // The second T followed by Escape leaves the field without a choice, and the last Escape leaves
  // the browser.
  Browse({"T", std::string(60, console::kBackspace) + "*.XYZ\r", "T", kEscKey, kEscKey},
         [&](size_t i) {
           if (i == 2) {
             EXPECT_GE(console::NowMs() - start, 2000) << "\"Filespec not found!\" for 2 seconds";
             EXPECT_EQ(database::State().DatabaseFileName, "LORVANE.TLN");
             EXPECT_TRUE(TextAt(3, 3, "Tagline 1 "));
           }
         });
}

TEST_F(ChooseFileTest, ChoosingAFileThatIsNoDatabaseEndsTheRunWithItsNotice) {
  // 100 bytes are not a whole number of 77-byte records.
  folder.WriteFile("junk.tln", std::string(100, 'j'));
  OpenDatabase(Numbered(2));
  std::vector<std::string> names = platform::FindFiles("*.TLN", 0);
  const int junkAt =
      static_cast<int>(std::find(names.begin(), names.end(), "junk.tln") - names.begin());
  std::string moves;
  for (int i = 0; i < junkAt; ++i) moves += Key(kRight);
  // The run ends the process, so it goes through ExitCodeOf, which hands back the exit code. The
  // final blank answers the notice.
  auto code = testing_support::ExitCodeOf([&] { Browse({"T", "\r", moves + "\r", " "}); });
  EXPECT_EQ(code, 1);
  EXPECT_NE(console::headless::Dump().find("is an invalid or corrupted Tagline file!"),
            std::string::npos);
}

TEST_F(ChooseFileTest, AnEmptyFileOpensAsAnEmptyDatabase) {
  // Zero bytes are a valid database of zero records, unlike the junk file above.
  folder.WriteFile("empty.tln", "");
  OpenDatabase(Numbered(2));
  std::vector<std::string> names = platform::FindFiles("*.TLN", 0);
  const int at =
      static_cast<int>(std::find(names.begin(), names.end(), "empty.tln") - names.begin());
  std::string moves;
  for (int i = 0; i < at; ++i) moves += Key(kRight);
  Browse({"T", "\r", moves + "\r", "A", "new\r", kEscKey});
  // The tagline is read back from empty.tln itself, which shows that the add went to the chosen
  // file and not to the one opened first.
  EXPECT_EQ(RecordIn(File("empty.tln"), 0).Text, "new");
}

}  // namespace
}  // namespace manager_test
