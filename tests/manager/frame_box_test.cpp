// The frame box and its side patterns, which taper on tall boxes.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/headless.h"
#include "manager/frame_box.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace {

using console::headless::CharAt;
using console::headless::Row;
using screen_expect::Chars;
using screen_expect::ColoursAt;
using screen_expect::TextAt;

// Checks the drawn box cell by cell over a screen filled with x, so that a cell the box cleared
// can be told from one it never touched. The parameterised test draws a box 76 columns wide at row
// 2 for several heights and compares each line between the rules with a side pattern; the second
// test looks at the colours of the rules.
void FillScreenWithX() {
  for (int row = 1; row <= 24; ++row) {
    console::GotoXY(1, row);
    console::Write(std::string(80, 'x'));
  }
}

struct SidePattern {
  int height;
  std::string sides;  // the side character of each line between the rules; ' ' = cleared line
};

class FrameBoxTest : public testing_support::RunTest,
                     public ::testing::WithParamInterface<SidePattern> {};

TEST_P(FrameBoxTest, SidesFollowThePatternOfTheHeight) {
  const SidePattern& p = GetParam();
  FillScreenWithX();
  console::GotoXY(1, 2);
  manager::DrawFrameBox(76, p.height);
  // An assertion rather than an expectation, because the loop below indexes sides by line.
  ASSERT_EQ(p.sides.size(), static_cast<size_t>(p.height - 2));
  for (int i = 0; i < p.height - 2; ++i) {
    const int row = 3 + i;
    const char side = p.sides[i];
    if (side == ' ') {
      // A line without side characters loses its x even in columns 77 to 80, beyond the box.
      EXPECT_EQ(Row(row), std::string(80, ' ')) << "row " << row << " is cleared whole";
    } else {
      // Two sides, 74 blanks and the four remaining x make up the 80 columns.
      EXPECT_TRUE(TextAt(1, row, std::string(1, side) + std::string(74, ' ') + side + "xxxx"));
      EXPECT_TRUE(ColoursAt(1, row, "4")) << "row " << row;
    }
  }
  // The top rule counts as a line: height 5 from row 2 ends on row 6.
  const int bottom = 2 + p.height - 1;
  EXPECT_TRUE(TextAt(1, bottom, "\xC0\xFA" + Chars(196, 72) + "\xFA\xD9"));
  EXPECT_EQ(console::WhereY(), bottom) << "no line break after the bottom rule";
}

// Each pattern is two characters shorter than its height, for example 15 for height 17.
INSTANTIATE_TEST_SUITE_P(ManagerHeights, FrameBoxTest,
                         ::testing::Values(SidePattern{17, "||::\xFA\xFA   \xFA\xFA::||"},
                                           SidePattern{10, "|:\xFA  \xFA:|"},
                                           SidePattern{9, "|:\xFA \xFA:|"},
                                           SidePattern{6, "\xB3\xB3\xB3\xB3"},
                                           SidePattern{5, "\xB3\xB3\xB3"}, SidePattern{3, "\xB3"}));

TEST(FrameBoxRules, TopRuleHasLightRedCornersAndRedDottedEnds) {
  // This test has no fixture, so it starts the headless console itself.
  console::headless::Start();
  console::GotoXY(7, 4);  // the box always starts at column 1 of the cursor row
  manager::DrawFrameBox(76, 5);
  EXPECT_TRUE(TextAt(1, 4, "\xDA\xFA" + Chars(196, 72) + "\xFA\xBF"));
  EXPECT_TRUE(ColoursAt(1, 4, "C4" + std::string(72, '4') + "4C"));
  // Five lines from row 4 put the bottom rule on row 8.
  EXPECT_TRUE(ColoursAt(1, 8, "C4" + std::string(72, '4') + "4C"));
  EXPECT_EQ(CharAt(77, 4), ' ');
}

}  // namespace
