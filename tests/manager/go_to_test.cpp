// G and the digits: going to a tagline number.
#include <gtest/gtest.h>

#include <string>

#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using console::kEscape;
using screen_expect::TextAt;

// Types numbers into the go-to box and checks which tagline ends up under the cursor. The tagline
// number is always WindowTop + CursorRow, and window line n is on screen row n + 2, so each case
// can check the state and the visible text against each other.
const std::string kEscKey(1, kEscape);

struct GoToCase {
  const char* name;
  std::vector<std::string> keys;  // after G or a digit
  int wantTop, wantRow;
};

class GoToTest : public ManagerTest, public ::testing::WithParamInterface<GoToCase> {};

TEST_P(GoToTest, MovesOnlyToANumberFromOneToTheCount) {
  const GoToCase& c = GetParam();
  OpenDatabase(Numbered(100));
  // Down first, so that "nothing changed" is line 2.
  std::vector<std::string> keys = {Key(console::kDown), "G"};
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  keys.push_back(kEscKey);
  // Index of the closing Escape; the callback at that point sees the screen after the whole input
  // was handled.
  const size_t last = keys.size() - 1;
  Browse(keys, [&](size_t i) {
    if (i != last) return;
    EXPECT_EQ(WindowTop(), c.wantTop);
    EXPECT_EQ(CursorRow(), c.wantRow);
    EXPECT_TRUE(TextAt(3, c.wantRow + 2, TaglineText(c.wantTop + c.wantRow) + " "));
  });
}

// Tagline 50 lands on the last window line, 50 - 15 = 35. The value 4294967299 is 2^32 + 3 and
// would pass as 3 if it wrapped at 32 bits; 2147483648 is one above the largest int32.
INSTANTIATE_TEST_SUITE_P(
    Inputs, GoToTest,
    ::testing::Values(GoToCase{"Three", {"3\r"}, 0, 3}, GoToCase{"Fifty", {"50\r"}, 35, 15},
                      GoToCase{"Last", {"100\r"}, 85, 15}, GoToCase{"Zero", {"0\r"}, 0, 2},
                      GoToCase{"AboveCount", {"101\r"}, 0, 2},
                      GoToCase{"Beyond32Bits", {"4294967299\r"}, 0, 2},
                      GoToCase{"AboveInt32", {"2147483648\r"}, 0, 2},
                      GoToCase{"Empty", {"\r"}, 0, 2}, GoToCase{"LettersIgnored", {"x4y\r"}, 0, 4},
                      GoToCase{"Escape", {"7" + kEscKey}, 0, 2}),
    [](const ::testing::TestParamInfo<GoToCase>& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, DigitKeyBecomesTheFirstDigit) {
  OpenDatabase(Numbered(100));
  Browse({"5", "0\r", kEscKey}, [&](size_t i) {
    if (i == 1) {
      EXPECT_TRUE(TextAt(2, 10, "Go to tagline #: 5\xB0"));
      EXPECT_TRUE(screen_expect::ColoursAt(2, 10, "EEEE"));
    }
    if (i == 2) {
      EXPECT_EQ(WindowTop(), 35);
      EXPECT_EQ(CursorRow(), 15);
      EXPECT_TRUE(TextAt(1, 10, "  Tagline 43 ")) << "the box is gone";
    }
  });
}

}  // namespace
}  // namespace manager_test
