// The sorter as a whole, run in the test's own process in a fresh folder.
#include "sorter/sort_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "sorter/order.h"
#include "tests/sorter/sorter_folder.h"

namespace sorter {
namespace {

using sorter_test::CrLfLines;
using sorter_test::NumberedLines;
using Lines = std::vector<std::string>;

struct SortRun {
  int exitCode;
  std::string said;
  Stats stats;
};

// Takes options by value because it replaces say with a callback that collects the messages, one
// per line, in run.said. A say set by the caller is lost.
SortRun RunSort(const Lines& arguments, Options options = {}) {
  SortRun run{0, "", {}};
  options.say = [&run](std::string_view line) { run.said += std::string(line) + "\n"; };
  run.exitCode = Sort(arguments, options, run.stats);
  return run;
}

// Text after the last CR LF is dropped: "a\r\nb" gives only "a".
Lines SplitCrLf(const std::string& text) {
  Lines lines;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

Lines Reversed(Lines lines) {
  std::reverse(lines.begin(), lines.end());
  return lines;
}

// The folder member is built anew for each test and becomes the current folder, so relative names
// in the sorter's arguments resolve inside it.
class SorterProgram : public ::testing::Test {
 protected:
  sorter_test::SorterFolder folder;
};

TEST_F(SorterProgram, SortsMixedLinesIntoOneFile) {
  // CR, LF and CR LF each end a line here, and the last line has no ending at all. The tab comes
  // out as a space and the line of blanks disappears.
  folder.Write("IN.TXT", "pear\r\nApple\tpie\napple\r\n \t \r\n10 apples\r[x\r\n{y\r\nzebra");
  SortRun run = RunSort({"IN.TXT", "OUT.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.said, "");
  std::string out = folder.Read("OUT.TXT");
  EXPECT_EQ(out, CrLfLines({"10 apples", "apple", "Apple pie", "pear", "zebra", "[x", "{y"}));
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT", "OUT.TXT"}));  // the scratch folder is gone
}

TEST_F(SorterProgram, CleansAndCutsInputLines) {
  std::string megabyte(1 << 20, 'm');
  // The length 6 keeps the NUL from ending the literal. "after" is a separate literal because its
  // a and f would otherwise be read as more digits of \x1a. Nothing after that byte appears in the
  // output, so the last line is "a b".
  folder.Write("IN.TXT", std::string("b\0x\xff\r\n", 6) + megabyte + "\r\na\tb\x1a" + "after\r\n");
  EXPECT_EQ(RunSort({"IN.TXT", "OUT.TXT"}).exitCode, 0);
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines({"a b", "b x", std::string(255, 'm')}));
}

TEST_F(SorterProgram, ExactlyOneChunkBecomesTheOutputByARename) {
  folder.Write("IN.TXT", CrLfLines(Reversed(NumberedLines(10000))));
  SortRun run = RunSort({"IN.TXT", "OUT.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  // A full chunk must not be followed by an empty second run, which would force a merge.
  EXPECT_EQ(run.stats.runLines, (std::vector<size_t>{10000}));
  EXPECT_TRUE(run.stats.renamedSingleRun);
  EXPECT_EQ(run.stats.mergePasses, 0u);
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines(NumberedLines(10000)));
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT", "OUT.TXT"}));
}

TEST_F(SorterProgram, OneLineMoreMakesASecondRunAndAMerge) {
  folder.Write("IN.TXT", CrLfLines(Reversed(NumberedLines(10001))));
  SortRun run = RunSort({"IN.TXT", "OUT.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.stats.runLines, (std::vector<size_t>{10000, 1}));
  EXPECT_FALSE(run.stats.renamedSingleRun);
  EXPECT_EQ(run.stats.mergePasses, 1u);
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines(NumberedLines(10001)));
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT", "OUT.TXT"}));
}

// Lorvane keeps the output's name for itself with an empty file; replacing
// it costs no merge.
TEST_F(SorterProgram, AnEmptyOutputIsReplacedWithoutAMerge) {
  folder.Write("OUT.TXT", "");
  folder.Write("IN.TXT", CrLfLines({"b", "a"}));
  SortRun run = RunSort({"IN.TXT", "OUT.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.stats.outputWasRun);
  EXPECT_TRUE(run.stats.renamedSingleRun);
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines({"a", "b"}));
}

TEST_F(SorterProgram, AnExistingOutputIsMergedWithTheNewLines) {
  // Old and new lines alternate in sorted order, so neither replacing nor appending to the old
  // output gives the expected result.
  folder.Write("OUT.TXT", CrLfLines({"b old", "d old"}));
  folder.Write("IN.TXT", CrLfLines({"e new", "a new", "c new"}));
  SortRun run = RunSort({"IN.TXT", "OUT.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.stats.outputWasRun);
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines({"a new", "b old", "c new", "d old", "e new"}));
}

// Lines that compare equal are all kept, side by side.
TEST_F(SorterProgram, KeepsLinesThatDifferOnlyInCase) {
  folder.Write("IN.TXT", CrLfLines({"Same", "zoo", "SAME", "same"}));
  RunSort({"IN.TXT", "OUT.TXT"});
  Lines out = SplitCrLf(folder.Read("OUT.TXT"));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[3], "zoo");
  // The order among the three equal lines is left open, so they are put in byte order before
  // comparing.
  out.pop_back();
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (Lines{"SAME", "Same", "same"}));
}

TEST_F(SorterProgram, AnOutputMatchedByAnInputPatternIsReadOnce) {
  folder.Write("A.TXT", CrLfLines({"a"}));
  folder.Write("OUT.TXT", CrLfLines({"b"}));
  // The pattern matches OUT.TXT too. Reading it both as an input and as the old output would give
  // "b" twice.
  SortRun run = RunSort({"*.TXT", "OUT.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines({"a", "b"}));
}

TEST_F(SorterProgram, NothingToSortGivesAnEmptyOutput) {
  folder.Write("EMPTY.TXT", "");
  folder.Write("BLANKS.TXT", " \r\n\t\r\n");
  // A pattern that matches nothing and an input of no bytes must both still create the output and
  // return 0.
  for (const Lines& arguments : {Lines{"*.NONE", "OUT.TXT"}, Lines{"EMPTY.TXT", "OUT.TXT"}}) {
    ::unlink("OUT.TXT");
    SortRun run = RunSort(arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(folder.Exists("OUT.TXT")) << arguments[0];
    EXPECT_EQ(folder.Read("OUT.TXT"), "");
  }
  ::unlink("OUT.TXT");
  EXPECT_EQ(RunSort({"BLANKS.TXT", "OUT.TXT"}).exitCode, 0);  // one run, of no lines
  EXPECT_EQ(folder.Read("OUT.TXT"), "");
  EXPECT_EQ(folder.Names(), (Lines{"BLANKS.TXT", "EMPTY.TXT", "OUT.TXT"}));
}

TEST_F(SorterProgram, TakesInputsInArgumentOrderAndOutputsAnywhere) {
  folder.Write("one.txt", CrLfLines({"b"}));
  folder.Write("TWO.TXT", CrLfLines({"a"}));
  ::mkdir("sub", 0777);
  // ONE.TXT finds one.txt and two.txt finds TWO.TXT, so case does not matter in input names. The
  // name without a file is passed over without an error.
  SortRun run = RunSort({"ONE.TXT", "two.txt", "missing", "sub/OUT.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(folder.Read("sub/OUT.TXT"), CrLfLines({"a", "b"}));
  EXPECT_EQ(folder.Names(), (Lines{"TWO.TXT", "one.txt", "sub"}));
}

TEST_F(SorterProgram, AnOutputThatCannotBeCreatedIsReported) {
  folder.Write("ONE.TXT", CrLfLines({"b"}));
  folder.Write("TWO.TXT", CrLfLines({"a"}));
  // Two inputs make two runs, so the output has to be created for a merge. A single run would be
  // renamed instead and end differently, as the next test shows.
  SortRun run = RunSort({"ONE.TXT", "TWO.TXT", "nowhere/OUT.TXT"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.said, " error creating file nowhere/OUT.TXT\n");
  EXPECT_EQ(folder.Names(), (Lines{"ONE.TXT", "TWO.TXT"}));
}

// The single run is the whole sorted output; it stays where it is.
TEST_F(SorterProgram, ASingleRunThatCannotBeRenamedStaysBehind) {
  folder.Write("ONE.TXT", CrLfLines({"b", "a"}));
  SortRun run = RunSort({"ONE.TXT", "nowhere/OUT.TXT"});
  // Unlike a failed merge this returns 0, and the message gives the path where the sorted lines
  // can be found.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.said, "Could not rename \xff\xff\xff/001 to nowhere/OUT.TXT\n");
  EXPECT_EQ(folder.Read("\xff\xff\xff/001"), CrLfLines({"a", "b"}));
}

// Every line of many small inputs, merged two runs at a time, with the old
// output among them: nothing may go missing or be merged twice.
TEST_F(SorterProgram, ASmallBatchMergesInSeveralPassesWithoutLoss) {
  folder.Write("OUT.TXT", CrLfLines({"m old", "q old"}));
  Lines expected{"m old", "q old"};
  for (int file = 0; file < 9; ++file) {
    Lines lines;
    // The letters step by 5 and wrap at z: file 3 gets "v 3", "a 3" and "f 3", so its lines are
    // not in order. The file number keeps all lines distinct, which leaves just one correct order.
    for (int line = 0; line < 3; ++line) lines.push_back(std::string(1, char('a' + (file * 7 + line * 5) % 26)) + " " + std::to_string(file));
    folder.Write("IN" + std::to_string(file) + ".TXT", CrLfLines(lines));
    expected.insert(expected.end(), lines.begin(), lines.end());
  }
  Options options;
  options.mergeBatch = 2;
  SortRun run = RunSort({"IN*.TXT", "OUT.TXT"}, options);
  EXPECT_EQ(run.exitCode, 0);
  // Nine inputs and the old output.
  EXPECT_EQ(run.stats.runs, 10u);
  // With two runs to a merge a pass can at best halve the count, 10 to 5 to 3 to 2 to 1, so fewer
  // than four passes would mean that runs were lost.
  EXPECT_GT(run.stats.mergePasses, 3u);
  std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return CompareLines(a, b) < 0; });
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines(expected));
  EXPECT_EQ(folder.Names().size(), 10u);  // the inputs and the output
}

// More runs than one pass merges, and more than an 8-bit counter can count.
TEST_F(SorterProgram, ThreeHundredRunsAreAllMerged) {
  Lines expected;
  for (int file = 300; file > 0; --file) {
    // Adding 1000 gives every number four digits, so the plain byte sort below is also numeric
    // order.
    std::string line = "line " + std::to_string(1000 + file);
    folder.Write("F" + std::to_string(file), CrLfLines({line}));
    expected.push_back(line);
  }
  SortRun run = RunSort({"F*", "OUT.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  // An 8-bit count would have wrapped to 300 - 256 = 44.
  EXPECT_EQ(run.stats.runs, 300u);
  // The first pass brings the runs down to one batch and the second merges that batch into the
  // output.
  EXPECT_EQ(run.stats.mergePasses, 2u);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines(expected));
}

std::string failingSuffix;
// ReadFailingLater counts this down, so a test sets it together with failingSuffix before each
// run.
int goodReads = 0;

// Finds the file behind a descriptor through its /proc link, since the read and write hooks are
// given no name. Returns an empty string when the link cannot be read.
std::string PathOf(int fd) {
  char target[PATH_MAX] = {};
  ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  return std::string(target, length > 0 ? length : 0);
}

ssize_t ReadFailingLater(int fd, void* buffer, size_t count) {
  std::string path = PathOf(fd);
  bool isTarget = path.size() >= failingSuffix.size() &&
                  path.compare(path.size() - failingSuffix.size(), failingSuffix.size(), failingSuffix) == 0;
  // Only reads of the target use up the count, because the name is tested first. Once it has run
  // out, every later read of that file fails too.
  if (isTarget && goodReads-- <= 0) {
    errno = EIO;
    return -1;
  }
  return ::read(fd, buffer, count);
}

// The caller takes exit code 0 for a complete output; after a failure the
// output must be what it was, never a part of the merge.
TEST_F(SorterProgram, AReadErrorInARunLeavesTheOldOutputAlone) {
  std::string oldOutput = CrLfLines({"kept 1", "kept 2"});
  folder.Write("OUT.TXT", oldOutput);
  folder.Write("IN.TXT", CrLfLines(Reversed(NumberedLines(20000))));
  failingSuffix = "/003";  // the second run of IN.TXT; OUT.TXT is run 1
  // One read succeeds, so the error strikes a run that has already supplied data.
  goodReads = 1;
  Options options;
  options.io = FileIo{ReadFailingLater, ::write};
  SortRun run = RunSort({"IN.TXT", "OUT.TXT"}, options);
  EXPECT_EQ(run.exitCode, 1);
  // The message holds the run's path inside the scratch folder; only its beginning and its end are
  // checked, not the folder's name.
  EXPECT_NE(run.said.find("Error reading "), std::string::npos);
  EXPECT_EQ(run.said.substr(run.said.size() - 5), "/003\n");
  EXPECT_EQ(folder.Read("OUT.TXT"), oldOutput);
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT", "OUT.TXT"}));  // nothing left behind
}

TEST_F(SorterProgram, AReadErrorInAnInputEndsTheSort) {
  folder.Write("IN.TXT", CrLfLines(NumberedLines(30000)));
  failingSuffix = "/IN.TXT";
  // Two reads succeed and the third fails. Taking that for the end of the input would sort and
  // deliver only part of the 30,000 lines.
  goodReads = 2;
  Options options;
  options.io = FileIo{ReadFailingLater, ::write};
  SortRun run = RunSort({"IN.TXT", "OUT.TXT"}, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.said, "Error reading IN.TXT\n");
  // No output may appear, not even one made from the lines read before the error.
  EXPECT_FALSE(folder.Exists("OUT.TXT"));
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT"}));
}

TEST_F(SorterProgram, FewerThanTwoArgumentsOnlyShowTheBanner) {
  // One argument is still too few, since the last one names the output and at least one input must
  // come before it.
  for (const Lines& arguments : {Lines{}, Lines{"IN.TXT"}}) {
    SortRun run = RunSort(arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.said, "Lorvane's Sorting Routine\n");
  }
  EXPECT_TRUE(folder.Names().empty());
}

std::string lastWrittenPath;

// Notes the path at the time of the write, so a file renamed later is still recorded under its
// first name.
ssize_t WriteNotingPath(int fd, const void* data, size_t count) {
  lastWrittenPath = PathOf(fd);
  return ::write(fd, data, count);
}

// The scratch folder takes the first free name, counting down from FF FF FF.
TEST_F(SorterProgram, TheScratchFolderTakesTheFirstFreeHighName) {
  folder.Write("IN.TXT", CrLfLines({"b", "a"}));
  folder.Write("\xff\xff\xff", "a file of that name");
  ::mkdir("\xff\xff\xfe", 0777);
  // Not a killed sorter's folder (those are removed first): it holds a file
  // of someone else's.
  folder.Write("\xff\xff\xfe/notes.txt", "someone else's");
  Options options;
  options.io = FileIo{::read, WriteNotingPath};
  SortRun run = RunSort({"IN.TXT", "OUT.TXT"}, options);
  EXPECT_EQ(run.exitCode, 0);
  // FF FF FF is taken by a file and FF FF FE by a folder in use, which leaves FF FF FD. The single
  // run is renamed into place and not copied, so the last write went to the scratch folder.
  EXPECT_EQ(lastWrittenPath, folder.Path() + "/\xff\xff\xfd/001");
  // Both occupied names must survive, while the sorter's own folder is gone.
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT", "OUT.TXT", "\xff\xff\xfe", "\xff\xff\xff"}));
}

}  // namespace
}  // namespace sorter
