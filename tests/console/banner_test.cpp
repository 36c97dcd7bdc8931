// The opening screen, the logo and the title banner.
#include "console/banner.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/console.h"
#include "console/headless.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace console {
namespace {

using headless::CharAt;
using screen_expect::Chars;
using screen_expect::Colours;
using screen_expect::ForegroundRuns;
using screen_expect::RowIs;
using screen_expect::TextAt;

class BannerTest : public testing_support::RunTest {
 protected:
};

// The waits add up to 1050 + 1400 + 1200 + 2500 = 6150 ms on the headless clock. The two queued
// keys must neither shorten a wait nor be swallowed.
TEST_F(BannerTest, OpeningScreenTakesItsTimeAndLeavesTheKeysAlone) {
  headless::Feed("ab");
  ShowOpeningScreen("v1.00");
  // 3 x 350 (pause, rules), 4 x 350 (letters), 16 x 75 (roll), 20 x 100 + 500 (version)
  EXPECT_EQ(NowMs(), 6150);
  EXPECT_EQ(headless::PendingKeys(), 2u);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_TRUE(CursorVisible());
}

TEST_F(BannerTest, OpeningScreenEndsOnRulesLogoAndVersionLine) {
  ShowOpeningScreen("v1.00");
  // Each rule is 53 cells wide, columns 14 to 66, like the logo between them. In the run notation
  // "4x7" is seven cells of colour 4, and the runs mirror each other around the middle.
  for (int row : {6, 14}) {
    EXPECT_TRUE(RowIs(row, std::string(13, ' ') + Chars(196, 53))) << row;
    EXPECT_EQ(ForegroundRuns(14, row, 53), "4x7 Cx8 Ex8 Fx7 Ex8 Cx8 4x7") << row;
  }
  EXPECT_TRUE(TextAt(28, 16, Chars(196, 5) + " Version v1.00 " + Chars(196, 5)));
  // Five rule cells, the 15 characters of " Version v1.00 " and five more rule cells make 25; the
  // colours brighten towards the text and fade after it.
  EXPECT_EQ(Colours(28, 16, 25), "193BF" + std::string(15, 'F') + "FB391");
}

// "v1.00beta" is cut to "v1.00b". The line grows by one cell to the right and still starts in
// column 28.
TEST_F(BannerTest, OpeningScreenShowsAtMostSixCharactersOfTheVersion) {
  ShowOpeningScreen("v1.00beta");
  EXPECT_TRUE(TextAt(28, 16, Chars(196, 5) + " Version v1.00b " + Chars(196, 5)));
}

TEST_F(BannerTest, LogoIsBlockLettersInColumns14To66InTheRowColours) {
  const int colours[5] = {kWhite, kLightCyan, kCyan, kLightBlue, kBlue};
  DrawLogoFrame(colours);
  EXPECT_EQ(NowMs(), 75);
  // These flags show that the letters reach both edge columns; blank edges would pass the loop's
  // other checks.
  bool leftUsed = false, rightUsed = false;
  for (int row = 8; row <= 12; ++row) {
    EXPECT_EQ(CharAt(13, row), ' ');
    EXPECT_EQ(CharAt(67, row), ' ');
    leftUsed |= CharAt(14, row) != ' ';
    rightUsed |= CharAt(66, row) != ' ';
    for (int column = 14; column <= 66; ++column) {
      uint8_t c = CharAt(column, row);
      // Besides blanks, the letters use the full block 219, the lower half 220 and the upper half
      // 223.
      EXPECT_TRUE(c == ' ' || c == 219 || c == 220 || c == 223) << column << "," << row;
      if (c != ' ') {
        EXPECT_EQ(headless::ForegroundAt(column, row), colours[row - 8]);
      }
    }
  }
  EXPECT_TRUE(leftUsed && rightUsed);
}

TEST_F(BannerTest, OpeningScreenEndsWithTheCompleteLogoInTheFirstColours) {
  // Joins characters and colours of the five logo rows, so one comparison covers both.
  auto logo = [] {
    std::string cells;
    for (int row = 8; row <= 12; ++row) cells += headless::Row(row) + Colours(14, row, 53);
    return cells;
  };
  ShowOpeningScreen("v1.00");
  const std::string built = logo();
  // Restarts the console so that the second logo comes from the single frame alone.
  headless::Start();
  const int colours[5] = {kWhite, kLightCyan, kCyan, kLightBlue, kBlue};
  DrawLogoFrame(colours);
  EXPECT_EQ(built, logo());
}

TEST_F(BannerTest, TitleBannerProductLine) {
  GotoXY(1, 1);
  ShowTitleBanner("Lorvane", "v1.00");
  EXPECT_TRUE(RowIs(1, ""));
  for (int row = 2; row <= 4; ++row) EXPECT_FALSE(headless::RowTrimmed(row).empty()) << row;
  EXPECT_TRUE(RowIs(5, ""));
  EXPECT_TRUE(RowIs(6, "\xFE Lorvane v1.00 \xFE"));
  // The 17 cells are the left square, a blank with the seven-letter name (8), a blank with the
  // version (6), and a blank with the right square (2).
  EXPECT_EQ(Colours(1, 6, 17), "9" + std::string(8, 'E') + std::string(6, 'B') + "99");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 7);
}

TEST_F(BannerTest, MonochromeBannerSquaresKeepTheColourInForce) {
  TextColor(kLightGrey);
  SetMonochrome(true);
  ShowTitleBanner("Lorvane", "v1.00");
  // No colour is set for the squares here: the left one shows the light grey set above, and the
  // right one inherits the version's colour.
  EXPECT_EQ(Colours(1, 6, 17), "7" + std::string(8, 'E') + std::string(6, 'B') + "BB");
  for (int row = 2; row <= 4; ++row) {
    for (char c : Colours(1, row, 30)) EXPECT_TRUE(c == '7' || c == 'F') << row;
  }
}

}  // namespace
}  // namespace console
