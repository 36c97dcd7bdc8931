// The dialog in which add and edit take a tagline's text.
#include "manager/tagline_dialog.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "console/screen.h"

namespace manager {

// Draws no box itself, so the dialog box must already be on the screen. The text goes out in
// pieces because a colour holds for what is written after it: the number and ESC take the value
// colour.
void WriteTaglineNumberPrompt(int64_t taglineNumber) {
  console::GotoXY(2, kTaglineBoxRow + 2);
  console::TextColor(console::Role::ShadedPrompt);
  console::Write("Enter tagline number ");
  console::TextColor(console::Role::Value);
  console::WriteNumber(taglineNumber);
  console::TextColor(console::Role::ShadedPrompt);
  console::Write(":");
  console::Write("   Press");
  console::TextColor(console::Role::Value);
  console::Write(" ESC ");
  console::TextColor(console::Role::ShadedPrompt);
  console::Write("to abort.");
}

// The editor works on the caller's own string, and no copy is kept here to put back after Escape.
bool EditTaglineText(std::string& text) {
  console::GotoXY(2, kTaglineBoxRow + 3);
  console::TextColor(console::Role::Value);
  console::EditOptions options;
  options.maxLength = 72;
  bool escaped = console::EditLine(text, options);
  console::HideCursor();
  // EditLine reports Escape, so the result is turned round.
  return !escaped;
}

}  // namespace manager
