// The text transforms, and the transform screen around them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "database/database.h"
#include "manager/transform_text.h"
#include "platform/random.h"
#include "platform/random_test_seam.h"
#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using console::kDel;
using console::kEnd;
using console::kEscape;
using screen_expect::RowIs;
using screen_expect::TextAt;

// Tests the text transforms twice: as plain functions looked up by hot key, and through the
// browser's transform screen. A transform gets the working text and the text the screen started
// with; the second is what lets the original come back after several changes. The screen tests
// then check what reaches the file: save overwrites the record under the cursor, add appends a new
// one, and quit writes nothing.
const std::string kEscKey(1, kEscape);

// Codes 128 to 167: the accented letters and the few symbols among them.
std::string Accented() {
  std::string text;
  for (int code = 128; code <= 167; ++code) text += static_cast<char>(code);
  return text;
}

// The transform the key of the screen runs, on work.
std::string TransformText(char key, const std::string& work, const std::string& starting) {
  // An unknown key gives a null pointer. The expectation below only records the failure, so the
  // return must still avoid using the pointer.
  const manager::TextTransform* transform = manager::TransformForKey(key);
  EXPECT_NE(transform, nullptr) << key;
  return transform != nullptr ? transform->apply(work, starting) : work;
}

TEST(TransformText, EveryItemIsRunByItsHotKeyUpperCased) {
  std::string keys;
  for (const manager::TextTransform& transform : manager::TextTransforms()) {
    // Comparing addresses shows that the lookup returns the very entry of the table and not merely
    // one with the same key.
    EXPECT_EQ(manager::TransformForKey(static_cast<char>(std::toupper(transform.hotKey))),
              &transform);
    keys += transform.hotKey;
  }
  // The small l is the listed hot key, yet the lookup takes only the capital, as the next line
  // shows; callers must convert the key first.
  EXPECT_EQ(keys, "RUlBSO");
  for (char key : {'E', 'Q', '1', 'l', '\0'}) EXPECT_EQ(manager::TransformForKey(key), nullptr);
}

struct TransformCase {
  const char* name;
  char key;
  std::string work;
  std::string expected;
};

// Needs neither console nor database, so it does not derive from the manager fixture.
class TransformTextTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTextTest, GivesTheExpectedText) {
  const TransformCase& c = GetParam();
  // The working text also serves as the starting text.
  EXPECT_EQ(TransformText(c.key, c.work, c.work), c.expected);
}

// In the last case 0xA7 is 167 and stays, while the three higher codes each become one blank. Its
// literal is split before the b because b is a hex digit and would otherwise be read as part of
// the escape \xFF.
INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformTextTest,
    ::testing::Values(
        TransformCase{"Mirror", 'B', "abc", "cba"},
        TransformCase{"MirrorEmpty", 'B', "", ""},
        TransformCase{"Upper", 'U', "Hello, world! 42", "HELLO, WORLD! 42"},
        TransformCase{"Lower", 'L', "Hello, world! 42", "hello, world! 42"},
        TransformCase{"UpperKeepsAccented", 'U', Accented(), Accented()},
        TransformCase{"LowerKeepsAccented", 'L', Accented(), Accented()},
        TransformCase{"StripHigh", 'S',
                      "a\xA7\xA8\xB3\xFF"
                      "b",
                      "a\xA7   b"}),
    [](const ::testing::TestParamInfo<TransformCase>& info) {
      return std::string(info.param.name);
    });

TEST(TransformText, MirrorTwiceGivesTheTextBack) {
  const std::string text = "Never odd or even?";
  EXPECT_EQ(TransformText('B',
                          TransformText('B', text, text), text),
            text);
}

TEST(TransformText, StripHighBlanksEveryCodeAbove167AndKeepsTheLength) {
  std::string all;
  // The counter is an int because an unsigned char could never exceed 255 and the loop would not
  // end.
  for (int code = 32; code <= 255; ++code) all += static_cast<char>(code);
  std::string stripped = TransformText('S', all, all);
  // The loop below indexes both strings, so a different length has to stop the test here.
  ASSERT_EQ(stripped.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    // Where char is signed, codes above 127 are negative and would never compare greater than 167.
    unsigned char code = static_cast<unsigned char>(all[i]);
    EXPECT_EQ(stripped[i], code > 167 ? ' ' : all[i]) << "code " << int(code);
  }
}

TEST(TransformText, RandomCaseKeepsNonLettersAndDrawsEachLetterAlone) {
  // A fixed seed makes the drawn cases the same in each run.
  platform::SetRandomSeed(7);
  const std::string text = std::string(200, 'a') + "0123456789 ,.;!?-" + std::string(200, 'Z');
  std::string result = TransformText('R', text, text);
  ASSERT_EQ(result.size(), text.size());
  // The 17 characters between the two runs of 200 letters must come through unchanged and in
  // place.
  EXPECT_EQ(result.substr(200, 17), "0123456789 ,.;!?-");
  auto count = [&](char c) { return std::count(result.begin(), result.end(), c); };
  EXPECT_GT(count('A'), 0);
  EXPECT_GT(count('a'), 0);
  EXPECT_GT(count('z'), 0);
  EXPECT_GT(count('Z'), 0);
  // The total also shows that a letter changes only its case and never turns into another letter.
  EXPECT_EQ(count('a') + count('A') + count('z') + count('Z'), 400);
}

