// The renderer against xterm's strings: exact bytes for the small cases, and
// a model terminal (cursor addressing, SGR, auto margins) that replays the
// renderer's output over many random frames and must end up showing each
// frame exactly.
#include "console/terminal_render.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace console::terminal {
namespace {

constexpr char kEsc = '\033';

// Fills the screen cell by cell in its 1-based coordinates. The default attribute 7 is light grey
// on black, the state in which CloseSequence counts a row as unused.
ScreenBuffer BlankScreen(uint8_t attr = 0x07) {
  ScreenBuffer screen;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      screen.Char(column, row) = ' ';
      screen.Attr(column, row) = attr;
    }
  }
  return screen;
}

// The frame holds a pointer, so the screen must outlive it. With the cursor hidden, a settled
// renderer sends only cell changes, which lets tests compare whole output strings.
Frame HiddenCursor(const ScreenBuffer& screen) { return Frame{&screen, 1, 1, false, false, 0}; }

// A terminal as xterm behaves for the bytes AnsiCaps produces.
class ModelTerminal {
 public:
  struct Cell {
    char32_t glyph = U' ';
    // Expected never yields -1, so a cell that was cleared but never drawn fails the comparison
    // even when its glyph is a blank.
    int foreground = -1, background = -1;  // ANSI numbers, -1 default
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Cell&) const = default;
  };

  ModelTerminal(int width, int height, bool eatNewline)
      : width_(width), height_(height), eatNewline_(eatNewline), cells_(width * height) {}

  // Control and Glyph each return the index of the next unread byte. Cursor, pen and cells carry
  // over between calls, but a sequence split over two calls does not.
  void Feed(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) i = bytes[i] == kEsc ? Control(bytes, i) : Glyph(bytes, i);
  }

  // Zero-based and unchecked, unlike ScreenBuffer: column 10, row 5 of the screen is At(9, 4).
  const Cell& At(int column, int row) const { return cells_[row * width_ + column]; }
  // Stays set once a wrap has run past the last row, so a test may check it after the whole output
  // was fed.
  bool scrolled = false;
  bool cursorVisible = true;
  int shape = 0;
  int row = 0, column = 0;

 private:
  size_t Control(const std::string& bytes, size_t i) {
    EXPECT_LT(i + 1, bytes.size());
    EXPECT_EQ(bytes[i + 1], '[') << "only CSI expected";
    // Scans from behind ESC [ to the final byte, 0x40 to 0x7E. "\033[5;10H" gives params "5;10"
    // and final 'H'. If no final byte comes, the string's closing NUL is passed on, and Csi
    // reports it as unexpected.
    size_t end = i + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    std::string params = bytes.substr(i + 2, end - i - 2);
    Csi(params, bytes[end]);
    return end + 1;
  }

  static std::vector<int> Numbers(const std::string& params) {
    // Starting with one zero makes empty parameters read as {0}, so "\033[m" is a reset. Other
    // characters are skipped: "5;10" gives {5, 10}, "?25" gives {25} and "1 " gives {1}.
    std::vector<int> numbers{0};
    for (char c : params) {
      if (c == ';') numbers.push_back(0);
      else if (c >= '0' && c <= '9') numbers.back() = numbers.back() * 10 + (c - '0');
    }
    return numbers;
  }

  void Csi(const std::string& params, char final) {
    std::vector<int> n = Numbers(params);
    // Any sequence, even a colour change, cancels a deferred wrap. The next glyph then overwrites
    // the last column instead of starting the next row, so output must not count on a wrap across
    // a sequence.
    pending_ = false;
    if (final == 'H') {
      // The row comes first and both count from 1: "5;10" becomes row 4, column 9. With fewer than
      // two numbers the cursor goes home.
      row = n.size() > 1 ? n[0] - 1 : 0;
      column = n.size() > 1 ? n[1] - 1 : 0;
    } else if (final == 'J') {
      // Clears the whole screen whatever the parameter and leaves cursor and pen alone, so the
      // renderer must position itself afterwards.
      for (Cell& cell : cells_) cell = Cell{};
    } else if (final == 'm') {
      Sgr(n);
    } else if (params == "?25" && (final == 'l' || final == 'h')) {
      cursorVisible = final == 'h';
    } else if (final == 'q') {
      shape = n[0];
    } else if (final == 'K') {
      for (int c = column; c < width_; ++c) cells_[row * width_ + c] = Cell{};
    } else {
      ADD_FAILURE() << "unexpected CSI " << params << final;
    }
  }

  // Codes add to the pen until a 0 arrives. No code here switches bold or blink off, so a renderer
  // that leaves out the reset shows up as wrong cells.
  void Sgr(const std::vector<int>& codes) {
    for (int code : codes) {
      if (code == 0) pen_ = Cell{};
      else if (code == 1) pen_.bold = true;
      else if (code == 5) pen_.blink = true;
      else if (code == 7) pen_.reverse = true;
      else if (code >= 30 && code <= 37) pen_.foreground = code - 30;
      else if (code >= 90 && code <= 97) pen_.foreground = code - 90 + 8;
      else if (code >= 40 && code <= 47) pen_.background = code - 40;
      else ADD_FAILURE() << "unexpected SGR " << code;
    }
  }

  size_t Glyph(const std::string& bytes, size_t i) {
    uint8_t lead = static_cast<uint8_t>(bytes[i]);
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Decodes UTF-8: the mask keeps 5, 4 or 3 bits of the lead byte for lengths 2, 3 and 4. For E2
    // 96 88 it keeps 2, then 0x96, then 0x2588, the full block.
    char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<uint8_t>(bytes[i + k]) & 0x3F);
    // CR and LF fail here too, so frames must place the cursor with sequences alone.
    EXPECT_GE(cp, 0x20u) << "control byte written to the screen";
    Put(cp);
    return i + length;
  }

  void Put(char32_t cp) {
    if (pending_) {  // xenl: the wrap happens at the next character
      pending_ = false;
      column = 0;
      NextRow();
    }
    Cell cell = pen_;
    cell.glyph = cp;
    cells_[row * width_ + column] = cell;
    if (column + 1 < width_) {
      ++column;
    } else if (eatNewline_) {
      // The cursor stays on the last column, so even the bottom right cell can be written without
      // scrolling.
      pending_ = true;
    } else {
      // Here the cursor moves on at once; a glyph in the bottom right cell therefore sets
      // scrolled.
      column = 0;
      NextRow();
    }
  }

  // Only notes the scroll and keeps the cursor on the last row. The cells are not shifted, so
  // after a scroll the model no longer matches a real terminal.
  void NextRow() {
    if (++row >= height_) {
      scrolled = true;
      row = height_ - 1;
    }
  }

  int width_, height_;
  bool eatNewline_;
  bool pending_ = false;
  // Holds the current attributes; its glyph is unused, as Put overwrites it in the copy.
  Cell pen_;
  std::vector<Cell> cells_;
};

