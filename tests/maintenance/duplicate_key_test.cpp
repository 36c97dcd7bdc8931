#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "maintenance/maintenance.h"

namespace {

struct KeyCase {
  std::string text;
  bool fuzzy;
  std::string key;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << (c.fuzzy ? "fuzzy " : "exact ") << c.text.size(); }

class DuplicateKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DuplicateKeyTest, GivesTheKey) {
  EXPECT_EQ(maintenance::DuplicateKey(GetParam().text, GetParam().fuzzy), GetParam().key);
}

const std::string kJimKey = "HESDEADJIMIGOTHISWALLETYOUGETHISPHASER";

INSTANTIATE_TEST_SUITE_P(
    Keys, DuplicateKeyTest,
    ::testing::Values(
        KeyCase{"He's dead Jim!  I got his wallet you get his phaser!", true, kJimKey},
        KeyCase{"He's dead Jim.  I got his wallet you get his phaser.", true, kJimKey},
        KeyCase{"He's dead Jim, I got his wallet you get his phaser.", true, kJimKey},
        KeyCase{"He's dead Jim!!!  I got his wallet you get his phaser.", true, kJimKey},
        KeyCase{"He's dead Jim!  I got his wallet, you get his phaser...", true, kJimKey},
        // Without fuzzy only a to z are folded; nothing is dropped.
        KeyCase{"He's dead, Jim.", false, "HE'S DEAD, JIM."},
        KeyCase{"abc", false, "ABC"},
        // Digits, blanks, punctuation, control characters and every byte
        // above 122 are dropped; 91 to 96 survive the upper-casing and stay.
        KeyCase{"Route 66 [x] ^_` \\ {|}~ \x01\t", true, "ROUTE[X]^_`\\"},
        KeyCase{"caf\x82 na\x8Cve \xFF", true, "CAFNAVE"},
        KeyCase{"42 ... !?", true, ""},
        KeyCase{"", false, ""},
        // The key of a tagline covers its 72 characters.
        KeyCase{std::string(72, 'a') + "zzz", false, std::string(72, 'A')}));

TEST(DuplicateKey, CaseOfHighLettersIsNotFolded) {
  // 0x81 and 0x9A are the small and capital u with diaeresis.
  EXPECT_NE(maintenance::DuplicateKey("\x81" "ber", false), maintenance::DuplicateKey("\x9A" "ber", false));
  EXPECT_EQ(maintenance::DuplicateKey("\x81" "ber 1", true), maintenance::DuplicateKey("\x9A" "ber 2", true));
}

}  // namespace
