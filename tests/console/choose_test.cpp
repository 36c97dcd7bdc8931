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

const std::string kBar = "\xB3";
const std::string kYesNo = "    Yes " + kBar + " No";  // the bar at column 5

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
    int preselected;
    int answer;
  };
  const Case cases[] = {
      {"y", 0, 2, 1}, {"Y", 20, 2, 1}, {"n", 0, 1, 2}, {"N", 20, 1, 2},
      {"x" + Key(headless::kRight) + "y", 0, 1, 1},  // unknown keys and moves do not answer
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
  EXPECT_EQ(ChooseTwo("Yes", "No", 1, 1), 2);
  SetUp();
  EXPECT_EQ(ChooseTwo("Yes", "No", 1, 1), kChoiceEscape);
}

TEST_F(ChooseTest, FinalLineShowsTheChoiceInWhiteBetweenTheRules) {
  Feed("n");
  EXPECT_EQ(ChooseTwo("Yes", "No", 0, 1), 2);
  EXPECT_TRUE(RowIs(9, "    " + Chars(196, 8)));
  EXPECT_EQ(ForegroundRuns(5, 9, 8), "4x1 Cx1 Ex1 Fx2 Ex1 Cx1 4x1");
  EXPECT_TRUE(RowIs(10, kYesNo));
  EXPECT_TRUE(ColoursAt(5, 10, "333.EEFF"));
  EXPECT_EQ(ForegroundRuns(5, 11, 8), "4x1 Cx1 Ex1 Fx2 Ex1 Cx1 4x1");
  EXPECT_EQ(WhereX(), 1);  // on the line below the bar
  EXPECT_EQ(WhereY(), 11);
  EXPECT_TRUE(CursorVisible());
}

TEST_F(ChooseTest, MovesWrapAndEnterTakesTheCurrentChoice) {
  struct Case {
    uint8_t scan;
    int preselected;
    int answer;
  };
  const Case cases[] = {
      {headless::kRight, 2, 1}, {headless::kDown, 1, 2}, {headless::kLeft, 1, 2},
      {headless::kUp, 2, 1},    {headless::kEnd, 1, 2},  {headless::kPgDn, 1, 2},
      {headless::kHome, 2, 1},  {headless::kPgUp, 2, 1}, {59, 2, 2},  // F1 does nothing
  };
  for (const Case& c : cases) {
    SetUp();
    Feed(Key(c.scan) + "\r");
    EXPECT_EQ(ChooseTwo("Yes", "No", 0, c.preselected), c.answer) << int(c.scan);
  }
}

TEST_F(ChooseTest, EscReturns200AndLeavesBothTextsCyan) {
  Feed("\x1B");
  EXPECT_EQ(ChooseTwo("Yes", "No", 20, 1), kChoiceEscape);
  EXPECT_TRUE(RowIs(10, kYesNo));
  EXPECT_TRUE(ColoursAt(5, 10, "333.EE33"));
}

TEST_F(ChooseTest, WaitingLineMarksTheCurrentChoiceWhenTheSpotlightIsOff) {
  std::vector<std::string> waitingLines;
  FeedWhenWaiting({Key(headless::kRight), "\r"},
                  [&waitingLines](size_t) { waitingLines.push_back(Colours(5, 10, 8)); });
  EXPECT_EQ(ChooseTwo("Yes", "No", 0, 1), 2);
  EXPECT_EQ(waitingLines, (std::vector<std::string>{"BFFEEEB3", "B33EEEBF"}));
}

TEST_F(ChooseTest, SpotlightRunsUntilAKeyArrives) {
  headless::FeedAfter(1000, "\r");
  EXPECT_EQ(ChooseTwo("Yes", "No", 20, 2), 2);
  EXPECT_GE(NowMs(), 1000);
}

TEST_F(ChooseTest, OnRow25TheScreenScrollsAndTheLowerRuleIsOnRow25) {
  GotoXY(1, 2);
  Write("second row");
  GotoXY(1, 25);
  Feed("y");
  EXPECT_EQ(ChooseTwo("Yes", "No", 0, 1), 1);
  EXPECT_TRUE(RowIs(1, "second row"));  // scrolled once only
  EXPECT_TRUE(RowIs(23, Chars(196, 8)));
  EXPECT_TRUE(RowIs(24, "Yes " + kBar + " No"));
  EXPECT_TRUE(RowIs(25, Chars(196, 8)));
  EXPECT_EQ(WhereY(), 25);
}

TEST_F(ChooseTest, OnRow1TheBarDrawsOnlyTheLowerRule) {
  GotoXY(1, 1);
  Feed(Key(headless::kRight) + "\r");
  EXPECT_EQ(ChooseTwo("Yes", "No", 0, 1), 2);
  EXPECT_TRUE(RowIs(1, "Yes " + kBar + " No"));
  EXPECT_TRUE(RowIs(2, Chars(196, 8)));
}

TEST_F(ChooseTest, SameInitialsLetTheLaterTextWin) {
  Feed("s");
  EXPECT_EQ(ChooseTwo("Save", "Skip", 0, 1), 2);
  Feed("a");
  EXPECT_EQ(ChooseThree("Abc", "Axe", "Apple", 0, 1), 3);
}

TEST_F(ChooseTest, PreselectionOutsideTheBarStartsOnTheFirstText) {
  for (int preselected : {0, 3, 200}) {
    SetUp();
    Feed("\r");
    EXPECT_EQ(ChooseTwo("Yes", "No", 0, preselected), 1) << preselected;
  }
}

class ChooseThreeTest : public ChooseTest {
 protected:
  int Choose(int preselected) {
    return ChooseThree("User Selected", "Randomly Selected", "Suggest Tagline", 0, preselected);
  }
};

TEST_F(ChooseThreeTest, InitialsAndMoves) {
  struct Case {
    std::string keys;
    int preselected;
    int answer;
  };
  const Case cases[] = {
      {"s", 1, 3},
      {"r", 1, 2},
      {"U", 3, 1},
      {Key(headless::kEnd) + "\r", 1, 3},
      {Key(headless::kRight) + "\r", 3, 1},  // 4 wraps to 1
      {Key(headless::kLeft) + "\r", 1, 3},   // 0 wraps to 3
      {Key(headless::kPgUp) + "\r", 2, 1},
      {"\x1B", 2, kChoiceEscape},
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
  FeedWhenWaiting({Key(headless::kEnd), "\r"},
                  [&thirdText](size_t) { thirdText.push_back(Colours(41, 10, 4)); });
  EXPECT_EQ(Choose(1), 3);
  EXPECT_EQ(thirdText, (std::vector<std::string>{"B333", "BFFF"}));
}

TEST_F(ChooseThreeTest, FinalLineAndRulesSpanTheThreeTexts) {
  Feed("r");
  EXPECT_EQ(Choose(1), 2);
  EXPECT_TRUE(RowIs(10, "    User Selected " + kBar + " Randomly Selected " + kBar +
                            " Suggest Tagline"));
  EXPECT_TRUE(ColoursAt(17, 10, "3.EE" + std::string(17, 'F') + ".EE3"));
  EXPECT_EQ(ForegroundRuns(5, 9, 51), "4x7 Cx7 Ex8 Fx7 Ex8 Cx7 4x7");
  EXPECT_TRUE(RowIs(11, "    " + Chars(196, 51)));
}

}  // namespace
}  // namespace console
