/*
 * Prints the messages for a configuration file that the start-up load rejects, then ends the run.
 * Both notices finish in the same helper, so control never returns to the loader and the rejected
 * record is never decoded.
 */
#include "config/config_notices.h"

#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "platform/exit.h"

namespace config {

namespace {

// The key press comes first so that the text can be read before the program ends. Being noreturn,
// it lets both notices carry that attribute too.
[[noreturn]] void WaitAndEnd() {
  console::PressAKey();
  platform::EndProgram(0);
}

}  // namespace

void ShowUpgradeNotice() {
  console::TextColor(console::Role::Explanation);
  console::WriteLn();
  console::WriteLn("You need to run UPGRADE.EXE to convert your config file to the new version of");
  console::WriteLn("Lorvane.  Before you run UPGRADE.EXE make sure the LORVANE.TLN that came in");
  console::WriteLn("the LORV###.??? archive is in the current directory.");
  console::TextColor(console::kLightCyan);
  console::WriteLn();
  console::WriteLn("Enjoy the new version of Lorvane!");
  console::WriteLn();
  WaitAndEnd();
}

void ShowIncompatibleNotice(const std::string& storedVersionText) {
  console::TextColor(console::kLightRed);
  console::WriteLn("Incompatible configuration file!");
  console::WriteLn();
  console::TextColor(console::Role::Explanation);
  console::Write("You are trying to use a configuration file for Lorvane version ");
  console::WriteLn(storedVersionText);
  console::WriteLn();
  WaitAndEnd();
}

}  // namespace config