// In PC numbers blue is bit 0 and red bit 2, in ANSI numbers the reverse, so 1 and 4 change
// places, as do 3 and 6.
constexpr int kPcToAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Attribute 0x1E is yellow, 14, on blue: 14 & 7 = 6 maps to 3, giving foreground 11 with sixteen
// colours, or 3 with bold for eight. Background 1 maps to 4.
ModelTerminal::Cell Expected(uint8_t c, uint8_t attr, bool sixteen) {
  ModelTerminal::Cell cell;
  cell.glyph = Cp437ToUnicode(c);
  int foreground = Foreground(attr);
  cell.foreground = kPcToAnsiColour[foreground & 7] + (sixteen && foreground >= 8 ? 8 : 0);
  cell.bold = !sixteen && foreground >= 8;
  cell.background = kPcToAnsiColour[Background(attr)];
  cell.blink = Blinks(attr);
  return cell;
}

void ExpectShows(const ModelTerminal& model, const ScreenBuffer& screen, bool sixteen, int rows,
                 int columns, bool skipCorner, int step) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (skipCorner && row == rows - 1 && column == columns - 1) continue;
      uint8_t c = screen.Char(column + 1, row + 1);
      uint8_t attr = screen.Attr(column + 1, row + 1);
      // A failed ASSERT leaves only this helper, at the first differing cell; the calling test
      // goes on.
      ASSERT_EQ(model.At(column, row), Expected(c, attr, sixteen))
          << "cell " << column + 1 << "," << row + 1 << " after frame " << step;
    }
  }
}

