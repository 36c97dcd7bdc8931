/*
 * Runs MergeRuns over small files and compares the merged bytes or the error message with what is
 * expected. Merge sends the output to a memory-backed file, and a slow reference merge supplies
 * the expected bytes for random runs. Read and write errors are injected through FileIo. Run names
 * are relative, so a test that writes runs needs its SorterFolder, which becomes the current
 * folder, before it calls Merge.
 */
#include "sorter/merge.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "sorter/order.h"
#include "tests/sorter/sorter_folder.h"

namespace sorter {
namespace {

using Lines = std::vector<std::string>;

// The merge loop of the design, step by step and slowly: the current run
// keeps its turn on equal lines, a strictly smaller line elsewhere takes
// the turn, and of several such runs the lowest-numbered one.
Lines ReferenceMerge(const std::vector<Lines>& runs) {
  size_t count = runs.size();
  std::vector<size_t> next(count, 0);
  std::vector<std::string> line(count);
  // An empty line[run] means the run is used up, so empty lines in the data are stepped over here
  // and never reach the output.
  auto refill = [&](size_t run) {
    while (line[run].empty() && next[run] < runs[run].size()) line[run] = runs[run][next[run]++];
  };
  for (size_t run = 0; run < count; ++run) refill(run);
  Lines out;
  size_t current = 0;
  auto anyLeft = [&] { return std::any_of(line.begin(), line.end(), [](auto& l) { return !l.empty(); }); };
  while (count > 0 && anyLeft()) {
    for (size_t run = 0; run < count; ++run) {
      // Comparing strictly, against a current that may change during the scan, gives the tie rule.
      // With "b" current in run 1, "a" in run 0 takes the turn, and an equal "A" in run 2 then
      // does not.
      if (run != current && !line[run].empty() && CompareLines(line[run], line[current]) < 0) current = run;
    }
    // Empty only when run 0 had no lines at the start: nothing sorts below an empty line, so the
    // scan leaves the turn there and the step below moves it on.
    if (!line[current].empty()) out.push_back(line[current]);
    line[current].clear();
    refill(current);
    // A used-up run must give up its turn, or its empty line would hold it and the loop would not
    // end. The lowest run with a line need not hold the smallest one; the next scan settles that.
    if (line[current].empty()) {
      for (size_t run = 0; run < count; ++run) {
        if (!line[run].empty()) {
          current = run;
          break;
        }
      }
    }
  }
  return out;
}

std::string Contents(int fd) {
  std::string bytes;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

struct Merged {
  Status status;
  std::string bytes;
};

Merged Merge(const std::vector<std::string>& names, FileIo io = SystemIo()) {
  int fd = ::memfd_create("merged", 0);
  LineWriter out(fd, io.write, 4096);
  Merged merged{MergeRuns(names, io, out, "OUT.TXT"), ""};
  // Pushes out what is still buffered before the file is read back. The status was already taken
  // from MergeRuns, so a failure here does not change it.
  out.Flush();
  merged.bytes = Contents(fd);
  ::close(fd);
  return merged;
}

// Returns the names in run order, so that run numbers mean the same to MergeRuns and to
// ReferenceMerge.
std::vector<std::string> WriteRuns(const sorter_test::SorterFolder& folder, const std::vector<Lines>& runs) {
  std::vector<std::string> names;
  for (size_t run = 0; run < runs.size(); ++run) {
    names.push_back("run" + std::to_string(run));
    folder.Write(names.back(), sorter_test::CrLfLines(runs[run]));
  }
  return names;
}

// Lines that differ only in case compare equal, so which run gives which
// line shows whether the turn rule is kept exactly.
TEST(SorterMerge, KeepsTheTurnRuleOnEqualLines) {
  sorter_test::SorterFolder folder;
  // The fixed seed gives the same trials in each run, so a reported trial number can be
  // reproduced.
  std::mt19937 random(31);
  const Lines words{"a", "A", "ab", "aB", "AB", "b", "B", "ba", "bA", "c"};
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<Lines> runs(1 + random() % 7);
    for (Lines& run : runs) {
      run.resize(random() % 12);
      for (std::string& line : run) line = words[random() % words.size()];
      // A merge needs sorted runs. The stable sort leaves equal lines such as "a" and "A" in their
      // random order within the run.
      std::stable_sort(run.begin(), run.end(),
                       [](const auto& a, const auto& b) { return CompareLines(a, b) < 0; });
    }
    Merged merged = Merge(WriteRuns(folder, runs));
    ASSERT_TRUE(merged.status.ok());
    ASSERT_EQ(merged.bytes, sorter_test::CrLfLines(ReferenceMerge(runs))) << "trial " << trial;
  }
}

TEST(SorterMerge, SkipsEmptyLinesAndCutsLongOnes) {
  sorter_test::SorterFolder folder;
  std::string tooLong(300, 'z');
  // Both runs with lines begin with an empty one, so skipping must work on the first line as well
  // as between lines.
  folder.Write("one", "\r\n\r\nb\r\n\r\n" + tooLong + "\r\n");
  folder.Write("two", "\r\na\r\nc\r\n");
  folder.Write("empty", "");
  Merged merged = Merge({"one", "empty", "two"});
  EXPECT_TRUE(merged.status.ok());
  EXPECT_EQ(merged.bytes, sorter_test::CrLfLines({"a", "b", "c", std::string(255, 'z')}));
}

TEST(SorterMerge, NoRunsGiveNothing) {
  Merged merged = Merge({});
  EXPECT_TRUE(merged.status.ok());
  EXPECT_EQ(merged.bytes, "");
}

TEST(SorterMerge, ARunThatCannotBeOpenedIsNamed) {
  sorter_test::SorterFolder folder;
  folder.Write("one", "a\r\n");
  EXPECT_EQ(Merge({"one", "missing"}).status.message, "Error opening missing");
}

// Reads of the file named `failingName` fail once `goodReads` of them have
// succeeded.
std::string failingName;
int goodReads = 0;

ssize_t ReadFailingLater(int fd, void* buffer, size_t count) {
  char target[PATH_MAX] = {};
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink adds no terminator, so the path is cut to the returned length; a failed call gives an
  // empty path.
  ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
  std::string path(target, length > 0 ? length : 0);
  bool isTarget = path.size() >= failingName.size() &&
                  path.compare(path.size() - failingName.size(), failingName.size(), failingName) == 0;
  // The name is tested first, so reads of other files do not use up the count. With goodReads 1
  // the first read passes and leaves 0, and the second and later ones fail.
  if (isTarget && goodReads-- <= 0) {
    errno = EIO;
    return -1;
  }
  return ::read(fd, buffer, count);
}

// A run that fails half way must not just end early: its remaining lines
// would be missing from an output that looks complete.
TEST(SorterMerge, AReadErrorInTheMiddleOfARunEndsTheMerge) {
  sorter_test::SorterFolder folder;
  folder.Write("first", sorter_test::CrLfLines(sorter_test::NumberedLines(5000, "a")));
  folder.Write("second", sorter_test::CrLfLines(sorter_test::NumberedLines(5000, "b")));
  // 0 fails the very first read of the run, 1 a read after data has already arrived.
  for (int reads : {0, 1}) {
    failingName = "/second";
    goodReads = reads;
    Merged merged = Merge({"first", "second"}, FileIo{ReadFailingLater, ::write});
    EXPECT_EQ(merged.status.message, "Error reading second") << reads;
  }
}

ssize_t FullDiskWrite(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}

TEST(SorterMerge, AFailedWriteNamesTheOutput) {
  sorter_test::SorterFolder folder;
  // 3000 lines of 12 bytes make 36,000, far over the writer's 4096-byte buffer, so writing fails
  // during the merge and not just at the final flush.
  folder.Write("one", sorter_test::CrLfLines(sorter_test::NumberedLines(3000)));
  EXPECT_EQ(Merge({"one"}, FileIo{::read, FullDiskWrite}).status.message, "Error writing OUT.TXT");
}

}  // namespace
}  // namespace sorter
