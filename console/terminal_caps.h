// What the terminal renderer and key decoder need to know about a terminal,
// as ready-made byte strings. They are read once from terminfo when the
// terminal is opened; tests build them with AnsiCaps instead, so nothing
// that renders or decodes needs a terminal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen.h"
#include "console/terminal_keys.h"

namespace console::terminal {

struct TermCaps {
  int colours = 8;                 // terminfo "colors"; fewer than 8 means none
  bool brightAsBold = false;       // fewer than 16 colours: bold brightens
  bool autoMargin = true;          // am: writing the last column wraps
  bool eatNewline = true;          // xenl: ... but only at the next character
  std::string clear;               // clears the screen and homes the cursor
  std::string resetAttrs;          // sgr0
  std::string bold, blink, reverse;
  std::string hideCursor, showCursor;
  std::string clearToEnd;          // el
  std::string keypadOn, keypadOff;  // smkx / rmkx: cursor keys send kcuu1...
  // Indexed by PC colour number; empty where the terminal has no such colour.
  std::array<std::string, 16> foreground;
  std::array<std::string, 8> background;
  // cursorTo[row * kColumns + column], 0-based, rows 0 to kRows (the row
  // below the screen is where the notice of a small terminal goes).
  std::vector<std::string> cursorTo;
  // DECSCUSR shapes; all empty when the terminal has no cursor shapes.
  std::string blockCursor, underlineCursor, defaultCursor;
  std::vector<KeyBinding> keys;    // the entry's own key strings
};

// The PC's colour numbers (blue 1, red 4, ...) in the ANSI order of setaf.
inline constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// xterm's strings, with the given number of colours (0, 8, 16 or more).
TermCaps AnsiCaps(int colours);

// Reads the terminfo entry of $TERM for the terminal on fd. False when there
// is no entry or it cannot address the cursor; problem (when given) then
// says which, for the user.
bool LoadCaps(int fd, TermCaps* caps, std::string* problem = nullptr);

}  // namespace console::terminal
