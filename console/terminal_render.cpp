// The terminal renderer: compares each cell of a frame with the cell the
// terminal shows and sends only the differences (the way tmux's tty.c keeps
// its picture of the terminal and skips cells that are already right).
#include "console/terminal_render.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/cp437.h"

namespace console::terminal {

namespace {

struct Glyph {
  char bytes[4];
  uint8_t length;
};
using GlyphTable = std::array<Glyph, 256>;

GlyphTable BuildGlyphs() {
  GlyphTable table{};
  for (int b = 0; b < 256; ++b) {
    std::string utf8;
    AppendUtf8(utf8, Cp437ToUnicode(static_cast<uint8_t>(b)));
    table[b].length = static_cast<uint8_t>(utf8.size());
    std::memcpy(table[b].bytes, utf8.data(), utf8.size());
  }
  return table;
}

// Built before main and never destroyed, so a restore at exit may still use it.
const GlyphTable kGlyphs = BuildGlyphs();

void AppendGlyph(std::string& out, uint8_t c) { out.append(kGlyphs[c].bytes, kGlyphs[c].length); }

const std::string& CursorTo(const TermCaps& caps, int row, int column) {
  return caps.cursorTo[row * kColumns + column];
}

// How an attribute byte is shown on this terminal.
struct Look {
  int foreground = -1;  // PC colour number; -1 the terminal's default
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

Look LookOf(uint8_t attr, const TermCaps& caps) {
  Look look;
  int foreground = Foreground(attr);
  int background = Background(attr);
  look.blink = Blinks(attr);
  if (caps.colours < 8) {
    // No colours: bright text is bold, a coloured bar is reverse video.
    look.bold = foreground >= 8;
    look.reverse = background != 0;
    return look;
  }
  look.foreground = caps.brightAsBold ? foreground & 7 : foreground;
  look.bold = caps.brightAsBold && foreground >= 8;
  look.background = background;
  return look;
}

// Bold, blink and reverse can only be switched off all together, by sgr0,
// which also drops the colours.
void ChangeAttr(std::string& out, RenderState& state, uint8_t attr, const TermCaps& caps) {
  if (state.attr == attr) return;
  Look want = LookOf(attr, caps);
  Look have;
  if (state.attr >= 0) have = LookOf(static_cast<uint8_t>(state.attr), caps);
  bool dropped = (have.bold && !want.bold) || (have.blink && !want.blink) ||
                 (have.reverse && !want.reverse);
  if (state.attr < 0 || dropped) {
    out += caps.resetAttrs;
    have = Look{};
  }
  if (want.bold && !have.bold) out += caps.bold;
  if (want.blink && !have.blink) out += caps.blink;
  if (want.reverse && !have.reverse) out += caps.reverse;
  if (want.foreground >= 0 && want.foreground != have.foreground) {
    out += caps.foreground[want.foreground];
  }
  if (want.background >= 0 && want.background != have.background) {
    out += caps.background[want.background];
  }
  state.attr = attr;
}

// Rewriting the unchanged cells up to the target is shorter than a cursor
// jump when they are few and need no attribute change.
bool FillGap(std::string& out, RenderState& state, int row, int column, size_t jumpCost) {
  size_t cost = 0;
  for (int c = state.column; c < column; ++c) {
    if (state.shown.Attr(c + 1, row + 1) != state.attr) return false;
    cost += kGlyphs[state.shown.Char(c + 1, row + 1)].length;
    if (cost >= jumpCost) return false;
  }
  for (int c = state.column; c < column; ++c) AppendGlyph(out, state.shown.Char(c + 1, row + 1));
  state.column = column;
  return true;
}

void MoveTo(std::string& out, RenderState& state, const TermCaps& caps, int row, int column) {
  if (state.row == row && state.column == column) return;
  const std::string& jump = CursorTo(caps, row, column);
  bool ahead = state.row == row && state.column >= 0 && state.column < column;
  if (ahead && state.attr >= 0 && FillGap(out, state, row, column, jump.size())) return;
  out += jump;
  state.row = row;
  state.column = column;
}

// At the right margin the terminal either waits to wrap or has wrapped:
// where its cursor is then depends on the terminal, so the next write jumps.
void AdvanceCursor(RenderState& state) {
  if (++state.column >= state.width) {
    state.row = -1;
    state.column = -1;
  }
}

// A terminal that wraps at once after its last column (am without xenl)
// scrolls when the bottom-right cell is written; that cell is left alone.
bool IsScrollingCorner(const RenderState& state, const TermCaps& caps, int row, int column) {
  return caps.autoMargin && !caps.eatNewline && row == state.height - 1 &&
         column == state.width - 1;
}

bool RowUnchanged(const RenderState& state, const ScreenBuffer& screen, int row) {
  int start = ScreenBuffer::Index(1, row + 1);
  return std::memcmp(&state.shown.bytes[start], &screen.bytes[start], kColumns * 2) == 0;
}

void DrawCell(std::string& out, RenderState& state, const ScreenBuffer& screen,
              const TermCaps& caps, int row, int column) {
  uint8_t c = screen.Char(column + 1, row + 1);
  uint8_t attr = screen.Attr(column + 1, row + 1);
  state.shown.Char(column + 1, row + 1) = c;
  state.shown.Attr(column + 1, row + 1) = attr;
  if (IsScrollingCorner(state, caps, row, column)) return;
  MoveTo(out, state, caps, row, column);
  ChangeAttr(out, state, attr, caps);
  AppendGlyph(out, c);
  AdvanceCursor(state);
}

void DrawCells(std::string& out, RenderState& state, const ScreenBuffer& screen,
               const TermCaps& caps, bool everything) {
  int rows = VisibleRows(state);
  int columns = VisibleColumns(state);
  for (int row = 0; row < rows; ++row) {
    if (!everything && RowUnchanged(state, screen, row)) continue;
    for (int column = 0; column < columns; ++column) {
      bool same = screen.Char(column + 1, row + 1) == state.shown.Char(column + 1, row + 1) &&
                  screen.Attr(column + 1, row + 1) == state.shown.Attr(column + 1, row + 1);
      if (everything || !same) DrawCell(out, state, screen, caps, row, column);
    }
  }
}

std::string NoticeText(const RenderState& state) {
  return "Terminal is " + std::to_string(state.width) + "x" + std::to_string(state.height) +
         ", smaller than 80x25: showing the top left part";
}

// The notice goes on the row below the visible part, in reverse video, and
// stops short of the last column so that it can never wrap or scroll.
void DrawNotice(std::string& out, RenderState& state, const TermCaps& caps) {
  int row = VisibleRows(state);
  std::string text = NoticeText(state);
  text.resize(std::min<size_t>(text.size(), std::max(0, VisibleColumns(state) - 1)));
  out += CursorTo(caps, row, 0);
  out += caps.resetAttrs;
  out += caps.reverse;
  out += text;
  out += caps.resetAttrs;
  state.attr = -1;
  state.row = row;
  state.column = static_cast<int>(text.size());
}

void PlaceCursor(std::string& out, RenderState& state, const Frame& frame, const TermCaps& caps) {
  int block = frame.insertShape ? 1 : 0;
  if (!caps.blockCursor.empty() && state.cursorBlock != block) {
    out += block ? caps.blockCursor : caps.underlineCursor;
    state.cursorBlock = block;
  }
  int rows = VisibleRows(state);
  if (!frame.cursorVisible || rows == 0) return;
  int row = std::clamp(frame.cursorRow - 1, 0, rows - 1);
  int column = std::clamp(frame.cursorColumn - 1, 0, VisibleColumns(state) - 1);
  MoveTo(out, state, caps, row, column);
  if (state.cursorVisible != 1) {
    out += caps.showCursor;
    state.cursorVisible = 1;
  }
}

bool IsBlankCell(const ScreenBuffer& screen, int column, int row) {
  uint8_t c = screen.Char(column, row);
  bool blankGlyph = c == ' ' || c == 0 || c == 255;
  return blankGlyph && Background(screen.Attr(column, row)) == 0;
}

}  // namespace

void ResizeTerminal(RenderState& state, int width, int height) {
  state.width = std::max(width, 1);
  state.height = std::max(height, 1);
  state.valid = false;
  state.row = -1;
  state.column = -1;
}

bool IsTooSmall(const RenderState& state) {
  return state.width < kColumns || state.height < kRows;
}

int VisibleRows(const RenderState& state) {
  return IsTooSmall(state) ? std::min(kRows, state.height - 1) : kRows;
}

int VisibleColumns(const RenderState& state) { return std::min(kColumns, state.width); }

std::string RenderFrame(RenderState& state, const Frame& frame, const TermCaps& caps) {
  std::string out;
  bool everything = !state.valid;
  if (!frame.cursorVisible && state.cursorVisible != 0) {
    out += caps.hideCursor;
    state.cursorVisible = 0;
  }
  if (everything) {
    out += caps.resetAttrs;
    out += caps.clear;
    state.attr = -1;
    state.row = 0;
    state.column = 0;
  }
  DrawCells(out, state, *frame.screen, caps, everything);
  if (everything && IsTooSmall(state)) DrawNotice(out, state, caps);
  state.valid = true;
  PlaceCursor(out, state, frame, caps);
  return out;
}

int LastUsedRow(const RenderState& state) {
  for (int row = VisibleRows(state); row >= 1; --row) {
    for (int column = 1; column <= VisibleColumns(state); ++column) {
      if (!IsBlankCell(state.shown, column, row)) return row - 1;
    }
  }
  return -1;
}

std::string CloseSequence(const RenderState& state, const TermCaps& caps) {
  std::string out = caps.resetAttrs;
  if (state.valid) {
    if (IsTooSmall(state)) {
      out += CursorTo(caps, VisibleRows(state), 0);
      out += caps.clearToEnd;
    }
    int last = LastUsedRow(state);
    if (last < 0) {
      out += CursorTo(caps, 0, 0);
    } else {
      out += CursorTo(caps, last, 0);
      out += "\r\n";
    }
  }
  out += caps.showCursor;
  out += caps.defaultCursor;
  out += caps.keypadOff;
  return out;
}

}  // namespace console::terminal
