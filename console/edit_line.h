// The single-line editor: every typed input of the program.
#pragma once

#include <string>

namespace console {

struct EditOptions {
  size_t maxLength = 72;  // 1 to 255; the field is that many columns wide
  bool upperCase = false;
  bool digitsOnly = false;
};

// Edits text in place at the cursor. Returns true when the edit ended with
// Esc (text is then as on entry, cut to maxLength), false after Enter. The
// cursor shapes are a monochrome display's when the monochrome switch is on
// (console/colours.h).
bool EditLine(std::string& text, const EditOptions& options);

}  // namespace console
