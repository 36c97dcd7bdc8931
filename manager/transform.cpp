// F: the transform screen. The text under the cursor can be turned into
// random, upper or lower case, mirrored, stripped of high characters, put
// back as it was, or edited, and then saved over the record, added as a new
// record, or dropped. Nothing is written before 1 or 2.
#include "manager/transform.h"

#include <string>

#include "console/console.h"
#include "console/edit_line.h"
#include "console/keys.h"
#include "console/screen.h"
#include "database/database.h"
#include "manager/dialog.h"
#include "manager/manager_screen.h"
#include "manager/refusal.h"
#include "manager/transform_text.h"
#include "manager/window.h"

namespace manager {

namespace {

constexpr int kBoxRow = 6;
constexpr int kBoxHeight = 10;
constexpr int kTextRow = 8;
constexpr size_t kTextWidth = 72;
constexpr int kStepMs = 100;

struct Item {
  char hotKey;
  const char* caption;
};

void WriteItems(int row, std::initializer_list<Item> items, int bracket, int hotKey, int caption) {
  console::GotoXY(2, row);
  for (const Item& item : items)
    WriteMenuItem(item.hotKey, bracket, hotKey, caption, item.caption, false);
}

void WriteTransformItem(char hotKey, const char* caption) {
  WriteMenuItem(hotKey, console::kCyan, console::kLightCyan, console::kYellow, caption, false);
}

// The transforms' items row by row; the editor's item follows the last
// transform of the second row.
void WriteTransformItems() {
  using namespace console;
  for (int row : {kFirstTransformRow, kSecondTransformRow}) {
    console::GotoXY(2, row);
    for (const TextTransform& transform : TextTransforms()) {
      if (transform.row == row) WriteTransformItem(transform.hotKey, transform.caption);
    }
  }
  WriteTransformItem('E', "dit Tagline   ");
  WriteItems(
      13,
      {{'1', "Save Tagline   "}, {'2', "Add Tagline as New   "}, {'3', "Quit without Saving   "}},
      kLightRed, kYellow, kWhite);
}

// The blanks behind the text clear what a longer text left on the row.
void WriteWorkText(const std::string& text) {
  console::GotoXY(2, kTextRow);
  console::TextColor(console::kLightCyan);
  console::Write(text);
  if (text.size() < kTextWidth) console::Write(std::string(kTextWidth - text.size(), ' '));
}

// Each new character flashes light red for 100 ms where it lands.
void AnimateResult(const std::string& result) {
  for (size_t i = 0; i < result.size(); ++i) {
    const int column = static_cast<int>(i) + 2;
    console::GotoXY(column, kTextRow);
    console::TextColor(console::kLightRed);
    console::Write(result[i]);
    console::Delay(kStepMs);
    console::GotoXY(column, kTextRow);
    console::TextColor(console::kLightCyan);
    console::Write(result[i]);
  }
}

void EditWorkText(std::string& text) {
  console::GotoXY(2, kTextRow);
  console::EditOptions options;
  options.maxLength = kTextWidth;
  console::EditLine(text, options);
  console::HideCursor();
}

void SaveOverRecord(const std::string& text) { database::ReplaceText(CurrentRecord(), text); }

void AddAsNewRecord(const std::string& text) {
  database::AppendText(text);
  ShowRecordAt(database::State().RecordCount);
}

// Handles one key of the screen; false when the screen is to close.
bool HandleKey(uint8_t key, std::string& work, const std::string& starting) {
  if (const TextTransform* transform = TransformForKey(static_cast<char>(key))) {
    work = transform->apply(work, starting);
    AnimateResult(work);
    return true;
  }
  switch (key) {
    case 'E': EditWorkText(work); return true;
    case '1': SaveOverRecord(work); return false;
    case '2': AddAsNewRecord(work); return false;
    case '3':
    case 'Q':
    case console::kEscape: return false;
    default: return true;
  }
}

}  // namespace

void TransformTagline() {
  if (database::State().RecordCount == 0) return;
  // The screen's own work text, from the text as the window shows it.
  const std::string starting = CursorLineText();
  std::string work = starting;
  console::ScreenBuffer screen;
  console::SaveScreen(screen);
  if (IsRefusedText(work)) {
    ShowEditRefusal();
  } else {
    OpenDialogBox(kBoxRow, kBoxHeight);
    bool open = true;
    while (open) {
      WriteWorkText(work);
      WriteTransformItems();
      uint8_t scanCode = 0;
      uint8_t key = ReadUpperKey(scanCode);
      // An extended key's scan code would read as a letter; such keys mean nothing here.
      if (key != console::kExtendedKey) open = HandleKey(key, work, starting);
    }
  }
  console::RestoreScreen(screen);
  FillWindow();
}

}  // namespace manager
