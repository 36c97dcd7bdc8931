// Pieces shared by the manager's dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"

namespace manager {

// A frame box 76 wide at column 1 of row.
void OpenDialogBox(int row, int height);

// "<prompt>:   Press ESC to abort." at the cursor, the colon and ESC as
// values, the rest as the prompt.
void WritePromptLine(const std::string& prompt);

// Over the screen saved in screen: a box of 5 rows at row 8 with text in
// blinking white at column 2 of row 10, for 2 seconds; then screen comes
// back and the window is refilled.
void ShowTimedNotice(const std::string& text, const console::ScreenBuffer& screen);

// The key-wait spinner at (column, row) until a key is pressed; the key is
// read and thrown away, both codes of an extended key.
void WaitForKeyAt(int column, int row);

// Reads a key and upper-cases it; the scan code of an extended key goes to
// scanCode (0 otherwise).
uint8_t ReadUpperKey(uint8_t& scanCode);

inline constexpr int kDialogWidth = 76;

}  // namespace manager