class RenderTest : public ::testing::Test {
 protected:
  // The state remembers what was last drawn, so each result depends on the calls before it.
  // Changes to caps or the terminal size belong before the first call.
  std::string Render(const Frame& frame) { return RenderFrame(state, frame, caps); }
  // Draws the first frame (the full redraw) so that a test sees only changes.
  void Settle(const ScreenBuffer& screen) { Render(HiddenCursor(screen)); }

  TermCaps caps = AnsiCaps(16);
  RenderState state;
};

TEST_F(RenderTest, FirstFrameClearsAndDrawsEverything) {
  ScreenBuffer screen = BlankScreen();
  std::string out = Render(HiddenCursor(screen));
  // The clear must follow directly on hiding the cursor and resetting the attributes, so that
  // erased cells cannot take on a leftover background colour.
  EXPECT_EQ(out.find(caps.clear), caps.hideCursor.size() + caps.resetAttrs.size());
  EXPECT_GE(out.size(), static_cast<size_t>(kColumns * kRows));
}

TEST_F(RenderTest, UnchangedFrameSendsNothing) {
  ScreenBuffer screen = BlankScreen();
  Settle(screen);
  EXPECT_EQ(Render(HiddenCursor(screen)), "");
  Frame visible{&screen, 5, 3, true, false, 0};
  EXPECT_NE(Render(visible), "");
  EXPECT_EQ(Render(visible), "");
}

TEST_F(RenderTest, OneChangedCellIsOneMoveOneAttributeOneGlyph) {
  ScreenBuffer screen = BlankScreen();
  Settle(screen);
  screen.Char(10, 5) = 'A';
  screen.Attr(10, 5) = MakeAttr(kYellow, kBlue);
  EXPECT_EQ(Render(HiddenCursor(screen)), "\033[5;10H\033[93m\033[44mA");
}

TEST_F(RenderTest, AdjacentChangesNeedNoSecondMoveNorAttribute) {
  ScreenBuffer screen = BlankScreen();
  Settle(screen);
  screen.Char(10, 5) = 'A';
  screen.Char(11, 5) = 'B';
  screen.Char(1, 6) = 'C';  // next row: a move again
  // No colour is sent because the pen still has attribute 7 from the full redraw.
  EXPECT_EQ(Render(HiddenCursor(screen)), "\033[5;10HAB\033[6;1HC");
}

TEST_F(RenderTest, ShortGapOfSameColourIsRewrittenInsteadOfAMove) {
  ScreenBuffer screen = BlankScreen();
  Settle(screen);
  screen.Char(10, 5) = 'A';
  screen.Char(12, 5) = 'B';
  // Rewriting the unchanged blank in column 11 costs one byte, a move to column 12 seven. Below,
  // 29 cells lie between the changes, so the move wins.
  EXPECT_EQ(Render(HiddenCursor(screen)), "\033[5;10HA B");
  screen.Char(10, 5) = 'x';
  screen.Char(40, 5) = 'y';
  EXPECT_EQ(Render(HiddenCursor(screen)), "\033[5;10Hx\033[5;40Hy");
}

