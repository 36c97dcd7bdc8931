/*
 * Checks reading, writing and appending text files by DOS rules: a line ends at CR, CR LF or LF,
 * Ctrl-Z ends the text, and errors come back as DOS codes. The tests put raw bytes in a test
 * folder or read them back from it, and drive a TextFile through Assign, then Reset, Rewrite or
 * Append, then Close. Reads and writes return no code themselves; a failure stays pending until
 * IOResult or Close hands it over.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/io_result.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using platform::LineEnd;
using platform::TextFile;
using testing_support::TestFolder;
using Lines = std::vector<std::string>;

class TextFileTest : public testing_support::RunTest {
 protected:

  Lines ReadAll(const std::string& bytes, size_t maxChars = 255) {
    folder_.WriteFile("IN.TXT", bytes);
    TextFile file;
    file.Assign("IN.TXT");
    EXPECT_EQ(file.Reset(), 0);
    // At most 100 lines are taken, so an Eof that never turns true fails the comparison instead of
    // hanging the test.
    Lines lines;
    while (!file.Eof() && lines.size() < 100) lines.push_back(file.ReadLine(maxChars));
    // A 0 here also shows that no read left an error behind, since Close would return it.
    EXPECT_EQ(file.Close(), 0);
    return lines;
  }

  TestFolder folder_;
};

TEST_F(TextFileTest, LinesEndAtCrCrLfOrLf) {
  struct Case {
    // A std::string with an explicit length lets one case hold a NUL. Literals such as "\x1a" "c"
    // are kept in two pieces because a hex escape swallows every hex digit after it.
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"abc\r\n", {"abc"}},
      {"abc", {"abc"}},
      {"abc\r\n\r\n", {"abc", ""}},
      {"\r\n", {""}},
      {"", {}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},               // LF then CR is two ends
      {"a\r\nb\x1a" "c\r\n", {"a", "b"}},       // Ctrl-Z ends the text
      {"\x1a" "abc", {}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST_F(TextFileTest, LongLinesAreCutAndTheRestSkipped) {
  // With a limit of 5 the "fgh" is dropped together with the line end, so the next read starts at
  // "xy".
  EXPECT_EQ(ReadAll("abcdefgh\r\nxy", 5), (Lines{"abcde", "xy"}));
  // A CR LF split by the end of the read buffer is still one line end.
  std::string longLine(64 * 1024 - 1, 'z');
  // The 65535 z's put the CR in the last byte of the first 64 KiB and the LF in the byte after it.
  // The limit of 100000 is above the line's length, so nothing is cut.
  EXPECT_EQ(ReadAll(longLine + "\r\nx", 100000), (Lines{longLine, "x"}));
}

TEST_F(TextFileTest, ReadPartLeavesTheLineEnd) {
  folder_.WriteFile("IN.TXT", "abcdef\r\nz");
  TextFile file;
  file.Assign("IN.TXT");
  ASSERT_EQ(file.Reset(), 0);
  EXPECT_EQ(file.ReadPart(3), "abc");
  EXPECT_FALSE(file.Eoln());
  // Asking for 10 yields only "def": a part never runs over the line end.
  EXPECT_EQ(file.ReadPart(10), "def");
  EXPECT_TRUE(file.Eoln());
  // The text of this line is used up, so ReadLine returns an empty rest and steps over the CR LF
  // to "z".
  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_EQ(file.ReadLine(), "z");
  EXPECT_TRUE(file.Eof());
  // Reading at the end gives an empty string and is no error, as the Close below confirms.
  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_EQ(file.Close(), 0);
}

TEST_F(TextFileTest, FirstLineEndTellsTheConvention) {
  struct Case {
    const char* bytes;
    // There is no value for a lone CR; it counts as CrLf. Later line ends of the other kind do not
    // change the answer.
    LineEnd end;
  } cases[] = {{"a\nb\r\n", LineEnd::Lf}, {"a\r\nb\n", LineEnd::CrLf}, {"a\rb", LineEnd::CrLf}};
  for (const Case& c : cases) {
    folder_.WriteFile("IN.TXT", c.bytes);
    TextFile file;
    file.Assign("IN.TXT");
    ASSERT_EQ(file.Reset(), 0);
    while (!file.Eof()) file.ReadLine();
    EXPECT_EQ(file.FirstLineEnd(), c.end) << c.bytes;
  }
}

TEST_F(TextFileTest, WritesCrLfOrLfLines) {
  TextFile file;
  file.Assign("OUT.TXT");
  ASSERT_EQ(file.Rewrite(), 0);
  file.Write("a");
  file.WriteLine("b");
  // The new line end holds for lines written from here on; "ab" keeps its CR LF.
  file.SetLineEnd(LineEnd::Lf);
  file.WriteLine("c");
  file.WriteLine();
  std::string big(100000, 'x');  // more than the buffer holds
  file.WriteLine(big);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(folder_.ReadFile("OUT.TXT"), "ab\r\nc\n\n" + big + "\n");
}

// Text added behind a Ctrl-Z would be invisible to a reader, which stops there, so Append
// overwrites from a Ctrl-Z near the end. One with 200 bytes after it stays in place.
TEST_F(TextFileTest, AppendCutsAtAClosingCtrlZ) {
  struct Case {
    std::string before;
    std::string after;
  } cases[] = {
      {"old\r\n\x1a", "old\r\nnew\r\n"},
      {"x\x1a\x1ay", "xnew\r\n"},                                             // at the first one
      {"a\x1a" + std::string(200, 'b'), "a\x1a" + std::string(200, 'b') + "new\r\n"},  // too far back
      {"", "new\r\n"},
  };
  for (const Case& c : cases) {
    folder_.WriteFile("LOG.TXT", c.before);
    TextFile file;
    file.Assign("log.txt");
    ASSERT_EQ(file.Append(), 0);
    file.WriteLine("new");
    ASSERT_EQ(file.Close(), 0);
    EXPECT_EQ(folder_.ReadFile("LOG.TXT"), c.after) << testing::PrintToString(c.before);
  }
  // Unlike Rewrite, Append does not create a file that is missing.
  TextFile missing;
  missing.Assign("MISSING.TXT");
  EXPECT_EQ(missing.Append(), platform::kDosFileNotFound);
}

TEST_F(TextFileTest, MisuseIsReported) {
  folder_.WriteFile("IN.TXT", "line\r\n");
  TextFile file;
  file.Assign("IN.TXT");
  file.WriteLine("x");
  // IOResult takes the pending error away, so the Reset that follows starts without it.
  EXPECT_EQ(platform::IOResult(), platform::kDosFileNotOpen);
  ASSERT_EQ(file.Reset(), 0);
  file.WriteLine("x");
  // Close reports the refused WriteLine, yet the file does get closed: the Rewrite below succeeds.
  EXPECT_EQ(file.Close(), platform::kDosNotOpenForOutput);
  ASSERT_EQ(file.Rewrite(), 0);
  // Eof on a file open for writing answers true, which would end a reading loop, and leaves the
  // error that Close returns.
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.Close(), platform::kDosNotOpenForInput);
  EXPECT_EQ(file.Close(), platform::kDosFileNotOpen);
}

TEST_F(TextFileTest, RewriteKeepsTheRealNameOfTheFile) {
  folder_.WriteFile("golded.msg", "old\r\n");
  TextFile file;
  file.Assign("GOLDED.MSG");
  ASSERT_EQ(file.Rewrite(), 0);
  file.WriteLine("new");
  ASSERT_EQ(file.Close(), 0);
  // The same object may be assigned another name once it is closed. No file matches this one in
  // any case, so the name is used as given.
  file.Assign("FRESH.MSG");
  ASSERT_EQ(file.Rewrite(), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(folder_.Names(), (Lines{"FRESH.MSG", "golded.msg"}));
  EXPECT_EQ(folder_.ReadFile("golded.msg"), "new\r\n");
}

using testing_support::FileSizeLimit;

TEST_F(TextFileTest, FullDiskSurfacesAtClose) {
  for (size_t bytes : {5000, 200000}) {  // flushed at Close; flushed when the buffer fills
    FileSizeLimit limit(1000);
    TextFile file;
    file.Assign("FULL.TXT");
    ASSERT_EQ(file.Rewrite(), 0);
    file.Write(std::string(bytes, 'x'));
    file.WriteLine("end");
    EXPECT_EQ(file.Close(), platform::kDosWriteError) << bytes;
    // Close has already handed the write error over, so none is left for the next pass or a later
    // test.
    EXPECT_EQ(platform::PendingIOResult(), 0);
  }
}

}  // namespace
