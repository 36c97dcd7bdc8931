#include "driver/message_split.h"

#include <gtest/gtest.h>

#include <string>

namespace driver {
namespace {

struct Split {
  std::string body;
  std::string tail;
  bool taglineExists = false;
  bool lf = false;
};

// Splits input fed in pieces of `piece` bytes; the program's line end shows
// as CR LF, or LF for a message whose lines end in LF alone.
Split SplitIn(CopyMode mode, const std::string& input, size_t piece) {
  Split out;
  MessageSplit split;
  split.mode = mode;
  SplitSink sink{[&](Destination d, std::string_view bytes) {
                   (d == Destination::Body ? out.body : out.tail).append(bytes);
                 },
                 [&](Destination d) {
                   (d == Destination::Body ? out.body : out.tail) += split.linesEndInLf ? "\n" : "\r\n";
                 }};
  for (size_t at = 0; at < input.size(); at += piece) FeedSplit(split, input.substr(at, piece), sink);
  FinishSplit(split, sink);
  out.taglineExists = split.taglineExists;
  out.lf = split.linesEndInLf;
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

// clang-format off
const Case kCases[] = {
  {"byte copy keeps each body line's own bytes", kByte,
   "Hello\r\nWorld\r\n--- timEd\r\n * Origin: here (1:2/3)\r\n",
   "Hello\r\nWorld\r", "--- timEd\r\n * Origin: here (1:2/3)\r\n"},
  {"line copy ends every line with CR LF", kLine,
   "Hello\r\nWorld\r\n--- timEd\r\n * Origin: here (1:2/3)\r\n",
   "Hello\r\nWorld\r\n", "--- timEd\r\n * Origin: here (1:2/3)\r\n"},
  {"twelve dashes stay in the body of a byte copy", kByte,
   "Hi\r\n------------\r\n--- ed\r\n", "Hi\r\n------------\r", "--- ed\r\n"},
  {"twelve dashes are a tearline in a line copy", kLine,
   "Hi\r\n------------\r\n--- ed\r\n", "Hi\r\n", "------------\r\n--- ed\r\n"},
  {"three dashes alone stay in the body of a byte copy", kByte, "A\r\n---\r\n", "A\r\n---\r", ""},
  {"three dashes alone are a tearline in a line copy", kLine, "A\r\n---\r\n", "A\r\n", "---\r\n"},
  {"a last line without CR is copied whole", kByte, "A\r\nB", "A\r\nB", ""},
  {"a last line without CR gets one in a line copy", kLine, "A\r\nB", "A\r\nB\r\n", ""},
  {"body lines after the tearline keep their text", kByte,
   "A\r\n--- t\r\nB\r\n * Origin: o\r\nC\r\n", "A\r\nB\r\nC\r", "--- t\r\n * Origin: o\r\n"},
  {"origin in any case", kLine, "x\r\n * oRiGiN: n\r\n", "x\r\n", " * oRiGiN: n\r\n"},
  {"origin only within the first 10 characters", kLine, "   * Origin: n\r\n",
   "   * Origin: n\r\n", ""},
  {"LF alone: a line takes its LF along", kByte, "A\nB\n--- t\n", "A\nB\n", "--- t\n"},
  {"LF alone in a line copy", kLine, "A\nB\n--- t\n", "A\nB\n", "--- t\n"},
  {"empty lines keep their bytes", kByte, "A\r\n\r\nB\r\n", "A\r\n\r\nB\r", ""},
  {"Ctrl-Z ends the text", kByte, "A\r\nB\x1A" "C\r\n--- t\r\n", "A\r\nB", ""},
  {"NUL bytes are text", kByte, std::string("A\0B\r\n", 5), std::string("A\0B\r", 4), ""},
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
  Split got = SplitIn(kLine, longBody + "\r\n" + longOrigin + "\r\n", 1000);
  EXPECT_EQ(got.body, longBody + "\r\n");
  EXPECT_EQ(got.tail, longOrigin + "\r\n");
}

TEST(MessageSplitTest, FindsAnExistingTaglineAnywhere) {
  EXPECT_TRUE(SplitIn(kByte, "Hi\r\n...and then\r\nBye\r\n", 2).taglineExists);
  EXPECT_TRUE(SplitIn(kLine, "Hi\r\n--- t\r\n... tag\r\n", 2).taglineExists);
  EXPECT_FALSE(SplitIn(kLine, "Hi\r\n .. no\r\n..\r\n", 2).taglineExists);
}

TEST(MessageSplitTest, TheFirstLineEndDecidesTheConvention) {
  EXPECT_TRUE(SplitIn(kByte, "A\nB\r\n", 1).lf);
  EXPECT_FALSE(SplitIn(kByte, "A\r\nB\n", 1).lf);
  EXPECT_FALSE(SplitIn(kByte, "A\rB\n", 1).lf);
  EXPECT_FALSE(SplitIn(kByte, "no line end", 1).lf);
}

}  // namespace
}  // namespace driver
