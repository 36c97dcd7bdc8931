/*
 * Asks for a file name and reports names that a caller turns down. AskFileName asks once only, so
 * the import and export loops call it again after ShowNameProblem until a name passes.
 */
#include "maintenance/file_prompt.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "console/screen.h"
#include "console/text.h"

namespace maintenance {

bool AskFileName(const char* prompt, size_t maxLength, std::string& name) {
  console::TextColor(console::Role::Label);
  console::Write(prompt);
  console::TextColor(console::Role::Value);
  name.clear();
  console::EditOptions options;
  options.maxLength = maxLength;
  options.upperCase = true;
  bool escaped = console::EditLine(name, options);
  // Tested before EnsureDot, so an empty entry never becomes a lone dot.
  if (escaped || name.empty()) return false;
  name = console::UpCaseText(name);
  console::EnsureDot(name);
  return true;
}

void ShowNameProblem(const std::string& name, const char* problem) {
  console::TextColor(console::Role::Refusal);
  console::WriteLn();
  console::Write(name);
  console::Write(problem);
  console::WriteLn();
}

}  // namespace maintenance
