#include "sorter/line_clean.h"

#include <gtest/gtest.h>

#include <string>

namespace sorter {
namespace {

std::string Cleaned(const std::string& raw) {
  std::string out(raw.size(), '?');
  out.resize(CleanLine(raw, out.data()));
  return out;
}

TEST(SorterLineClean, CleansLinesBeforeTheyAreSorted) {
  struct Case {
    std::string raw, expected;  // "" expected: the line is dropped
  } cases[] = {
      {"plain", "plain"},
      {"word\tword", "word word"},
      {std::string("nul\0byte", 8), "nul byte"},
      {"end\xff", "end"},                       // 255 becomes a blank, then trails
      {"a\xff" "b", "a b"},
      {"trailing   ", "trailing"},
      {"  leading", "  leading"},
      {" \t \t ", ""},                          // blanks and tabs only
      {"", ""},
      {std::string("\0\xff\t", 3), ""},
      {"\x01\x02", ""},                         // nothing above a blank
      {"\x01x", "\x01x"},                       // control characters stay
      {"x \x01", "x \x01"},
      {"\xe9t\xe9", "\xe9t\xe9"},               // high characters are visible
      {std::string("12345678\t12345678\0", 18), "12345678 12345678"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cleaned(c.raw), c.expected) << c.raw;
}

}  // namespace
}  // namespace sorter
