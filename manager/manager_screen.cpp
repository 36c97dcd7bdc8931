// The manager's static screen: the title row, the main frame and the three
// rows of the command menu; and the database's path on the frame.
#include "manager/manager_screen.h"

#include <string>

#include "config/product.h"
#include "console/console.h"
#include "console/screen.h"
#include "database/database.h"
#include "manager/frame_box.h"
#include "platform/dos_name.h"

namespace manager {

namespace {

constexpr int kFrameWidth = 76;
constexpr int kFrameHeight = 17;
constexpr int kNameColumn = 5;
// Room between the frame's dotted ends for the path and its brackets.
constexpr size_t kNameRoom = 66;

struct MenuItem {
  char hotKey;
  const char* caption;
};

void WriteItem(const MenuItem& item) {
  WriteMenuItem(item.hotKey, console::kCyan, console::kLightCyan, console::kYellow, item.caption,
                false);
}

void WriteMenuRow(int row, std::initializer_list<MenuItem> items) {
  console::GotoXY(2, row);
  for (const MenuItem& item : items) WriteItem(item);
}

void WriteCommandMenu() {
  WriteMenuRow(19, {{'E', "dit tagline   "},
                    {'D', "elete tagline  "},
                    {'U', "ndelete tagline  "},
                    {'S', "earch for tagline"}});
  WriteMenuRow(20, {{'R', "andom tagline "},
                    {'A', "dd tagline     "},
                    {'M', "aintenance menu  "},
                    {'C', "onfiguration menu"}});
  WriteMenuRow(21, {{'G', "o to tagline #"}, {'T', "agline file"}});
  console::Write("    e");
  WriteItem({'X', "port taglines   "});
  WriteItem({'F', "unny taglines"});
}

// The host path of the open database, made absolute.
std::string DatabasePath() {
  const database::DatabaseState& db = database::State();
  std::string path = db.DatabaseFile.HostName();
  if (path.empty()) path = platform::HostPath(db.DatabaseFileName);
  if (path.empty() || path.front() != '/') path = platform::CurrentFolder() + path;
  return path;
}

// A path too long for the frame keeps its end, where the file name is.
std::string FittedPath(const std::string& path) {
  if (path.size() <= kNameRoom) return path;
  return "..." + path.substr(path.size() - (kNameRoom - 3));
}

}  // namespace

void WriteMenuItem(char hotKey, int bracketColour, int hotKeyColour, int captionColour,
                   const std::string& caption, bool lineBreak) {
  console::TextColor(bracketColour);
  console::Write('(');
  console::TextColor(hotKeyColour);
  console::Write(hotKey);
  console::TextColor(bracketColour);
  console::Write(')');
  console::TextColor(captionColour);
  console::Write(caption);
  if (lineBreak) console::WriteLn();
}

void DrawManagerScreen() {
  console::GotoXY(1, 1);
  console::TextColor(console::kYellow);
  console::Write(config::ProductTitleText());
  console::Write(' ');
  console::TextColor(console::kLightCyan);
  console::Write(config::VersionText());
  console::GotoXY(1, 2);
  DrawFrameBox(kFrameWidth, kFrameHeight);
  WriteCommandMenu();
}

void ShowDatabaseName() {
  console::GotoXY(kNameColumn, 2);
  console::TextColor(console::kRed);
  console::Write(static_cast<char>(180));
  console::Write(' ');
  console::TextColor(console::kYellow);
  console::Write(FittedPath(DatabasePath()));
  console::TextColor(console::kRed);
  console::Write(' ');
  console::Write(static_cast<char>(195));
}

}  // namespace manager
