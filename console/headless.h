// The headless backend: keys come from a script, the cell buffer is read back.
// Delays advance a virtual clock, so animations and waits cost no real time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/screen.h"

namespace console::headless {

// Starts the console on the headless backend with a cleared screen, light
// grey on black, and an empty key script. Safe to call again between tests.
void Start();

// Appends DOS key codes to the script; they are available at once.
void Feed(std::string_view keys);
// Appends keys that become available only when the virtual clock reaches
// NowMs() + afterMs.
void FeedAfter(int afterMs, std::string_view keys);
// Extended keys as their two DOS codes (scan codes in console/keys.h).
std::string Key(uint8_t scanCode);

// Calls observer each time the program waits for a key (ReadKey or a timed
// wait) while the script holds no more keys, before the clock runs on: the
// moment a widget shows the screen it waits on. The observer may feed keys.
// Start() removes it.
void OnKeyWait(std::function<void()> observer);

// Keys of the script not read yet.
size_t PendingKeys();

// Row text as code page 437 bytes (80 characters), or trimmed of trailing
// blanks.
std::string Row(int row);
std::string RowTrimmed(int row);
// Row text as UTF-8, for readable test failures.
std::string RowUtf8(int row);
uint8_t CharAt(int column, int row);
uint8_t AttrAt(int column, int row);
int ForegroundAt(int column, int row);
int BackgroundAt(int column, int row);
// The whole screen as 25 lines of UTF-8 text, trailing blanks trimmed.
std::string Dump();

}  // namespace console::headless
