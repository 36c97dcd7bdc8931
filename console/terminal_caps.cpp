// Terminal capabilities from terminfo (libtinfo: setupterm, tigetstr,
// tigetnum, tigetflag, tiparm), or xterm's for tests. Only the terminfo
// database layer is used, never the curses screen layer.
#include "console/terminal_caps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "console/keys.h"

#include <term.h>  // last: it defines macros named after the capabilities

namespace console::terminal {

namespace {

using Format = std::function<std::string(int)>;
using Format2 = std::function<std::string(int, int)>;

// A colour string per PC colour number. With 16 colours or more bright
// colours are setaf 8-15; with 8 they are the dark colour drawn bold.
void FillColours(TermCaps& caps, bool pcOrder, const Format& setForeground,
                 const Format& setBackground) {
  // Set before the early return, so it also holds for a terminal with fewer than 8 colours, whose
  // colour strings are not filled in.
  caps.brightAsBold = caps.colours < 16;
  if (caps.colours < 8) return;
  for (int pc = 0; pc < 16; ++pc) {
    // PC light red is 12: 12 & 7 is 4, which maps to ANSI red, 1. With 16 colours the string is
    // made for 1 + 8 = 9, with 8 colours for plain 1. In PC order the 4 is used as it is.
    int base = pcOrder ? (pc & 7) : kPcToAnsi[pc & 7];
    int bright = (pc >= 8 && !caps.brightAsBold) ? 8 : 0;
    caps.foreground[pc] = setForeground(base + bright);
  }
  for (int pc = 0; pc < 8; ++pc) {
    caps.background[pc] = setBackground(pcOrder ? pc : kPcToAnsi[pc]);
  }
}

// Builds every cursor move in advance, indexed by row * kColumns + column with both counted from
// 0. The extra row is the line just below the 25 screen rows: its first entry is 25 * 80 = 2000.
void FillCursorTo(TermCaps& caps, const Format2& cursorAddress) {
  caps.cursorTo.resize((kRows + 1) * kColumns);
  for (int row = 0; row <= kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      caps.cursorTo[row * kColumns + column] = cursorAddress(row, column);
    }
  }
}

// Formats with a single %d leave b unused, which printf permits. The longest result here, a cursor
// move such as row 26, column 80, fits the buffer easily.
std::string Printf(const char* format, int a, int b = 0) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// Needs a successful setupterm first, since tigetstr reads the current entry. Null means the
// capability is absent and -1 that the name is not a string capability; both become an empty
// string.
std::string Cap(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

std::string Param(const std::string& cap, int a) {
  if (cap.empty()) return {};
  // tiparm returns a buffer of the library that a later call may overwrite, so the result is
  // copied at once.
  const char* result = tiparm(cap.c_str(), a);
  return result == nullptr ? std::string() : std::string(result);
}

std::string Param2(const std::string& cap, int a, int b) {
  if (cap.empty()) return {};
  const char* result = tiparm(cap.c_str(), a, b);
  return result == nullptr ? std::string() : std::string(result);
}

// DECSCUSR: 1 blinking block, 3 blinking underline, as the PC cursor
// blinks. Sent only where the entry has Ss or the terminal is known to
// understand it.
void LoadCursorShapes(TermCaps& caps) {
  std::string set = Cap("Ss");
  std::string reset = Cap("Se");
  const char* term = std::getenv("TERM");
  bool known = term != nullptr && (std::strstr(term, "xterm") || std::strstr(term, "tmux") ||
                                   std::strstr(term, "screen"));
  // The shape strings stay unset here, so an unknown terminal is not sent a sequence it might
  // print as text.
  if (set.empty() && !known) return;
  caps.blockCursor = set.empty() ? "\033[1 q" : Param(set, 1);
  caps.underlineCursor = set.empty() ? "\033[3 q" : Param(set, 3);
  // Se takes no parameter and is used unexpanded. An entry with Ss but no Se still gets the fixed
  // reset.
  caps.defaultCursor = reset.empty() ? "\033[0 q" : reset;
}

struct KeyName {
  const char* cap;
  uint8_t code;
  bool extended;
};

constexpr KeyName kKeyNames[] = {
    {"kcuu1", kUp, true},   {"kcud1", kDown, true}, {"kcub1", kLeft, true}, {"kcuf1", kRight, true},
    {"khome", kHome, true}, {"kend", kEnd, true},   {"kpp", kPgUp, true},   {"knp", kPgDn, true},
    {"kich1", kIns, true},  {"kdch1", kDel, true},  {"kf1", kF1, true},     {"kf2", kF2, true},
    {"kf3", kF3, true},     {"kf4", kF4, true},     {"kf5", kF5, true},     {"kf6", kF6, true},
    {"kf7", kF7, true},     {"kf8", kF8, true},     {"kf9", kF9, true},     {"kf10", kF10, true},
    {"kent", kEnter, false},
};

// Only escape sequences: single control bytes (kbs and the like) are
// decoded the same on every terminal.
void LoadKeys(TermCaps& caps) {
  for (const KeyName& key : kKeyNames) {
    std::string sequence = Cap(key.cap);
    // The length test drops absent capabilities and also a lone escape byte, which could not be
    // told from the Escape key.
    if (sequence.size() >= 2 && sequence[0] == '\033') {
      caps.keys.push_back(KeyBinding{sequence, key.code, key.extended});
    }
  }
}

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term != nullptr ? term : "";
}

// Always returns false, so a caller can store the reason and fail in one statement.
bool Refuse(std::string* problem, const std::string& text) {
  if (problem != nullptr) *problem = text;
  return false;
}

}  // namespace

