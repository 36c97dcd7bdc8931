// The browser's loop: the cursor line in both modes, Enter, Escape, the slot
// walk of Left and Right, and an empty database.
#include "manager/browser.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <string>

#include "config/configuration.h"
#include "database/database.h"
#include "manager/browser_state.h"
#include "platform/record_file.h"
#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using console::headless::ForegroundAt;
using console::kDown;
using console::kEnd;
using console::kEnter;
using console::kEscape;
using console::kLeft;
using console::kPgDn;
using console::kRight;
using console::headless::RowTrimmed;
using screen_expect::BackgroundsAt;
using screen_expect::ColoursAt;
using screen_expect::RowIs;
using screen_expect::TextAt;

const std::string kEscKey(1, kEscape);
const std::string kEnterKey(1, kEnter);

class BrowserTest : public ManagerTest {};

// Browse calls the lambda with index i just before key i is delivered, so i == 0 sees the first
// screen and i == 1 the result of Down.
TEST_F(BrowserTest, StaticCursorLineIsWhiteOnRedAndAnyKeyIsDispatched) {
  OpenDatabase(Numbered(5));
  Browse({Key(kDown), kEscKey}, [&](size_t i) {
    const int row = static_cast<int>(i) + 3;
    if (i > 1) return;
    // The highlight covers the 73 columns 3 to 75; column 76 must stay black.
    EXPECT_TRUE(BackgroundsAt(3, row, std::string(73, '4')));
    EXPECT_TRUE(ColoursAt(3, row, std::string(73, 'F')));
    EXPECT_TRUE(BackgroundsAt(76, row, "0"));
    if (i == 1) {
      // The line the cursor left has to go back to cyan on black, or two lines would look
      // selected.
      EXPECT_TRUE(ColoursAt(3, 3, "333333333"));
      EXPECT_TRUE(BackgroundsAt(3, 3, std::string(73, '0')));
    }
  });
}

TEST_F(BrowserTest, RippleSwallowsKeysOutsideTheCommandKeys) {
  // A RippleSpeed of 1 gives the rippling cursor line instead of the static red one.
  config::Config().RippleSpeed = 1;
  OpenDatabase(Numbered(5));
  size_t pending = 0;
  Browse({"B", "Z", Key(kDown), kEscKey}, [&](size_t i) {
    // Steps 1 and 2 come right after B and Z. Neither key may move the cursor, stop the browser or
    // end the ripple.
    if (i == 1 || i == 2) {
      // B and Z were read while the ripple went on over line 1.
      EXPECT_EQ(CursorRow(), 1);
      EXPECT_FALSE(manager::State().StopFlag);
      EXPECT_TRUE(BackgroundsAt(3, 3, "000000000"));
      EXPECT_NE(screen_expect::Colours(3, 3, 9).find_first_of("4CEF"), std::string::npos)
          << "the line is still rippling";
      // Summed over both steps and checked after the run: a zero total means each swallowed key
      // was really taken from the queue, not left for a later read.
      pending += console::headless::PendingKeys();
    }
    if (i == 3) {
      EXPECT_EQ(CursorRow(), 2) << "Down stopped the ripple and moved";
    }
  });
  EXPECT_EQ(pending, 0u);
  EXPECT_TRUE(ColoursAt(3, 3, "333333333")) << "line 1 back in cyan";
}

TEST_F(BrowserTest, EnterChoosesAUsableTagline) {
  OpenDatabase(Numbered(5));
  manager::BrowserChoice choice = Browse({Key(kDown), kEnterKey});
  EXPECT_EQ(choice.Result, manager::BrowserResult::Chosen);
  EXPECT_EQ(choice.ChosenTagline, "Tagline 2");
  EXPECT_TRUE(choice.TaglineChosen());
  // A chosen tagline leaves the cursor at the start of the bottom row in light grey, whatever
  // colours the browser was using.
  EXPECT_EQ(console::WhereX(), 1);
  EXPECT_EQ(console::WhereY(), 25);
  EXPECT_EQ(console::TextAttr() & 0x0F, console::kLightGrey);
}

TEST_F(BrowserTest, EnterOnADeletedOrDamagedRecordShowsTheNoticeAndStays) {
  // Record 1 is deleted and record 2 damaged, so Enter is refused once for each reason. The usable
  // third record is never reached.
  OpenDatabase(Stored("gone", 1) + Damaged("bad") + Stored("fine"));
  const std::string notice =
      "The selected tagline is deleted or corrupted.  Select another.  Press a key...";
  auto result =
      Browse({kEnterKey, Key(kRight), Key(kDown), kEnterKey, "x", kEscKey}, [&](size_t i) {
        if (i == 1 || i == 4) {
          EXPECT_TRUE(TextAt(1, 23, notice));
        }
        if (i == 2) {
          EXPECT_TRUE(RowIs(23, "Select the desired tagline and press ENTER."));
          EXPECT_EQ(database::State().DatabaseFileName, "LORVANE.TLN")
              << "both codes of the arrow went to the notice";
        }
      });
  EXPECT_EQ(result.Result, manager::BrowserResult::Escaped);
  EXPECT_FALSE(result.TaglineChosen());
}

