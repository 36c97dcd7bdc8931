// The cursor arithmetic of the movement keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "manager/browser_state.h"
#include "manager/movement.h"
#include "manager/window.h"
#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using screen_expect::TextAt;

// Table-driven checks of the movement functions, which take no arguments and work on the shared
// browser state. Each case gives a record count, the window top and cursor row before the move,
// the function to call, and the position wanted after it. WindowTop counts the records above the
// window and CursorRow runs from 1 to 15, so their sum is the tagline number under the cursor. The
// last tests cover the jump to a given tagline and an empty database.
struct MoveCase {
  const char* name;
  int records;
  int top, row;  // before
  void (*move)();
  int wantTop, wantRow;
};

class MovementTest : public ManagerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovementTest, MovesTheWindowAndCursor) {
  const MoveCase& c = GetParam();
  ShowBrowser(Numbered(c.records));
  manager::State().WindowTop = c.top;
  manager::State().CursorRow = c.row;
  // The position was set behind the screen's back, so the window is refilled before the move
  // starts from it.
  manager::FillWindow();
  c.move();
  EXPECT_EQ(WindowTop(), c.wantTop);
  EXPECT_EQ(CursorRow(), c.wantRow);
  // The window shows what the arithmetic says is under the cursor.
  EXPECT_TRUE(TextAt(3, c.wantRow + 2, TaglineText(c.wantTop + c.wantRow) + " "));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MovementTest,
    ::testing::Values(MoveCase{"EndOfFive", 5, 0, 1, manager::MoveEnd, 0, 5},
                      MoveCase{"DownOnLastOfFive", 5, 0, 5, manager::CursorStep, 0, 5},
                      MoveCase{"PgDnOnFive", 5, 0, 2, manager::PageDown, 0, 5},
                      MoveCase{"DownOnLine15Scrolls", 100, 0, 15, manager::CursorStep, 1, 15},
                      MoveCase{"DownInsideWindow", 100, 0, 4, manager::CursorStep, 0, 5},
                      MoveCase{"DownOnLastRecord", 100, 85, 15, manager::CursorStep, 85, 15},
                      MoveCase{"PgDnKeepsRow", 100, 0, 7, manager::PageDown, 15, 7},
                      MoveCase{"PgDnFrom80", 100, 80, 4, manager::PageDown, 85, 15},
                      MoveCase{"PgDnNearEndOf260", 260, 240, 3, manager::PageDown, 245, 15},
                      MoveCase{"PgUpFrom10", 100, 10, 7, manager::PageUp, 0, 10},
                      MoveCase{"PgUpFrom16", 100, 16, 7, manager::PageUp, 1, 7},
                      MoveCase{"PgUpFrom0", 100, 0, 9, manager::PageUp, 0, 1},
                      MoveCase{"UpOnLine1Scrolls", 100, 5, 1, manager::MoveUp, 4, 1},
                      MoveCase{"UpOnFirstRecord", 100, 0, 1, manager::MoveUp, 0, 1},
                      MoveCase{"UpInsideWindow", 100, 5, 6, manager::MoveUp, 5, 5},
                      MoveCase{"HomeFromDeep", 100, 70, 9, manager::MoveHome, 0, 1},
                      MoveCase{"EndOf100", 100, 0, 1, manager::MoveEnd, 85, 15}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, ShowRecordAtPutsTheTaglineUnderTheCursor) {
  // No database is opened here: the position follows from the number alone. Numbers up to 15 keep
  // the top at 0, while 50 gives 50 - 15 = 35.
  manager::ShowRecordAt(3);
  EXPECT_EQ(WindowTop(), 0);
  EXPECT_EQ(CursorRow(), 3);
  manager::ShowRecordAt(50);
  EXPECT_EQ(WindowTop(), 35);
  EXPECT_EQ(CursorRow(), 15);
}

TEST_F(ManagerTest, MovementKeysDoNothingOnAnEmptyDatabase) {
  ShowBrowser("");
  // The moves run one after another on the same state, so each must leave top 0 and row 1 for the
  // next, although no record is on that row.
  for (void (*move)() : {manager::MoveHome, manager::MoveEnd, manager::MoveUp, manager::PageUp,
                         manager::PageDown, manager::CursorStep}) {
    move();
    EXPECT_EQ(WindowTop(), 0);
    EXPECT_EQ(CursorRow(), 1);
  }
  EXPECT_EQ(manager::State().WindowLineCount, 0);
}

}  // namespace
}  // namespace manager_test
