// The horizontal choice bars.
#include <gtest/gtest.h>

#include "console/choose.h"
#include "console/console.h"
#include "console/headless.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace console {
namespace {

using headless::Feed;
using headless::Key;
using screen_expect::Chars;
using screen_expect::Colours;
using screen_expect::ColoursAt;
using screen_expect::FeedWhenWaiting;
using screen_expect::ForegroundRuns;
using screen_expect::RowIs;

// Byte 179, the vertical line of code page 437, which separates the texts.
const std::string kBar = "\xB3";
const std::string kYesNo = "    Yes " + kBar + " No";  // the bar at column 5

// Bars start at column 5 of row 10, so the upper rule is on row 9 and the lower one on row 11.
// Tests with several cases call SetUp again to return to this place.
class ChooseTest : public testing_support::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    GotoXY(5, 10);
  }
};

TEST_F(ChooseTest, InitialAnswersAtOnce) {
  struct Case {
    std::string keys;
    int speed;
    Choice preselected;
    Choice answer;
  };
  // In the first four cases the preselection is the opposite of the expected answer, so the answer
  // can only come from the key. In the last one x is ignored, Right moves to the second text, and
  // y still answers the first.
  const Case cases[] = {
      {"y", 0, Choice::Second, Choice::First},
      {"Y", 20, Choice::Second, Choice::First},
      {"n", 0, Choice::First, Choice::Second},
      {"N", 20, Choice::First, Choice::Second},
      // unknown keys and moves do not answer
      {"x" + Key(console::kRight) + "y", 0, Choice::First, Choice::First},
  };
  for (const Case& c : cases) {
    SetUp();
    Feed(c.keys);
    EXPECT_EQ(ChooseTwo("Yes", "No", c.speed, c.preselected), c.answer) << c.keys;
    EXPECT_EQ(headless::PendingKeys(), 0u);
  }
}

// At spotlight speed 1 the spotlight runs without any wait; a key that comes
// later still ends it, and with no key at all the end of the input does.
TEST_F(ChooseTest, SpeedOneSpotlightStillEndsOnAKey) {
  headless::FeedAfter(100, "n");
  EXPECT_EQ(ChooseTwo("Yes", "No", 1, Choice::First), Choice::Second);
  // This round feeds no key, so the call must return Escape instead of running on without end.
  SetUp();
  EXPECT_EQ(ChooseTwo("Yes", "No", 1, Choice::First), Choice::Escape);
}

TEST_F(ChooseTest, FinalLineShowsTheChoiceInWhiteBetweenTheRules) {
  Feed("n");
  EXPECT_EQ(ChooseTwo("Yes", "No", 0, Choice::First), Choice::Second);
  EXPECT_TRUE(RowIs(9, "    " + Chars(196, 8)));
  // "Yes", the separator with a blank on each side, and "No" take 3 + 3 + 2 = 8 cells. The rules
  // have that width, and their colour runs add up to 8 as well.
  EXPECT_EQ(ForegroundRuns(5, 9, 8), "4x1 Cx1 Ex1 Fx2 Ex1 Cx1 4x1");
  EXPECT_TRUE(RowIs(10, kYesNo));
  // Each digit is the colour of one cell: "Yes" is cyan, the separator and the blank after it
  // yellow, and the chosen "No" white.
  EXPECT_TRUE(ColoursAt(5, 10, "333.EEFF"));
  EXPECT_EQ(ForegroundRuns(5, 11, 8), "4x1 Cx1 Ex1 Fx2 Ex1 Cx1 4x1");
  EXPECT_EQ(WhereX(), 1);  // on the line below the bar
  EXPECT_EQ(WhereY(), 11);
  EXPECT_TRUE(CursorVisible());
}

