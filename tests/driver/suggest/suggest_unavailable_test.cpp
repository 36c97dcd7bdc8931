/*
 * Compares the help page shown when no message can be read with a table of rows, texts and
 * colours. The page is drawn over old text, and the cursor position afterwards is checked too,
 * since later output continues from there.
 */
#include <string>

#include "console/console.h"
#include "driver/suggest/suggest.h"
#include "tests/driver/suggest/suggest_fixture.h"

namespace suggest_test {
namespace {

using screen_expect::ColoursAt;
using screen_expect::RowIs;

class SuggestUnavailableTest : public SuggestTest {};

TEST_F(SuggestUnavailableTest, ExplainsTheMacroOnAClearedScreen) {
  struct Line {
    int row;
    const char* text;
    // Colour 0 marks an empty row, where only the text is compared.
    int colour;
  };
  const Line lines[] = {
      {1, "Lorvane is unable to suggest any taglines.  Lorvane needs to read the", 15},
      {2, "message to suggest taglines.  When using Lorvane with timEd, GoldEd, etc.", 15},
      {3, "no special setup is needed but with Front Door that's a different story.", 15},
      {4, "", 0},
      {5, "First of all you need to be using Front Door 2.12 or later.  Sorry but the", 15},
      {6, "earlier versions don't the ability to export message in a macro command.", 15},
      {8, "Your macro defined in FDSETUP may look like this:", 15},
      {10, "~ELorvane;~It;~#", 11},
      {12, "To be able to suggest taglines it needs to look like this:", 15},
      {14, "~XSUGGEST.TXT;~ELorvane -S:SUGGEST.TXT;~It;~#", 11},
      {16, "This will cause FrontDoor's message editor to export the current message", 15},
      {17, "and Lorvane will then read the message in using the -S: parameter.", 15},
      {19, "For more detailed information on this refer to LORVANE.DOC", 14},
      {20, "", 0},
  };
  // Row 4 is expected to be empty, so text left there would show that the screen was not cleared.
  console::GotoXY(1, 4);
  console::Write("left over");
  driver::ShowSuggestionUnavailable();
  for (const Line& line : lines) {
    EXPECT_TRUE(RowIs(line.row, line.text));
    if (line.colour == 0) continue;
    // The number is turned into its hexadecimal digit, 11 into B, and repeated to check the first
    // three columns.
    EXPECT_TRUE(ColoursAt(1, line.row, std::string(3, "0123456789ABCDEF"[line.colour])));
  }
  // The last text is in row 19; one empty row follows and the cursor waits below it.
  EXPECT_EQ(console::WhereY(), 21);
}

}  // namespace
}  // namespace suggest_test
