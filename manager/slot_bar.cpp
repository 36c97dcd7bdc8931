// The tagline-file slot bar on the main frame's bottom border: the numbers
// 1 to 25 with the slot in use on blue.
#include "manager/slot_bar.h"

#include <string>

#include "console/console.h"
#include "console/screen.h"

namespace manager {

namespace {

constexpr int kBarColumn = 5;
constexpr int kBarRow = 18;
constexpr int kSlots = 25;

// The column of the blank in front of slot s's number.
int HighlightColumn(int slot) { return slot <= 8 ? 2 * slot + 6 : 3 * slot - 3; }

}  // namespace

void ShowSlotBar(int slot) {
  console::GotoXY(kBarColumn, kBarRow);
  console::TextColor(console::kRed);
  console::Write(static_cast<char>(180));
  console::Write(' ');
  console::TextColor(console::kYellow);
  for (int n = 1; n <= kSlots; ++n) console::Write(std::to_string(n) + " ");
  console::TextColor(console::kRed);
  console::Write(static_cast<char>(195));
  if (slot >= 0 && slot < kSlots) {
    console::GotoXY(HighlightColumn(slot), kBarRow);
    console::TextColor(console::kYellow);
    console::TextBackground(console::kBlue);
    console::Write(" " + std::to_string(slot + 1) + " ");
  }
  console::TextBackground(console::kBlack);
}

}  // namespace manager
