// The notice of edit and the transform screen for a text they must not
// change: every state marker begins with "------>".
#include "manager/refusal.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "manager/dialog.h"
#include "manager/tagline_dialog.h"

namespace manager {

namespace {

constexpr const char* kMarkerStart = "------>";
constexpr const char* kRefusal =
    "You can not edit deleted and/or corrupted taglines.  Press a key...";

}  // namespace

bool IsRefusedText(const std::string& text) { return text.rfind(kMarkerStart, 0) == 0; }

void ShowEditRefusal() {
  OpenDialogBox(kTaglineBoxRow, kTaglineBoxHeight);
  console::GotoXY(2, kTaglineBoxRow + 3);
  console::TextColor(console::Role::Heading);
  console::Write(kRefusal);
  WaitForKeyAt(console::WhereX(), console::WhereY());
}

}  // namespace manager
