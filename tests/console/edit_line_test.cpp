// The line editor, driven by scripted keys.
#include "console/edit_line.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace console {
namespace {

using headless::Feed;
using headless::Key;
using screen_expect::BackgroundsAt;
using screen_expect::Chars;
using screen_expect::ColoursAt;
using screen_expect::RowIs;

const std::string kHome = Key(console::kHome), kEnd = Key(console::kEnd),
                  kLeft = Key(console::kLeft), kRight = Key(console::kRight),
                  kUp = Key(console::kUp), kDown = Key(console::kDown),
                  kIns = Key(console::kIns), kDel = Key(console::kDel);

class EditLineTest : public testing_support::RunTest {
 protected:

  // Edits text at (5, 3) with the keys; returns the escaped flag.
  bool Edit(std::string& text, const std::string& keys, EditOptions options = {}) {
    GotoXY(5, 3);
    Feed(keys);
    return EditLine(text, options);
  }
};

TEST_F(EditLineTest, KeysEditTheTextInPlace) {
  struct Case {
    const char* start;
    std::string keys;
    const char* result;
  };
  const Case cases[] = {
      {"", "abc\r", "abc"},
      {"world", kHome + "hello \r", "hello world"},
      {"abcd", kLeft + kLeft + "X\r", "abXcd"},
      {"abcd", kUp + kUp + kDown + "X\r", "abcXd"},  // Up and Down move like Left and Right
      {"abcd", kHome + kLeft + "X\r", "Xabcd"},      // no move before the start
      {"abcd", kHome + kEnd + kRight + "X\r", "abcdX"},
      {"abcd", kHome + kDel + kDel + "\r", "cd"},
      {"abcd", kDel + "\r", "abcd"},  // Del at the end does nothing
      {"abcd", "\x08\x08\r", "ab"},
      {"abcd", kHome + "\x08\r", "abcd"},  // Backspace at offset 0 deletes nothing
      {"abcd", kHome + kIns + "XY\r", "XYcd"},  // overwrite
      {"ab", kIns + "XY\r", "abXY"},            // overwrite at the end appends
      {"ab", kHome + kIns + kIns + "X\r", "Xab"},
      {"ab", std::string("\x01\x1F\xFF") + "\r", "ab"},  // control characters and 255
      {"x", "\x80\xFE\r", "x\x80\xFE"},
      {"", "  lead  trail   \r", "  lead  trail"},  // trailing blanks go, leading stay
  };
  for (const Case& c : cases) {
    headless::Start();
    std::string text = c.start;
    EXPECT_FALSE(Edit(text, c.keys, {.maxLength = 20}));
    EXPECT_EQ(text, c.result) << "from \"" << c.start << "\"";
  }
}

TEST_F(EditLineTest, FieldIsLightCyanOnBluePaddedWithShade) {
  // A field that runs past column 80 goes on on the next row, which the
  // editor's final clear of its own row leaves alone: there the field can be
  // read as it stood while the editor waited for keys.
  std::string text = "abc";
  GotoXY(71, 3);
  Feed("de\x1B");
  EXPECT_TRUE(EditLine(text, {.maxLength = 14}));
  EXPECT_TRUE(RowIs(4, Chars(176, 4)));  // the last 4 of the 14 field cells
  EXPECT_TRUE(ColoursAt(1, 4, "BBBB"));
  EXPECT_TRUE(BackgroundsAt(1, 4, "11110"));
}

TEST_F(EditLineTest, EndsWithTheTextInLightCyanOnBlackAndALineBreak) {
  std::string text = "abc";
  GotoXY(1, 3);
  Write(std::string(30, 'x'));
  EXPECT_FALSE(Edit(text, "d  \r", {.maxLength = 8}));
  EXPECT_TRUE(RowIs(3, "xxxxabcd"));  // the rest of the row is cleared
  EXPECT_TRUE(ColoursAt(5, 3, "BBBB"));
  EXPECT_TRUE(BackgroundsAt(5, 3, "00000"));
  EXPECT_EQ(TextAttr(), MakeAttr(kLightCyan, kBlack));
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 4);
  EXPECT_TRUE(CursorVisible());
}

TEST_F(EditLineTest, EscShowsTheFieldAsItWasButReturnsTheEntryText) {
  std::string text = "abcdefghij";  // longer than the field: cut first
  EXPECT_TRUE(Edit(text, "\x08\x08Z\x1B", {.maxLength = 6}));
  EXPECT_EQ(text, "abcdef");
  EXPECT_TRUE(RowIs(3, "    abcdZ"));
  EXPECT_EQ(WhereY(), 3);  // no line break after Esc
}

TEST_F(EditLineTest, UntouchedFieldAfterEscLeavesNoShade) {
  std::string text = "ab";
  EXPECT_TRUE(Edit(text, "\x1B", {.maxLength = 6}));
  EXPECT_TRUE(RowIs(3, "    ab"));
  EXPECT_TRUE(BackgroundsAt(5, 3, "00000000"));
}

TEST_F(EditLineTest, FullFieldTakesNoMoreCharacters) {
  std::string inserted = "abc";
  EXPECT_FALSE(Edit(inserted, kHome + "XY\r", {.maxLength = 3}));
  EXPECT_EQ(inserted, "abc");
  std::string overwritten = "abc";
  EXPECT_FALSE(Edit(overwritten, kIns + "XY" + kLeft + "Z\r", {.maxLength = 3}));
  EXPECT_EQ(overwritten, "abZ");
}

TEST_F(EditLineTest, DigitsOnlyIgnoresEverythingElseButEditingKeys) {
  std::string text = "12";
  EXPECT_FALSE(Edit(text, "a3 -+x" + kHome + kDel + "9" + kEnd + "\x08" "4\r",
                    {.maxLength = 10, .digitsOnly = true}));
  EXPECT_EQ(text, "924");
}

TEST_F(EditLineTest, UpperCaseStoresTypedLettersInCapitals) {
  std::string text = "c:";  // only what is typed is changed
  EXPECT_FALSE(Edit(text, "\\tags.tln\x84\r", {.maxLength = 56, .upperCase = true}));
  EXPECT_EQ(text, "c:\\TAGS.TLN\x84");
}

}  // namespace
}  // namespace console