// PC colour numbers in, setaf/setab (ANSI order) out.
TEST_F(RenderTest, ColoursMapToAnsiOrder) {
  struct Case {
    int foreground, background;
    std::string sixteen, eight;
  };
  // Light red is PC colour 12: 12 & 7 = 4, which is ANSI 1. Sixteen colours send it as 91, eight
  // as bold and then 31.
  const Case cases[] = {
      {kBlue, kBlack, "\033[34m\033[40m", "\033[34m\033[40m"},
      {kRed, kCyan, "\033[31m\033[46m", "\033[31m\033[46m"},
      {kBrown, kMagenta, "\033[33m\033[45m", "\033[33m\033[45m"},
      {kLightRed, kBlue, "\033[91m\033[44m", "\033[1m\033[31m\033[44m"},
      {kYellow, kRed, "\033[93m\033[41m", "\033[1m\033[33m\033[41m"},
      {kWhite, kGreen, "\033[97m\033[42m", "\033[1m\033[37m\033[42m"},
      {kDarkGrey, kLightGrey, "\033[90m\033[47m", "\033[1m\033[30m\033[47m"},
  };
  for (int colours : {16, 8}) {
    caps = AnsiCaps(colours);
    for (const Case& c : cases) {
      // A fresh state forces a full redraw under the new caps before the one cell is changed.
      state = RenderState{};
      ScreenBuffer screen = BlankScreen();
      Settle(screen);
      state.attr = -1;  // start from a reset pen so the full attribute is sent
      screen.Char(1, 1) = 'x';
      screen.Attr(1, 1) = MakeAttr(c.foreground, c.background);
      std::string expected = "\033[1;1H\033[m" + (colours == 16 ? c.sixteen : c.eight) + "x";
      EXPECT_EQ(Render(HiddenCursor(screen)), expected)
          << colours << " colours, fg " << c.foreground << " bg " << c.background;
    }
  }
}

TEST_F(RenderTest, EightColoursDropBoldWithAReset) {
  caps = AnsiCaps(8);
  ScreenBuffer screen = BlankScreen();
  screen.Attr(1, 1) = MakeAttr(kLightRed, kBlack);
  screen.Attr(2, 1) = MakeAttr(kRed, kBlack);
  std::string out = Render(HiddenCursor(screen));
  // Going from light red to red has to drop bold, which takes a full reset; that also loses the
  // colours, so both are sent again.
  EXPECT_NE(out.find("\033[1m\033[31m\033[40m \033[m\033[31m\033[40m "), std::string::npos);
}

TEST_F(RenderTest, BlinkBitUsesBlink) {
  ScreenBuffer screen = BlankScreen();
  Settle(screen);
  screen.Char(3, 3) = '*';
  screen.Attr(3, 3) = kLightRed | kBlink;
  // The background is already black from the redraw, so 40 is not sent until the reset below loses
  // it.
  EXPECT_EQ(Render(HiddenCursor(screen)), "\033[3;3H\033[5m\033[91m*");
  screen.Attr(3, 3) = kLightRed;  // blink off needs a reset
  EXPECT_EQ(Render(HiddenCursor(screen)), "\033[3;3H\033[m\033[91m\033[40m*");
}

TEST_F(RenderTest, CursorVisibilityAndShapeAreSentOnlyWhenTheyChange) {
  ScreenBuffer screen = BlankScreen();
  Settle(screen);
  Frame frame{&screen, 20, 4, true, false, 0};
  EXPECT_EQ(Render(frame), "\033[4;20H\033[?25h");  // the shape was set by the first frame
  frame.insertShape = true;
  EXPECT_EQ(Render(frame), "\033[1 q");
  // Hiding sends no move, so the terminal's cursor stays at 20,4, one cell from the place asked
  // for next.
  frame.cursorVisible = false;
  EXPECT_EQ(Render(frame), "\033[?25l");
  frame.cursorVisible = true;
  frame.cursorColumn = 21;
  EXPECT_EQ(Render(frame), " \033[?25h");  // one cell right: rewriting it is shorter than a move
}

