/*
 * Writes the driver's notices in colour, and for a refused file name or the replaced switch also
 * ends the program. Those two go through the local PressAKey, which reads the PrintRun option, so
 * that option must be set before either can come up. The build notices neither wait nor end the
 * run.
 */
#include "driver/notices.h"

#include <initializer_list>

#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/writers.h"
#include "driver/run_options.h"
#include "platform/exit.h"

namespace driver {

namespace {

// The code is above 127, so the cast may give a negative char; the search in WriteBuildNotices
// compares it with the text's own chars, where the same byte has the same value.
constexpr char kAlphaFlag = static_cast<char>(224);
constexpr char kBetaFlag = static_cast<char>(225);
constexpr int kBlinkingLightRed = console::kLightRed + console::kBlink;  // 140
constexpr int kBlinkingWhite = console::kWhite + console::kBlink;        // 143

void WriteLines(int colour, std::initializer_list<const char*> lines) {
  console::TextColor(colour);
  for (const char* line : lines) console::WriteLn(line);
  console::WriteLn();
}

void WriteBuildNotice(const std::string& text) {
  console::WriteBullet(text, kBlinkingLightRed, kBlinkingWhite);
  console::WriteLn();
}

}  // namespace

// A print run has nobody to read its notices, so it waits for nobody.
void PressAKey() {
  if (Options().PrintRun) return;
  console::PressAKey();
}

void ShowInvalidName(const std::string& value, const std::string& text) {
  console::TextColor(console::Role::Value);
  console::Write(value);
  console::TextColor(console::Role::ShadedMessage);
  console::WriteLn(text);
  console::WriteLn();
  PressAKey();
  // A print run that ends here has printed no block, so FinishPrintRun turns this 0 into 1.
  platform::EndProgram(0);
}

void ShowObsoleteAddNotice() {
  WriteLines(console::kYellow,
             {"The -ADD parameter is no longer a valid parameter.  -ADD has been replaced",
              "with -ADD1 and -ADD2.  Lorvane -ADD1 is called before the message is edited.",
              "Then Lorvane -ADD2 is called after the message has been edited.  Lorvane",
              "will determine if the message was aborted or not.  Here's an example:",
              "-ADD has been renamed to -ADD3."});
  WriteLines(console::kLightGreen,
             {"@ECHO OFF", "LORVANE -ADD1 %1", "EDITOR %1", "LORVANE -ADD2 %1"});
  WriteLines(console::kWhite, {"See the Lorvane documentation for more information."});
  PressAKey();
  platform::EndProgram(0);
}

void WriteBuildNotices(const std::string& versionText) {
  // The flag may stand anywhere in the text. The two tests are independent: a text with both flags
  // gets both warnings, one with neither gets no output.
  if (versionText.find(kAlphaFlag) != std::string::npos) {
    WriteBuildNotice("This is an alpha test version!  Don't distribute!  Please report any bugs.");
  }
  if (versionText.find(kBetaFlag) != std::string::npos) {
    WriteBuildNotice("This is a beta test version!  Be careful!  Please report any bugs.");
  }
}

}  // namespace driver
