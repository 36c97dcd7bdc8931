#include <cstdlib>

#include "console/console.h"
#include "tests/driver/driver_fixture.h"

namespace driver_test {
namespace {

using console::headless::ForegroundAt;

class HelpTest : public DriverTest {};

TEST_F(HelpTest, EveryHelpSwitchShowsTheHelpAndEndsTheRun) {
  for (const char* help : {"?", "/?", "-?", "-help"}) {
    EXPECT_EQ(Run({help, "-NOASK"}, {"a", "b"}), 0) << help;
    EXPECT_TRUE(Showed("Command line switches:")) << help;
    EXPECT_TRUE(Showed("LORVANE -T:LORVANE2.TLN -NOASK -C:LORVANE2.CFG")) << help;
    EXPECT_FALSE(folder.Exists("T")) << help;
  }
}

TEST_F(HelpTest, PausesTwiceForOneKeyEachAndLeavesNoTrace) {
  const std::string down = console::headless::Key(console::kDown);
  EXPECT_EQ(Run({"?"}, {down, "x"}), 0);
  ASSERT_EQ(screens.size(), 3u);  // two pauses and the end
  EXPECT_NE(screens[0].find("[PAUSED]"), std::string::npos);
  EXPECT_NE(screens[0].find("Pulls up the configuration menu for Lorvane."), std::string::npos);
  EXPECT_NE(screens[1].find("LORVANE -NOSIG"), std::string::npos);
  EXPECT_EQ(screens[2].find("[PAUSED]"), std::string::npos);
  EXPECT_EQ(console::headless::PendingKeys(), 0u);
}

TEST_F(HelpTest, ThePauseLineIsBracketedInBlueOrGrey) {
  for (bool mono : {false, true}) {
    std::vector<std::string> colours;
    onWait = [&] {
      int row = RowWith("[PAUSED]");
      ASSERT_NE(row, 0);
      EXPECT_EQ(console::WhereY(), row);
      std::string c;
      for (int column = 1; column <= 8; ++column) c += "0123456789ABCDEF"[ForegroundAt(column, row)];
      colours.push_back(c);
    };
    EXPECT_EQ(Run(mono ? std::vector<std::string>{"-MONO", "?"} : std::vector<std::string>{"?"},
                  {"a", "b"}),
              0);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], mono ? "7CCCCCC7" : "9CCCCCC9");
  }
}

TEST_F(HelpTest, ExplanationsAreGreyOnlyWhenMonoCameFirst) {
  struct Case {
    std::vector<std::string> parameters;
    int explanation;
  };
  const Case cases[] = {{{"?"}, console::kYellow},
                        {{"-MONO", "?"}, console::kLightGrey},
                        {{"?", "-MONO"}, console::kYellow}};
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.parameters, {"a", "b"}), 0);
    int explanation = RowWith("For information on the -ADD1 and -ADD2 see the LORVANE.DOC file.");
    ASSERT_NE(explanation, 0);
    EXPECT_EQ(ForegroundAt(1, explanation), c.explanation);
    EXPECT_EQ(ForegroundAt(1, RowWith("Here's a few examples:")), console::kWhite);
    EXPECT_EQ(ForegroundAt(1, RowWith("LORVANE -DUPE -SORT -T:LORVANE2.TLN")), console::kLightCyan);
  }
}

// NO_COLOR (no-color.org) asks for monochrome as -MONO does; the empty
// value is the same as none.
TEST_F(HelpTest, NoColorInTheEnvironmentMakesTheRunMonochrome) {
  struct Case {
    const char* value;  // nullptr: not set
    int explanation;
  };
  const Case cases[] = {{nullptr, console::kYellow}, {"1", console::kLightGrey},
                        {"no", console::kLightGrey}, {"", console::kYellow}};
  for (const Case& c : cases) {
    if (c.value != nullptr) setenv("NO_COLOR", c.value, 1);
    int code = Run({"?"}, {"a", "b"});
    unsetenv("NO_COLOR");
    EXPECT_EQ(code, 0);
    int explanation = RowWith("For information on the -ADD1 and -ADD2 see the LORVANE.DOC file.");
    ASSERT_NE(explanation, 0);
    EXPECT_EQ(ForegroundAt(1, explanation), c.explanation) << (c.value ? c.value : "unset");
  }
}

}  // namespace
}  // namespace driver_test
