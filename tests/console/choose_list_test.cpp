// The vertical list of captions.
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
using screen_expect::BackgroundsAt;
using screen_expect::Colours;
using screen_expect::FeedWhenWaiting;
using screen_expect::RowIs;

const std::vector<std::string> kCaptions = {"Edit", "Sort", "Purge", "Import", "Quit"};
// Complete key strings for Feed. Inside this unnamed namespace they hide the scan codes of the
// same names, which is why those are written with console:: in front.
const std::string kUp = Key(console::kUp), kDown = Key(console::kDown),
                  kLeft = Key(console::kLeft), kRight = Key(console::kRight),
                  kHome = Key(console::kHome), kEnd = Key(console::kEnd);

// Places the cursor so that the five captions take rows 5 to 9.
class ChooseListTest : public testing_support::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    GotoXY(1, 5);
  }

  // 4 is the last caption index and 20 the bar width. The position is both input and output, so
  // callers can carry it from one list to the next.
  std::optional<int> Choose(uint8_t& position, int rippleSpeed = 0) {
    return ChooseFromList(4, 20, kCaptions, position, rippleSpeed);
  }
};

TEST_F(ChooseListTest, KeysMoveAndWrap) {
  struct Case {
    uint8_t start;
    std::string keys;
    int answer;
  };
  const Case cases[] = {
      {9, "\r", 0},  // beyond the last caption: opens on the first
      {2, "\r", 2},
      {0, kUp + "\r", 4},
      {4, kDown + "\r", 0},
      {1, kLeft + "\r", 0},
      {3, kRight + "\r", 4},
      {2, kHome + "\r", 0},
      {1, kEnd + "\r", 4},
      {0, "qS" + kDown + kDown + "\r", 2},  // letters do not select
      {0, Key(console::kF1) + "\r", 0},
  };
  // Speed 0 is the static list and 20 the rippling one; both must answer the same keys alike.
  for (int speed : {0, 20}) {
    for (const Case& c : cases) {
      // Called by hand because the cases share one test, and each needs a fresh console with the
      // cursor on row 5.
      SetUp();
      uint8_t position = c.start;
      Feed(c.keys);
      EXPECT_EQ(Choose(position, speed), c.answer) << int(c.start) << " speed " << speed;
      EXPECT_EQ(position, c.answer);
    }
  }
}

// Down moves from 3 to 4 and Esc then replaces the position with 255. The second call passes that
// 255 back in; being beyond the last caption, it opens on index 0.
TEST_F(ChooseListTest, EscReturnsNoIndexAndLeaves255InThePosition) {
  uint8_t position = 3;
  Feed(kDown + "\x1B");
  EXPECT_EQ(Choose(position), std::nullopt);
  EXPECT_EQ(position, kListEscape);
  Feed("\r");
  EXPECT_EQ(Choose(position), 0);  // the next menu opens on its first caption
}

TEST_F(ChooseListTest, StaticModeShowsTheCurrentCaptionWhiteOnRedToTheBarWidth) {
  uint8_t position = 1;
  std::vector<std::string> seen;
  // The colours have to be read while the list waits for a key, since the list is erased before
  // the call returns.
  FeedWhenWaiting({"\r"}, [&seen](size_t) {
    seen = {headless::RowTrimmed(5), headless::RowTrimmed(6), Colours(1, 5, 4), Colours(1, 6, 4)};
    // The red bar covers columns 1 to 21, one cell more than the width argument, and column 22 is
    // black again.
    EXPECT_TRUE(BackgroundsAt(1, 6, std::string(21, '4') + "0"));
    EXPECT_TRUE(BackgroundsAt(1, 7, "00000"));
  });
  EXPECT_EQ(Choose(position), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Edit", "Sort", "3333", "FFFF"}));
}

TEST_F(ChooseListTest, LongCaptionsGetNoPadding) {
  const std::vector<std::string> captions = {std::string(72, 'a'), "short"};
  uint8_t position = 0;
  bool looked = false;
  FeedWhenWaiting({"\r"}, [&looked](size_t) {
    // Records that the callback ran; otherwise its check could be skipped without a failure.
    looked = true;
    EXPECT_TRUE(BackgroundsAt(72, 5, "40"));  // 72 characters: no blanks behind
  });
  EXPECT_EQ(ChooseFromList(1, 75, captions, position, 0), 0);
  EXPECT_TRUE(looked);
}

TEST_F(ChooseListTest, ListIsErasedAndTheCursorGoesBackToItsStart) {
  GotoXY(1, 11);
  Write("below");
  GotoXY(1, 5);
  uint8_t position = 0;
  Feed("\r");
  Choose(position);
  for (int row = 5; row <= 9; ++row) EXPECT_TRUE(RowIs(row, "")) << row;
  // Text below the list must keep its row, so the list has to be blanked in place and not removed
  // by pulling the rows below upwards.
  EXPECT_TRUE(RowIs(11, "below"));
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 5);
  EXPECT_TRUE(CursorVisible());
}

// The x arrives while the ripple runs and must be consumed without ending it; the Enter that comes
// later gives the answer.
TEST_F(ChooseListTest, RippleDropsKeysItDoesNotActOn) {
  uint8_t position = 0;
  headless::FeedAfter(50, "x");
  headless::FeedAfter(100, "\r");
  EXPECT_EQ(Choose(position, 20), 0);
  EXPECT_EQ(headless::PendingKeys(), 0u);
  EXPECT_GE(NowMs(), 100);
}

TEST_F(ChooseListTest, LastIndexBeyondTheCaptionsStaysOnTheCaptions) {
  uint8_t position = 0;
  Feed(kEnd + "\r");
  // The last index 9 is limited to the two captions, so End lands on index 1.
  EXPECT_EQ(ChooseFromList(9, 20, {"One", "Two"}, position, 0), 1);
  position = 0;
  // With no captions there is nothing to choose: the call returns at once without a key and
  // reports the same result as Esc.
  EXPECT_EQ(ChooseFromList(0, 20, {}, position, 0), std::nullopt);
  EXPECT_EQ(position, kListEscape);
}

}  // namespace
}  // namespace console