TEST_F(BrowserTest, EscapeWritesTheBulletAndReturnsEscaped) {
  OpenDatabase(Numbered(3));
  EXPECT_EQ(Browse({kEscKey}).Result, manager::BrowserResult::Escaped);
  // The bullet's line break on row 25 scrolls the screen by one row.
  EXPECT_TRUE(RowIs(24, "\xFE ESC pressed!  Lorvane aborted!"));
  // The bullet and the blank after it are light red, the message itself yellow.
  EXPECT_TRUE(ColoursAt(1, 24, "CCEEEE"));
  EXPECT_TRUE(database::State().DatabaseFile.IsOpen()) << "the caller closes the database";
}

// Slots 0, 4 and 24 name databases that open. Slot 2 names a missing file and slot 3 a folder, and
// the rest are empty, so a walk meets each kind of slot it has to skip.
class SlotWalkTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    auto& files = config::Config().TaglineFiles;
    files = {};
    files[0] = "A.TLN";
    files[2] = "MISSING.TLN";
    files[3] = "FOLDER";
    files[4] = "E.TLN";
    files[24] = "Z.TLN";
    folder.WriteFile("A.TLN", Stored("from a"));
    folder.WriteFile("E.TLN", Stored("from e"));
    std::filesystem::create_directory(folder.Path() + "/FOLDER");
  }
};

TEST_F(SlotWalkTest, RightAndLeftSkipEmptySlotsAndFilesThatDoNotOpen) {
  // Starting in slot 24 makes the first Right wrap round to slot 0. The next one passes slots 1 to
  // 3 and stops at 4; the two Lefts go back the same way, wrapping from 0 to 24.
  database::State().CurrentFileSlot = 24;
  OpenDatabase(Stored("from z"), "Z.TLN");
  struct Step {
    int slot;
    const char* name;
    const char* text;
  };
  const Step steps[] = {{24, "Z.TLN", "from z"},
                        {0, "A.TLN", "from a"},
                        {4, "E.TLN", "from e"},
                        {0, "A.TLN", "from a"},
                        {24, "Z.TLN", "from z"}};
  Browse({Key(kRight), Key(kRight), Key(kLeft), Key(kLeft), kEscKey}, [&](size_t i) {
    // The table has five entries, one for each wait, so a later call must not index it.
    if (i >= 5) return;
    EXPECT_EQ(database::State().CurrentFileSlot, steps[i].slot) << "step " << i;
    EXPECT_EQ(database::State().DatabaseFileName, steps[i].name) << "step " << i;
    EXPECT_TRUE(TextAt(3, 3, steps[i].text)) << "step " << i;
    // The current slot is marked in blue on row 18. Slots 0 to 8 stand two columns apart and later
    // ones three: slot 0 is at column 7, slot 4 at 2 * 4 + 7 = 15 and slot 24 at 3 * 24 - 2 = 70.
    EXPECT_EQ(console::headless::BackgroundAt(
                  steps[i].slot <= 8 ? 2 * steps[i].slot + 7 : 3 * steps[i].slot - 2, 18),
              1);
  });
}

TEST_F(SlotWalkTest, WithNoSlotThatOpensTheFileInUseComesBack) {
  config::Config().TaglineFiles = {};
  // The only filled slot names a missing file, and the open OTHER.TLN is in no slot, so Right
  // finds nothing to open and has to return to the file in use.
  config::Config().TaglineFiles[7] = "MISSING.TLN";
  database::State().CurrentFileSlot = 7;
  OpenDatabase(Numbered(30), "OTHER.TLN");
  // PgDn scrolls first; without it, a window top of 0 after Right would not show that the file was
  // opened afresh.
  Browse({Key(kPgDn), Key(kRight), kEscKey}, [&](size_t i) {
    if (i != 2) return;
    EXPECT_EQ(database::State().DatabaseFileName, "OTHER.TLN");
    EXPECT_EQ(database::State().CurrentFileSlot, 7);
    EXPECT_EQ(WindowTop(), 0);
    EXPECT_TRUE(TextAt(3, 3, "Tagline 1 "));
  });
}

