// The spotlight, the ripple, the progress bar and the divider.
#include "console/colours.h"
#include "console/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/headless.h"
#include "platform/multitasker.h"
#include "platform/multitasker_test_seam.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace console {
namespace {

using screen_expect::Chars;
using screen_expect::Colours;
using screen_expect::RowIs;
using screen_expect::TextAt;

// Checks the animated console effects on the headless screen, where time is simulated and keys can
// be scripted to arrive at a chosen millisecond. The spotlight tests supply one key, so the call
// returns on a known frame, while the ripple sweeps stop when their callback returns true. The
// tests then compare characters, foreground digits, cursor position or clock with values worked
// out by hand. Screen, clock and key queue are shared state, so the table-driven tests restart the
// headless console for each case.
class EffectsTest : public testing_support::RunTest {
 protected:
};

// Step k of the spotlight over "yes" at speed 20 is drawn at 55k ms; a key
// 10 ms later stops it on that frame.
TEST_F(EffectsTest, SpotlightRunsBackAndForthStandingTwiceOnEachEnd) {
  struct Frame {
    int step;
    const char* text;
    const char* colours;
  };
  const Frame frames[] = {
      {0, "Yes", "B33"}, {1, "YEs", "BF3"}, {2, "YeS", "B3F"}, {3, "YeS", "B3F"},
      {4, "YEs", "BF3"}, {5, "Yes", "B33"}, {6, "Yes", "B33"}, {7, "YEs", "BF3"},
  };
  for (const Frame& f : frames) {
    // Without the restart the clock would run on from the previous frame, and the key left waiting
    // there would end this spotlight too early.
    headless::Start();
    headless::FeedAfter(55 * f.step + 10, "k");
    SpotlightText("yes", 20, 10, 5);
    EXPECT_TRUE(TextAt(10, 5, f.text)) << "step " << f.step;
    EXPECT_EQ(Colours(10, 5, 3), f.colours) << "step " << f.step;
    EXPECT_EQ(NowMs(), 55 * f.step + 10);  // ends as the key arrives
    EXPECT_EQ(headless::PendingKeys(), 1u);  // and leaves it waiting
  }
}

TEST_F(EffectsTest, SpotlightStepTimeGrowsWithTheSpeed) {
  struct Case {
    int speed;
    int stepMs;  // 1 + 2 + ... + speed div 2
  };
  // The sum for 20 is 1 + ... + 10 = 55 and for 255 it is 127 * 128 / 2 = 8128. Speeds 2 and 3
  // share a step of 1 ms because the division drops the remainder.
  for (Case c : {Case{2, 1}, Case{3, 1}, Case{20, 55}, Case{255, 8128}}) {
    headless::Start();
    // For a 1 ms step the half is 0 and the key would land exactly on the first boundary, so max
    // moves it on to 2 ms. For 55 it comes at 82, between the frames at 55 and 110.
    headless::FeedAfter(c.stepMs + std::max(1, c.stepMs / 2), "k");  // in the second step
    SpotlightText("abc", c.speed, 1, 1);
    EXPECT_EQ(Colours(1, 1, 3), "BF3") << c.speed;
  }
}

// Speed 1 div 2 is 0, so the sum is empty and a step takes no time. The first frame is drawn even
// though the key is already waiting.
TEST_F(EffectsTest, SpotlightAtSpeed1DoesNotWait) {
  headless::Feed("k");
  SpotlightText("abc", 1, 1, 1);
  EXPECT_EQ(NowMs(), 0);
  EXPECT_TRUE(TextAt(1, 1, "Abc"));
}

TEST_F(EffectsTest, SpotlightOverAnEmptyTextWaitsForTheKey) {
  headless::FeedAfter(300, "k");
  SpotlightText("", 20, 1, 1);
  EXPECT_GE(NowMs(), 300);
}

TEST_F(EffectsTest, RippleFrameColoursTheFiveLetterWindow) {
  struct Case {
    int head;
    const char* colours;
  };
  const Case cases[] = {
      {1, "CEFEC44444"},
      {3, "44CEFEC444"},
      {6, "44444CEFEC"},
      {8, "4444444CEF."},  // only the window letters that exist are drawn
  };
  for (const Case& c : cases) {
    headless::Start();
    GotoXY(1, 3);
    Write("...........");
    // The window starts at letter head, and 11 - head counts the letters from there to the end: 10
    // for head 1, but 3 for head 8, where only C, E and F fit. The dot left in the eleventh cell
    // shows that nothing is written past the text.
    RippleStep(1, 3, 1, c.head, 11 - c.head, "abcdefghij");
    EXPECT_TRUE(RowIs(3, "abcdefghij.")) << c.head;
    EXPECT_TRUE(screen_expect::ColoursAt(1, 3, c.colours)) << c.head;
  }
}

// The white letter of each frame, counted from 1.
int WhiteLetter(int column, int row, int length) {
  for (int i = 0; i < length; ++i) {
    if (headless::ForegroundAt(column + i, row) == kWhite) return i + 1;
  }
  return 0;
}

TEST_F(EffectsTest, RippleSweepRunsToTheEndAndBack) {
  std::vector<int> whites;
  RippleSweep("abcdefghij", 5, 2, 20, [&whites] {
    whites.push_back(WhiteLetter(5, 2, 10));
    return whites.size() == 12;
  });
  // White is the middle of the window, two letters after its head, so the head runs from 2 up to
  // 6, back to 1 and up again. Head 6 covers letters 6 to 10, the last place where all five fit.
  EXPECT_EQ(whites, (std::vector<int>{4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 4, 5}));
  // The twelfth wait counts as well, because the callback is asked after a frame's wait and not
  // before it.
  EXPECT_EQ(NowMs(), 12 * 20);
}

TEST_F(EffectsTest, RippleSweepOverAShortTextKeepsTheWindowOnIt) {
  std::vector<std::string> frames;
  RippleSweep("abc", 1, 1, 20, [&frames] {
    frames.push_back(Colours(1, 1, 3));
    return frames.size() == 4;
  });
  // The head alternates between letters 2 and 1, so the white letter is either just past the text
  // or on its last letter.
  EXPECT_EQ(frames, (std::vector<std::string>{"4CE", "CEF", "4CE", "CEF"}));
  EXPECT_EQ(NowMs(), 4 * 20);
}

// Under a multitasker each frame gives its time slice back first; the
// frames and their waits are the same.
TEST_F(EffectsTest, RippleSweepWaitEndsEarlyOnAKey) {
  platform::SetMultitaskerKindForTest(platform::kDesqview);
  headless::FeedAfter(50, "k");
  int frames = 0;
  RippleSweep("abcdefghij", 1, 1, 20, [&frames] {
    ++frames;
    return KeyPressed();
  });
  platform::SetMultitaskerKindForTest(platform::kNoMultitasker);
  // Frames start at 0, 20 and 40 ms. The key cuts the third wait short at 50, and the callback
  // that follows sees it.
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(NowMs(), 50);
}

TEST_F(EffectsTest, ProgressBarCellsAndPercentage) {
  struct Case {
    int64_t current, total;
    int cells;
    const char* percent;
  };
  // The cell counts fit a percentage rounded to a whole p, then p div 5 + 1 cells, with none for p
  // = 0: 4.50 becomes 5 and gives 2 cells, 66.67 becomes 67 and gives 14.
  const Case cases[] = {
      {0, 10, 0, "0.00"},      {1, 1000, 0, "0.10"},   {1, 200, 1, "0.50"},  // 0.5 rounds up
      {45, 1000, 2, "4.50"},   {1, 3, 7, "33.33"},     {2, 3, 14, "66.67"},
      {99, 100, 20, "99.00"},  {1, 1, 21, "100.00"},   {999999, 1000000, 21, "100.00"},
      {5, 0, 21, "100.00"},    {12, 10, 21, "100.00"}, {-4, 10, 0, "0.00"},  // out of range
  };
  for (const Case& c : cases) {
    headless::Start();
    ShowProgress(c.current, c.total, 3, 4);
    std::string text = std::string(c.percent) + "% Completed";
    EXPECT_TRUE(RowIs(4, "  " + Chars(219, c.cells) + Chars(176, 21 - c.cells) + " " + text))
        << c.current << "/" << c.total;
    // The 13 yellow cells are the 11 of "% Completed" and two blanks after it, which RowIs cannot
    // see because it trims the row.
    EXPECT_EQ(Colours(3, 4, 22 + static_cast<int>(text.size()) + 2),
              std::string(21, 'B') + std::string(1 + std::strlen(c.percent), 'F') +
                  std::string(13, 'E'));
    EXPECT_EQ(WhereX(), 3 + 22 + static_cast<int>(text.size()) + 2);
  }
}

TEST_F(EffectsTest, ProgressBarComesBackAfterTheScreenChanged) {
  ShowProgress(1, 2, 1, 10);
  const std::string drawn = headless::Row(10);
  // The unary plus turns each lambda into a plain function pointer; without it the three would
  // have different types and could not share one list.
  for (auto change : {+[] { ClrScr(); }, +[] { GotoXY(3, 10); Write('x'); },
                      +[] { TextBackground(kBlue); }}) {
    change();
    ShowProgress(1, 2, 1, 10);
    EXPECT_EQ(headless::Row(10), drawn);
  }
  EXPECT_EQ(headless::BackgroundAt(1, 10), kBlue);  // drawn in the background in force
  EXPECT_EQ(WhereX(), 1 + 21 + 6 + 13);
  EXPECT_EQ(TextAttr() & 0x0F, kYellow);
}

TEST_F(EffectsTest, RepeatedProgressLeavesCursorAndColourAsDrawingDoes) {
  ShowProgress(3, 7, 5, 5);
  int x = WhereX();
  // Colour and cursor are disturbed without touching the bar, so a repeated call must restore both
  // even if it has nothing to redraw.
  TextColor(kRed);
  GotoXY(1, 1);
  ShowProgress(3, 7, 5, 5);
  EXPECT_EQ(WhereX(), x);
  EXPECT_EQ(WhereY(), 5);
  EXPECT_EQ(TextAttr() & 0x0F, kYellow);
  ShowProgress(4, 7, 5, 5);  // a new value is drawn
  EXPECT_TRUE(TextAt(5 + 22, 5, "57.14"));
}

TEST_F(EffectsTest, DividerRampsOverEveryCharacterOfTheText) {
  GotoXY(1, 3);
  DrawDivider(std::string(72, 't'));
  SetMonochrome(true);
  DrawDivider("abcdef");
  EXPECT_TRUE(RowIs(3, Chars(196, 72)));
  std::string ramp;
  for (int i = 0; i < 8; ++i) ramp += "193BFB391";
  EXPECT_EQ(Colours(1, 3, 72), ramp);
  EXPECT_TRUE(RowIs(4, Chars(196, 6)));
  EXPECT_EQ(Colours(1, 4, 6), "77FF77");
  EXPECT_EQ(WhereX(), 1);
  // Neither divider is followed by a move, so ending on row 5 shows that each one breaks the line
  // itself.
  EXPECT_EQ(WhereY(), 5);
}

}  // namespace
}  // namespace console
