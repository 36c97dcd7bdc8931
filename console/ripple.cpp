// The ripple: a five-letter window of light red, yellow and white running
// back and forth over a red text. RippleStep draws one frame; RippleSweep is
// the loop around it that the menus, the browser and the steal screen share.
#include <array>

#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "platform/multitasker.h"

namespace console {

namespace {

constexpr std::array<int, 5> kWindowColours = {kLightRed, kYellow, kWhite, kYellow, kLightRed};
constexpr int kWindowLength = static_cast<int>(kWindowColours.size());

// Writes text characters from..to (counted from 1, clipped to the text) in
// the colour, each at its own column.
void WriteSpan(const std::string& text, int column, int row, int from, int to, int colour) {
  int length = static_cast<int>(text.size());
  if (from < 1) from = 1;
  if (to > length) to = length;
  if (from > to) return;
  GotoXY(column + from - 1, row);
  TextColor(colour);
  Write(std::string_view(text).substr(from - 1, to - from + 1));
}

}  // namespace

void RippleStep(int column, int row, int start, int head, int tail, const std::string& text) {
  WriteSpan(text, column, row, start, head - 1, kRed);
  for (int i = 0; i < kWindowLength; ++i) {
    WriteSpan(text, column, row, head + i, head + i, kWindowColours[i]);
  }
  WriteSpan(text, column, row, head + kWindowLength, head + kWindowLength + tail - 1, kRed);
}

void RippleSweep(const std::string& text, int column, int row, int speed,
                 const std::function<bool()>& done) {
  const int length = static_cast<int>(text.size());
  int head = 1;
  int tail = length;
  auto frame = [&] {
    platform::ReleaseTimeSliceUnderMultitasker();
    RippleStep(column, row, 1, head, tail, text);
    WaitForKey(speed);
    return done();
  };
  for (;;) {
    head = 1;
    tail = length;
    // A text of five letters or fewer has no room to move the window: the
    // forward pass ends after its first frame instead of running the tail
    // counter round through 255.
    do {
      ++head;
      --tail;
      if (frame()) return;
    } while (tail > kWindowLength);
    do {
      --head;
      ++tail;
      if (frame()) return;
    } while (tail < length);
  }
}

}  // namespace console
