// The console's one state object, shared by the core (console.cpp) and the
// headless backend (headless.cpp). Nothing outside console/ includes this.
#pragma once

#include <cstdint>
#include <deque>

#include "console/console.h"
#include "console/screen.h"

namespace console {

struct ScriptedKey {
  int64_t availableAt;  // virtual milliseconds
  uint8_t code;
};

struct ConsoleState {
  bool active = false;
  BackendKind backend = BackendKind::Headless;
  ScreenBuffer screen;
  uint8_t attr = 0x07;
  int cursorColumn = 1;  // absolute
  int cursorRow = 1;
  int windowLeft = 1;
  int windowTop = 1;
  int windowRight = kColumns;
  int windowBottom = kRows;
  bool cursorVisible = true;
  bool insertShape = false;
  bool directVideo = true;
  bool monochrome = false;  // the colours of a monochrome display (console/colours.h)
  std::deque<uint8_t> keys;
  bool inputEnded = false;
  int readsAfterEnd = 0;
  uint64_t linesScrolled = 0;
  int64_t lastFlushMs = 0;
  int64_t lastPollMs = -1;
  unsigned writesSinceClockCheck = 0;
  unsigned keyChecksSinceClock = 0;
  // headless backend
  std::deque<ScriptedKey> script;
  int64_t virtualNowMs = 0;
  int64_t lastScriptReadMs = 0;
};

ConsoleState& State();

namespace headless {
// Moves the scripted keys that are due into the key queue; with a timeout
// (-1: for ever) the virtual clock runs on to the next key or the timeout.
void Pump(int timeoutMs);
}  // namespace headless

}  // namespace console
