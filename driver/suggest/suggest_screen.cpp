// The content screen is drawn from the top of the room made below the cursor
// the first time, and drawn there again after every menu answer:
//
//   top              Message content:
//   top + 1 .. + n   i. WORD            (the word pickers open here)
//   top + n + 2      the action menu, then the answer in white
//   top + n + 4      the notice of a word added to LORVANE.WRD
#include "driver/suggest/suggest_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "driver/notices.h"
#include "driver/suggest/suggest_sources.h"

namespace driver {

namespace {

enum Action : int { kSuggestAction = 0, kExcludeAction = 1, kDeleteAction = 2 };

const std::vector<std::string> kActionCaptions = {
    "Suggest Taglines", "Select word to add to exclude list", "Delete word from content list"};
constexpr int kActionWidth = 34;
constexpr int kPickerWidth = 72;
constexpr int kBlanksPerListRow = 45;
constexpr int kRoomBelowList = 8;
constexpr int kNoticeRowsBelowList = 4;

int Entries(const WordList& content) { return static_cast<int>(content.size()); }

const std::string& Shown(const std::string& word) {
  static const std::string kDeleted = kDeletedWordText;
  return word.empty() ? kDeleted : word;
}

std::optional<int> Choose(int lastIndex, int width, const std::vector<std::string>& captions) {
  return console::ChooseFromList(lastIndex, width, captions, console::MenuCursor,
                                 config::Config().RippleSpeed);
}

// Returns the row the screen starts on. Notices written before the room
// (a missing LORVANE.WRD, say) stay readable above it.
int MakeRoom(int entries) {
  int lines = entries + kRoomBelowList;
  for (int i = 0; i < lines; ++i) console::WriteLn();
  return std::max(1, console::WhereY() - lines);
}

void DrawContent(const WordList& content, int top) {
  console::GotoXY(1, top);
  console::TextColor(console::Role::Heading);
  console::WriteLn("Message content: ");
  for (int i = 0; i < Entries(content); ++i) {
    console::TextColor(console::Role::Value);
    console::WriteNumber(i + 1);
    console::Write(". ");
    console::TextColor(console::kYellow);
    console::WriteLn(Shown(content[i]));
  }
  console::WriteLn();
}

// The answer of the last round still stands on the menu's row; the menu
// writes its captions over it without clearing.
std::optional<int> ChooseAction() {
  console::ClrEol();
  std::optional<int> action = Choose(2, kActionWidth, kActionCaptions);
  if (!action) return action;
  console::TextColor(console::kWhite);
  console::WriteLn(kActionCaptions[*action]);
  return action;
}

std::optional<int> PickWord(const WordList& content, int top) {
  for (int i = 1; i <= Entries(content); ++i) {
    console::GotoXY(1, top + i);
    console::Write(std::string(kBlanksPerListRow, ' '));
  }
  console::GotoXY(1, top + 1);
  std::vector<std::string> captions;
  for (const std::string& word : content) captions.push_back(Shown(word));
  return Choose(Entries(content) - 1, kPickerWidth, captions);
}

void AnnounceExcluded(const std::string& word, int row) {
  console::GotoXY(1, row);
  console::TextColor(console::Role::Value);
  console::Write(word);
  console::TextColor(console::kWhite);
  console::Write(" has been added to the exclude word file ");
  console::TextColor(console::kYellow);
  console::WriteLn(kExcludeFileName);
  console::WriteLn();
  PressAKey();
  console::GotoXY(1, row);
  console::ClrEol();
  console::GotoXY(1, row + 2);
  console::ClrEol();
}

void ExcludeWord(std::string& word, int noticeRow) {
  AppendExcludeWord(word);
  std::string added = word;
  word.clear();
  AnnounceExcluded(added, noticeRow);
}

}  // namespace

void RunContentScreen(WordList& content) {
  int top = MakeRoom(Entries(content));
  for (;;) {
    DrawContent(content, top);
    std::optional<int> action = ChooseAction();
    if (action == kSuggestAction) return;
    if (!action) continue;
    std::optional<int> picked = PickWord(content, top);
    if (!picked || content[*picked].empty()) continue;
    int noticeRow = top + Entries(content) + kNoticeRowsBelowList;
    if (action == kExcludeAction) ExcludeWord(content[*picked], noticeRow);
    if (action == kDeleteAction) content[*picked].clear();
  }
}

}  // namespace driver