TEST_F(ChooseTest, MovesWrapAndEnterTakesTheCurrentChoice) {
  struct Case {
    uint8_t scan;
    Choice preselected;
    Choice answer;
  };
  constexpr Choice k1 = Choice::First, k2 = Choice::Second;
  // Right and Down step forwards, Left and Up backwards, and with two texts both directions wrap
  // to the other one. End and PgDn go to the last text, Home and PgUp to the first.
  const Case cases[] = {
      {console::kRight, k2, k1}, {console::kDown, k1, k2}, {console::kLeft, k1, k2},
      {console::kUp, k2, k1},    {console::kEnd, k1, k2},  {console::kPgDn, k1, k2},
      {console::kHome, k2, k1},  {console::kPgUp, k2, k1},
      {console::kF1, k2, k2},  // F1 does nothing
  };
  for (const Case& c : cases) {
    SetUp();
    Feed(Key(c.scan) + "\r");
    EXPECT_EQ(ChooseTwo("Yes", "No", 0, c.preselected), c.answer) << int(c.scan);
  }
}

// Neither text may stay white, since nothing was chosen. The spotlight runs here, so the final
// line must also replace whatever colours it left.
TEST_F(ChooseTest, EscReturnsEscapeAndLeavesBothTextsCyan) {
  Feed("\x1B");
  EXPECT_EQ(ChooseTwo("Yes", "No", 20, Choice::First), Choice::Escape);
  EXPECT_TRUE(RowIs(10, kYesNo));
  EXPECT_TRUE(ColoursAt(5, 10, "333.EE33"));
}

TEST_F(ChooseTest, WaitingLineMarksTheCurrentChoiceWhenTheSpotlightIsOff) {
  // One snapshot is taken at each wait. The initials stay light cyan (B); the rest of the current
  // text is white (F) and that of the other cyan (3). Right moves the white from "Yes" to "No".
  std::vector<std::string> waitingLines;
  FeedWhenWaiting({Key(console::kRight), "\r"},
                  [&waitingLines](size_t) { waitingLines.push_back(Colours(5, 10, 8)); });
  EXPECT_EQ(ChooseTwo("Yes", "No", 0, Choice::First), Choice::Second);
  EXPECT_EQ(waitingLines, (std::vector<std::string>{"BFFEEEB3", "B33EEEBF"}));
}

TEST_F(ChooseTest, SpotlightRunsUntilAKeyArrives) {
  headless::FeedAfter(1000, "\r");
  EXPECT_EQ(ChooseTwo("Yes", "No", 20, Choice::Second), Choice::Second);
  // An earlier return would mean that the spotlight ended by itself before the Enter arrived.
  EXPECT_GE(NowMs(), 1000);
}

// The lower rule needs a row below 25, so the screen moves up by one: the rules end on rows 23 and
// 25 with the bar on 24, and the text from row 2 is on row 1.
TEST_F(ChooseTest, OnRow25TheScreenScrollsAndTheLowerRuleIsOnRow25) {
  GotoXY(1, 2);
  Write("second row");
  GotoXY(1, 25);
  Feed("y");
  EXPECT_EQ(ChooseTwo("Yes", "No", 0, Choice::First), Choice::First);
  EXPECT_TRUE(RowIs(1, "second row"));  // scrolled once only
  EXPECT_TRUE(RowIs(23, Chars(196, 8)));
  EXPECT_TRUE(RowIs(24, "Yes " + kBar + " No"));
  EXPECT_TRUE(RowIs(25, Chars(196, 8)));
  EXPECT_EQ(WhereY(), 25);
}

// There is no row above for the upper rule. Right makes the bar handle a move before the Enter,
// and it must stay on row 1 after that too.
TEST_F(ChooseTest, OnRow1TheBarDrawsOnlyTheLowerRule) {
  GotoXY(1, 1);
  Feed(Key(console::kRight) + "\r");
  EXPECT_EQ(ChooseTwo("Yes", "No", 0, Choice::First), Choice::Second);
  EXPECT_TRUE(RowIs(1, "Yes " + kBar + " No"));
  EXPECT_TRUE(RowIs(2, Chars(196, 8)));
}

// A letter that fits several texts takes the last of them, whatever is preselected: "a" fits all
// three here and gives the third.
TEST_F(ChooseTest, SameInitialsLetTheLaterTextWin) {
  Feed("s");
  EXPECT_EQ(ChooseTwo("Save", "Skip", 0, Choice::First), Choice::Second);
  Feed("a");
  EXPECT_EQ(ChooseThree("Abc", "Axe", "Apple", 0, Choice::First), Choice::Third);
}

