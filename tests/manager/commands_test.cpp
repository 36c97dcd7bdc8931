// Add, delete, undelete, random and the two menus reached from the browser.

#include <gtest/gtest.h>

#include <string>

#include "config/config_record.h"
#include "config/configuration.h"
#include "database/database.h"
#include "manager/browser_state.h"
#include "manager/delete.h"
#include "manager/random.h"
#include "manager/undelete.h"
#include "platform/random.h"
#include "platform/random_test_seam.h"
#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using console::kEnd;
using console::kEscape;
using console::kIns;
using console::kPgDn;
using screen_expect::RowIs;
using screen_expect::TextAt;

const std::string kEscKey(1, kEscape);

class CommandsTest : public ManagerTest {};

TEST_F(CommandsTest, AddToFiveShowsNumberSixAndPutsTheNewTaglineOnLineSix) {
  OpenDatabase(Numbered(5));
  Browse({"a", "A new one\r", kEscKey}, [&](size_t i) {
    if (i == 1) {
      EXPECT_TRUE(RowIs(9,
                        "\xB3"
                        "Enter tagline number 6:   Press ESC to abort." +
                            std::string(29, ' ') + "\xB3"));
      // The 21 characters of "Enter tagline number " are yellow, the number 6 is light cyan and
      // the colon yellow again.
      EXPECT_TRUE(screen_expect::ColoursAt(2, 9, std::string(21, 'E') + "BE"));
    }
    if (i == 2) {
      EXPECT_EQ(CursorRow(), 6);
      EXPECT_EQ(WindowTop(), 0);
      EXPECT_TRUE(TextAt(63, 1, "Tagline 6 of 6"));
      EXPECT_TRUE(TextAt(3, 8, "A new one "));
      // Column 2 of row 9 held the E of "Enter"; a blank there means the browser was redrawn over
      // the dialog.
      EXPECT_TRUE(TextAt(2, 9, "\x20")) << "the dialog is gone";
    }
  });
  database::TaglineRecord added = RecordOnDisk(5);
  EXPECT_EQ(added.Text, "A new one");
  EXPECT_TRUE(database::IsUsable(added));
}

TEST_F(CommandsTest, AddToFortyLeavesTheNewTaglineOnLine15) {
  OpenDatabase(Numbered(40));
  Browse({Key(kIns), "forty-one\r", kEscKey}, [&](size_t i) {
    if (i == 2) {
      EXPECT_EQ(CursorRow(), 15);
      EXPECT_EQ(WindowTop(), 26);
      EXPECT_TRUE(TextAt(3, 17, "forty-one"));
    }
  });
}

TEST_F(CommandsTest, AddWithEscapeOrAnEmptyTextChangesNothing) {
  const std::string bytes = Numbered(3);
  OpenDatabase(bytes);
  // The first add is given up with text already typed, the second confirmed with none. Neither may
  // write a record.
  Browse({"A", "typed" + kEscKey, "A", "\r", kEscKey});
  EXPECT_EQ(File(), bytes);
}

TEST_F(CommandsTest, DeletingTheLastRecordLeavesTheCursorOnItsMarker) {
  ShowBrowser(Numbered(3));
  // The command is called directly, without the key loop, so the test sets the cursor itself.
  manager::State().CursorRow = 3;
  manager::DeleteCurrentTagline();
  // With no record below, the cursor can't move on and stays on the line it has just marked.
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_TRUE(TextAt(3, 5, kDeletedMarker));
  EXPECT_EQ(RecordOnDisk(2).Deleted, 1);
  EXPECT_EQ(RecordOnDisk(2).Text, "Tagline 3") << "the text stays";
}

TEST_F(CommandsTest, DeletingOnLine15WithMoreBelowScrollsByOneLine) {
  ShowBrowser(Numbered(20));
  manager::State().CursorRow = 15;
  manager::DeleteCurrentTagline();
  EXPECT_EQ(WindowTop(), 1);
  EXPECT_EQ(CursorRow(), 15);
  EXPECT_TRUE(TextAt(3, 16, kDeletedMarker));
  EXPECT_TRUE(TextAt(3, 17, "Tagline 16 "));
  EXPECT_EQ(RecordOnDisk(14).Deleted, 1);
}

