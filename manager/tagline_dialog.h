// The dialog in which add and edit take a tagline's text.
#pragma once

#include <cstdint>
#include <string>

namespace manager {

// The tagline dialog of add and edit: a box of 6 rows at row 7.
inline constexpr int kTaglineBoxRow = 7;
inline constexpr int kTaglineBoxHeight = 6;
// "Enter tagline number <n>:   Press ESC to abort." at column 2 of row 9.
void WriteTaglineNumberPrompt(int64_t taglineNumber);
// The line editor on text at column 2 of row 10 (72 characters, case kept);
// true when it ended with Enter.
bool EditTaglineText(std::string& text);

}  // namespace manager
