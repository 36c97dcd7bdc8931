// The dialog in which add and edit take a tagline's text.
#include "manager/tagline_dialog.h"

#include <string>

#include "config/configuration.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "console/screen.h"

namespace manager {

void WriteTaglineNumberPrompt(int64_t taglineNumber) {
  const int textColour = config::Config().Monochrome ? console::kLightGrey : console::kYellow;
  console::GotoXY(2, kTaglineBoxRow + 2);
  console::TextColor(textColour);
  console::Write("Enter tagline number ");
  console::TextColor(console::kLightCyan);
  console::WriteNumber(taglineNumber);
  console::TextColor(textColour);
  console::Write(":");
  console::Write("   Press");
  console::TextColor(console::kLightCyan);
  console::Write(" ESC ");
  console::TextColor(textColour);
  console::Write("to abort.");
}

bool EditTaglineText(std::string& text) {
  console::GotoXY(2, kTaglineBoxRow + 3);
  console::TextColor(console::kLightCyan);
  console::EditOptions options;
  options.maxLength = 72;
  options.monochrome = config::Config().Monochrome;
  bool escaped = console::EditLine(text, options);
  console::HideCursor();
  return !escaped;
}

}  // namespace manager
