// The text-console primitives over the cell buffer: wrapping, scrolling,
// windows, line operations, cursor moves and the screen copy.
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/headless.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace console {
namespace {

using headless::BackgroundAt;
using headless::ForegroundAt;
using screen_expect::RowIs;
using screen_expect::TextAt;

class ConsoleTest : public testing_support::RunTest {
 protected:
};

// Columns 78 to 80 take "abc". The rest goes on in column 1 of the next row and leaves the cursor
// behind the "e", in column 3.
TEST_F(ConsoleTest, WriteWrapsAtColumn80) {
  GotoXY(78, 3);
  Write("abcde");
  EXPECT_TRUE(TextAt(78, 3, "abc"));
  EXPECT_TRUE(RowIs(4, "de"));
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 4);
}

TEST_F(ConsoleTest, LineBreakOnRow25ScrollsUpOneRow) {
  GotoXY(1, 1);
  Write("top");
  GotoXY(1, 25);
  // Set before the line break, because the row that scrolls in is filled with the background in
  // force at that moment.
  TextBackground(kBlue);
  Write("bottom");
  WriteLn();
  EXPECT_TRUE(RowIs(1, ""));
  EXPECT_TRUE(RowIs(24, "bottom"));
  EXPECT_TRUE(RowIs(25, ""));
  EXPECT_EQ(BackgroundAt(1, 25), kBlue);  // the new row takes the current colours
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 25);
}

// The cursor moves on as soon as column 80 is written, so on row 25 the screen scrolls at once and
// the x ends up on row 24. Write therefore cannot leave a character in the last cell of the
// screen.
TEST_F(ConsoleTest, WritingTheLastCellScrollsTheScreen) {
  GotoXY(1, 2);
  Write("second");
  GotoXY(80, 25);
  Write('x');
  EXPECT_TRUE(RowIs(1, "second"));
  EXPECT_TRUE(TextAt(80, 24, "x"));
  EXPECT_EQ(WhereY(), 25);
}

// A bad position is dropped as a whole and not limited to the edge: {0, 5} has a valid row, yet
// the cursor stays at 10, 5.
TEST_F(ConsoleTest, GotoXYOutsideTheScreenIsIgnored) {
  GotoXY(10, 5);
  for (auto [column, row] : {std::pair{0, 5}, {81, 5}, {10, 0}, {10, 26}, {-3, -3}}) {
    GotoXY(column, row);
    EXPECT_EQ(WhereX(), 10) << column << "," << row;
    EXPECT_EQ(WhereY(), 5) << column << "," << row;
  }
  GotoXY(80, 25);
  EXPECT_EQ(WhereX(), 80);
}

TEST_F(ConsoleTest, WindowRelativeCursorWrapAndScroll) {
  GotoXY(1, 11);
  Write("outside");
  // The window is ten columns wide and two rows high. From here on GotoXY, WhereX and WhereY count
  // from its top left cell, while TextAt still takes screen positions.
  Window(11, 11, 20, 12);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  // The ten digits fill the first window row, and "ABC" goes to the second, which is screen row
  // 12.
  Write("0123456789ABC");  // wraps at the window's right edge
  EXPECT_TRUE(TextAt(1, 11, "outside   0123456789"));
  EXPECT_TRUE(TextAt(11, 12, "ABC "));
  WriteLn();  // on the window's last row: only the window scrolls
  EXPECT_TRUE(TextAt(1, 11, "outside   ABC       "));
  EXPECT_TRUE(TextAt(11, 12, "          "));
  // Column 11 exists on the screen but not in the window, so the cursor stays where the line break
  // left it.
  GotoXY(11, 1);  // outside the window
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 2);
}

// The cursor's whole row goes, whatever its column: row 4 moves to 3, row 25 to 24, a blank row
// comes in at the bottom, and the cursor does not move.
TEST_F(ConsoleTest, DelLineMovesTheRowsBelowUp) {
  for (int row = 1; row <= 25; ++row) {
    GotoXY(1, row);
    Write("row " + std::to_string(row));
  }
  GotoXY(5, 3);
  DelLine();
  EXPECT_TRUE(RowIs(2, "row 2"));
  EXPECT_TRUE(RowIs(3, "row 4"));
  EXPECT_TRUE(RowIs(24, "row 25"));
  EXPECT_TRUE(RowIs(25, ""));
  EXPECT_EQ(WhereX(), 5);
  EXPECT_EQ(WhereY(), 3);
}

