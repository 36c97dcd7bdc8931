#include "driver/notices.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"

namespace driver {
namespace {

using console::headless::AttrAt;
using console::headless::RowTrimmed;

TEST(BuildNoticesTest, AlphaAndBetaBuildsWarnInBlinkingColours) {
  struct Case {
    std::string version;
    std::string expected;
  };
  const Case cases[] = {
      {"v1.00", ""},
      {"v1\xE0", "\xFE This is an alpha test version!  Don't distribute!  Please report any bugs."},
      {"v1\xE1", "\xFE This is a beta test version!  Be careful!  Please report any bugs."},
  };
  for (const Case& c : cases) {
    console::headless::Start();
    WriteBuildNotices(c.version);
    EXPECT_EQ(RowTrimmed(1), c.expected);
    if (c.expected.empty()) continue;
    EXPECT_EQ(AttrAt(1, 1), console::kLightRed + console::kBlink);
    EXPECT_EQ(AttrAt(3, 1), console::kWhite + console::kBlink);
    EXPECT_EQ(console::WhereY(), 2);
  }
}

}  // namespace
}  // namespace driver
