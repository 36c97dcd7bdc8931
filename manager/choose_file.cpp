// T: another tagline database, chosen from the files that match a typed
// file pattern. The proposal is the current folder as a host path; the
// folder part of whatever is typed is found without regard to letter case,
// so the capitals the field types still name the folder.
#include "manager/choose_file.h"

#include <filesystem>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "console/screen.h"
#include "console/text.h"
#include "database/database.h"
#include "manager/database_file.h"
#include "manager/dialog.h"
#include "manager/pick_file.h"
#include "manager/window.h"
#include "platform/dos_name.h"
#include "platform/error_report.h"

namespace manager {

namespace {

constexpr int kBoxRow = 8;
constexpr size_t kFieldWidth = 55;

// False after Escape or with an empty pattern.
bool AskFilePattern(std::string& filePattern) {
  OpenDialogBox(kBoxRow, 5);
  console::GotoXY(2, kBoxRow + 2);
  console::TextColor(console::Role::Prompt);
  console::Write("Enter a filespec: ");
  filePattern = platform::CurrentFolder() + "*.TLN";
  console::EditOptions options;
  options.maxLength = kFieldWidth;
  options.upperCase = true;
  return !console::EditLine(filePattern, options) && !filePattern.empty();
}

std::string FolderPart(const std::string& filePattern) {
  size_t cut = filePattern.find_last_of("\\/:");
  return cut == std::string::npos ? std::string() : filePattern.substr(0, cut + 1);
}

bool IsDeviceName(const std::string& name) {
  std::string upper = console::UpCaseText(name);
  return upper == "NUL" || upper == "CON";
}

// The name the database is opened by. A file that happens to be called like
// a device is named through its folder, so that the device is not opened in
// its place; a name too long to hold is named from the current folder, or
// not at all (empty).
std::string DatabaseNameFor(const std::string& folder, const std::string& name) {
  if (folder.empty()) return IsDeviceName(name) ? "./" + name : name;
  std::string full = folder + name;
  if (full.size() <= database::kMaxDatabaseNameLength) return full;
  std::filesystem::path host(platform::HostPath(folder) + name);
  std::string relative = host.lexically_relative(platform::CurrentFolder()).string();
  if (!relative.empty() && relative.size() <= database::kMaxDatabaseNameLength) return relative;
  return {};
}

void OpenChosenDatabase(const std::string& name) {
  CloseDatabase();
  database::SetDatabaseFileName(name);
  ReopenAndRedraw();
}

}  // namespace

void ChooseTaglineFile() {
  console::ScreenBuffer screen;
  console::SaveScreen(screen);
  std::string filePattern;
  if (!AskFilePattern(filePattern)) {
    console::RestoreScreen(screen);
    FillWindow();
    return;
  }
  std::string chosen = PickFile(filePattern, 0);
  console::HideCursor();
  if (chosen.empty()) {
    ShowTimedNotice("Filespec not found!", screen);
    return;
  }
  std::string name = DatabaseNameFor(FolderPart(filePattern), chosen);
  if (name.empty()) {
    ShowTimedNotice("Filename too long!", screen);
    return;
  }
  OpenChosenDatabase(name);
}

}  // namespace manager
