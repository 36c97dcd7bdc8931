// Text files read as outside text: every line judged by itself, handed out
// in the charset asked for and cut in its characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io_result.h"
#include "platform/text_file.h"
#include "tests/support/test_folder.h"

namespace {

using platform::TextCharset;
using Lines = std::vector<std::string>;

Lines ReadOutside(const std::string& bytes, size_t maxChars, TextCharset linesIn = TextCharset::Cp437) {
  testing_support::TestFolder folder;
  folder.WriteFile("IN.TXT", bytes);
  platform::TextFile file;
  file.Assign("IN.TXT");
  file.ReadAsOutsideText(linesIn);
  EXPECT_EQ(file.Reset(), 0);
  Lines lines;
  while (!file.Eof() && lines.size() < 100) lines.push_back(file.ReadLine(maxChars));
  EXPECT_EQ(file.Close(), 0);
  return lines;
}

TEST(OutsideText, EachLineIsReadInItsOwnCharset) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"\xEF\xBB\xBF" "Caf\xC3\xA9\r\nplain\n", {"Caf\x82", "plain"}},
      {"\xEF\xBB\xBF\x82\r\n", {"\x82"}},                         // the mark goes, CP437 stays
      {"\xEF\xBB\xBF", {""}},
      {"Caf\x82\r\nna\xC3\xAFve\r\n\xE2\x80\x9Cq\xE2\x80\x9D\n", {"Caf\x82", "na\x8Bve", "\"q\""}},
      {std::string("a\0\xC3\xA9\r\n", 6), {std::string("a\0\x82", 3)}},
      {"\xC0\xAF\r\n\xED\xA0\x80\r\n", {"\xC0\xAF", "\xED\xA0\x80"}},  // overlong, surrogate
      {"\xC3\xA9\x1A\xC3\xA9", {"\x82"}},                           // Ctrl-Z still ends the text
  };
  for (const Case& c : cases) EXPECT_EQ(ReadOutside(c.bytes, 80), c.lines) << testing::PrintToString(c.bytes);
}

TEST(OutsideText, TheLimitCountsCharactersAndTheWholeLineIsJudged) {
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(ReadOutside(accents + "\r\nnext", 72), (Lines{std::string(72, '\x82'), "next"}));
  // A code page 437 byte far beyond the characters kept still makes the
  // line code page 437.
  EXPECT_EQ(ReadOutside(accents + "\x82", 3), (Lines{"\xC3\xA9\xC3"}));
}

TEST(OutsideText, LinesCanBeHandedOutInUtf8) {
  EXPECT_EQ(ReadOutside("Caf\x82\r\nna\xC3\xAFve \xE2\x86\x92\r\n", 80, TextCharset::Utf8),
            (Lines{"Caf\xC3\xA9", "na\xC3\xAFve \xE2\x86\x92"}));
  EXPECT_EQ(ReadOutside("\xEF\xBB\xBF\xC3\xA9\xC3\xBC\xC3\xAF", 2, TextCharset::Utf8),
            (Lines{"\xC3\xA9\xC3\xBC"}));
}

}  // namespace
