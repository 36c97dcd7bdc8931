// The two speed screens: the arrow keys change the speed while the effect
// runs with it, so the user sees what each value looks like.
#include <string>

#include "config/config_items.h"
#include "config/configuration.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/keys.h"
#include "console/text.h"
#include "platform/multitasker.h"

namespace config {

namespace {

// Up and Right raise, Left and Down lower; the speed stays within 0-255.
void AdjustSpeed(uint8_t& speed, uint8_t scanCode) {
  if ((scanCode == console::kUp || scanCode == console::kRight) && speed < 255) ++speed;
  if ((scanCode == console::kLeft || scanCode == console::kDown) && speed > 0) --speed;
}

std::string PaddedTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// "Current Speed:" and the speed (or the disabled text) at column + 15.
void WriteSpeedLine(int column, int row, size_t width, uint8_t speed, const char* disabled) {
  console::GotoXY(column, row);
  console::TextColor(console::Role::Label);
  console::Write(PaddedTo("Current Speed:", width));
  console::GotoXY(column + 15, row);
  console::TextColor(console::Role::Value);
  console::Write(speed == 0 ? std::string(disabled) : std::to_string(speed));
}

const std::string kSpotlightDemo = "Test String";
const std::string kRippleDemo = "Press any key to continue or any other key to quit";

struct RippleScreen {
  int speedRow;
  int demoRow;
  bool finished = false;
};

void WriteRippleSpeed(const RippleScreen& screen) {
  WriteSpeedLine(1, screen.speedRow, 37, Config().RippleSpeed, "Ripple Effect Disabled");
}

// One key of the ripple screen: an answer ends it, arrows change the speed.
void HandleRippleKey(RippleScreen& screen) {
  uint8_t key = console::UpCase(console::ReadKey());
  if (key == console::kEnter || key == console::kEscape || key == 'N' || key == 'Q' || key == 'Y') {
    screen.finished = true;
  } else if (key == console::kExtendedKey) {
    AdjustSpeed(Config().RippleSpeed, console::ReadKey());
    WriteRippleSpeed(screen);
  }
}

void RippleDemoStep(RippleScreen& screen, int head, int tail) {
  platform::ReleaseTimeSliceUnderMultitasker();
  uint8_t speed = Config().RippleSpeed;
  if (speed != 0) {
    console::RippleStep(1, screen.demoRow, 1, head, tail, kRippleDemo);
    console::WaitForKey(speed);
  } else {
    console::GotoXY(1, screen.demoRow);
    console::TextColor(console::kLightRed);
    console::Write(kRippleDemo);
  }
  // With the effect off the text stands still, so wait for the key itself
  // instead of polling for it.
  if (speed == 0 || console::KeyPressed()) HandleRippleKey(screen);
}

void RippleSweeps(RippleScreen& screen) {
  const int length = static_cast<int>(kRippleDemo.size());
  while (!screen.finished) {
    int head = 1;
    int tail = length;
    do {
      RippleDemoStep(screen, ++head, --tail);
    } while (tail != 5 && !screen.finished);
    if (screen.finished) break;  // no further frame may take a key typed ahead
    do {
      RippleDemoStep(screen, --head, ++tail);
    } while (tail != length && !screen.finished);
  }
}

}  // namespace

void EditSpotlightSpeed() {
  WriteParagraph({"This determines how fast spotlight effect will go. Use the up and down",
                  "cursor keys to change the speed.  If you set the speed to 0 this will",
                  "turn off the spinning cursors. Press Q when you find the speed you like."});
  const int x = console::WhereX() + 19;
  const int y = console::WhereY();
  console::HideCursor();
  uint8_t& speed = Config().SpotlightSpeed;
  uint8_t key;
  do {
    WriteSpeedLine(x - 19, y, 41, speed, "Spotlight Effect Disabled");
    console::TextColor(console::kWhite);
    if (speed != 0) console::SpotlightText(kSpotlightDemo, speed, x, y);
    key = console::UpCase(console::ReadKey());
    if (key == console::kExtendedKey) AdjustSpeed(speed, console::ReadKey());
  } while (key != console::kEnter && key != console::kEscape && key != 'Q');
  console::ShowCursor();
}

void EditRippleSpeed() {
  WriteParagraph({"This is the speed of the ripple effect.  When you steal taglines the tagline",
                  "is shown like this with the animation.  Use the up and down cursors to",
                  "increase or decrease the speed.  If you set the speed to 0 this will",
                  "disable the ripple effect.  Press Q when you find a speed you like."});
  console::TextColor(console::Role::Label);
  console::Write("Current Speed: ");
  console::TextColor(console::Role::Value);
  console::WriteNumber(Config().RippleSpeed);
  for (int i = 0; i < 4; ++i) console::WriteLn();
  RippleScreen screen{console::WhereY() - 4, console::WhereY() - 2};
  console::HideCursor();
  RippleSweeps(screen);
  console::ShowCursor();
}

}  // namespace config
