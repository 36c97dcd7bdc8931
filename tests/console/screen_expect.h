// Compact expectations on the headless screen, so that a screen test states
// the rows and colours it expects in a few lines:
//
//   EXPECT_TRUE(RowIs(3, "Yes \xB3 No"));
//   EXPECT_TRUE(TextAt(10, 3, "Yes"));
//   EXPECT_TRUE(ColoursAt(1, 3, "B33EEEB3"));  // one hex digit per cell, '.' any
//   EXPECT_EQ(Colours(1, 3, 4), "B33E");
//   EXPECT_EQ(ForegroundRuns(14, 6, 53), "4x7 Cx8 Ex8 Fx7 Ex8 Cx8 4x7");
//
// Texts are code page 437 bytes; failures show rows as UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/headless.h"

namespace screen_expect {

namespace detail {

inline char HexDigit(int value) { return "0123456789ABCDEF"[value & 0x0F]; }

inline std::string Span(int column, int row, size_t length) {
  return console::headless::Row(row).substr(column - 1, length);
}

inline std::string Pattern(int column, int row, size_t length, int (*colourAt)(int, int)) {
  std::string pattern;
  for (size_t i = 0; i < length && column + static_cast<int>(i) <= 80; ++i) {
    pattern += HexDigit(colourAt(column + static_cast<int>(i), row));
  }
  return pattern;
}

inline ::testing::AssertionResult Compare(const std::string& expected, const std::string& actual,
                                          bool asText, int column, int row) {
  if (expected == actual) return ::testing::AssertionSuccess();
  auto show = [asText](const std::string& s) { return asText ? console::Cp437ToUtf8(s) : s; };
  return ::testing::AssertionFailure()
         << "at column " << column << ", row " << row << "\n  expected: \"" << show(expected)
         << "\"\n    actual: \"" << show(actual) << "\"\n  row:      \""
         << console::headless::RowUtf8(row) << "\"";
}

}  // namespace detail

// The row, trimmed of trailing blanks, is exactly text.
inline ::testing::AssertionResult RowIs(int row, std::string_view text) {
  return detail::Compare(std::string(text), console::headless::RowTrimmed(row), true, 1, row);
}

// The row holds text starting at column.
inline ::testing::AssertionResult TextAt(int column, int row, std::string_view text) {
  return detail::Compare(std::string(text), detail::Span(column, row, text.size()), true, column,
                         row);
}

// Foreground colours from column on, one hex digit per cell; '.' accepts any.
inline ::testing::AssertionResult ColoursAt(int column, int row, std::string_view pattern) {
  std::string actual = detail::Pattern(column, row, pattern.size(), console::headless::ForegroundAt);
  for (size_t i = 0; i < pattern.size() && i < actual.size(); ++i) {
    if (pattern[i] == '.') actual[i] = '.';
  }
  return detail::Compare(std::string(pattern), actual, false, column, row);
}

// Background colours the same way.
inline ::testing::AssertionResult BackgroundsAt(int column, int row, std::string_view pattern) {
  std::string actual = detail::Pattern(column, row, pattern.size(), console::headless::BackgroundAt);
  for (size_t i = 0; i < pattern.size() && i < actual.size(); ++i) {
    if (pattern[i] == '.') actual[i] = '.';
  }
  return detail::Compare(std::string(pattern), actual, false, column, row);
}

// The foreground colours of length cells, one hex digit per cell.
inline std::string Colours(int column, int row, int length) {
  return detail::Pattern(column, row, static_cast<size_t>(length), console::headless::ForegroundAt);
}

// The foreground colours of length cells as runs: "4x7 Cx8 ...".
inline std::string ForegroundRuns(int column, int row, int length) {
  std::string runs;
  std::string pattern =
      detail::Pattern(column, row, static_cast<size_t>(length), console::headless::ForegroundAt);
  for (size_t i = 0; i < pattern.size();) {
    size_t j = i;
    while (j < pattern.size() && pattern[j] == pattern[i]) ++j;
    if (!runs.empty()) runs += ' ';
    runs += pattern[i] + std::string("x") + std::to_string(j - i);
    i = j;
  }
  return runs;
}

// Feeds the keys one by one, each only when the program waits for a key and
// none is left; look(i) runs just before key i is fed (and at later waits with
// i past the last key), so it sees the screen the program is waiting on.
inline void FeedWhenWaiting(std::vector<std::string> keys,
                            std::function<void(size_t)> look = nullptr) {
  auto next = std::make_shared<size_t>(0);
  console::headless::OnKeyWait([keys = std::move(keys), look = std::move(look), next] {
    size_t i = (*next)++;
    if (look) look(i);
    if (i < keys.size()) console::headless::Feed(keys[i]);
  });
}

// count copies of the code page 437 character code.
inline std::string Chars(int code, int count) {
  return std::string(static_cast<size_t>(count), static_cast<char>(code));
}

}  // namespace screen_expect
