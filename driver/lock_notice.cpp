// On a screen the notice stands on the bottom row while the run waits, and
// the screen is given back as it was when the wait ends. Without a terminal
// it is a line of the printed output, printed once.
#include "driver/lock_notice.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "driver/notices.h"
#include "platform/file_lock.h"

namespace driver {

namespace {

struct Covered {
  bool saved = false;
  console::ScreenBuffer screen;
  int column = 1;
  int row = 1;
  uint8_t attr = 7;
};

Covered covered;

void WriteNotice(const std::string& text) {
  console::WriteBullet(text, console::Role::Bullet, console::Role::ShadedNotice);
}

void OnWaiting(const std::string& name) {
  const std::string text = "Waiting for another Lorvane run to finish with " + name + "...";
  if (console::ActiveBackend() == console::BackendKind::Plain) {
    console::WriteLn();
    WriteNotice(text);
    console::WriteLn();
    return;
  }
  covered.saved = true;
  console::SaveScreen(covered.screen);
  covered.column = console::WhereX();
  covered.row = console::WhereY();
  covered.attr = console::TextAttr();
  console::GotoXY(1, console::kRows);
  console::ClrEol();
  WriteNotice(text);
  console::Flush();
}

// Also what prints the notice without a terminal, once it has stood a
// moment; keys typed meanwhile are kept for later.
void OnStillWaiting() { console::WaitForKey(0); }

void OnDone() {
  if (!covered.saved) return;
  covered.saved = false;
  console::RestoreScreen(covered.screen);
  console::GotoXY(covered.column, covered.row);
  console::SetTextAttr(covered.attr);
  console::Flush();
}

void OnGaveUp(const std::string& name) {
  console::WriteLn();
  WriteNotice("Another Lorvane run is still using " + name + ".  Nothing was changed.");
  console::WriteLn();
  console::WriteLn();
  PressAKey();
}

}  // namespace

void InstallLockNotices() {
  platform::LockWaitNotice notice;
  notice.waiting = OnWaiting;
  notice.stillWaiting = OnStillWaiting;
  notice.done = OnDone;
  notice.gaveUp = OnGaveUp;
  platform::SetLockWaitNotice(notice);
}

}  // namespace driver
