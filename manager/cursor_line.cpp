/*
 * Highlights the tagline under the cursor while the browser waits for a key, and repaints it plain
 * afterwards. A ripple speed of 0, or an empty database, selects the static wait, which returns
 * whatever key comes; any other speed runs a sweep whose stop test answers only to command keys.
 * That test leaves StopFlag set, so the browser's loop clears it before the next wait.
 */
#include "manager/cursor_line.h"

#include <cstring>
#include <string>

#include "config/configuration.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "database/database.h"
#include "manager/browser_state.h"
#include "manager/window.h"
#include "platform/multitasker.h"

namespace manager {

namespace {

constexpr int kLineColumn = 3;
constexpr size_t kBarLength = 73;
constexpr size_t kMaxTextLength = 72;
// The static wait blocks on the terminal this long between time-slice releases.
constexpr int kStaticWaitStepMs = 50;

int LineRow() { return State().CursorRow + 2; }

bool HasCursorLine() { return database::State().RecordCount > 0; }

// The text, and in the static mode the blanks that carry the bar to column 75.
void WriteLine(const std::string& text, bool padded) {
  console::GotoXY(kLineColumn, LineRow());
  console::Write(text);
  // A text of 10 characters gets 63 blanks, filling columns 3 to 75.
  if (padded && text.size() < kMaxTextLength)
    console::Write(std::string(kBarLength - text.size(), ' '));
}

uint8_t WaitStatic() {
  if (HasCursorLine()) {
    console::TextColor(console::kWhite);
    console::TextBackground(console::kRed);
    WriteLine(CursorLineText(), true);
    console::TextBackground(console::kBlack);
  }
  do {
    platform::ReleaseTimeSlice();
  } while (!console::WaitForKey(kStaticWaitStepMs));
  return console::UpCase(console::ReadKey());
}

uint8_t WaitRippling(int speed) {
  BrowserState& b = State();
  uint8_t key = 0;
  // A key that is no command is read and dropped here. Once StopFlag is set no more keys are read,
  // so the scan code behind an extended key is left for Dispatch.
  auto stopped = [&b, &key] {
    if (console::KeyPressed() && !b.StopFlag) {
      key = console::UpCase(console::ReadKey());
      if (IsCommandKey(key)) b.StopFlag = true;
    }
    return b.StopFlag;
  };
  console::RippleSweep(CursorLineText(), kLineColumn, LineRow(), speed, stopped);
  return key;
}

}  // namespace

bool IsCommandKey(uint8_t key) {
  if (key == console::kExtendedKey || key == console::kEnter || key == console::kEscape) return true;
  if (key >= '1' && key <= '9') return true;
  return std::strchr("ACDEFGMQRSTUX", key) != nullptr;
}

uint8_t ShowCursorLineAndReadKey() {
  const int speed = config::Config().RippleSpeed;
  if (speed == 0 || !HasCursorLine()) return WaitStatic();
  return WaitRippling(speed);
}

void RestoreCursorLine() {
  if (!HasCursorLine()) return;
  console::TextColor(console::kCyan);
  // Only the static bar coloured the blanks after the text, so only then are they written again.
  WriteLine(CursorLineText(), config::Config().RippleSpeed == 0);
}

}  // namespace manager