TEST_F(CommandsTest, UndeletingADamagedRecordLeavesItCorrupted) {
  const std::string damaged = Damaged("broken", 1);
  ShowBrowser(damaged + Stored("next"));
  manager::UndeleteCurrentTagline();
  EXPECT_TRUE(TextAt(3, 3, kCorruptedMarker));
  EXPECT_EQ(CursorRow(), 2);
  database::TaglineRecord record = RecordOnDisk(0);
  EXPECT_EQ(record.Deleted, 0);
  EXPECT_EQ(record.Checksum, RecordIn(damaged, 0).Checksum);
}

TEST_F(CommandsTest, UndeleteThroughTheKeyRevivesADeletedRecord) {
  OpenDatabase(Stored("back again", 1));
  Browse({"u", kEscKey});
  EXPECT_TRUE(database::IsUsable(RecordOnDisk(0)));
}

TEST_F(CommandsTest, RandomDrawsOverAllRecordsWithTheProgramsGenerator) {
  ShowBrowser(Numbered(100));
  // The same seed is set twice: the first draw works out the expected number, the second lets
  // RandomTagline repeat it. This holds only if the command makes the same single draw over 100.
  platform::SetRandomSeed(12345);
  const int64_t expected = 1 + platform::RandomBelow(100);
  platform::SetRandomSeed(12345);
  manager::RandomTagline();
  // Window top plus cursor row is the tagline's number counted from 1, hence the 1 added to a draw
  // of 0 to 99.
  EXPECT_EQ(WindowTop() + CursorRow(), expected);
}

TEST_F(CommandsTest, RandomOnOneRecordShowsTaglineOne) {
  // The only record is deleted, yet the draw must still land on it: random picks among all
  // records, not just usable ones.
  ShowBrowser(Stored("only", 1));
  for (int i = 0; i < 5; ++i) {
    manager::RandomTagline();
    EXPECT_EQ(WindowTop(), 0);
    EXPECT_EQ(CursorRow(), 1);
  }
}

TEST_F(CommandsTest, ConfigurationMenuReopensTheDatabaseAtTaglineOne) {
  // The file is encoded from the settings in use, so reading it back would change nothing the test
  // relies on.
  folder.WriteFile("LORVANE.CFG", [] {
    config::ConfigBytes bytes = config::EncodeConfig(config::Config());
    return std::string(bytes.begin(), bytes.end());
  }());
  OpenDatabase(Numbered(40));
  // PgDn scrolls away first, so tagline 1 at step 3 shows a real reset. The first Escape leaves
  // the menu, the second the browser.
  Browse({Key(kPgDn), "C", kEscKey, kEscKey}, [&](size_t i) {
    if (i == 3) {
      EXPECT_EQ(WindowTop(), 0);
      EXPECT_EQ(CursorRow(), 1);
      EXPECT_TRUE(database::State().DatabaseFile.IsOpen());
      EXPECT_TRUE(TextAt(1, 1, "The Lorvane  v1.00"));
      EXPECT_TRUE(TextAt(3, 3, "Tagline 1 "));
      EXPECT_TRUE(RowIs(
          19, " (E)dit tagline   (D)elete tagline  (U)ndelete tagline  (S)earch for tagline"));
    }
  });
}

TEST_F(CommandsTest, MaintenanceMenuRedrawsTheBrowserAtTaglineOne) {
  OpenDatabase(Numbered(40));
  // End goes to tagline 40 first, so the counter's "1 of 40" after the menu can't be a leftover of
  // the first screen.
  Browse({Key(kEnd), "M", kEscKey, kEscKey}, [&](size_t i) {
    if (i == 3) {
      EXPECT_EQ(WindowTop(), 0);
      EXPECT_EQ(CursorRow(), 1);
      EXPECT_TRUE(TextAt(62, 1, "Tagline 1 of 40"));
    }
  });
}

}  // namespace
}  // namespace manager_test
