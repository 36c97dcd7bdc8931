// The coloured writers: bullet, clipped field, gradient rule, clear below.
#include "console/writers.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace console {
namespace {

using screen_expect::Chars;
using screen_expect::ColoursAt;
using screen_expect::ForegroundRuns;
using screen_expect::RowIs;

class WritersTest : public testing_support::RunTest {
 protected:
};

TEST_F(WritersTest, BulletIsASquareAndABlankThenTheTextsInTheirColour) {
  WriteBullet("Creating ", "TAGS.TLN", ".", kLightRed, kYellow);
  EXPECT_TRUE(RowIs(1, "\xFE Creating TAGS.TLN."));
  // One hex digit for each cell: C, light red, for the square and its blank, then E, yellow, for
  // the 18 characters of the three texts.
  EXPECT_TRUE(ColoursAt(1, 1, "CCEEEEEEEEEEEEEEEEEE"));
  EXPECT_EQ(WhereY(), 1);  // no line break of its own
  EXPECT_EQ(TextAttr() & 0x0F, kYellow);
}

TEST_F(WritersTest, ClippedFieldOfWidth46) {
  // A field of 46 shows at most 45 characters. One of 46 is cut to 44 plus the marker in the
  // second colour, so both end in column 45. The last argument asks for the line break that puts
  // the second field on row 2.
  const std::string fits(45, 'a');
  const std::string tooLong(46, 'b');
  GotoXY(1, 1);
  WriteClipped(fits, 46, kLightCyan, kYellow, true);
  WriteClipped(tooLong, 46, kLightCyan, kYellow, false);
  EXPECT_TRUE(RowIs(1, fits));
  EXPECT_TRUE(RowIs(2, std::string(44, 'b') + "\x10"));
  EXPECT_TRUE(ColoursAt(43, 2, "BBE"));
  EXPECT_EQ(WhereY(), 2);  // no line break asked for
  EXPECT_EQ(WhereX(), 46);
}

TEST_F(WritersTest, GradientRuleRunsBrightestInTheMiddle) {
  struct Case {
    int width;
    const char* runs;
  };
  // Seven runs get width / 7 cells each. The remainder goes evenly to the four C and E runs, and
  // what is left to the middle: 13 gives 1 each and 6 over, so four runs grow by 1 and the middle
  // by 2.
  const Case cases[] = {
      {53, "4x7 Cx8 Ex8 Fx7 Ex8 Cx8 4x7"},  // q = 7, r = 4
      {7, "4x1 Cx1 Ex1 Fx1 Ex1 Cx1 4x1"},
      {13, "4x1 Cx2 Ex2 Fx3 Ex2 Cx2 4x1"},  // r = 6
      {8, "4x1 Cx1 Ex1 Fx2 Ex1 Cx1 4x1"},   // r = 1
  };
  for (const Case& c : cases) {
    // Without a new screen the 53 cells of the first rule would still show beside the shorter
    // ones.
    headless::Start();
    DrawGradientRule(14, 6, c.width);
    EXPECT_EQ(ForegroundRuns(14, 6, c.width), c.runs) << c.width;
    EXPECT_TRUE(RowIs(6, std::string(13, ' ') + Chars(196, c.width))) << c.width;
    EXPECT_EQ(TextAttr() & 0x0F, kRed);
  }
}

TEST_F(WritersTest, GradientRuleOfWidthSixDrawsNothing) {
  // 6 / 7 is 0, so no run would get a cell.
  DrawGradientRule(14, 6, 6);
  EXPECT_TRUE(RowIs(6, ""));
}

TEST_F(WritersTest, ClearBelowClearsTheFollowingRowsOnly) {
  for (int row = 1; row <= 25; ++row) {
    GotoXY(1, row);
    Write("x");
  }
  ClearBelow(23);
  EXPECT_TRUE(RowIs(23, "x"));
  EXPECT_TRUE(RowIs(24, ""));
  EXPECT_TRUE(RowIs(25, ""));
  // No row follows 25, so nothing may change.
  ClearBelow(25);
  EXPECT_TRUE(RowIs(23, "x"));
}

}  // namespace
}  // namespace console
