// The first field of search and export: the search text, typed in capitals.
#pragma once

#include <string>

#include "console/screen.h"

namespace manager {

inline constexpr int kKeywordBoxRow = 6;
inline constexpr int kKeywordBoxHeight = 9;

// Saves the screen in first, asks for State().SearchText with prompt in a box
// at row 6, and saves the screen with the dialog in second. False after
// Escape or with an empty search text.
bool AskSearchText(const std::string& prompt, console::ScreenBuffer& first,
                   console::ScreenBuffer& second);

// "Searching: " or "Exporting: " at column 2 of row, in light green (light
// grey in monochrome); the cursor stays behind it for the progress bar.
void WriteProgressLabel(const std::string& label, int row);

}  // namespace manager
