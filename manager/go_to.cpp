// G and the digits: a tagline number typed into a small box. Anything that
// is not a number from 1 to the record count is ignored without a word.
#include "manager/go_to.h"

#include <cstdint>
#include <limits>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "console/screen.h"
#include "database/database.h"
#include "database/database_use.h"
#include "manager/dialog.h"
#include "manager/window.h"

namespace manager {

namespace {

constexpr int kBoxRow = 8;
constexpr int kBoxHeight = 5;
constexpr size_t kMaxDigits = 10;

// The typed digits as a signed 32-bit number; false when empty or too large.
bool ParseNumber(const std::string& digits, int64_t& number) {
  if (digits.empty()) return false;
  number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
    if (number > std::numeric_limits<int32_t>::max()) return false;
  }
  return true;
}

}  // namespace

void GoToTagline(char key) {
  console::ScreenBuffer screen;
  console::SaveScreen(screen);
  OpenDialogBox(kBoxRow, kBoxHeight);
  console::GotoXY(2, kBoxRow + 2);
  console::TextColor(console::Role::Prompt);
  console::Write("Go to tagline #: ");
  std::string digits;
  if (key >= '0' && key <= '9') digits = std::string(1, key);
  console::EditOptions options;
  options.maxLength = kMaxDigits;
  options.digitsOnly = true;
  bool escaped = console::EditLine(digits, options);
  console::RestoreScreen(screen);
  int64_t number = 0;
  if (escaped || !ParseNumber(digits, number)) return;
  database::DatabaseUse use(database::Use::Read);
  if (number < 1 || number > database::State().RecordCount) return;
  ShowRecordAt(number);
  FillWindow();
}

}  // namespace manager
