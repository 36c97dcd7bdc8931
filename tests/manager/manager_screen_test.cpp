// The browser's screen as one loop pass leaves it, against the layout of the
// title row, the frame with the file name, the window, the slot bar, the
// command menu and the hint.
#include <gtest/gtest.h>

#include <string>

#include "manager/browser_state.h"
#include "manager/counter.h"
#include "manager/slot_bar.h"
#include "platform/dos_name.h"
#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using console::headless::BackgroundAt;
using console::headless::Row;
using console::headless::RowTrimmed;
using screen_expect::BackgroundsAt;
using screen_expect::Chars;
using screen_expect::ColoursAt;
using screen_expect::RowIs;
using screen_expect::TextAt;

class ManagerScreenTest : public ManagerTest {};

TEST_F(ManagerScreenTest, OnePassDrawsTheLayout) {
  OpenDatabase(Numbered(20));
  const std::string path = platform::CurrentFolder() + "LORVANE.TLN";
  Browse({std::string(1, console::kEscape)}, [&](size_t i) {
    if (i != 0) return;
    // Row 1: title, version, counter ending at column 76.
    EXPECT_TRUE(TextAt(1, 1, "The Lorvane  v1.00"));
    EXPECT_TRUE(ColoursAt(1, 1, "EEEEEEEEEEEEEBBBBB"));
    EXPECT_TRUE(TextAt(62, 1, "Tagline 1 of 20"));
    EXPECT_TRUE(ColoursAt(62, 1, "EEEEEEEEBEEEEBB"));
    EXPECT_EQ(Row(1).substr(76), "    ");
    // Row 2: the frame's top rule with the database's full host path.
    std::string top = "\xDA\xFA\xC4\xC4\xB4 " + path + " \xC3";
    EXPECT_TRUE(TextAt(1, 2, top));
    EXPECT_TRUE(ColoursAt(1, 2, "C44444" + std::string(path.size(), 'E') + "4444"));
    EXPECT_TRUE(TextAt(75, 2, "\xFA\xBF"));
    // Rows 3..17: fifteen records from column 3, the first under the bar.
    for (int line = 1; line <= 15; ++line) {
      EXPECT_TRUE(TextAt(3, line + 2, TaglineText(line)));
    }
    EXPECT_TRUE(BackgroundsAt(3, 3, std::string(73, '4')));
    EXPECT_TRUE(ColoursAt(3, 3, std::string(73, 'F')));
    EXPECT_TRUE(ColoursAt(3, 4, "33333333"));
    EXPECT_EQ(BackgroundAt(76, 3), 0);
    EXPECT_TRUE(TextAt(1, 3, "|"));
    EXPECT_TRUE(TextAt(1, 11, " "));
    // Row 18: the slot bar on the bottom rule, slot 1 on blue.
    std::string slots;
    for (int n = 1; n <= 25; ++n) slots += std::to_string(n) + " ";
    EXPECT_TRUE(TextAt(1, 18, "\xC0\xFA\xC4\xC4\xB4 " + slots + "\xC3"));
    EXPECT_TRUE(BackgroundsAt(5, 18, "0111000"));
    EXPECT_TRUE(ColoursAt(6, 18, "EEEE"));
    // Rows 19..21: the command menu.
    EXPECT_TRUE(
        RowIs(19, " (E)dit tagline   (D)elete tagline  (U)ndelete tagline  (S)earch for tagline"));
    EXPECT_TRUE(
        RowIs(20, " (R)andom tagline (A)dd tagline     (M)aintenance menu  (C)onfiguration menu"));
    EXPECT_TRUE(
        RowIs(21, " (G)o to tagline #(T)agline file    e(X)port taglines   (F)unny taglines"));
    EXPECT_TRUE(ColoursAt(2, 19, "3B3EEEE"));
    EXPECT_TRUE(ColoursAt(33, 21, "EEEEE3B3E"));
    // Row 23: the hint in white.
    EXPECT_TRUE(RowIs(23, "Select the desired tagline and press ENTER."));
    EXPECT_TRUE(ColoursAt(1, 23, "FFFFFF"));
  });
}

struct SlotCase {
  int slot;
  int column;  // of the blank in front of the number; 0: nothing on blue
  std::string shown;
};

class SlotBarTest : public ManagerTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotBarTest, SlotInUseIsYellowOnBlue) {
  const SlotCase& c = GetParam();
  manager::ShowSlotBar(c.slot);
  std::string backgrounds;
  for (int column = 5; column <= 73; ++column) backgrounds += BackgroundAt(column, 18) ? '1' : '0';
  std::string expected(69, '0');
  if (c.column) expected.replace(c.column - 5, c.shown.size(), std::string(c.shown.size(), '1'));
  EXPECT_EQ(backgrounds, expected);
  if (c.column) {
    EXPECT_TRUE(TextAt(c.column, 18, c.shown));
  }
  EXPECT_EQ(console::TextAttr() >> 4, 0) << "background black afterwards";
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotBarTest,
                         ::testing::Values(SlotCase{0, 6, " 1 "}, SlotCase{8, 22, " 9 "},
                                           SlotCase{9, 24, " 10 "}, SlotCase{24, 69, " 25 "},
                                           SlotCase{25, 0, ""}));

TEST_F(ManagerScreenTest, CounterClearsFromColumn44AndEndsAtTheEdge) {
  console::GotoXY(1, 1);
  console::Write(std::string(80, 'x'));
  manager::ShowTaglineCounter(77, 1, 1233, 100000);
  EXPECT_EQ(RowTrimmed(1), std::string(43, 'x') + std::string(11, ' ') + "Tagline 1234 of 100000");
  EXPECT_TRUE(TextAt(55, 1, "Tagline 1234 of 100000"));
}

TEST_F(ManagerScreenTest, WindowShowsMarkersForDamagedAndDeletedRecords) {
  ShowBrowser(Stored("live") + Stored("gone", 1) + Damaged("bad") + Damaged("both", 1));
  EXPECT_TRUE(TextAt(3, 3, "live "));
  EXPECT_TRUE(TextAt(3, 4, kDeletedMarker));
  EXPECT_TRUE(TextAt(3, 5, kCorruptedMarker));
  EXPECT_TRUE(TextAt(3, 6, "------> TAGLINE CORRUPTED AND DELETED <------"));
  EXPECT_EQ(manager::State().WindowLineCount, 4);
}

}  // namespace
}  // namespace manager_test
