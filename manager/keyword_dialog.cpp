/*
 * Runs the keyword step that search and export share. The screen is saved before the box is drawn
 * and again after typing, so a caller can go back to either state.
 */
#include "manager/keyword_dialog.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "manager/browser_state.h"
#include "manager/dialog.h"

namespace manager {

bool AskSearchText(const std::string& prompt, console::ScreenBuffer& first,
                   console::ScreenBuffer& second) {
  console::SaveScreen(first);
  OpenDialogBox(kKeywordBoxRow, kKeywordBoxHeight);
  console::ShowCursor();
  console::GotoXY(2, kKeywordBoxRow + 2);
  WritePromptLine(prompt);
  console::GotoXY(2, kKeywordBoxRow + 3);
  console::TextColor(console::Role::Value);
  console::EditOptions options;
  options.maxLength = 72;
  options.upperCase = true;
  // A reference, so the typing goes straight into the shared browser state, where ExportMatches
  // reads the keyword later.
  std::string& text = State().SearchText;
  bool escaped = console::EditLine(text, options);
  console::HideCursor();
  console::SaveScreen(second);
  return !escaped && !text.empty();
}

void WriteProgressLabel(const std::string& label, int row) {
  console::GotoXY(2, row);
  console::TextColor(console::Role::ProgressLabel);
  console::Write(label);
}

}  // namespace manager
