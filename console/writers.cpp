/*
 * Writes coloured text and lines at the console's cursor. The bullet overloads build on one
 * another: the shortest sets both colours, the longer ones append text in the colour still in
 * force, and the Role forms turn roles into colours first. Nothing puts the previous colour back,
 * so whatever is written next takes the last one set here.
 */
#include "console/writers.h"

#include "console/console.h"
#include "console/screen.h"

namespace console {

namespace {

constexpr char kBullet = static_cast<char>(254);
constexpr char kClipMarker = static_cast<char>(16);
constexpr char kRuleCharacter = static_cast<char>(196);

void WriteMarker(int bulletColour) {
  TextColor(bulletColour);
  Write(kBullet);
  Write(' ');
}

void WriteRun(int colour, int cells) {
  TextColor(colour);
  for (int i = 0; i < cells; ++i) Write(kRuleCharacter);
}

}  // namespace

void WriteBullet(const std::string& text, int bulletColour, int textColour) {
  WriteMarker(bulletColour);
  TextColor(textColour);
  Write(text);
}

void WriteBullet(const std::string& text1, const std::string& text2, int bulletColour,
                 int textColour) {
  WriteBullet(text1, bulletColour, textColour);
  Write(text2);
}

void WriteBullet(const std::string& text1, const std::string& text2, const std::string& text3,
                 int bulletColour, int textColour) {
  WriteBullet(text1, text2, bulletColour, textColour);
  Write(text3);
}

void WriteBullet(const std::string& text, Role bullet, Role textRole) {
  WriteBullet(text, ColourOf(bullet), ColourOf(textRole));
}

void WriteBullet(const std::string& text1, const std::string& text2, Role bullet, Role textRole) {
  WriteBullet(text1, text2, ColourOf(bullet), ColourOf(textRole));
}

void WriteBullet(const std::string& text1, const std::string& text2, const std::string& text3,
                 Role bullet, Role textRole) {
  WriteBullet(text1, text2, text3, ColourOf(bullet), ColourOf(textRole));
}

void WriteClipped(const std::string& text, int width, int colour, int markerColour,
                  bool newLine) {
  TextColor(colour);
  // The test is strict because the field is width - 1 columns: for width 10, nine characters are
  // written whole, while ten become eight and the marker.
  if (static_cast<int>(text.size()) < width) {
    Write(text);
  } else {
    // Without the guard, a width below 2 would give a negative count, which substr takes as a huge
    // one and so returns the whole text.
    Write(text.substr(0, width > 2 ? width - 2 : 0));
    TextColor(markerColour);
    Write(kClipMarker);
  }
  if (newLine) WriteLn();
}

void DrawGradientRule(int column, int row, int width) {
  // From 7 cells on, q is at least 1, so no colour run is empty, and the table index stays within
  // 0 to 6.
  if (width <= 6) return;
  // Extra cells by width mod 7 for the light red, yellow and white runs, so
  // the rule is exactly width cells and symmetric.
  static constexpr int kExtra[7][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1},
                                       {1, 1, 0}, {1, 1, 1}, {1, 1, 2}};
  // Width 24 gives q = 3 and remainder 3, so the runs are 3, 3, 4, 4, 4, 3 and 3 cells.
  int q = width / 7;
  const int* e = kExtra[width % 7];
  GotoXY(column, row);
  WriteRun(kRed, q);
  WriteRun(kLightRed, q + e[0]);
  WriteRun(kYellow, q + e[1]);
  WriteRun(kWhite, q + e[2]);
  WriteRun(kYellow, q + e[1]);
  WriteRun(kLightRed, q + e[0]);
  WriteRun(kRed, q);
}

void ClearBelow(int row) {
  for (int r = row + 1; r <= kRows; ++r) {
    GotoXY(1, r);
    ClrEol();
  }
}

}  // namespace console
