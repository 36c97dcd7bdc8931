// "Press a key..." and the spinner step that every key wait of the program
// animates.
#include <array>

#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/screen.h"
#include "platform/multitasker.h"

namespace console {

namespace {

constexpr std::array<char, 4> kSpinner = {static_cast<char>(179), '/', static_cast<char>(196),
                                          '\\'};
constexpr int kStepWaitMs = 50;

// Steps 1 to 24 climb from blue to white at 12-15 and fall back to light blue, so the wrap to step
// 1 joins smoothly.
int SpinnerColour(int colourStep) {
  if (colourStep <= 2) return kBlue;
  if (colourStep <= 5) return kLightBlue;
  if (colourStep <= 8) return kCyan;
  if (colourStep <= 11) return kLightCyan;
  if (colourStep <= 15) return kWhite;
  if (colourStep <= 18) return kLightCyan;
  if (colourStep <= 21) return kCyan;
  return kLightBlue;
}

}  // namespace

// The caller keeps both counters between calls; each is advanced before use, and a value out of
// range restarts at 1, so 0 is a valid start.
void KeyWaitStep(int column, int row, int& colourStep, int& characterStep) {
  platform::ReleaseTimeSliceUnderMultitasker();
  if (++characterStep < 1 || characterStep > 4) characterStep = 1;
  GotoXY(column, row);
  if (++colourStep > 24 || colourStep < 1) colourStep = 1;
  TextColor(Monochrome() ? kWhite : SpinnerColour(colourStep));
  Write(kSpinner[characterStep - 1]);
  WaitForKey(kStepWaitMs);
}

void PressAKey() {
  HideCursor();
  // The prompt is 14 characters long: begun at column 1, it puts the spinner at 15.
  int column = WhereX() + 14;
  int row = WhereY();
  TextColor(kWhite);
  Write("Press a key...");
  int colourStep = 0;
  int characterStep = 0;
  do {
    KeyWaitStep(column, row, colourStep, characterStep);
  } while (!KeyPressed());
  // An extended key is two codes; left unread, Home's 71 would reach the next ReadKey as 'G'.
  if (ReadKey() == kExtendedKey) ReadKey();
  TextColor(kWhite);
  ShowCursor();
  WriteLn();
}

}  // namespace console