TEST_F(ConsoleTest, ClrEolClearsToColumn80InTheBackgroundAndKeepsTheCursor) {
  GotoXY(1, 4);
  Write(std::string(80, 'x'));
  // Writing 80 characters wrapped the cursor to row 5, so it has to be put back on row 4.
  GotoXY(30, 4);
  TextBackground(kRed);
  ClrEol();
  // The cell under the cursor is cleared as well, which leaves 29 characters.
  EXPECT_TRUE(RowIs(4, std::string(29, 'x')));
  EXPECT_EQ(BackgroundAt(29, 4), kBlack);
  EXPECT_EQ(BackgroundAt(30, 4), kRed);
  EXPECT_EQ(BackgroundAt(80, 4), kRed);
  EXPECT_EQ(WhereX(), 30);
}

TEST_F(ConsoleTest, ClrScrFillsWithTheBackgroundAndHomesTheCursor) {
  Write("text");
  TextBackground(kBlue);
  // Moves away from the corner first, so that the cursor checks below prove something.
  GotoXY(40, 20);
  ClrScr();
  EXPECT_TRUE(RowIs(1, ""));
  EXPECT_EQ(BackgroundAt(80, 25), kBlue);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

TEST_F(ConsoleTest, ColoursAndBlinkGoIntoTheAttribute) {
  TextColor(kLightRed + kBlink);
  TextBackground(kCyan);
  Write('A');
  // The blink bit is 0x80, the background sits above the low four bits, and the foreground is in
  // them. With cyan as 3 and light red as 12 the byte is 0xBC.
  EXPECT_EQ(headless::AttrAt(1, 1), 0x80 | (kCyan << 4) | kLightRed);
  TextColor(kYellow);  // keeps the background
  Write('B');
  EXPECT_EQ(ForegroundAt(2, 1), kYellow);
  EXPECT_EQ(BackgroundAt(2, 1), kCyan);
}

TEST_F(ConsoleTest, RestoreScreenBringsBackEveryCell) {
  TextColor(kYellow);
  Write("before");
  ScreenBuffer saved;
  SaveScreen(saved);
  TextBackground(kRed);
  ClrScr();
  Write("popup");
  RestoreScreen(saved);
  EXPECT_TRUE(RowIs(1, "before"));
  EXPECT_EQ(ForegroundAt(1, 1), kYellow);
  // This cell was never written with text; its black background shows that the red fill was undone
  // across the screen and not just under the words.
  EXPECT_EQ(BackgroundAt(40, 10), kBlack);
}

// The 0 announces that the next byte is a scan code. A caller that stops after the 0 would take
// the scan code for an ordinary character on its next read.
TEST_F(ConsoleTest, ExtendedKeysReadAsZeroThenScanCode) {
  headless::Feed("a" + headless::Key(console::kUp) + "\r");
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), console::kUp);
  EXPECT_EQ(ReadKey(), 13);
}

// The clock stands at 120 after the delay and at 150 after a full wait without a key. The key then
// comes 7 ms into a wait of 50, so that wait ends at 157 and not at 200.
TEST_F(ConsoleTest, WaitForKeyEndsEarlyOnAKeyAndDelayAdvancesTheClock) {
  int64_t start = NowMs();
  Delay(120);
  EXPECT_EQ(NowMs() - start, 120);
  EXPECT_FALSE(WaitForKey(30));
  EXPECT_EQ(NowMs() - start, 150);
  headless::FeedAfter(7, "k");
  EXPECT_FALSE(KeyPressed());  // never waits
  EXPECT_TRUE(WaitForKey(50));
  EXPECT_EQ(NowMs() - start, 157);
  FlushKeys();
  EXPECT_EQ(headless::PendingKeys(), 0u);
}

}  // namespace
}  // namespace console
