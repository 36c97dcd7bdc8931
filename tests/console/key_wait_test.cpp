// "Press a key..." and the spinner step.
#include <gtest/gtest.h>

#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/headless.h"
#include "platform/multitasker.h"
#include "platform/multitasker_test_seam.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace console {
namespace {

using headless::CharAt;
using headless::ForegroundAt;
using screen_expect::ColoursAt;
using screen_expect::RowIs;

// Checks the key prompt and the single spinner step beneath it, using scripted keys and the
// simulated clock. PressAKey draws its text, turns the spinner until a key comes and consumes that
// key, whereas KeyWaitStep draws one frame, waits up to 50 ms and leaves the key queued. The
// caller owns the two step counters, which KeyWaitStep advances through references.
class KeyWaitTest : public testing_support::RunTest {
 protected:
};

TEST_F(KeyWaitTest, PressAKeyConsumesBothCodesOfAnExtendedKey) {
  GotoXY(3, 7);
  headless::Feed(headless::Key(console::kUp) + "z");
  PressAKey();
  // Up arrives as 0 and then a scan code; had only the 0 been taken, this read would return the
  // scan code instead of z.
  EXPECT_EQ(ReadKey(), 'z');
  EXPECT_TRUE(RowIs(7, "  Press a key...\xB3"));
  EXPECT_TRUE(ColoursAt(3, 7, "FFFFFFFFFFFFFF1"));
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 8);
  EXPECT_TRUE(CursorVisible());
}

TEST_F(KeyWaitTest, SpinnerTurnsEvery50msUntilTheKey) {
  headless::FeedAfter(120, "a");
  PressAKey();
  // steps at 0, 50 and 100 ms; the third is the line in light blue
  EXPECT_EQ(CharAt(15, 1), 196);
  EXPECT_EQ(ForegroundAt(15, 1), kLightBlue);
  EXPECT_EQ(NowMs(), 120);
  EXPECT_EQ(headless::PendingKeys(), 0u);
}

TEST_F(KeyWaitTest, StepsRunThroughTheColoursAndCharacters) {
  // The colour cycle is 24 steps long, and the separate "1" is step 25, which checks the wrap to
  // the start. The four characters cycle independently.
  const std::string colourByStep = "11999333BBBFFFFBBB333999" "1";
  const std::string characters = "\xB3/\xC4\\";
  int colourStep = 0;
  int characterStep = 0;
  std::string colours;
  for (size_t step = 0; step < colourByStep.size(); ++step) {
    KeyWaitStep(40, 2, colourStep, characterStep);
    colours += "0123456789ABCDEF"[ForegroundAt(40, 2)];
    EXPECT_EQ(CharAt(40, 2), static_cast<uint8_t>(characters[step % 4])) << step;
  }
  EXPECT_EQ(colours, colourByStep);
  EXPECT_EQ(NowMs(), 50 * static_cast<int64_t>(colourByStep.size()));
}

TEST_F(KeyWaitTest, MonochromeSpinnerIsWhiteAndStepsOutOfRangeRestart) {
  int colourStep = 30;
  int characterStep = -2;
  SetMonochrome(true);
  KeyWaitStep(1, 1, colourStep, characterStep);
  // Both 30 and -2 lie outside their cycles, so the step is drawn as step 0 and the counters move
  // on to 1.
  EXPECT_EQ(colourStep, 1);
  EXPECT_EQ(characterStep, 1);
  EXPECT_EQ(ForegroundAt(1, 1), kWhite);
}

// Under a multitasker the step gives its time slice back first; the wait
// is the same.
TEST_F(KeyWaitTest, StepEndsItsWaitWhenAKeyArrives) {
  for (uint8_t kind : {platform::kNoMultitasker, platform::kDesqview}) {
    // The second round needs a fresh clock and an empty queue, since the first leaves the clock at
    // 7 and its key unread.
    SetUp();
    platform::SetMultitaskerKindForTest(kind);
    int colourStep = 0;
    int characterStep = 0;
    headless::FeedAfter(7, "k");
    KeyWaitStep(1, 1, colourStep, characterStep);
    EXPECT_EQ(NowMs(), 7);
    EXPECT_EQ(headless::PendingKeys(), 1u);  // the step never reads the key
  }
  platform::SetMultitaskerKindForTest(platform::kNoMultitasker);
}

}  // namespace
}  // namespace console