TEST_F(ChooseTest, PreselectionOutsideTheBarStartsOnTheFirstText) {
  // Third has no text on a bar of two, and Escape names no text at all.
  for (Choice preselected : {Choice::Third, Choice::Escape}) {
    SetUp();
    Feed("\r");
    EXPECT_EQ(ChooseTwo("Yes", "No", 0, preselected), Choice::First)
        << ChoiceNumber(preselected);
  }
}

// A stored preselection from a damaged setting starts on the first text.
TEST(ChoiceNumberTest, NumbersOneToThreeNameTheTextsAndOthersTheFirst) {
  // The numbers 1 to 3 survive the round trip. Escape does not: it becomes 0, and 0 is read back
  // as the first text.
  for (int number : {1, 2, 3}) EXPECT_EQ(ChoiceNumber(NumberedChoice(number)), number);
  for (int number : {0, 4, 200, 255}) EXPECT_EQ(NumberedChoice(number), Choice::First) << number;
  EXPECT_EQ(ChoiceNumber(Choice::Escape), 0);
}

// Inherits the start at column 5 of row 10, on which the column numbers below depend.
class ChooseThreeTest : public ChooseTest {
 protected:
  Choice Choose(Choice preselected) {
    return ChooseThree("User Selected", "Randomly Selected", "Suggest Tagline", 0, preselected);
  }
};

TEST_F(ChooseThreeTest, InitialsAndMoves) {
  struct Case {
    std::string keys;
    Choice preselected;
    Choice answer;
  };
  constexpr Choice k1 = Choice::First, k2 = Choice::Second, k3 = Choice::Third;
  // Only the first letter of a text counts: "s" picks "Suggest Tagline", although the other two
  // contain the word "Selected".
  const Case cases[] = {
      {"s", k1, k3},
      {"r", k1, k2},
      {"U", k3, k1},
      {Key(console::kEnd) + "\r", k1, k3},
      {Key(console::kRight) + "\r", k3, k1},  // past the third wraps to the first
      {Key(console::kLeft) + "\r", k1, k3},   // before the first wraps to the third
      {Key(console::kPgUp) + "\r", k2, k1},
      {"\x1B", k2, Choice::Escape},
  };
  for (const Case& c : cases) {
    SetUp();
    Feed(c.keys);
    EXPECT_EQ(Choose(c.preselected), c.answer) << c.keys;
  }
}

TEST_F(ChooseThreeTest, EndMovesToTheThirdWithoutAnswering) {
  // "User Selected | Randomly Selected | Suggest Tagline": the third at column 41
  std::vector<std::string> thirdText;
  // The texts are 13 and 17 characters long with three cells between them, so the third starts at
  // 5 + 13 + 3 + 17 + 3 = 41. It is cyan behind its initial at the first wait and white at the
  // second, and the Enter is still needed.
  FeedWhenWaiting({Key(console::kEnd), "\r"},
                  [&thirdText](size_t) { thirdText.push_back(Colours(41, 10, 4)); });
  EXPECT_EQ(Choose(Choice::First), Choice::Third);
  EXPECT_EQ(thirdText, (std::vector<std::string>{"B333", "BFFF"}));
}

TEST_F(ChooseThreeTest, FinalLineAndRulesSpanTheThreeTexts) {
  Feed("r");
  EXPECT_EQ(Choose(Choice::First), Choice::Second);
  EXPECT_TRUE(RowIs(10, "    User Selected " + kBar + " Randomly Selected " + kBar +
                            " Suggest Tagline"));
  // Column 17 is the last letter of the first text. The 17 white cells are the second text,
  // columns 21 to 37, and the final digit is the first letter of the third text in column 41.
  EXPECT_TRUE(ColoursAt(17, 10, "3.EE" + std::string(17, 'F') + ".EE3"));
  // The whole bar is 13 + 3 + 17 + 3 + 15 = 51 cells wide, and so are the rules.
  EXPECT_EQ(ForegroundRuns(5, 9, 51), "4x7 Cx7 Ex8 Fx7 Ex8 Cx7 4x7");
  EXPECT_TRUE(RowIs(11, "    " + Chars(196, 51)));
}

}  // namespace
}  // namespace console
