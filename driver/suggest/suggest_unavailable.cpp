// The explanation shown when a suggestion was asked for without a message to
// read: how the message editor's macro must hand the message over.
#include <initializer_list>

#include "console/console.h"
#include "console/screen.h"
#include "driver/suggest/suggest.h"

namespace driver {

namespace {

// Each group of lines is followed by an empty line.
void WriteGroup(int colour, std::initializer_list<const char*> lines) {
  console::TextColor(colour);
  for (const char* line : lines) console::WriteLn(line);
  console::WriteLn();
}

}  // namespace

void ShowSuggestionUnavailable() {
  console::ClrScr();
  WriteGroup(console::kWhite,
             {"Lorvane is unable to suggest any taglines.  Lorvane needs to read the",
              "message to suggest taglines.  When using Lorvane with timEd, GoldEd, etc.",
              "no special setup is needed but with Front Door that's a different story."});
  WriteGroup(console::kWhite,
             {"First of all you need to be using Front Door 2.12 or later.  Sorry but the",
              "earlier versions don't the ability to export message in a macro command."});
  WriteGroup(console::kWhite, {"Your macro defined in FDSETUP may look like this:"});
  WriteGroup(console::kLightCyan, {"~ELorvane;~It;~#"});
  WriteGroup(console::kWhite, {"To be able to suggest taglines it needs to look like this:"});
  WriteGroup(console::kLightCyan, {"~XSUGGEST.TXT;~ELorvane -S:SUGGEST.TXT;~It;~#"});
  WriteGroup(console::kWhite,
             {"This will cause FrontDoor's message editor to export the current message",
              "and Lorvane will then read the message in using the -S: parameter."});
  WriteGroup(console::kYellow, {"For more detailed information on this refer to LORVANE.DOC"});
}

}  // namespace driver
