// The help is a table of lines in three roles (heading, example command,
// explanation), each role with its colour, and two pauses so that it can be
// read on a 25-line screen.
#include "driver/help.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/screen.h"

namespace driver {

namespace {

// Pause is the odd one out: it marks a place to wait for a key, so ShowHelp looks at the role
// alone and ignores the row's text and blankAfter.
enum class Role { Heading, Example, Explanation, Pause };

// Gives the table's third column a readable name; rows that run straight on to the next one say
// false.
constexpr bool kBlankAfter = true;

struct HelpLine {
  Role role;
  const char* text;
  bool blankAfter;
};

// Rows are shown in this order. A row takes one screen line, or two with kBlankAfter, and the
// pauses cut the table into stretches of 14, 23 and 24 lines. The middle stretch with its pause
// prompt fills 24 of the 25 lines, so adding two lines there would scroll its first one away
// before the reader is asked for a key.
const HelpLine kHelp[] = {
    {Role::Heading, "", false},
    {Role::Heading, "Command line switches:", kBlankAfter},
    {Role::Example, "LORVANE -ADD3 TIMED.MSG", kBlankAfter},
    {Role::Explanation, "This will cause Lorvane to add a tagline to a text file.  This is used", false},
    {Role::Explanation, "when Lorvane is used with a message reader that uses an external editor.", false},
    {Role::Explanation, "The file to add the tagline to must follow right after the -ADD parameter", false},
    {Role::Explanation, "like shown above.  This parameter is fully explained in the documentation.", kBlankAfter},
    {Role::Example, "LORVANE -CONFIG", kBlankAfter},
    {Role::Explanation, "Pulls up the configuration menu for Lorvane.", kBlankAfter},
    {Role::Pause, "", false},
    {Role::Example, "LORVANE -C:LORVANE1.CFG", false},
    {Role::Example, "LORVANE -C:C:\\OTHER.CFG", kBlankAfter},
    {Role::Explanation, "Lorvane will use the filename specified after -C: for the config instead of", false},
    {Role::Explanation, "default filename LORVANE.CFG.", kBlankAfter},
    {Role::Example, "LORVANE -DUPE", kBlankAfter},
    {Role::Explanation, "Lorvane will remove duplicate taglines from the database then terminate.", kBlankAfter},
    {Role::Example, "LORVANE -MONO", kBlankAfter},
    {Role::Explanation, "Lorvane will use monochrome colors.  This overrides what is set in the config.", kBlankAfter},
    {Role::Example, "LORVANE -NOASK", kBlankAfter},
    {Role::Explanation, "This causes Lorvane to not ask you if you want to pick your own taglines.", false},
    {Role::Explanation, "Lorvane picks a random tagline instead.", kBlankAfter},
    {Role::Example, "LORVANE -NOSIG", kBlankAfter},
    {Role::Explanation, "Lorvane will not import the signature file, LORVANE.SIG, even if it exists.", kBlankAfter},
    {Role::Pause, "", false},
    {Role::Example, "LORVANE -SORT", kBlankAfter},
    {Role::Explanation, "Lorvane will sort the tagline database then terminate.", kBlankAfter},
    {Role::Example, "LORVANE -T:C:\\LORVANE\\TAGLINES.TLN", false},
    {Role::Example, "LORVANE -T:TAGLINES.TLN", kBlankAfter},
    {Role::Explanation, "Lorvane will use the the file specified after -T for the tagline database", false},
    {Role::Explanation, "instead of the database specified in the config file.", kBlankAfter},
    {Role::Example, "LORVANE -S:SUGGEST.TXT", false},
    {Role::Example, "LORVANE -S:C:\\FD\\SUGGEST.TXT", kBlankAfter},
    {Role::Explanation, "Lorvane will try to suggest taglines depending on the content of the", false},
    {Role::Explanation, "specified file.", kBlankAfter},
    {Role::Explanation, "For information on the -ADD1 and -ADD2 see the LORVANE.DOC file.", kBlankAfter},
    {Role::Heading, "Here's a few examples:", kBlankAfter},
    {Role::Example, "LORVANE -ADD3 TIMED.MSG -T:LORVANE2.TLN -NOASK", false},
    {Role::Example, "LORVANE -DUPE -SORT -T:LORVANE2.TLN", false},
    {Role::Example, "LORVANE -NOASK -T:LORVANE2.TLN -NOSIG", false},
    {Role::Example, "LORVANE -T:LORVANE2.TLN -NOASK -C:LORVANE2.CFG", false},
};

// Maps this table's roles to the console's own Role type, which shares the name. The default
// branch serves Explanation; Pause does not get here, because ShowHelp handles it first.
console::Role ColourRole(Role role) {
  switch (role) {
    case Role::Heading: return console::Role::Heading;
    case Role::Example: return console::Role::Value;
    default: return console::Role::ShadedExplanation;
  }
}

// The pause line is deleted once a key came, and the help goes on in its
// place, so the pause leaves no trace.
void Pause() {
  // Taken before the prompt is written, so that the help can resume on this same row.
  int row = console::WhereY();
  console::TextColor(console::Role::Marker);
  console::Write("[");
  console::TextColor(console::kLightRed);
  console::Write("PAUSED");
  console::TextColor(console::Role::Marker);
  console::Write("]");
  // One key, also when it is an extended one and arrives as two codes.
  if (console::ReadKey() == console::kExtendedKey) console::ReadKey();
  // No line end follows the closing bracket, so the cursor is still on the prompt's row and that
  // is the row deleted.
  console::DelLine();
  console::TextColor(console::kLightCyan);
  // The prompt is 8 characters long, so writing it moved the cursor from column 1 to column 9; the
  // next help line has to start at column 1 again.
  console::GotoXY(1, row);
}

// The colour is set anew for each line, so nothing the pause left behind shows in the text. An
// empty text, as in the first row, still gives a blank line.
void WriteHelpLine(const HelpLine& line) {
  console::TextColor(ColourRole(line.role));
  console::WriteLn(line.text);
  if (line.blankAfter) console::WriteLn();
}

}  // namespace

void ShowHelp() {
  for (const HelpLine& line : kHelp) {
    // Tested before anything is written: as an ordinary line, a pause row would print as an empty
    // line and nothing would wait.
    if (line.role == Role::Pause) {
      Pause();
    } else {
      WriteHelpLine(line);
    }
  }
}

}  // namespace driver