TEST_F(RenderTest, NoCursorShapeWithoutTerminalSupport) {
  caps.blockCursor.clear();
  caps.underlineCursor.clear();
  caps.defaultCursor.clear();
  ScreenBuffer screen = BlankScreen();
  Frame frame{&screen, 20, 4, true, true, 0};
  std::string out = Render(frame) + CloseSequence(state, caps);
  // A blank and 'q' end the shape sequences; the screen itself holds no 'q' that could match.
  EXPECT_EQ(out.find(" q"), std::string::npos);
}

TEST_F(RenderTest, CloseLeavesTheShellBelowTheLastUsedRow) {
  ScreenBuffer screen = BlankScreen();
  screen.Char(1, 7) = 'x';
  screen.Attr(40, 3) = MakeAttr(kWhite, kBlue);  // a blank on colour counts as used
  Settle(screen);
  // CloseSequence works from the last frame drawn, so each screen is rendered first. Row 7 is the
  // last one used; the line break from there puts the prompt on row 8.
  EXPECT_EQ(CloseSequence(state, caps), "\033[m\033[7;1H\r\n\033[?25h\033[0 q\033[?1l\033>");
  screen = BlankScreen();
  screen.Char(80, 25) = 'x';
  Settle(screen);
  EXPECT_NE(CloseSequence(state, caps).find("\033[25;1H\r\n"), std::string::npos);
  screen = BlankScreen();
  Settle(screen);
  // With no row in use there is nothing to step below, so no line break is sent.
  EXPECT_EQ(CloseSequence(state, caps).find('\n'), std::string::npos);
}

TEST_F(RenderTest, SmallTerminalShowsTheTopLeftAndANotice) {
  // Of 20 rows the last goes to the notice, leaving 19 rows of 60 columns. The notice must contain
  // neither 'X' nor 'Y', or the searches below would find them.
  ResizeTerminal(state, 60, 20);
  ScreenBuffer screen = BlankScreen();
  screen.Char(60, 1) = 'L';
  screen.Char(61, 1) = 'X';
  screen.Char(1, 19) = 'B';
  screen.Char(1, 20) = 'Y';
  std::string out = Render(HiddenCursor(screen));
  ModelTerminal model(60, 20, true);
  model.Feed(out);
  EXPECT_EQ(model.At(59, 0).glyph, U'L');
  EXPECT_EQ(model.At(0, 18).glyph, U'B');
  EXPECT_EQ(model.At(0, 19).glyph, U'T');  // the notice, on the last row
  EXPECT_EQ(out.find('X'), std::string::npos);
  EXPECT_EQ(out.find('Y'), std::string::npos);
  EXPECT_FALSE(model.scrolled);
  EXPECT_NE(CloseSequence(state, caps).find("\033[20;1H\033[K"), std::string::npos);
}

TEST_F(RenderTest, ResizeRedrawsEverything) {
  ScreenBuffer screen = BlankScreen();
  Settle(screen);
  // Even a terminal that still holds the whole screen gets a full redraw, as its contents after a
  // resize cannot be relied on.
  ResizeTerminal(state, 100, 40);
  std::string out = Render(HiddenCursor(screen));
  EXPECT_NE(out.find(caps.clear), std::string::npos);
  EXPECT_GE(out.size(), static_cast<size_t>(kColumns * kRows));
}

TEST_F(RenderTest, BottomRightCellOfAWrapAtOnceTerminalIsNeverWritten) {
  caps.eatNewline = false;
  ScreenBuffer screen = BlankScreen();
  screen.Char(80, 25) = 'Z';
  ModelTerminal model(80, 25, false);
  model.Feed(Render(HiddenCursor(screen)));
  EXPECT_FALSE(model.scrolled);
  EXPECT_EQ(model.At(78, 24).glyph, U' ');
}