TEST_F(BrowserTest, EmptyDatabaseShowsAnEmptyWindowAndAcceptsAnAdd) {
  OpenDatabase("");
  // The first nine keys have no record to act on, and each must leave the window, counter and
  // cursor row unchanged. A then opens the entry field, and "first" with Enter fills it.
  Browse({Key(kDown), Key(kEnd), Key(kPgDn), kEnterKey, "D", "U", "E", "F", "R", "A", "first\r",
          kEscKey},
         [&](size_t i) {
           // Covers the waits before keys 0 to 9. Step 10 is left out because the entry dialog is
           // on screen then; step 11 sees the browser after the add.
           if (i < 10) {
             EXPECT_TRUE(TextAt(63, 1, "Tagline 0 of 0")) << "before key " << i;
             EXPECT_EQ(RowTrimmed(3), "|" + std::string(74, ' ') + "|") << "before key " << i;
             EXPECT_EQ(CursorRow(), 1);
           }
           if (i == 11) {
             EXPECT_TRUE(TextAt(63, 1, "Tagline 1 of 1"));
             EXPECT_TRUE(TextAt(3, 3, "first "));
           }
         });
  // The file holds exactly one 77-byte record, so the keys before the add wrote nothing.
  EXPECT_EQ(File().size(), 77u);
  EXPECT_EQ(RecordOnDisk(0).Text, "first");
}

TEST_F(BrowserTest, PurgingEveryRecordLeavesAnEmptyBrowserThatStillWorks) {
  OpenDatabase(Stored("one", 1) + Stored("two", 1) + Damaged("three"));
  // The second entry is fed as one piece: two steps down the maintenance menu and Enter start the
  // purge. The blank and Escape lead back to the browser, where step 4 is the first look.
  Browse({"M", Key(kDown) + Key(kDown) + kEnterKey, " ", kEscKey, Key(kDown), kEnterKey, "D", "A",
          "after the purge\r", kEscKey},
         [&](size_t i) {
           if (i == 4) {
             // The purge drops the damaged record as well as the deleted ones, which empties the
             // file.
             EXPECT_EQ(File(), "") << console::headless::Dump();
             EXPECT_TRUE(TextAt(63, 1, "Tagline 0 of 0"));
             EXPECT_EQ(RowTrimmed(3), "|" + std::string(74, ' ') + "|");
           }
           if (i == 9) {
             EXPECT_TRUE(TextAt(3, 3, "after the purge"));
           }
         });
  EXPECT_EQ(File(), Stored("after the purge"));
}

// Another run (or program) cuts the database short while it is browsed: the
// next key shows it as it is now, and Enter takes a tagline that is there.
TEST_F(BrowserTest, ADatabaseCutShortWhileBrowsingIsShownAsItIsNow) {
  OpenDatabase(Numbered(40));
  manager::BrowserChoice result =
      Browse({Key(kEnd), Key(console::kUp), Key(kDown), kEnterKey}, [&](size_t i) {
        // End has put the cursor on tagline 40. The cut happens before Up is delivered, so Up is
        // the first key to meet the shorter file.
        if (i == 1) {
          platform::RecordFile other;
          other.Assign("LORVANE.TLN");
          ASSERT_EQ(other.Reset(database::kRecordSize), 0);
          // Seeking to record 5 and truncating there keeps records 0 to 4, that is taglines 1 to
          // 5.
          ASSERT_EQ(other.Seek(5), 0);
          ASSERT_EQ(other.Truncate(), 0);
          other.Close();
        }
        if (i == 2) {
          // The cursor is brought back to the new last tagline, 5, and Up then moves to 4. Down
          // returns to 5, which Enter chooses.
          EXPECT_TRUE(TextAt(63, 1, "Tagline 4 of 5")) << console::headless::Dump();
        }
      });
  EXPECT_EQ(result.Result, manager::BrowserResult::Chosen);
  EXPECT_EQ(result.ChosenTagline, TaglineText(5));
}

// Another run sorts the database while it is browsed: D does not delete
// whatever tagline has come under the cursor, it shows the database as it
// is now; the next D deletes the tagline the user sees there.
TEST_F(BrowserTest, ACommandOnATaglineChangedMeanwhileIsNotRun) {
  OpenDatabase(Stored("zebra") + Stored("apple") + Stored("mango"));
  Browse({"D", "D", kEscKey}, [&](size_t i) {
    if (i == 0) {
      folder.WriteFile("SORTED.TMP", Stored("apple") + Stored("mango") + Stored("zebra"));
      // The rename puts a new file under the old name. A handle opened earlier still refers to the
      // old contents, so the browser can't notice the change by reading through that handle alone.
      ASSERT_EQ(std::rename("SORTED.TMP", "LORVANE.TLN"), 0);
    }
    if (i == 1) {
      EXPECT_EQ(File(), Stored("apple") + Stored("mango") + Stored("zebra")) << "nothing deleted";
      EXPECT_TRUE(TextAt(3, 3, "apple")) << console::headless::Dump();
    }
  });
  EXPECT_EQ(File(), Stored("apple", 1) + Stored("mango") + Stored("zebra"));
}

}  // namespace
}  // namespace manager_test
