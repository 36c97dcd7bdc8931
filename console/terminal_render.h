// The terminal renderer. It remembers what the terminal shows - the cells,
// the cursor position, the attribute in force, the cursor's visibility and
// shape - and turns a new frame into the few bytes that change the terminal
// from that to the frame: only changed cells, a cursor move only where the
// next changed cell does not follow the last one written, an attribute
// change only where the attribute differs. It is pure: state and frame in,
// bytes out, so it is tested without a terminal.
//
// All positions here are 0-based terminal coordinates. The 80 x 25 screen
// sits at the terminal's top left; a smaller terminal shows the part that
// fits and a notice on its last row saying so.
#pragma once

#include <string>

#include "console/backend.h"
#include "console/screen.h"
#include "console/terminal_caps.h"

namespace console::terminal {

struct RenderState {
  bool valid = false;  // false: the next frame clears and draws everything
  int width = kColumns;
  int height = kRows;
  ScreenBuffer shown;  // what the terminal shows of the screen
  int row = -1;        // where the terminal's cursor is; -1 unknown
  int column = -1;
  int attr = -1;             // the attribute byte in force; -1 unknown
  int cursorVisible = -1;    // -1 unknown
  int cursorBlock = -1;      // 1 block, 0 underline, -1 unknown
};

// A terminal of a new size: everything is drawn again.
void ResizeTerminal(RenderState& state, int width, int height);
bool IsTooSmall(const RenderState& state);
int VisibleRows(const RenderState& state);
int VisibleColumns(const RenderState& state);

// The bytes that bring the terminal from state to frame; state follows.
std::string RenderFrame(RenderState& state, const Frame& frame, const TermCaps& caps);

// The row (0-based) below which the shell continues: the last row that shows
// something, or -1 when the screen is empty.
int LastUsedRow(const RenderState& state);

// The bytes that hand the terminal back: attributes reset, the notice of a
// small terminal removed, the cursor on the line below the last used row,
// shown and of the terminal's own shape, the keypad back in normal mode.
// After sending them the state is no longer valid.
std::string CloseSequence(const RenderState& state, const TermCaps& caps);

}  // namespace console::terminal
