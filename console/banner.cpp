// The opening screen and the title banner. The logo is the product name in
// seven block letters, five rows high, at columns 14 to 66 of rows 8 to 12.
// Letter shapes are written with '#' for a full block, '^' for an upper half
// block and ',' for a lower half block.
#include "console/banner.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"

namespace console {

namespace {

constexpr int kLogoColumn = 14;
constexpr int kLogoRow = 8;
constexpr int kLogoRows = 5;
constexpr int kLetterCount = 7;
constexpr int kLetterGap = 1;

// All five rows of a letter must be equally wide: LetterColumn measures the first row only, and
// DrawLogoFrame puts the next letter right behind each row.
struct Letter {
  std::array<std::string_view, kLogoRows> rows;
};

constexpr std::array<Letter, kLetterCount> kLetters = {{
    {{"##    ", "##    ", "##    ", "##    ", "######"}},                  // L
    {{",#####,", "##   ##", "##   ##", "##   ##", "^#####^"}},            // O
    {{"######,", "##   ##", "######^", "##  ^#,", "##   ##"}},            // R
    {{"##   ##", "##   ##", "##   ##", "^#, ,#^", "  ^#^  "}},            // V
    {{",#####,", "##   ##", "#######", "##   ##", "##   ##"}},            // A
    {{"##,  ##", "###, ##", "##^#,##", "## ^###", "##  ^##"}},            // N
    {{"######", "##    ", "##### ", "##    ", "######"}},                  // E
}};

constexpr std::array<int, kLogoRows> kLogoColours = {kWhite, kLightCyan, kCyan, kLightBlue,
                                                     kBlue};

// Letters 6, 7, 7, 7, 7, 7 and 6 columns wide plus six gaps make 47 + 6 = 53. A change to a
// letter's width has to be carried over here, or the rules no longer match the logo.
constexpr int kLogoWidth = 53;
constexpr int kUpperRuleRow = 6;
constexpr int kLowerRuleRow = 14;
constexpr int kStepMs = 350;
constexpr int kFrameMs = 75;
constexpr int kVersionPieceMs = 100;
constexpr int kVersionEndMs = 500;
constexpr int kVersionColumn = 28;
constexpr int kVersionRow = 16;
constexpr size_t kVersionShown = 6;
constexpr char kRuleCharacter = static_cast<char>(196);
constexpr char kSquare = static_cast<char>(254);

// Adds the width and gap of each letter before index, so index 2 starts at 14 + 7 + 8 = column 29.
int LetterColumn(int index) {
  int column = kLogoColumn;
  for (int i = 0; i < index; ++i) column += static_cast<int>(kLetters[i].rows[0].size()) + kLetterGap;
  return column;
}

// Characters other than the three shape codes, such as blanks, pass unchanged. None of the codes
// put in equals '#', '^' or ',', so no character is converted twice.
std::string BlockText(std::string_view shape) {
  std::string text(shape);
  for (char& c : text) {
    if (c == '#') c = static_cast<char>(219);
    if (c == '^') c = static_cast<char>(223);
    if (c == ',') c = static_cast<char>(220);
  }
  return text;
}

void WriteLetterRow(int index, int row, int colour) {
  GotoXY(LetterColumn(index), kLogoRow + row);
  TextColor(colour);
  Write(BlockText(kLetters[index].rows[row]));
}

void WriteLetter(int index) {
  for (int row = 0; row < kLogoRows; ++row) WriteLetterRow(index, row, kLogoColours[row]);
}

// Letters 1 and 7, 2 and 6, 3 and 5, then 4.
void BuildLogo() {
  // The two ends meet at index 3, where the test below keeps the middle letter from being written
  // twice. Four rounds of 350 ms take 1.4 s.
  for (int left = 0, right = kLetterCount - 1; left <= right; ++left, --right) {
    WriteLetter(left);
    if (right != left) WriteLetter(right);
    Delay(kStepMs);
  }
}

// Sixteen frames; the white band moves down one row per frame and wraps.
void RollLogoColours() {
  for (int frame = 0; frame < 16; ++frame) {
    int shift = frame == 15 ? 0 : frame % kLogoRows;
    int colours[kLogoRows];
    for (int row = 0; row < kLogoRows; ++row) {
      // Adding kLogoRows keeps the index from going negative: with shift 1, row 0 gets (0 - 1 + 5)
      // % 5 = 4, blue, and row 1 gets 0, white. Frame 15 has shift 0, so the logo ends in the
      // colours BuildLogo gave it.
      colours[row] = kLogoColours[(row - shift + kLogoRows) % kLogoRows];
    }
    DrawLogoFrame(colours);
  }
}

// Delay presents the screen before it waits, so each piece is visible during its own pause.
void WritePiece(std::string_view piece, int colour, int waitMs = kVersionPieceMs) {
  TextColor(colour);
  Write(piece);
  Delay(waitMs);
}

void TypeVersionLine(const std::string& versionText) {
  static constexpr std::string_view kRule(&kRuleCharacter, 1);
  GotoXY(kVersionColumn, kVersionRow);
  for (int colour : {kBlue, kLightBlue, kCyan, kLightCyan, kWhite}) WritePiece(kRule, colour);
  WritePiece(" ", kWhite);
  for (char c : std::string_view("Version")) WritePiece(std::string_view(&c, 1), kWhite);
  WritePiece(" ", kWhite);
  // The cut to six characters keeps the line within columns 28 to 53; a shorter version text is
  // taken whole and pulls the closing rule to the left.
  WritePiece(std::string_view(versionText).substr(0, kVersionShown), kWhite);
  WritePiece(" ", kWhite);
  for (int colour : {kWhite, kLightCyan, kCyan, kLightBlue}) WritePiece(kRule, colour);
  WritePiece(kRule, kBlue, kVersionEndMs);
}

// The banner's emblem: a luggage tag with a tagline on it. Each line is a
// list of runs: colour (colour display), colour (monochrome), characters.
struct EmblemRun {
  int colour;
  int monochromeColour;
  std::string text;
};

std::string Repeat(int code, int count) { return std::string(count, static_cast<char>(code)); }

// Each line adds up to 30 columns, the middle one as 1 + 1 + 1 + 5 + 7 + 7 + 6 + 2, so a run that
// changes length needs another to make up for it or the frame breaks.
std::array<std::vector<EmblemRun>, 3> EmblemLines() {
  const std::string c = std::string(1, static_cast<char>(179));
  return {{
      {{kLightBlue, kLightGrey, "\xDA\xC4\xC2" + Repeat(196, 26) + "\xBF"}},
      {{kLightBlue, kLightGrey, c},
       {kWhite, kWhite, "o"},
       {kLightBlue, kLightGrey, c},
       {kYellow, kWhite, " ... "},
       {kLightCyan, kWhite, Repeat(178, 7)},
       {kCyan, kLightGrey, Repeat(177, 7)},
       {kBlue, kLightGrey, Repeat(176, 6)},
       {kLightBlue, kLightGrey, " " + c}},
      {{kLightBlue, kLightGrey, "\xC0\xC4\xC1" + Repeat(196, 26) + "\xD9"}},
  }};
}

void WriteEmblem(bool monochrome) {
  for (const std::vector<EmblemRun>& line : EmblemLines()) {
    for (const EmblemRun& run : line) {
      TextColor(monochrome ? run.monochromeColour : run.colour);
      Write(run.text);
    }
    WriteLn();
  }
}

// The square in light blue; in monochrome the colour in force stays.
void WriteSquare(bool monochrome) {
  if (!monochrome) TextColor(kLightBlue);
  Write(kSquare);
}

}  // namespace

void ShowTitleBanner(const std::string& name, const std::string& versionText) {
  const bool monochrome = Monochrome();
  // Starts a fresh line, because the emblem's lines follow each other by line breaks and its first
  // line must begin at the window's left edge like the others.
  WriteLn();
  WriteEmblem(monochrome);
  WriteLn();
  WriteSquare(monochrome);
  TextColor(kYellow);
  Write(' ');
  Write(name);
  TextColor(kLightCyan);
  Write(' ');
  Write(versionText);
  if (!monochrome) TextColor(kLightBlue);
  Write(' ');
  WriteSquare(monochrome);
  WriteLn();
}

void DrawLogoFrame(const int rowColours[5]) {
  for (int row = 0; row < kLogoRows; ++row) {
    GotoXY(kLogoColumn, kLogoRow + row);
    TextColor(rowColours[row]);
    for (int index = 0; index < kLetterCount; ++index) {
      if (index > 0) Write(std::string(kLetterGap, ' '));
      Write(BlockText(kLetters[index].rows[row]));
    }
  }
  Delay(kFrameMs);
}

// Expects the whole screen as output window: ClrScr clears only the window, and GotoXY ignores
// positions outside it. The waits called for here add up to 1050 + 1400 + 1200 + 2500 = 6150 ms.
void ShowOpeningScreen(const std::string& versionText) {
  HideCursor();
  ClrScr();
  Delay(kStepMs);
  DrawGradientRule(kLogoColumn, kUpperRuleRow, kLogoWidth);
  Delay(kStepMs);
  DrawGradientRule(kLogoColumn, kLowerRuleRow, kLogoWidth);
  Delay(kStepMs);
  BuildLogo();
  RollLogoColours();
  TypeVersionLine(versionText);
  ShowCursor();
}

}  // namespace console
