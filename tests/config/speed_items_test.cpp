/*
 * Drives the two speed screens, spotlight and ripple, through the headless console. Each test sets
 * the speed in Config(), queues its keys and then calls the screen, which runs until one of those
 * keys ends it, so the keys have to be fed before the call. Afterwards the test reads the setting,
 * the number of unread keys or the cells left on the screen. Both screens share one table of
 * stepping cases, and rows are found by their text instead of by fixed numbers.
 */
#include "config/config_items.h"
#include "console/console.h"
#include "console/text.h"
#include "tests/config/config_fixture.h"

namespace config::testing {
namespace {

using console::headless::Feed;
using console::headless::Key;
using console::kDown;
using console::kLeft;
using console::kRight;
using console::kUp;

class SpeedScreenTest : public ConfigTest {};

// One run of a screen: the stored speed, the keys fed to it, and the speed it must leave behind.
struct SpeedCase {
  uint8_t start;
  std::string keys;
  uint8_t expected;
};

// The first two cases push past a bound. From 254 the first Up gives 255 and the second must stay
// there instead of wrapping to 0; from 1 the first step down gives 0 and two more change nothing.
const SpeedCase kSpeedCases[] = {
    {254, Key(kUp) + Key(kUp) + "Q", 255},
    {1, Key(kDown) + Key(kLeft) + Key(kDown) + "Q", 0},
    {20, Key(kRight) + kEscKey, 21},  // Esc does not undo
    {20, Key(kLeft) + "\r", 19},
};

TEST_F(SpeedScreenTest, SpotlightSpeedStaysWithinItsBounds) {
  for (const SpeedCase& c : kSpeedCases) {
    // The fixture's SetUp runs once per test, not once per case, so the loop restarts the console
    // itself.
    console::headless::Start();
    Config().SpotlightSpeed = c.start;
    Feed(c.keys);
    EditSpotlightSpeed();
    // The cast makes a failure print the start speed as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(Config().SpotlightSpeed, c.expected) << int(c.start);
  }
}

TEST_F(SpeedScreenTest, RippleSpeedStaysWithinItsBounds) {
  for (const SpeedCase& c : kSpeedCases) {
    console::headless::Start();
    Config().RippleSpeed = c.start;
    Feed(c.keys);
    EditRippleSpeed();
    EXPECT_EQ(Config().RippleSpeed, c.expected) << int(c.start);
  }
}

// Runs screen on key, then "q": true when key itself ended the screen
// (the "q" is left unread), false when the screen went on to end on "q".
bool EndsOn(void (*screen)(), const std::string& key) {
  console::headless::Start();
  Feed(key + "q");
  screen();
  return console::headless::PendingKeys() == 1;
}

TEST_F(SpeedScreenTest, KeysThatEndTheScreens) {
  for (const char* key : {"q", "Q", "\r", "\x1b"}) {
    EXPECT_TRUE(EndsOn(EditSpotlightSpeed, key)) << int(key[0]);
    EXPECT_TRUE(EndsOn(EditRippleSpeed, key)) << int(key[0]);
  }
  // The screens differ here: Y and N close the ripple screen, while the spotlight screen ignores
  // them and goes on to the q.
  for (const char* key : {"y", "Y", "n", "N"}) {
    EXPECT_TRUE(EndsOn(EditRippleSpeed, key)) << key;
    EXPECT_FALSE(EndsOn(EditSpotlightSpeed, key)) << key;
  }
  for (const std::string& key : {std::string("a"), Key(console::kHome)}) {
    EXPECT_FALSE(EndsOn(EditRippleSpeed, key));
    EXPECT_FALSE(EndsOn(EditSpotlightSpeed, key));
  }
}

TEST_F(SpeedScreenTest, SpotlightScreenShowsTheSpeedAndTheDemonstration) {
  Config().SpotlightSpeed = 5;
  Feed("q");
  EditSpotlightSpeed();
  int row = RowWith("Current Speed:");
  // RowWith gives 0 for text that is not on the screen, so the test stops here before using the
  // row.
  ASSERT_NE(row, 0) << console::headless::Dump();
  EXPECT_EQ(console::headless::ForegroundAt(1, row), console::kLightGreen);
  // "Current Speed:" fills columns 1 to 14 and a blank follows, so the value starts in column 16.
  EXPECT_EQ(ColumnOf("5", row), 16);
  EXPECT_EQ(console::headless::ForegroundAt(16, row), console::kLightCyan);
  // find counts from 0, so 19 is column 20. A three-digit speed fills columns 16 to 18 and still
  // leaves a gap. Uppercasing makes the search independent of the letter case on the screen.
  EXPECT_EQ(console::UpCaseText(console::headless::Row(row)).find("TEST STRING"), 19u);
  EXPECT_EQ(RowWith("turn off the spinning cursors. Press Q when you find the speed you like."),
            row - 2);
}

TEST_F(SpeedScreenTest, SpotlightSpeedZeroShowsDisabledAndNoDemonstration) {
  // Starts at 1 and steps down to 0 so that the screen has to switch from a running demonstration
  // to the disabled text.
  Config().SpotlightSpeed = 1;
  Feed(Key(kDown) + "q");
  EditSpotlightSpeed();
  int row = RowWith("Current Speed:");
  EXPECT_EQ(ColumnOf("Spotlight Effect Disabled", row), 16) << console::headless::Dump();
  EXPECT_EQ(console::headless::ForegroundAt(16, row), console::kLightCyan);
  EXPECT_EQ(console::UpCaseText(console::headless::Dump()).find("TEST STRING"), std::string::npos)
      << "the demonstration of the old speed is overwritten";
}

TEST_F(SpeedScreenTest, RippleScreenLayout) {
  Config().RippleSpeed = 3;
  Feed(Key(kUp) + "q");
  EditRippleSpeed();
  const std::string demo = "Press any key to continue or any other key to quit";
  int speedRow = RowWith("Current Speed:");
  EXPECT_EQ(RowWith(demo), speedRow + 2) << console::headless::Dump();
  EXPECT_EQ(ColumnOf("4", speedRow), 16);
  EXPECT_EQ(RowWith("disable the ripple effect.  Press Q when you find a speed you like."),
            speedRow - 2);
  bool rippleColours = false;
  // The demonstration line is 50 characters long. Where the ripple stands when q arrives is not
  // fixed, so one cell in a ripple colour is enough.
  for (int column = 1; column <= 50; ++column) {
    int colour = console::headless::ForegroundAt(column, speedRow + 2);
    rippleColours |= colour == console::kWhite || colour == console::kYellow;
  }
  EXPECT_TRUE(rippleColours);
}

TEST_F(SpeedScreenTest, RippleSpeedZeroStandsStillInLightRed) {
  Config().RippleSpeed = 1;
  // The x makes the screen handle another key while it stands at speed 0.
  Feed(Key(kDown) + "x" + "q");
  EditRippleSpeed();
  int speedRow = RowWith("Current Speed:");
  EXPECT_EQ(ColumnOf("Ripple Effect Disabled", speedRow), 16) << console::headless::Dump();
  for (int column = 1; column <= 50; ++column) {
    EXPECT_EQ(console::headless::ForegroundAt(column, speedRow + 2), console::kLightRed) << column;
  }
}

}  // namespace
}  // namespace config::testing
