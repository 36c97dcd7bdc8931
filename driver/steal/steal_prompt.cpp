// The save prompt. Its rows, from the scan's base row on:
//   base + 1   divider
//   base + 2   the candidate (rippling while the program waits)
//   base + 3   divider
//   base + 4   "Save this tagline? [...]" and the answer at column 50
// below them the duplicate search, and after Always Yes the running count
// three rows below the prompt row.
#include "driver/steal/steal_prompt.h"

#include <string_view>

#include "config/configuration.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/edit_line.h"
#include "console/effects.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/writers.h"
#include "driver/steal/steal.h"
#include "driver/steal/steal_duplicates.h"

namespace driver {

namespace {

constexpr int kAnswerColumn = 50;
constexpr int kCountRowsBelowPrompt = 3;
constexpr std::string_view kAnswerKeys = "AENQY";
constexpr char kMarker = static_cast<char>(254);

struct PromptRows {
  int prompt;
  int candidate() const { return prompt - 2; }
};

void WriteHotWord(std::string_view hot, std::string_view rest) {
  console::TextColor(console::Role::HotKey);
  console::Write(hot);
  console::TextColor(console::Role::Prompt);
  console::Write(rest);
}

void WritePromptLine() {
  console::TextColor(console::Role::Label);
  console::Write("Save this tagline? ");
  console::TextColor(console::Role::Prompt);
  console::Write("[");
  WriteHotWord("E", "dit/");
  WriteHotWord("Y", "es/");
  WriteHotWord("N", "o/");
  WriteHotWord("A", "lways Yes/");
  WriteHotWord("Q", "uit]");
}

// An extended key is one key of two codes; its scan code must not be taken
// for a letter later (PgDn is 81, a "Q").
char ReadWholeKey() {
  uint8_t key = console::ReadKey();
  if (key == console::kExtendedKey) console::ReadKey();
  return static_cast<char>(console::UpCase(key));
}

bool IsAnswer(char key) {
  return key != console::kExtendedKey && kAnswerKeys.find(key) != std::string_view::npos;
}

// Takes waiting keys until an answer; the others are dropped.
bool TakeAnswer(char& answer) {
  while (console::KeyPressed()) {
    char key = ReadWholeKey();
    if (IsAnswer(key)) {
      answer = key;
      return true;
    }
  }
  return false;
}

void WriteCandidate(const std::string& candidate, int row) {
  console::GotoXY(1, row);
  console::TextColor(console::kLightRed);
  console::Write(candidate);
}

// With the ripple off any key answers; one that is no answer skips the
// candidate.
char WaitForAnswer(const std::string& candidate, int row) {
  int speed = config::Config().RippleSpeed;
  if (speed == 0) {
    WriteCandidate(candidate, row);
    return ReadWholeKey();
  }
  char answer = 0;
  console::RippleSweep(candidate, 1, row, speed, [&answer] { return TakeAnswer(answer); });
  return answer;
}

void WriteAnswer(const std::string& candidate, const PromptRows& rows, std::string_view label) {
  WriteCandidate(candidate, rows.candidate());
  console::GotoXY(kAnswerColumn, rows.prompt);
  console::TextColor(console::Role::Value);
  console::WriteLn(label);
}

void WriteRunningCount(int row) {
  console::GotoXY(1, row);
  console::TextColor(console::Role::Bullet);
  console::Write(kMarker);
  console::Write(' ');
  console::TextColor(console::Role::Value);
  console::WriteNumber(StealingState().StolenCount);
  console::TextColor(console::Role::Notice);
  console::Write(" taglines stolen.");
}

void SaveUnlessDuplicate(const std::string& candidate, SearchForm form) {
  if (!IsStolenDuplicate(candidate, form)) AppendStolen(candidate);
}

// The compact form of Always Yes: the count, then the search on the prompt
// row and the one below it.
void SaveQuietly(const std::string& candidate, int promptRow) {
  WriteRunningCount(promptRow + kCountRowsBelowPrompt);
  console::GotoXY(1, promptRow);
  SaveUnlessDuplicate(candidate, SearchForm::Compact);
}

// An edit that was cancelled or left nothing keeps the candidate.
void EditCandidate(std::string& candidate, int row) {
  std::string edited = candidate.substr(0, console::EditOptions{}.maxLength);
  console::GotoXY(1, row);
  console::EditOptions options;
  bool escaped = console::EditLine(edited, options);
  if (!escaped && !edited.empty()) candidate = edited;
}

void Answer(char key, std::string& candidate, const PromptRows& rows) {
  StealState& s = StealingState();
  switch (key) {
    case 'E':
      EditCandidate(candidate, rows.candidate());
      WriteAnswer(candidate, rows, "Edit then Steal");
      SaveUnlessDuplicate(candidate, SearchForm::Full);
      break;
    case 'N':
      WriteAnswer(candidate, rows, "No");
      break;
    case 'Y':
      WriteAnswer(candidate, rows, "Yes");
      SaveUnlessDuplicate(candidate, SearchForm::Full);
      break;
    case 'A':
      console::ClearBelow(s.BaseRow);
      SaveQuietly(candidate, rows.prompt);
      s.AlwaysYes = true;
      break;
    case 'Q':
      s.StealQuit = true;
      console::GotoXY(kAnswerColumn, rows.prompt);
      console::TextColor(console::Role::Value);
      console::WriteLn("Quit");
      break;
    default:
      break;
  }
}

}  // namespace

void SavePrompt(std::string candidate) {
  StealState& s = StealingState();
  if (s.AlwaysYes) {
    SaveQuietly(candidate, s.LastPromptRow);
    return;
  }
  console::WriteLn();
  console::DrawDivider(candidate);
  console::WriteLn();
  console::DrawDivider(candidate);
  WritePromptLine();
  const PromptRows rows{console::WhereY()};
  s.LastPromptRow = rows.prompt;
  console::HideCursor();
  char key = WaitForAnswer(candidate, rows.candidate());
  console::ShowCursor();
  Answer(key, candidate, rows);
  console::GotoXY(1, rows.prompt);
  console::WriteLn();
  console::WriteLn();
}

}  // namespace driver