struct RandomCase {
  int colours;
  int width, height;
  bool eatNewline;
};

// GoogleTest finds this by its name and uses it to describe the parameter in failure messages,
// instead of dumping its bytes.
void PrintTo(const RandomCase& c, std::ostream* os) {
  *os << c.colours << " colours, " << c.width << "x" << c.height << (c.eatNewline ? ", xenl" : "");
}

class RenderModelTest : public ::testing::TestWithParam<RandomCase> {};

// Random small edits (few attributes, so gaps of the current colour occur),
// random cursor states, now and then a resize.
TEST_P(RenderModelTest, TerminalShowsEveryFrameExactly) {
  const RandomCase& c = GetParam();
  TermCaps caps = AnsiCaps(c.colours);
  caps.eatNewline = c.eatNewline;
  RenderState state;
  ResizeTerminal(state, c.width, c.height);
  ModelTerminal model(c.width, c.height, c.eatNewline);
  // The fixed seed and plain remainders give the same edits in every run, so a failing frame
  // number can be reproduced.
  std::mt19937 random(1234);
  const uint8_t attrs[] = {0x07, 0x1E, 0x4F, 0x8C, 0x70, 0x0F, 0x09};
  // Includes codes such as 0, 1, 16 and 127, which must arrive as their code page glyphs and not
  // as raw control bytes.
  const uint8_t chars[] = {' ', 'a', 'Z', 196, 219, 254, 16, 1, 127, 0, 255};
  ScreenBuffer screen = BlankScreen();
  for (int step = 0; step < 400; ++step) {
    int edits = random() % 12;
    for (int e = 0; e < edits; ++e) {
      int column = 1 + random() % kColumns, row = 1 + random() % kRows;
      int run = 1 + random() % 6;
      for (int k = 0; k < run && column + k <= kColumns; ++k) {
        screen.Char(column + k, row) = chars[random() % std::size(chars)];
        screen.Attr(column + k, row) = attrs[random() % std::size(attrs)];
      }
    }
    Frame frame{&screen, 1 + static_cast<int>(random() % kColumns),
                1 + static_cast<int>(random() % kRows), random() % 3 != 0, random() % 2 == 0, 0};
    model.Feed(RenderFrame(state, frame, caps));
    ASSERT_FALSE(model.scrolled) << "frame " << step;
    // Only at exactly the screen's size does its last cell lie in the terminal's corner, where the
    // renderer has to leave it out.
    bool wrapsAtOnce = c.width == kColumns && c.height == kRows && !c.eatNewline;
    int columns = std::min(kColumns, c.width);
    // Leaves out the notice's row on the small terminal, where ExpectShows would find the wrong
    // cells.
    int rows = VisibleRows(state);
    ExpectShows(model, screen, c.colours >= 16, rows, columns, wrapsAtOnce, step);
    if (frame.cursorVisible) {
      ASSERT_TRUE(model.cursorVisible);
      // A cursor outside the visible part is held at its edge: column 70 on a terminal 50 wide is
      // expected at 49, counted from 0. A hidden cursor's position is not checked, since the
      // renderer need not move it.
      ASSERT_EQ(model.row, std::min(frame.cursorRow - 1, rows - 1));
      ASSERT_EQ(model.column, std::min(frame.cursorColumn - 1, columns - 1));
      ASSERT_EQ(model.shape, frame.insertShape ? 1 : 3);
    } else {
      ASSERT_FALSE(model.cursorVisible);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, RenderModelTest,
                         ::testing::Values(RandomCase{16, 80, 25, true}, RandomCase{8, 80, 25, true},
                                           RandomCase{256, 120, 40, true},
                                           RandomCase{16, 80, 25, false},
                                           RandomCase{8, 50, 18, true}));

}  // namespace
}  // namespace console::terminal
