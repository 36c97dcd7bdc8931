// E: the line editor on the tagline under the cursor; the edited text
// replaces the record's text and makes it a live, valid record.
#include "manager/edit.h"

#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "database/database.h"
#include "manager/dialog.h"
#include "manager/refusal.h"
#include "manager/tagline_dialog.h"
#include "manager/window.h"

namespace manager {

void EditTagline() {
  if (database::State().RecordCount == 0) return;
  console::ScreenBuffer screen;
  console::SaveScreen(screen);
  OpenDialogBox(kTaglineBoxRow, kTaglineBoxHeight);
  // The editor works on a copy of the text as the window shows it.
  std::string text = CursorLineText();
  if (IsRefusedText(text)) {
    ShowEditRefusal();
    console::RestoreScreen(screen);
    return;
  }
  console::ShowCursor();
  WriteTaglineNumberPrompt(CurrentRecord() + 1);
  if (EditTaglineText(text) && !text.empty()) database::ReplaceText(CurrentRecord(), text);
  // The window is refilled over the restored screen, so that a shorter text
  // leaves nothing of the old one behind.
  console::RestoreScreen(screen);
  FillWindow();
}

}  // namespace manager
