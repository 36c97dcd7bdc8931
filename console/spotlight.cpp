// The spotlight: one bright letter runs back and forth over a text until a
// key is waiting. Each step waits 1 + 2 + ... + n ms (n = speed div 2) as n
// separate waits, so a key ends the animation within a millisecond or so.
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "console/text.h"

namespace console {

namespace {

// How long an empty text waits between looks at the keyboard.
constexpr int kIdlePollMs = 50;

// The text with its initial in light cyan and letter `lit` (from 1) in white,
// both upper-cased; the rest cyan as it is.
void DrawSpotlightFrame(const std::string& text, size_t lit, int column, int row) {
  GotoXY(column, row);
  for (size_t i = 1; i <= text.size(); ++i) {
    char c = text[i - 1];
    if (i == 1) {
      TextColor(kLightCyan);
      c = UpCase(c);
    } else if (i == lit) {
      TextColor(kWhite);
      c = UpCase(c);
    } else {
      TextColor(kCyan);
    }
    Write(c);
  }
}

// Returns true when a key ended the wait.
bool StepWait(int speed) {
  int n = speed / 2;
  for (int ms = 1; ms <= n; ++ms) {
    if (WaitForKey(ms)) return true;
  }
  return KeyPressed();
}

// One spotlight step; true when a key is waiting afterwards.
bool Step(const std::string& text, size_t lit, int speed, int column, int row) {
  DrawSpotlightFrame(text, lit, column, row);
  return StepWait(speed);
}

}  // namespace

void SpotlightText(const std::string& text, int speed, int column, int row) {
  if (text.empty()) {
    // Nothing to animate; without this the passes would spin without waiting.
    while (!WaitForKey(kIdlePollMs)) {}
    return;
  }
  const size_t length = text.size();
  for (;;) {
    for (size_t lit = 1; lit <= length; ++lit) {
      if (Step(text, lit, speed, column, row)) return;
    }
    for (size_t lit = length; lit >= 1; --lit) {
      if (Step(text, lit, speed, column, row)) return;
    }
  }
}

}  // namespace console
