// The import and export file names, and the name rules shared with the
// tagline-file slots.
#include <string>

#include "config/config_items.h"
#include "config/configuration.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "console/text.h"

namespace config {

namespace {

struct NameItem {
  std::string ConfigRecord::*field;
  size_t editLength;
  size_t fieldLength;
  const char* prompt;
};

// Asks until the name passes; an emptied name gets the old one back.
// Whether the file exists does not matter here.
void EditNameItem(const NameItem& item) {
  std::string& name = Config().*item.field;
  const std::string kept = name;
  bool accepted;
  do {
    accepted = true;
    console::TextColor(console::Role::Label);
    console::WriteLn();
    console::Write(item.prompt);
    EditFileName(name, item.editLength);
    name = console::UpCaseText(name);
    if (name.empty()) name = kept;
    console::EnsureDot(name, item.fieldLength);
    if (!IsAcceptableFileName(name)) {
      WriteInvalidFileName(name);
      accepted = false;
    }
  } while (!accepted);
}

}  // namespace

void WriteLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) console::WriteLn(line);
}

void WriteParagraph(std::initializer_list<const char*> lines) {
  WriteLines(lines);
  console::WriteLn();
}

bool IsAcceptableFileName(std::string& name) {
  bool valid = console::IsValidFileName(name);
  // A wildcard names no single file: creating or writing one would make a
  // file literally called "*.TLN".
  return valid && name.find_first_of("*?") == std::string::npos;
}

void WriteInvalidFileName(const std::string& name) {
  console::TextColor(console::Role::Refusal);
  console::WriteLn();
  console::Write(name);
  console::WriteLn(" is an invalid file name!");
}

void EditFileName(std::string& name, size_t maxLength) {
  console::TextColor(console::Role::Value);
  const std::string original = name;
  console::EditOptions options;
  options.maxLength = maxLength;
  options.upperCase = true;
  // The editor cuts a longer stored name to its field; Esc must not.
  if (console::EditLine(name, options)) name = original;
}

void EditImportFileName() {
  WriteLines({"This is the file Lorvane steals taglines from.  This is the file you",
              "export the messages with taglines you want to steal.  You may include",
              "a drive and/or path before the filename."});
  EditNameItem({&ConfigRecord::ImportFileName, 50, kImportFileNameMax,
                "Import Taglines Filename: "});
}

void EditExportFileName() {
  WriteLines({"This is the file that Lorvane writes out the random tagline to.  Then Front",
              "Door's Message Editor imports it into the message.  If you change this from",
              "the default you need to change the macro you have defined in the Front Door",
              "setup that runs Lorvane.  You may include a drive and/or path before the",
              "filename."});
  EditNameItem({&ConfigRecord::ExportFileName, 54, kExportFileNameMax,
                "Export Tagline Filename: "});
}

}  // namespace config
