// "Tagline n of m" at the right of the title row.
#include "manager/counter.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"

namespace manager {

namespace {

// Clearing from here to the line end keeps a shorter counter from leaving characters of a longer
// one behind.
constexpr int kCounterClearColumn = 44;

}  // namespace

void ShowTaglineCounter(int rightEdge, int row, int64_t current, int64_t count) {
  const std::string number = std::to_string(current + 1);
  const std::string total = std::to_string(count);
  // The 8 and the 4 are the lengths of "Tagline " and " of ". With current 0 and count 5 the text
  // is 14 long, so a rightEdge of 77 puts it in columns 63 to 76.
  const int length = static_cast<int>(8 + number.size() + 4 + total.size());
  console::GotoXY(kCounterClearColumn, row);
  console::ClrEol();
  console::GotoXY(rightEdge - length, row);
  console::TextColor(console::Role::Explanation);
  console::Write("Tagline ");
  console::TextColor(console::Role::Value);
  console::Write(number);
  console::TextColor(console::Role::Explanation);
  console::Write(" of ");
  console::TextColor(console::Role::Value);
  console::Write(total);
}

}  // namespace manager
