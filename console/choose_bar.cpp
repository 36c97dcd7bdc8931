// The horizontal choice bars. ChooseTwo and ChooseThree are one bar with two
// or three texts: the texts sit side by side with a yellow separator, framed
// by gradient rules on the rows above and below, and the current choice is
// animated (spotlight) or marked in white until a key decides.
#include <vector>

#include "console/choose.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/writers.h"

namespace console {

namespace {

constexpr char kSeparatorBar = static_cast<char>(179);
constexpr int kSeparatorWidth = 3;  // blank, bar, blank
// Inside the bar a choice is the number of its text, 1 to 3, or this after Esc.
constexpr int kEscaped = -1;

struct Bar {
  std::vector<std::string> texts;
  std::vector<int> columns;  // where each text starts
  int x = 1;
  int y = 1;
  int width = 0;
  int count() const { return static_cast<int>(texts.size()); }
};

Bar LayOutBar(std::vector<std::string> texts) {
  Bar bar;
  bar.texts = std::move(texts);
  bar.x = WhereX();
  bar.y = WhereY();
  int column = bar.x;
  for (const std::string& text : bar.texts) {
    bar.columns.push_back(column);
    column += static_cast<int>(text.size()) + kSeparatorWidth;
  }
  bar.width = column - kSeparatorWidth - bar.x;
  return bar;
}

// Writes a text with its initial in light cyan and the rest in restColour.
void WriteWithInitial(const std::string& text, int restColour) {
  if (text.empty()) return;
  TextColor(kLightCyan);
  Write(text[0]);
  TextColor(restColour);
  Write(std::string_view(text).substr(1));
}

void WriteSeparator() {
  TextColor(kYellow);
  Write(' ');
  Write(kSeparatorBar);
  Write(' ');
}

// The bar line with the texts' initials in light cyan; marked = 0 marks none.
void WriteBarLine(const Bar& bar, int marked) {
  GotoXY(bar.x, bar.y);
  for (int i = 0; i < bar.count(); ++i) {
    if (i > 0) WriteSeparator();
    WriteWithInitial(bar.texts[i], i + 1 == marked ? kWhite : kCyan);
  }
}

void DrawBar(Bar& bar) {
  // On row 1 there is no row for the upper rule; drawing it would land
  // wherever the cursor stands.
  if (bar.y > 1) DrawGradientRule(bar.x, bar.y - 1, bar.width);
  WriteBarLine(bar, 0);
  WriteLn();
  if (bar.y == kRows) bar.y = kRows - 1;  // the line break scrolled the screen
  DrawGradientRule(bar.x, bar.y + 1, bar.width);
}

void WaitOnChoice(const Bar& bar, int choice, int speed) {
  if (speed != 0) {
    SpotlightText(bar.texts[choice - 1], speed, bar.columns[choice - 1], bar.y);
  } else {
    WriteBarLine(bar, choice);
  }
}

// The last text whose initial is key, or 0.
int ChoiceByInitial(const Bar& bar, char key) {
  int found = 0;
  for (int i = 0; i < bar.count(); ++i) {
    if (!bar.texts[i].empty() && UpCase(bar.texts[i][0]) == key) found = i + 1;
  }
  return found;
}

int MoveChoice(int choice, uint8_t code, int count) {
  switch (code) {
    case kRight: case kDown: return choice + 1;
    case kLeft: case kUp: return choice - 1;
    case kPgDn: case kEnd: return count;
    case kPgUp: case kHome: return 1;
    default: return choice;
  }
}

// Handles one key; returns true when the bar is finished.
bool HandleKey(const Bar& bar, int& choice) {
  char key = UpCase(ReadKey());
  if (int initial = ChoiceByInitial(bar, key)) {
    choice = initial;
    return true;
  }
  if (key == kExtendedKey) {
    choice = MoveChoice(choice, ReadKey(), bar.count());
  } else if (key == kEscape) {
    choice = kEscaped;
    return true;
  } else if (key == kEnter) {
    return true;
  }
  if (choice == 0) choice = bar.count();
  if (choice == bar.count() + 1) choice = 1;
  return false;
}

void WriteFinalLine(const Bar& bar, int choice) {
  GotoXY(bar.x, bar.y);
  for (int i = 0; i < bar.count(); ++i) {
    if (i > 0) {
      Write(' ');  // in the colour of the text before it
      TextColor(kYellow);
      Write(kSeparatorBar);
      Write(' ');
    }
    TextColor(i + 1 == choice ? kWhite : kCyan);
    Write(bar.texts[i]);
  }
  WriteLn();
}

Choice ChooseOnBar(std::vector<std::string> texts, int speed, Choice preselected) {
  HideCursor();
  Bar bar = LayOutBar(std::move(texts));
  // A preselection from a damaged setting must not index past the texts.
  int choice = ChoiceNumber(preselected);
  if (choice < 1 || choice > bar.count()) choice = 1;
  bool finished = false;
  while (!finished) {
    DrawBar(bar);
    WaitOnChoice(bar, choice, speed);
    finished = HandleKey(bar, choice);
  }
  WriteFinalLine(bar, choice);
  ShowCursor();
  return choice == kEscaped ? Choice::Escape : NumberedChoice(choice);
}

}  // namespace

Choice NumberedChoice(int number) {
  switch (number) {
    case 2: return Choice::Second;
    case 3: return Choice::Third;
    default: return Choice::First;
  }
}

int ChoiceNumber(Choice choice) {
  switch (choice) {
    case Choice::First: return 1;
    case Choice::Second: return 2;
    case Choice::Third: return 3;
    case Choice::Escape: break;
  }
  return 0;
}

Choice ChooseTwo(const std::string& first, const std::string& second, int speed,
                 Choice preselected) {
  return ChooseOnBar({first, second}, speed, preselected);
}

Choice ChooseThree(const std::string& first, const std::string& second, const std::string& third,
                   int speed, Choice preselected) {
  return ChooseOnBar({first, second, third}, speed, preselected);
}

}  // namespace console
