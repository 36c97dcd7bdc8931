// The frame box of the manager's screens: light red corners, a red rule with
// dotted ends, and sides whose pattern tapers towards the middle on tall
// boxes (bars, colons, dots, then nothing).
#include "manager/frame_box.h"

#include "console/console.h"
#include "console/screen.h"

namespace manager {

namespace {

constexpr char kTopLeft = static_cast<char>(218), kTopRight = static_cast<char>(191);
constexpr char kBottomLeft = static_cast<char>(192), kBottomRight = static_cast<char>(217);
constexpr char kRule = static_cast<char>(196), kDot = static_cast<char>(250);
constexpr char kSide = static_cast<char>(179);

void WriteRuleLine(char left, char right, int width) {
  console::TextColor(console::kLightRed);
  console::Write(left);
  console::TextColor(console::kRed);
  console::Write(kDot);
  console::Write(std::string(width - 4, kRule));
  console::Write(kDot);
  console::TextColor(console::kLightRed);
  console::Write(right);
}

void WriteSideLines(char side, int width, int count) {
  for (int i = 0; i < count; ++i) {
    console::Write(side);
    console::Write(std::string(width - 2, ' '));
    console::Write(side);
    console::WriteLn();
  }
}

void WriteClearedLines(int count) {
  for (int i = 0; i < count; ++i) {
    console::ClrEol();
    console::WriteLn();
  }
}

}  // namespace

void DrawFrameBox(int width, int height) {
  console::GotoXY(1, console::WhereY());
  WriteRuleLine(kTopLeft, kTopRight, width);
  console::WriteLn();
  console::TextColor(console::kRed);
  int band = ((height - 2) / 2) / 3;
  if (band == 0) {
    WriteSideLines(kSide, width, height - 2);
  } else {
    WriteSideLines('|', width, band);
    WriteSideLines(':', width, band);
    WriteSideLines(kDot, width, band);
    WriteClearedLines(height - 2 - 6 * band);
    WriteSideLines(kDot, width, band);
    WriteSideLines(':', width, band);
    WriteSideLines('|', width, band);
  }
  WriteRuleLine(kBottomLeft, kBottomRight, width);
}

}  // namespace manager