TEST(TransformText, OriginalGivesTheStartingTextBack) {
  const std::string start = "Mixed Case 123";
  std::string work = start;
  // Each transform works on the result of the one before, so case and order are both lost by the
  // end and only the starting text can bring them back.
  for (char t : {'U', 'B', 'S', 'R'}) {
    work = TransformText(t, work, start);
  }
  EXPECT_EQ(TransformText('O', work, start), start);
  EXPECT_EQ(TransformText('O', start + " and more", start), start)
      << "after an edit made the text longer the starting text comes back whole";
  // The working text has five characters, so five of the starting text come back.
  EXPECT_EQ(TransformText('O', "short", start), "Mixed")
      << "over a shorter text, the starting text's first characters";
}

class TransformScreenTest : public ManagerTest {};

TEST_F(TransformScreenTest, ShowsTheItemsAndAnimatesEachCharacter) {
  OpenDatabase(Stored("abc"));
  // Set by the callback at index 1 and read again at index 2, hence declared outside it.
  int64_t before = 0;
  Browse({"f", "b", "q", kEscKey}, [&](size_t i) {
    if (i == 1) {
      EXPECT_TRUE(TextAt(2, 8, "abc "));
      EXPECT_TRUE(
          RowIs(10, " (R)aNDom CasE       (U)UPCASE         (l)ower case      (B)sdrawkcaB"));
      EXPECT_TRUE(RowIs(11, " (S)trip High Ascii  (O)riginal State  (E)dit Tagline"));
      EXPECT_TRUE(
          TextAt(1, 13, ":(1)Save Tagline   (2)Add Tagline as New   (3)Quit without Saving"));
      EXPECT_TRUE(screen_expect::ColoursAt(2, 13, "CECFFFF"));
      EXPECT_TRUE(screen_expect::ColoursAt(2, 10, "3B3EEEE"));
      before = console::NowMs();
    }
    if (i == 2) {
      EXPECT_TRUE(TextAt(2, 8, "cba "));
      // Three characters at 100 ms each give the 300.
      EXPECT_GE(console::NowMs() - before, 300) << "100 ms per character";
    }
  });
  EXPECT_EQ(RecordOnDisk(0).Text, "abc") << "Q writes nothing";
}

TEST_F(TransformScreenTest, SaveWritesAValidRecordOverTheTagline) {
  OpenDatabase(Stored("one") + Stored("Hello, World"));
  // The "1" saves and returns to the browser, so index 4 already sees the tagline list.
  Browse({Key(console::kDown), "F", "u", "1", kEscKey}, [&](size_t i) {
    if (i == 4) {
      EXPECT_TRUE(TextAt(3, 4, "HELLO, WORLD "));
      EXPECT_EQ(CursorRow(), 2);
    }
  });
  database::TaglineRecord saved = RecordOnDisk(1);
  EXPECT_EQ(saved.Text, "HELLO, WORLD");
  EXPECT_TRUE(database::IsUsable(saved));
  // Still two records, so saving replaced the old one instead of appending.
  EXPECT_EQ(File().size(), 2u * 77);
}

TEST_F(TransformScreenTest, AddAsNewAppendsAndShowsTheNewRecord) {
  OpenDatabase(Numbered(20));
  Browse({"F", "b", "2", kEscKey}, [&](size_t i) {
    if (i == 3) {
      // The new record is number 21, so the top is 21 - 15 = 6 with the cursor on the last line.
      EXPECT_EQ(WindowTop(), 6);
      EXPECT_EQ(CursorRow(), 15);
      EXPECT_TRUE(TextAt(3, 17, "1 enilgaT "));
    }
  });
  EXPECT_EQ(RecordOnDisk(0).Text, "Tagline 1");
  // Records on disk are counted from 0, so index 20 is the appended one.
  EXPECT_EQ(RecordOnDisk(20).Text, "1 enilgaT");
  EXPECT_TRUE(database::IsUsable(RecordOnDisk(20)));
}

TEST_F(TransformScreenTest, OriginalAfterALongerEditRestoresTheStartingText) {
  OpenDatabase(Stored("start"));
  // The added words go to the end of the text, making it 15 characters long before "o" is pressed.
  Browse({"F", "e", " plus more\r", "o", "1", kEscKey}, [&](size_t i) {
    if (i == 4) {
      // The 20 blanks cover the ten characters that the longer text had occupied.
      EXPECT_TRUE(TextAt(2, 8, "start" + std::string(20, ' ')));
    }
  });
  EXPECT_EQ(RecordOnDisk(0).Text, "start");
}

TEST_F(TransformScreenTest, ExtendedKeysDoNotActAsLetters) {
  // The last character is code 179, which would turn into a blank if Del acted as S; saving with
  // "1" then puts the working text where the test can read it.
  OpenDatabase(Stored("Caf\x82 \xB3"));
  // Del's scan code is 83 ("S"), End's 79 ("O"): neither may transform.
  Browse({"F", Key(kDel), Key(kEnd), "1", kEscKey});
  EXPECT_EQ(RecordOnDisk(0).Text, "Caf\x82 \xB3");
}

TEST_F(TransformScreenTest, RefusesDamagedAndDeletedRecords) {
  const std::string bytes = Damaged("bad") + Stored("gone", 1);
  OpenDatabase(bytes);
  const std::string refusal = "You can not edit deleted and/or corrupted taglines.  Press a key...";
  // The digits stand for save and add on the transform screen, but here they only answer the
  // refusal's key wait, so the file must stay as it was.
  Browse({"F", "1", Key(console::kDown), "f", "2", kEscKey}, [&](size_t i) {
    if (i == 1 || i == 4) {
      EXPECT_TRUE(TextAt(2, 10, refusal));
    }
  });
  EXPECT_EQ(File(), bytes);
}

}  // namespace
}  // namespace manager_test
