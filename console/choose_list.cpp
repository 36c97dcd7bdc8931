// The vertical list of captions. The current caption ripples (or stands in a
// white-on-red bar when the ripple is off) until a key moves or ends the
// choice; the list is erased again before it returns.
#include <algorithm>

#include "console/choose.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "platform/multitasker.h"

namespace console {

namespace {

// Above this length the highlight bar is not padded.
constexpr int kPaddedCaptionLimit = 72;

struct List {
  const std::vector<std::string>& captions;
  int lastIndex;
  int width;
  int x0;
  int y0;
};

// Blanks from the cursor up to column width + 1 (never past the screen edge,
// so the padding cannot wrap onto the next row).
void PadToColumn(int lastColumn) {
  int blanks = std::min(lastColumn, kColumns) - WhereX() + 1;
  if (blanks > 0) Write(std::string(blanks, ' '));
}

uint8_t RippleUntilKey(const List& list, const std::string& caption, int row, int speed) {
  uint8_t key = 0;
  RippleSweep(caption, list.x0, row, speed, [&key] {
    if (!KeyPressed()) return false;
    key = UpCase(ReadKey());
    // Only the keys the list acts on stop the ripple; others are dropped.
    return key == kExtendedKey || key == kEnter || key == kEscape;
  });
  return key;
}

constexpr int kIdlePollMs = 25;

uint8_t HighlightUntilKey(const List& list, const std::string& caption, int row) {
  GotoXY(1, row);
  TextColor(kWhite);
  TextBackground(kRed);
  Write(caption);
  int length = static_cast<int>(caption.size());
  if (length < kPaddedCaptionLimit && length <= list.width) PadToColumn(list.width + 1);
  TextBackground(kBlack);
  // Each poll blocks on the terminal for a while instead of spinning; the
  // wait still ends the moment a key arrives.
  while (!WaitForKey(kIdlePollMs)) platform::ReleaseTimeSlice();
  return UpCase(ReadKey());
}

void DrawPlain(const List& list, const std::string& caption, int row) {
  GotoXY(list.x0, row);
  TextColor(kCyan);
  Write(caption);
  if (static_cast<int>(caption.size()) <= list.width) PadToColumn(list.width + 1);
}

void MovePosition(const List& list, uint8_t code, uint8_t& position) {
  switch (code) {
    case kUp: case kLeft:
      position = position == 0 ? list.lastIndex : position - 1;
      break;
    case kDown: case kRight:
      position = position == list.lastIndex ? 0 : position + 1;
      break;
    case kHome: position = 0; break;
    case kEnd: position = list.lastIndex; break;
    default: break;
  }
}

void EraseList(const List& list) {
  GotoXY(list.x0, list.y0);
  for (int i = 0; i <= list.lastIndex; ++i) {
    ClrEol();
    WriteLn();
  }
  GotoXY(list.x0, list.y0);
}

}  // namespace

std::optional<int> ChooseFromList(int lastIndex, int width,
                                  const std::vector<std::string>& captions, uint8_t& position,
                                  int rippleSpeed) {
  // A last index beyond the captions would read past them.
  lastIndex = std::min(lastIndex, static_cast<int>(captions.size()) - 1);
  if (lastIndex < 0) {
    position = kListEscape;
    return std::nullopt;
  }
  HideCursor();
  if (position > lastIndex) position = 0;
  List list{captions, lastIndex, width, WhereX(), WhereY()};
  TextColor(kCyan);
  for (int i = 0; i <= lastIndex; ++i) WriteLn(captions[i]);
  uint8_t key;
  do {
    const std::string& caption = captions[position];
    int row = list.y0 + position;
    key = rippleSpeed != 0 ? RippleUntilKey(list, caption, row, rippleSpeed)
                           : HighlightUntilKey(list, caption, row);
    DrawPlain(list, caption, row);
    if (key == kExtendedKey) MovePosition(list, ReadKey(), position);
    if (key == kEscape) position = kListEscape;
  } while (key != kEnter && key != kEscape);
  EraseList(list);
  ShowCursor();
  if (key == kEscape) return std::nullopt;
  return position;
}

}  // namespace console
