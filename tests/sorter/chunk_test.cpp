/*
 * Checks that a chunk of lines is sorted in the order of CompareLines and counts what it was
 * given. Lines go in through Add, Sort orders them, and only then are LinesKept and Line used to
 * read them back; Clear makes the chunk empty again.
 */
#include "sorter/chunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sorter/order.h"

namespace sorter {
namespace {

std::vector<std::string> Sorted(Chunk& chunk) {
  chunk.Sort();
  std::vector<std::string> lines;
  for (size_t i = 0; i < chunk.LinesKept(); ++i) lines.emplace_back(chunk.Line(i));
  return lines;
}

// Long shared beginnings force the comparison past the keys; short lines
// and high bytes test the key bytes that the radix passes look at.
TEST(SorterChunk, SortsAFullChunkLikeTheReferenceOrder) {
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 random(5);
  const std::string pieces[] = {"the ", "THE ", "quick ", "Quick", "a", "Z", "\xe9", "9", "_", "~"};
  Chunk chunk;
  std::vector<std::string> expected;
  while (!chunk.Full()) {
    std::string line;
    for (int parts = 1 + random() % 6; parts > 0; --parts) line += pieces[random() % 10];
    chunk.Add(line);
    // Mirrors what Add keeps: a line of blanks only is dropped, and trailing blanks go, so "the
    // Quick " is expected as "the Quick".
    if (line.find_first_not_of(' ') != std::string::npos) {
      expected.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
  }
  std::vector<std::string> lines = Sorted(chunk);
  ASSERT_EQ(lines.size(), expected.size());
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                             [](const auto& a, const auto& b) { return CompareLines(a, b) < 0; }));
  // Being in order does not prove that no line was lost or changed. Sorting both lists bytewise
  // compares their contents without relying on CompareLines.
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

TEST(SorterChunk, CountsDroppedLinesAsRead) {
  Chunk chunk;
  for (const char* line : {"b", " \t ", "a", ""}) chunk.Add(line);
  EXPECT_EQ(chunk.LinesRead(), 4u);
  EXPECT_EQ(Sorted(chunk), (std::vector<std::string>{"a", "b"}));
  chunk.Clear();
  EXPECT_EQ(chunk.LinesRead(), 0u);
  EXPECT_TRUE(Sorted(chunk).empty());
}

}  // namespace
}  // namespace sorter
