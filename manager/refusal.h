// Edit and the transform screen refuse the texts shown for damaged and
// deleted records.
#pragma once

#include <string>

namespace manager {

// True for a text that begins with "------>", the start of every state
// marker (a live tagline that happens to begin so is refused too).
bool IsRefusedText(const std::string& text);

// The refusal notice in a box at row 7; waits for a key.
void ShowEditRefusal();

}  // namespace manager
