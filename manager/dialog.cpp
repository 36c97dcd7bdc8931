/*
 * Draws the small dialogs that commands open over the browser and reads the keys for them. A box
 * remembers nothing of what it covers: the caller saves the screen first and restores it
 * afterwards. WritePromptLine writes wherever the cursor stands, so the caller places it first.
 */
#include "manager/dialog.h"

#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/text.h"
#include "manager/frame_box.h"
#include "manager/window.h"

namespace manager {

namespace {

constexpr int kNoticeRow = 8;
constexpr int kNoticeHeight = 5;
constexpr int kNoticeMs = 2000;

}  // namespace

void OpenDialogBox(int row, int height) {
  console::GotoXY(1, row);
  DrawFrameBox(kDialogWidth, height);
}

void WritePromptLine(const std::string& prompt) {
  console::TextColor(console::Role::Prompt);
  console::Write(prompt);
  console::TextColor(console::Role::Value);
  console::Write(":");
  console::TextColor(console::Role::Prompt);
  console::Write("   Press");
  console::TextColor(console::Role::Value);
  console::Write(" ESC ");
  console::TextColor(console::Role::Prompt);
  console::Write("to abort.");
}

void ShowTimedNotice(const std::string& text, const console::ScreenBuffer& screen) {
  // Takes away any dialog drawn since the screen was saved, so that none of it shows around the
  // notice.
  console::RestoreScreen(screen);
  OpenDialogBox(kNoticeRow, kNoticeHeight);
  console::GotoXY(2, kNoticeRow + 2);
  console::TextColor(console::kWhite + console::kBlink);
  console::Write(text);
  console::Delay(kNoticeMs);
  console::RestoreScreen(screen);
  FillWindow();
}

void WaitForKeyAt(int column, int row) {
  int colourStep = 0;
  int characterStep = 0;
  do {
    console::KeyWaitStep(column, row, colourStep, characterStep);
  } while (!console::KeyPressed());
  // An extended key arrives as two codes; left unread, the second would pass for the next key
  // press.
  if (console::ReadKey() == console::kExtendedKey) console::ReadKey();
}

uint8_t ReadUpperKey(uint8_t& scanCode) {
  uint8_t key = console::ReadKey();
  scanCode = key == console::kExtendedKey ? console::ReadKey() : 0;
  return console::UpCase(key);
}

}  // namespace manager
