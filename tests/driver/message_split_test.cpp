#include "driver/message_split.h"

#include <gtest/gtest.h>

#include <string>

namespace driver {
namespace {

struct Split {
  std::string body;
  std::string tail;
  bool taglineExists = false;
  platform::LineEnd lineEnd = platform::LineEnd::Lf;
};

// Splits input fed in pieces of `piece` bytes; the message's line end shows
// as its own bytes.
Split SplitIn(CopyMode mode, const std::string& input, size_t piece) {
  Split out;
  MessageSplit split;
  split.mode = mode;
  SplitSink sink{[&](Destination d, std::string_view bytes) {
                   (d == Destination::Body ? out.body : out.tail).append(bytes);
                 },
                 [&](Destination d) {
                   (d == Destination::Body ? out.body : out.tail) += platform::LineEndBytes(split.lineEnd);
                 }};
  for (size_t at = 0; at < input.size(); at += piece) FeedSplit(split, input.substr(at, piece), sink);
  FinishSplit(split, sink);
  out.taglineExists = split.taglineExists;
  out.lineEnd = split.lineEnd;
  return out;
}

struct Case {
  const char* name;
  CopyMode mode;
  std::string input;
  std::string body;
  std::string tail;
};

const CopyMode kByte = CopyMode::Byte;
const CopyMode kLine = CopyMode::Line;
const std::string kOrigin = " * Origin: here (1:2/3)\r\n";

// clang-format off
const Case kCases[] = {
  {"byte copy keeps each body line's own bytes", kByte,
   "Hello\r\nWorld\r\n--- timEd\r\n" + kOrigin, "Hello\r\nWorld\r\n", "--- timEd\r\n" + kOrigin},
  {"line copy ends every line with the message's line end", kLine,
   "Hello\r\nWorld\n--- timEd\n" + kOrigin, "Hello\r\nWorld\r\n", "--- timEd\r\n" + kOrigin},
  {"twelve dashes stay in the body of a byte copy", kByte,
   "Hi\r\n------------\r\n--- ed\r\n", "Hi\r\n------------\r\n", "--- ed\r\n"},
  {"twelve dashes before the tearline at the end are a line copy's tearline", kLine,
   "Hi\r\n------------\r\n--- ed\r\n", "Hi\r\n", "------------\r\n--- ed\r\n"},
  {"twelve dashes before the origin are a line copy's tearline", kLine,
   "Hi\r\n------------\r\n" + kOrigin + "PS\r\n", "Hi\r\nPS\r\n", "------------\r\n" + kOrigin},
  {"three dashes alone stay in the body of a byte copy", kByte, "A\r\n---\r\n", "A\r\n---\r\n", ""},
  {"three dashes alone at the end are a line copy's tearline", kLine, "A\r\n---\r\n", "A\r\n", "---\r\n"},
  {"table rules stay in place", kLine,
   "Results\r\n-----\r\nA  1\r\n-----\r\n--- ed\r\n" + kOrigin,
   "Results\r\n-----\r\nA  1\r\n-----\r\n", "--- ed\r\n" + kOrigin},
  {"a patch stays in place", kByte,
   "See:\n--- a/x.c\n+++ b/x.c\n@@ -1 +1 @@\n--- GoldED+\n" + kOrigin,
   "See:\n--- a/x.c\n+++ b/x.c\n@@ -1 +1 @@\n", "--- GoldED+\n * Origin: here (1:2/3)\n"},
  {"text below the origin stays in the body", kByte,
   "Hello\r\n--- GoldED+\r\n" + kOrigin + "PS: more\r\n", "Hello\r\nPS: more\r\n",
   "--- GoldED+\r\n" + kOrigin},
  {"text between tearline and origin keeps the tearline in the body", kLine,
   "text\r\n---\r\nmore text\r\n" + kOrigin, "text\r\n---\r\nmore text\r\n", kOrigin},
  {"an origin mid-message goes to the tail", kByte, "A\r\n" + kOrigin + "B\r\n", "A\r\nB\r\n", kOrigin},
  {"empty lines between tearline and origin stay in the body", kByte,
   "A\r\n--- t\r\n\r\n" + kOrigin, "A\r\n\r\n", "--- t\r\n" + kOrigin},
  {"only the last of stacked tearlines before the origin", kByte,
   "A\r\n--- x\r\n--- y\r\n" + kOrigin, "A\r\n--- x\r\n", "--- y\r\n" + kOrigin},
  {"tearlines and empty lines up to the end", kByte, "A\n--- x\n\n--- y\n\n", "A\n\n\n", "--- x\n--- y\n"},
  {"CR alone", kByte, "A\rB\r--- t\r", "A\rB\r", "--- t\r"},
  {"CR alone in a line copy", kLine, "A\rB\r--- t\r", "A\rB\r", "--- t\r"},
  {"LF alone", kByte, "A\nB\n--- t\n", "A\nB\n", "--- t\n"},
  {"a last line without a line end gets the message's", kByte, "A\r\nB", "A\r\nB\r\n", ""},
  {"a last line without a line end in a line copy", kLine, "A\r\nB", "A\r\nB\r\n", ""},
  {"no line end at all", kByte, "Hi", "Hi\n", ""},
  {"a last tail line without a line end", kByte, "A\r\n * Origin: x", "A\r\n", " * Origin: x\r\n"},
  {"mixed line ends: the body keeps its own", kByte, "A\r\nB\n--- t\n", "A\r\nB\n", "--- t\r\n"},
  {"origin in any case", kLine, "x\r\n * oRiGiN: n\r\n", "x\r\n", " * oRiGiN: n\r\n"},
  {"origin only within the first 10 characters", kLine, "   * Origin: n\r\n",
   "   * Origin: n\r\n", ""},
  {"empty lines keep their bytes", kByte, "A\r\n\r\nB\r\n", "A\r\n\r\nB\r\n", ""},
  {"Ctrl-Z at the very end ends the text", kByte, "A\r\n\x1A\x1A", "A\r\n", ""},
  {"Ctrl-Z at the end of a last line", kLine, "A\r\nB\x1A", "A\r\nB\r\n", ""},
  {"Ctrl-Z after a CR at the end", kByte, "A\r\x1A", "A\r", ""},
  {"Ctrl-Z in the middle is copied", kByte, "A\r\nB\x1A" "C\r\n--- t\r\n",
   "A\r\nB\x1A" "C\r\n", "--- t\r\n"},
  {"Ctrl-Z before a line end is copied", kLine, "A\x1A\x1A\r\n--- t", "A\x1A\x1A\r\n", "--- t\r\n"},
  {"NUL bytes are text", kByte, std::string("A\0B\r\n", 5), std::string("A\0B\r\n", 5), ""},
  {"an empty message", kByte, "", "", ""},
};
// clang-format on

TEST(MessageSplitTest, SplitsBodyAndTailInPiecesOfAnySize) {
  for (const Case& c : kCases) {
    for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}}) {
      Split got = SplitIn(c.mode, c.input, piece);
      EXPECT_EQ(got.body, c.body) << c.name << ", pieces of " << piece;
      EXPECT_EQ(got.tail, c.tail) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(MessageSplitTest, LongLinesStayWholeAndAreClassifiedByTheirStart) {
  std::string longBody(300000, 'x');
  std::string longOrigin = " * Origin: " + std::string(500, 'o');
  std::string longRule(100000, '-');
  Split got = SplitIn(kLine, longBody + "\r\n" + longRule + "\r\nx\r\n" + longOrigin + "\r\n" + longRule, 1000);
  EXPECT_EQ(got.body, longBody + "\r\n" + longRule + "\r\nx\r\n");
  EXPECT_EQ(got.tail, longOrigin + "\r\n" + longRule + "\r\n");
}

TEST(MessageSplitTest, FindsAnExistingTaglineAnywhere) {
  EXPECT_TRUE(SplitIn(kByte, "Hi\r\n...and then\r\nBye\r\n", 2).taglineExists);
  EXPECT_TRUE(SplitIn(kLine, "Hi\r\n--- t\r\n... tag\r\n", 2).taglineExists);
  EXPECT_FALSE(SplitIn(kLine, "Hi\r\n .. no\r\n..\r\n", 2).taglineExists);
}

TEST(MessageSplitTest, TheFirstLineEndDecidesTheConvention) {
  using platform::LineEnd;
  EXPECT_EQ(SplitIn(kByte, "A\nB\r\n", 1).lineEnd, LineEnd::Lf);
  EXPECT_EQ(SplitIn(kByte, "A\r\nB\n", 1).lineEnd, LineEnd::CrLf);
  EXPECT_EQ(SplitIn(kByte, "A\rB\r\n", 1).lineEnd, LineEnd::Cr);
  EXPECT_EQ(SplitIn(kByte, "A\r", 1).lineEnd, LineEnd::Cr);
  EXPECT_EQ(SplitIn(kByte, "no line end", 1).lineEnd, LineEnd::Lf);
}

}  // namespace
}  // namespace driver
