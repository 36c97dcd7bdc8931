// The file list: up to 120 names matching a file pattern, six to a row in
// a frame at the top of the screen, one of them highlighted. Names longer
// than 8.3 are shown clipped in their columns and returned whole.
#include "manager/pick_file.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/writers.h"
#include "manager/dialog.h"
#include "manager/frame_box.h"
#include "platform/file_ops.h"

namespace manager {

namespace {

constexpr size_t kMaxPatternLength = 60;
constexpr size_t kMaxNames = 120;
constexpr int kPerRow = 6;
constexpr int kColumnStep = 13;
constexpr int kHighlightWidth = 12;
constexpr int kListWidth = 79;

struct FileList {
  std::vector<std::string> names;
  int count() const { return static_cast<int>(names.size()); }
};

// Name i (from 1) in its cell, padded with blanks to width columns.
void WriteName(const FileList& list, int i, int width, int colour) {
  const int slot = (i - 1) % kPerRow;
  console::GotoXY(2 + kColumnStep * slot, 2 + (i - 1) / kPerRow);
  const std::string& name = list.names[i - 1];
  console::WriteClipped(name, kColumnStep, colour, colour, false);
  int shown = name.size() < static_cast<size_t>(kColumnStep) ? static_cast<int>(name.size())
                                                             : kColumnStep - 1;
  if (shown < width) console::Write(std::string(width - shown, ' '));
}

// The last name of a row keeps its padding off the frame's right side.
int PlainWidth(int i) { return (i - 1) % kPerRow == kPerRow - 1 ? kHighlightWidth : kColumnStep; }

void Highlight(const FileList& list, int previous, int selection) {
  WriteName(list, previous, PlainWidth(previous), console::kCyan);
  console::TextBackground(console::kRed);
  WriteName(list, selection, kHighlightWidth, console::kWhite);
  console::TextBackground(console::kBlack);
}

void DrawList(const FileList& list) {
  const int height = list.count() / kPerRow + 3;
  console::Window(1, 1, console::kColumns, height + 1);
  console::TextBackground(console::kBlack);
  console::ClrScr();
  DrawFrameBox(kListWidth, height);
  for (int i = 1; i <= list.count(); ++i) WriteName(list, i, 0, console::kCyan);
}

int MovedSelection(int selection, uint8_t scanCode, int count) {
  switch (scanCode) {
    case console::kHome: return 1;
    case console::kEnd: return count;
    case console::kUp: return selection >= kPerRow + 1 ? selection - kPerRow : selection;
    case console::kDown: return selection + kPerRow <= count ? selection + kPerRow : selection;
    case console::kLeft: return selection >= 2 ? selection - 1 : selection;
    case console::kRight: return selection + 1 <= count ? selection + 1 : selection;
    default: return selection;
  }
}

// The index chosen with Enter, or 0 after Escape.
int ChooseFromFileList(const FileList& list) {
  int selection = 1;
  Highlight(list, selection, selection);
  for (;;) {
    uint8_t scanCode = 0;
    uint8_t key = ReadUpperKey(scanCode);
    if (key == console::kEnter) return selection;
    if (key == console::kEscape) return 0;
    if (key != console::kExtendedKey) continue;
    int moved = MovedSelection(selection, scanCode, list.count());
    if (moved != selection) Highlight(list, selection, moved);
    selection = moved;
  }
}

}  // namespace

std::string PickFile(const std::string& filePattern, int attrMask) {
  FileList list;
  list.names = platform::FindFiles(filePattern.substr(0, kMaxPatternLength), attrMask);
  if (list.names.empty()) return {};
  if (list.names.size() > kMaxNames) list.names.resize(kMaxNames);
  const int column = console::WhereX(), row = console::WhereY();
  console::ScreenBuffer screen;
  console::SaveScreen(screen);
  console::HideCursor();
  DrawList(list);
  int chosen = ChooseFromFileList(list);
  console::Window(1, 1, console::kColumns, console::kRows);
  console::RestoreScreen(screen);
  console::GotoXY(column, row);
  console::ShowCursor();
  return chosen == 0 ? std::string() : list.names[chosen - 1];
}

}  // namespace manager