// Asks terminfo nothing, so it works without setupterm. Key bindings and the margin flags keep
// their defaults.
TermCaps AnsiCaps(int colours) {
  TermCaps caps;
  caps.colours = colours;
  caps.clear = "\033[H\033[2J";
  caps.resetAttrs = "\033[m";
  caps.bold = "\033[1m";
  caps.blink = "\033[5m";
  caps.reverse = "\033[7m";
  caps.hideCursor = "\033[?25l";
  caps.showCursor = "\033[?25h";
  caps.clearToEnd = "\033[K";
  caps.keypadOn = "\033[?1h\033=";
  caps.keypadOff = "\033[?1l\033>";
  // Bright colours use the 90 range: colour 9 gives 90 + 1 = 91. With 8 colours n stays below 8.
  FillColours(
      caps, false, [](int n) { return n < 8 ? Printf("\033[3%dm", n) : Printf("\033[9%dm", n - 8); },
      [](int n) { return Printf("\033[4%dm", n); });
  // These sequences count from 1, so cell 0, 0 becomes "1;1".
  FillCursorTo(caps, [](int row, int column) { return Printf("\033[%d;%dH", row + 1, column + 1); });
  caps.blockCursor = "\033[1 q";
  caps.underlineCursor = "\033[3 q";
  caps.defaultCursor = "\033[0 q";
  return caps;
}

bool LoadCaps(int fd, TermCaps* out, std::string* problem) {
  int error = 0;
  if (TermName().empty()) return Refuse(problem, "TERM is not set");
  // Passing &error makes setupterm return on failure; with a null pointer it would print a message
  // and exit the program.
  if (setupterm(nullptr, fd, &error) != 0) {
    return Refuse(problem, "no terminfo entry for TERM=" + TermName());
  }
  // Filled locally and moved to *out at the end, so a refusal leaves the caller's capabilities
  // untouched.
  TermCaps caps;
  std::string cup = Cap("cup");
  if (cup.empty()) return Refuse(problem, "TERM=" + TermName() + " cannot move the cursor");
  caps.colours = tigetnum("colors");
  // tigetflag gives -1 for a name that is not a boolean, hence the comparison with 0.
  caps.autoMargin = tigetflag("am") > 0;
  caps.eatNewline = tigetflag("xenl") > 0;
  caps.clear = Cap("clear");
  caps.resetAttrs = Cap("sgr0");
  caps.bold = Cap("bold");
  caps.blink = Cap("blink");
  caps.reverse = Cap("rev");
  caps.hideCursor = Cap("civis");
  caps.showCursor = Cap("cnorm");
  caps.clearToEnd = Cap("el");
  caps.keypadOn = Cap("smkx");
  caps.keypadOff = Cap("rmkx");
  std::string setaf = Cap("setaf"), setab = Cap("setab");
  // Both setters are replaced together, because setaf/setab and setf/setb number the colours
  // differently and one order serves both.
  bool pcOrder = setaf.empty() || setab.empty();
  if (pcOrder) setaf = Cap("setf"), setab = Cap("setb");
  // Without a complete pair the count drops to 0, or stays negative if it was absent, so
  // FillColours makes no strings.
  if (setaf.empty() || setab.empty()) caps.colours = std::min(caps.colours, 0);
  FillColours(caps, pcOrder, [&](int n) { return Param(setaf, n); },
              [&](int n) { return Param(setab, n); });
  // Row and column are passed from 0; cup itself adds the offset where the terminal counts from 1.
  FillCursorTo(caps, [&](int row, int column) { return Param2(cup, row, column); });
  LoadCursorShapes(caps);
  LoadKeys(caps);
  *out = std::move(caps);
  return true;
}

}  // namespace console::terminal
